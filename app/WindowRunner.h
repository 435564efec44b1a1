#pragma once
// Seeing the game: the window runner (GLFW), offscreen screenshots and the frame benchmark.
// The headless runner never calls these unless asked for a picture or timings.
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Math.h"

namespace cog::app {

class Application;

// A cursor position in window coordinates to a reference-screen point (y down),
// through the letterboxed viewport (framebuffer pixels, origin bottom left, as GL has it).
// Framebuffer and window sizes differ on high-density screens. Points on the bars are clamped.
eng::Vec2 WindowToReference(eng::Vec2 cursor, eng::Vec2 windowSize, eng::Vec2 framebufferSize,
                            eng::Vec4 viewport);

// True when a window can be opened here; otherwise `why` says what is missing (no display...).
bool WindowAvailable(std::string* why);

// A window open on a booted game: the GL context, the renderer and the input callbacks (the
// mouse is one finger). RunWindow drives it from a paced loop; another main loop can drive Frame().
class GameWindow {
  public:
    // Null with `error` when no window or renderer can be had.
    static std::unique_ptr<GameWindow> Open(Application& app, int width, int height, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    // One frame of `dt` seconds: the input that arrived, the game's frame, the picture. False once
    // the game is over (the window was closed, which quits the application, or the game quit).
    bool Frame(float dt);

  private:
    GameWindow();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Opens a portrait window (540 x 960 unless `size` is given as "WxH"), plays until the window is
// closed (that is the application quitting) or the game quits. The mouse is one finger: press,
// drag and release in reference-screen points; keys go to the engine by name ("Space", "0".."9",
// "A".."Z", "Escape", "Return"). Returns the exit code; 1 when no window could be opened.
int RunWindow(Application& app, const std::string& size = {});

// Draws the current state offscreen at 540 x 960 into a PNG; false with `error` when it cannot.
bool RenderScreenshot(Application& app, const std::string& path, std::string& error);

// Plays and draws `frames` frames offscreen at 540 x 960 and prints one line:
// "frames: N median_ms=… p95_ms=… logic_median_ms=… draw_median_ms=… draw_calls=…".
bool RunBench(Application& app, int frames, std::ostream& out, std::string& error);

}  // namespace cog::app
