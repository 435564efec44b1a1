// Scenario commands that play a finger and the keyboard: tap, down, move, up, drag, key.
// Screen points are in the reference screen (origin top left), which `resize` may change. Each command feeds
// the engine's input and plays the frames it needs, so the next command starts from a settled state.
#include <cmath>
#include <stdexcept>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/ReferenceScreen.h"
#include "engine/input/Input.h"

namespace cog::app {
namespace {

using Command = ScenarioRunner::Command;

constexpr int kSettleFrames = 6;

// Arguments i and i + 1 as a point on `screen` (reference points).
eng::Vec2 Point(const Command& c, size_t i, eng::Vec2 screen) {
    double x = ScenarioRunner::Number(c, i), y = ScenarioRunner::Number(c, i + 1);
    if (x < 0 || x > screen.x || y < 0 || y > screen.y)
        throw std::runtime_error(c.name + ": point outside the " + std::to_string(std::lround(screen.x)) +
                                 " x " + std::to_string(std::lround(screen.y)) + " screen");
    return {static_cast<float>(x), static_cast<float>(y)};
}

// A point as the command is parsed (on the screen the script has made by then) and as it is played
// (on the game's screen).
eng::Vec2 ParsedPoint(const ScenarioRunner& r, const Command& c, size_t i) {
    return Point(c, i, r.screen());
}
eng::Vec2 PlayedPoint(const Command& c, size_t i) {
    return Point(c, i, eng::ReferenceScreen::Size());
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
    r.AddVerb("tap", {[&r](const Command& c) {
                          ScenarioRunner::Arity(c, 2);
                          ParsedPoint(r, c, 0);
                      },
                      [](Application& a, const Command& c) {
                          eng::Vec2 p = PlayedPoint(c, 0);
                          InputOf(a).FeedPointerDown(p);
                          InputOf(a).FeedPointerUp(p);
                          Frames(a, 2);
                      }});
    r.AddVerb("down", {[&r](const Command& c) {
                           ScenarioRunner::Arity(c, 2);
                           ParsedPoint(r, c, 0);
                       },
                       [](Application& a, const Command& c) {
                           InputOf(a).FeedPointerDown(PlayedPoint(c, 0));
                           Frames(a, 1);
                       }});
    r.AddVerb("move", {[&r](const Command& c) {
                           ScenarioRunner::Arity(c, 2);
                           ParsedPoint(r, c, 0);
                       },
                       [](Application& a, const Command& c) {
                           InputOf(a).FeedPointerMove(PlayedPoint(c, 0));
                           Frames(a, 1);
                       }});
    r.AddVerb("up", {[](const Command& c) { ScenarioRunner::Arity(c, 0); },
                     [](Application& a, const Command&) {
                         InputOf(a).FeedPointerUp();
                         Frames(a, 1);
                     }});
    // Down at the first point, one move per frame along the line for S seconds, a still finger
    // for 0.1 s (a held gear follows the finger through a spring and catches up), up there.
    r.AddVerb("drag", {[&r](const Command& c) {
                           ScenarioRunner::Arity(c, 5);
                           ParsedPoint(r, c, 0);
                           ParsedPoint(r, c, 2);
                           const double s = ScenarioRunner::Number(c, 4);
                           if (s < 0) throw std::runtime_error("drag: negative time");
                           if (s > ScenarioRunner::MaxDragSeconds)
                               throw std::runtime_error("drag: more than 60 seconds");
                       },
                       [](Application& a, const Command& c) {
                           eng::Vec2 from = PlayedPoint(c, 0), to = PlayedPoint(c, 2);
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
