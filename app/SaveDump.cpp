// The "save" section of the state dump: whether the last save failed (and why), and whether the
// player is being told that progress cannot be saved.
#include "app/Application.h"
#include "engine/core/Json.h"
#include "game/core/GameSupport.h"
#include "game/data/DataContral.h"

namespace cog::app {
namespace {

[[maybe_unused]] const bool registered = [] {
    Application::AddDumpSection("save", [](Application&) -> eng::Json {
        const GameSupport* support = GameSupport::Inst.Get();
        return {{"failing", !DataContral::SaveError().empty()},
                {"error", DataContral::SaveError()},
                {"warning", support && support->SaveWarningShown()}};
    });
    return true;
}();

}  // namespace
}  // namespace cog::app
