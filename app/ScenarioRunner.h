#pragma once
// Plays a scenario: one command per line, '#' starts a comment. The whole file is parsed before
// anything runs, so a malformed line stops the run with its line number and nothing played.
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/Const.h"

namespace cog::app {

class Application;

class ScenarioRunner {
  public:
    struct Command {
        int line = 0;
        std::string name;
        std::vector<std::string> args;
    };
    // A command handler; throws std::runtime_error with a reason when the arguments are bad.
    // `check` runs at parse time (arguments only), `run` when the command is played.
    struct Verb {
        std::function<void(const Command&)> check;
        std::function<void(Application&, const Command&)> run;
    };

    // Bounds of the arguments: a longer run is several commands.
    static constexpr double MaxWaitSeconds = 1'000'000;
    static constexpr int MaxFrames = 100'000'000;
    static constexpr double MaxDragSeconds = 60;

    ScenarioRunner();
    // Verbs may keep a reference to the runner they were installed on.
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;
    // Later subsystems add their own commands here (tap, press, ...).
    void AddVerb(const std::string& name, Verb v);
    // Registers commands for every runner made from now on (from a static initialiser of the
    // subsystem's own file): `install` is called with each new runner.
    static bool AddVerbs(std::function<void(ScenarioRunner&)> install);

    // Parses `text`; false with `error` = "line N: reason" on the first bad line.
    bool Parse(const std::string& text, std::string& error);
    // Plays the parsed commands; false with `error` when a command fails or the game stops.
    bool Run(Application& app, std::string& error);

    const std::vector<Command>& commands() const { return commands_; }

    // The screen the game boots on, in reference points (1080 x 1920 unless set); screen points
    // of the scenario are checked against it when parsed, and against the game's screen when played.
    void SetScreen(eng::Vec2 size) { bootScreen_ = size; }
    // The screen at the command being parsed: the boot screen, as each earlier `resize` changed it.
    eng::Vec2 screen() const { return screen_; }
    void SetParsedScreen(eng::Vec2 size) { screen_ = size; }

    // Argument helpers for verbs: throw std::runtime_error on bad input.
    static double Number(const Command& c, size_t i);
    static void Arity(const Command& c, size_t n);

  private:
    std::map<std::string, Verb> verbs_;
    std::vector<Command> commands_;
    eng::Vec2 bootScreen_{Const::ScreenWidth, Const::ScreenHeight};
    eng::Vec2 screen_{Const::ScreenWidth, Const::ScreenHeight};
};

}  // namespace cog::app
