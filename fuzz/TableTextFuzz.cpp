// libFuzzer target: the table text reader. The first byte picks the table that gets the input as
// its text; the other tables read their checked-in text. Only TableError may come out.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/data/config/GameConfigurationsHelper.h"
#include "game/data/config/TableError.h"

namespace {
const std::map<std::string, std::string>& RealTables() {
    static const std::map<std::string, std::string> tables = [] {
        std::map<std::string, std::string> t;
        for (const std::string& name : GameConfigurationsHelper::TableNames()) {
            std::ifstream in(std::string(COGMILL_SOURCE_DIR) + "/assets/tables/" + name + ".tsv",
                             std::ios::binary);
            std::ostringstream ss;
            ss << in.rdbuf();
            t[name] = ss.str();
        }
        return t;
    }();
    return tables;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto& names = GameConfigurationsHelper::TableNames();
    const std::string& target = names[data[0] % names.size()];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        (void)GameConfigurationsHelper::Build([&](const std::string& name) -> std::optional<std::string> {
            if (name == target) return text;
            return RealTables().at(name);
        });
    } catch (const TableError&) {
    }
    return 0;
}
