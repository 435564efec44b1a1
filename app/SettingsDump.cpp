// The "settings" section of the state dump: the player's sound and vibration switches as the
// player record keeps them. null before the records are loaded.
#include "app/Application.h"
#include "engine/core/Json.h"
#include "game/data/DataContral.h"

namespace cog::app {
namespace {

[[maybe_unused]] const bool registered = [] {
    Application::AddDumpSection("settings", [](Application&) -> eng::Json {
        const PlayerInfo* p = DataContral::playerData.get();
        if (!p) return nullptr;
        return {{"music", p->HasMusic}, {"vibration", p->HasVibrations}};
    });
    return true;
}();

}  // namespace
}  // namespace cog::app
