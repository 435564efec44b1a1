// libFuzzer target: the configuration file decoder on arbitrary bytes. A decoded message must
// also convert to JSON and encode again.
#include <cstddef>
#include <cstdint>

#include "game/data/config/GameConfigurationsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<GameConfigurations> cfg = GameConfigurationsFile::Decode(data, size, &error);
    if (cfg) {
        (void)GameConfigurationsFile::ToJson(*cfg).dump();
        (void)GameConfigurationsFile::Encode(*cfg);
    }
    return 0;
}
