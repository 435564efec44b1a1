// Scenario commands that play a finger and the keyboard: tap, down, move, up, drag, key.
// Screen points are in the reference screen (origin top left). Each command feeds the
// engine's input and plays the frames it needs, so the next command starts from a settled state.
#include <cmath>
#include <stdexcept>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/input/Input.h"
#include "game/core/Const.h"

namespace cog::app {
namespace {

using Command = ScenarioRunner::Command;

constexpr int kSettleFrames = 6;

eng::Vec2 Point(const Command& c, size_t i) {
    double x = ScenarioRunner::Number(c, i), y = ScenarioRunner::Number(c, i + 1);
    if (x < 0 || x > Const::ScreenWidth || y < 0 || y > Const::ScreenHeight)
        throw std::runtime_error(c.name + ": point outside the 1080 x 1920 screen");
    return {static_cast<float>(x), static_cast<float>(y)};
}

eng::Input& InputOf(Application& a) {
    eng::Input* in = a.engine().Get<eng::Input>();
    if (!in) throw std::runtime_error("no input service");
    return *in;
}

// Plays n frames; stops early when the game cannot go on.
void Frames(Application& a, int n) {
    for (int i = 0; i < n; ++i) {
        a.Frame();
        if (!a.StopReason().empty() || a.engine().quitRequested()) return;
    }
}

void Install(ScenarioRunner& r) {
    // Pointer down and up: the down is seen in one frame, the release in the next.
    r.AddVerb("tap", {[](const Command& c) {
                          ScenarioRunner::Arity(c, 2);
                          Point(c, 0);
                      },
                      [](Application& a, const Command& c) {
                          eng::Vec2 p = Point(c, 0);
                          InputOf(a).FeedPointerDown(p);
                          InputOf(a).FeedPointerUp(p);
                          Frames(a, 2);
                      }});
    r.AddVerb("down", {[](const Command& c) {
                           ScenarioRunner::Arity(c, 2);
                           Point(c, 0);
                       },
                       [](Application& a, const Command& c) {
                           InputOf(a).FeedPointerDown(Point(c, 0));
                           Frames(a, 1);
                       }});
    r.AddVerb("move", {[](const Command& c) {
                           ScenarioRunner::Arity(c, 2);
                           Point(c, 0);
                       },
                       [](Application& a, const Command& c) {
                           InputOf(a).FeedPointerMove(Point(c, 0));
                           Frames(a, 1);
                       }});
    r.AddVerb("up", {[](const Command& c) { ScenarioRunner::Arity(c, 0); },
                     [](Application& a, const Command&) {
                         InputOf(a).FeedPointerUp();
                         Frames(a, 1);
                     }});
    // Down at the first point, one move per frame along the line for S seconds, a still finger
    // for 0.1 s (a held gear follows the finger through a spring and catches up), up there.
    r.AddVerb("drag", {[](const Command& c) {
                           ScenarioRunner::Arity(c, 5);
                           Point(c, 0);
                           Point(c, 2);
                           const double s = ScenarioRunner::Number(c, 4);
                           if (s < 0) throw std::runtime_error("drag: negative time");
                           if (s > ScenarioRunner::MaxDragSeconds)
                               throw std::runtime_error("drag: more than 60 seconds");
                       },
                       [](Application& a, const Command& c) {
                           eng::Vec2 from = Point(c, 0), to = Point(c, 2);
                           double seconds = ScenarioRunner::Number(c, 4);
                           int steps =
                               std::max(1, static_cast<int>(std::lround(seconds / Application::kFrame)));
                           eng::Input& in = InputOf(a);
                           in.FeedPointerDown(from);
                           Frames(a, 1);
                           for (int i = 1; i <= steps; ++i) {
                               in.FeedPointerMove(from + (to - from) * (static_cast<float>(i) / steps));
                               Frames(a, 1);
                           }
                           Frames(a, kSettleFrames);
                           in.FeedPointerUp(to);
                           Frames(a, 1);
                       }});
    // A key pressed and released within one frame ("Space", "1", ...).
    r.AddVerb("key", {[](const Command& c) { ScenarioRunner::Arity(c, 1); },
                      [](Application& a, const Command& c) {
                          InputOf(a).FeedKey(c.args[0]);
                          Frames(a, 1);
                      }});
}

[[maybe_unused]] const bool registered = ScenarioRunner::AddVerbs(Install);

}  // namespace
}  // namespace cog::app
