#pragma once
// One run of the game: the engine, its services, the game's static holders, the start scene.
// The headless runner and the window runner both drive it one frame at a time.
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonFwd.h"

namespace cog::app {

class Application {
  public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit Application(Options opts);
    ~Application();

    // Builds the engine and services and loads the start scene; false with `error` when it cannot.
    bool Boot(std::string& error);

    eng::Engine& engine() { return *engine_; }
    const Options& options() const { return opts_; }

    void Frame(float dt = kFrame);
    // The window now shows `framebuffer` pixels: the game lays itself out on the screen of that
    // aspect (from 9:16 to 9:21; wider or taller windows letterbox the nearest of the two).
    void Resize(eng::Vec2 framebuffer);
    // The screen that window size gives, in reference points.
    static eng::Vec2 ScreenFor(eng::Vec2 framebuffer);
    // The screen the game boots on: 1080 wide, `screenHeight` (1920 unless set) high.
    static eng::Vec2 BootScreen(const Options& opts);
    // Why the game cannot go on (e.g. the configuration file is unreadable); empty while fine.
    std::string StopReason() const;
    // Why the last save failed, when no save has worked since; empty while everything is saved.
    std::string UnsavedProgress() const;

    // The state as one JSON object (the scenario's `dump`).
    eng::Json Dump();
    // Sections added by subsystems: `dump` calls each and stores the result under its name.
    static void AddDumpSection(const std::string& name, std::function<eng::Json(Application&)> fn);

    void Quit();

  private:
    Options opts_;
    std::unique_ptr<eng::Engine> engine_;
    struct Services;
    std::unique_ptr<Services> services_;
};

}  // namespace cog::app
