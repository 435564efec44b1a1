// libFuzzer target: the table text reader. The first byte picks the table that gets the input as
// its text; the other tables are empty (no rows reads fine), so a run reads only the input. Only
// TableError may come out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/config/GameConfigurationsHelper.h"
#include "game/data/config/TableError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto& names = GameConfigurationsHelper::TableNames();
    const std::string& target = names[data[0] % names.size()];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        (void)GameConfigurationsHelper::Build([&](const std::string& name) -> std::optional<std::string> {
            if (name == target) return text;
            return std::string();
        });
    } catch (const TableError&) {
    }
    return 0;
}
