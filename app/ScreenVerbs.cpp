// Scenario command for the window around the game: `resize W H` plays the window's framebuffer
// becoming W x H pixels, as when the player resizes the window or turns to another phone. The game
// lays itself out again on the screen of that aspect; later screen points measure against it.
#include <cmath>
#include <stdexcept>

#include "app/Application.h"
#include "app/ScenarioRunner.h"

namespace cog::app {
namespace {

using Command = ScenarioRunner::Command;

constexpr double kMaxPixels = 16384;  // either way; more than any display

eng::Vec2 Framebuffer(const Command& c) {
    ScenarioRunner::Arity(c, 2);
    const double w = ScenarioRunner::Number(c, 0), h = ScenarioRunner::Number(c, 1);
    if (!(w >= 1 && w <= kMaxPixels && h >= 1 && h <= kMaxPixels) || w != std::floor(w) || h != std::floor(h))
        throw std::runtime_error("resize: expects a width and a height of 1 to 16384 pixels");
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Install(ScenarioRunner& r) {
    r.AddVerb("resize",
              {[&r](const Command& c) { r.SetParsedScreen(Application::ScreenFor(Framebuffer(c))); },
               [](Application& a, const Command& c) {
                   a.Resize(Framebuffer(c));
                   a.Frame();  // laid out and drawn once at the new size
               }});
}

[[maybe_unused]] const bool registered = ScenarioRunner::AddVerbs(Install);

}  // namespace
}  // namespace cog::app
