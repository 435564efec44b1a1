// The test and benchmark binaries measure against the game's screen, as the game does after
// boot: engine tests and benchmarks that never boot the game see the same cameras and canvases.
#include "engine/core/ReferenceScreen.h"
#include "game/core/Const.h"

namespace {
const bool kReferenceScreenSet = [] {
    eng::ReferenceScreen::Set({Const::ScreenWidth, Const::ScreenHeight});
    return true;
}();
}  // namespace
