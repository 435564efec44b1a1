// libFuzzer target: the configuration file decoder on arbitrary bytes. A decoded message must
// also convert to JSON and encode again.
#include <cstddef>
#include <cstdint>

#include "game/data/config/GameConfigurationsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<GameConfigurations> cfg = GameConfigurationsFile::Decode(data, size, &error);
    if (cfg) {
        // A decoded name need not be UTF-8 (the tables are proto2 strings); such bytes print as
        // U+FFFD, as a reader of the JSON would want, instead of throwing here.
        (void)GameConfigurationsFile::ToJson(*cfg).dump(-1, ' ', false,
                                                        nlohmann::ordered_json::error_handler_t::replace);
        (void)GameConfigurationsFile::Encode(*cfg);
    }
    return 0;
}
