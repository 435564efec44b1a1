/*
 * Turns the command line into an Options value, chooses the headless or the windowed run, and maps
 * how that run ended to the process exit code. Command-line and scenario parse errors are caught
 * before an Application is built, so they return 2 without booting the game. A run that gets
 * through its steps ends in Finish, where a stopped game or a failed save overrides the runner's
 * own code. Without a display the windowed run falls back to the headless one.
 */
#include "app/App.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Application.h"
#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "app/WindowRunner.h"

namespace cog::app {
namespace {

// Exit codes: 1 the game failed (it could not start, go on or save), 2 bad input (command line or
// scenario).
constexpr int kFailed = 1, kBadInput = 2;

int Fail(const std::string& why, int code = kFailed) {
    std::cerr << "cogmill: " << why << std::endl;
    return code;
}

// The end of a run: what stopped the game, or progress that could not be saved, is an error.
int Finish(Application& app, int code) {
    // The stop reason is tested first, so when both texts are set only this one is printed. Either
    // turns a code of 0 into 1.
    if (std::string why = app.StopReason(); !why.empty()) return Fail(why);
    if (std::string why = app.UnsavedProgress(); !why.empty()) return Fail(why);
    return code;
}

// A UTF-8 byte-order mark some editors put at the start of a text file.
void DropByteOrderMark(std::string& text) {
    // rfind limited to position 0 can match only at the very start, so this is a starts-with test.
    // The same bytes further into the text are left alone.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
}

int RunHeadless(Options& opts) {
    ScenarioRunner runner;
    std::string text = "wait 3\ndump\n";  // no script: boot, settle, show the state
    if (!opts.script.empty()) {
        std::ifstream f(opts.script);
        if (!f) return Fail("cannot read script " + opts.script, kBadInput);
        std::stringstream ss;
        ss << f.rdbuf();
        text = ss.str();
        DropByteOrderMark(text);
    }
    std::string error;
    // Parse checks points against the runner's screen, so the boot size has to be set first. With
    // --screen-height 2520 a tap at y 2400 is accepted, while on the default 1920 it is rejected.
    runner.SetScreen(Application::BootScreen(opts));
    if (!runner.Parse(text, error)) return Fail(opts.script + ": " + error, kBadInput);
    Application app(opts);
    if (!app.Boot(error)) return Fail(error);
    if (!runner.Run(app, error)) return Fail(error);
    // The screenshot and the benchmark use the state the script left behind, so both come before
    // Quit.
    if (!opts.screenshot.empty() && !RenderScreenshot(app, opts.screenshot, error)) return Fail(error);
    if (opts.benchFrames > 0 && !RunBench(app, opts.benchFrames, std::cout, error)) return Fail(error);
    app.Quit();  // the end of a scenario is the application quitting
    // Errors are read after Quit, so one recorded while quitting still changes the exit code.
    return Finish(app, 0);
}

}  // namespace

int Main(int argc, char** argv) {
    Options opts;
    CLI::App cli{"Cogmill"};
    cli.add_flag("--headless", opts.headless, "run without a window");
    cli.add_option("--data-dir", opts.dataDir, "where the save database and log live");
    cli.add_option("--assets", opts.assetsDir, "the read-only assets folder");
    cli.add_option("--script", opts.script, "scenario file to play (headless)");
    cli.add_option("--ab", opts.ab, "remote A/B value reported by the publisher SDK");
    cli.add_option("--seed", opts.seed, "seed of the random source");
    cli.add_option("--ad-seconds", opts.adSeconds, "length of a rewarded video in seconds (0 to 3600)")
        ->check(CLI::Validator(
            [](std::string& s) -> std::string {
                // Range() alone lets "nan" through: it compares false with both ends.
                char* end = nullptr;
                // strtod stops at the first character it cannot use, so "3s" leaves end on the "s"
                // and is refused. Empty text would leave end on the terminator and look complete,
                // hence its own test below.
                const double v = std::strtod(s.c_str(), &end);
                if (s.empty() || *end != '\0' || !std::isfinite(v) || v < 0 || v > 3600)
                    return "must be a number of seconds from 0 to 3600, got '" + s + "'";
                return {};
            },
            "SECONDS"));
    std::string ads = "on";
    cli.add_option("--ads", ads, "on or off: whether rewarded videos are available")
        ->check(CLI::IsMember({"on", "off"}));
    cli.add_option("--screenshot", opts.screenshot, "render the last frame to this PNG");
    cli.add_option("--bench-frames", opts.benchFrames, "render N frames after the script and print timings")
        ->check(CLI::Range(0, 10'000'000));
    cli.add_option("--screen-height", opts.screenHeight,
                   "screen height in reference points, the width being 1080 (1920: 9:16, 2520: 9:21)")
        ->check(CLI::Range(1440.f, 4000.f));
    bool noTutorials = false;
    cli.add_flag("--no-tutorials", noTutorials, "the guided tutorials do not run; nothing waits for them");
    cli.add_flag("-v,--verbose", opts.verbose, "debug lines on stderr");
    cli.add_flag("--world-map", opts.worldMap,
                 "show the world map button while the second world can be unlocked or is open");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help as well, with code 0, which stays a success. Its various error
        // codes are all folded into 2.
        const int code = cli.exit(e);  // prints the help or the error
        return code == 0 ? 0 : kBadInput;
    }
    // The options hold the opposite sense of these two switches, so they are converted once
    // parsing has filled the locals.
    opts.adsOff = ads == "off";
    opts.tutorials = !noTutorials;
    if (opts.assetsDir.empty()) opts.assetsDir = DefaultAssetsDir(argc > 0 ? argv[0] : nullptr);
    // A script implies a headless run even without --headless.
    if (opts.headless || !opts.script.empty()) return RunHeadless(opts);
    std::string why;
    if (!WindowAvailable(&why)) {
        std::cerr << "cogmill: no display (" << why << "); running the headless boot" << std::endl;
        // A script would have returned above, so this fallback plays the built-in wait and dump.
        return RunHeadless(opts);
    }
    Application app(opts);
    std::string error;
    if (!app.Boot(error)) return Fail(error);
    // RunWindow is an argument, so it returns before Finish looks for errors.
    return Finish(app, RunWindow(app));
}

}  // namespace cog::app
