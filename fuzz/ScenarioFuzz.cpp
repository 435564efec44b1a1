// libFuzzer target: the scenario reader (parsing and the argument checks of every command).
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ScenarioRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static cog::app::ScenarioRunner runner;
    std::string error;
    (void)runner.Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
