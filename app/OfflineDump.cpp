// The "offline" section of the state dump: the current world's last-seen moment in the packed
// local form the record keeps.
#include "app/Application.h"
#include "engine/core/Json.h"
#include "game/data/DataContral.h"

namespace cog::app {
namespace {

[[maybe_unused]] const bool registered = [] {
    Application::AddDumpSection("offline", [](Application&) -> eng::Json {
        const WorldInfo* w = DataContral::CurrentWorldInfo();
        if (!w) return nullptr;
        return {{"timestamp", w->OfflineTime}};
    });
    return true;
}();

}  // namespace
}  // namespace cog::app
