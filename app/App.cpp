#include "app/App.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Application.h"
#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "app/WindowRunner.h"

namespace cog::app {
namespace {

int Fail(const std::string& why) {
    std::cerr << "cogmill: " << why << std::endl;
    return 1;
}

int RunHeadless(Options& opts) {
    ScenarioRunner runner;
    std::string text = "wait 3\ndump\n";  // no script: boot, settle, show the state
    if (!opts.script.empty()) {
        std::ifstream f(opts.script);
        if (!f) return Fail("cannot read script " + opts.script);
        std::stringstream ss;
        ss << f.rdbuf();
        text = ss.str();
    }
    std::string error;
    if (!runner.Parse(text, error)) return Fail(opts.script + ": " + error);
    Application app(opts);
    if (!app.Boot(error)) return Fail(error);
    if (!runner.Run(app, error)) return Fail(error);
    if (!opts.screenshot.empty() && !RenderScreenshot(app, opts.screenshot, error)) return Fail(error);
    if (opts.benchFrames > 0 && !RunBench(app, opts.benchFrames, std::cout, error)) return Fail(error);
    app.Quit();  // the end of a scenario is the application quitting
    if (std::string why = app.StopReason(); !why.empty()) return Fail(why);
    return 0;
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
    cli.add_option("--ad-seconds", opts.adSeconds, "length of a rewarded video in seconds")
        ->check(CLI::NonNegativeNumber);
    std::string ads = "on";
    cli.add_option("--ads", ads, "on or off: whether rewarded videos are available")
        ->check(CLI::IsMember({"on", "off"}));
    cli.add_option("--screenshot", opts.screenshot, "render the last frame to this PNG");
    cli.add_option("--bench-frames", opts.benchFrames, "render N frames after the script and print timings");
    bool noTutorials = false;
    cli.add_flag("--no-tutorials", noTutorials, "the guided tutorials do not run; nothing waits for them");
    cli.add_flag("-v,--verbose", opts.verbose, "debug lines on stderr");
    cli.add_flag("--world-map", opts.worldMap,
                 "show the world map button while the second world can be unlocked or is open");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    opts.adsOff = ads == "off";
    opts.tutorials = !noTutorials;
    if (opts.assetsDir.empty()) opts.assetsDir = DefaultAssetsDir(argc > 0 ? argv[0] : nullptr);
    if (opts.headless || !opts.script.empty()) return RunHeadless(opts);
    std::string why;
    if (!WindowAvailable(&why)) {
        std::cerr << "cogmill: no display (" << why << "); running the headless boot" << std::endl;
        return RunHeadless(opts);
    }
    Application app(opts);
    std::string error;
    if (!app.Boot(error)) return Fail(error);
    return RunWindow(app);
}

}  // namespace cog::app
