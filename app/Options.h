#pragma once
// What the command line asks of one run.
#include <cstdint>
#include <string>

namespace cog::app {

struct Options {
    bool headless = false;
    std::string dataDir;       // empty: $XDG_DATA_HOME/cogmill, else ~/.local/share/cogmill
    std::string logFile;       // empty: cogmill.log in the data dir
    std::string assetsDir;     // empty: ../assets beside the executable
    std::string script;        // scenario file (headless)
    int ab = 0;                // remote A/B value reported by the stand-in publisher SDK
    uint32_t seed = 20261222;  // the one random source
    float adSeconds = 3;       // length of a stand-in rewarded video, unscaled seconds
    bool adsOff = false;       // no rewarded video is ever available
    std::string screenshot;    // render the last frame to this PNG
    int benchFrames = 0;       // render this many frames after the script and print timings
    bool verbose = false;      // debug lines on stderr too
    // The guided tutorials run (and keep their buttons hidden until they do). Off: every button
    // shows from the start and nothing waits for a tutorial (--no-tutorials; tests about other things).
    bool tutorials = true;
    bool worldMap = false;  // show the main panel's world map button (hidden by default)
    // Height of the screen in reference points; the width is always 1080. 0: 1920 (9:16); 2520 is
    // a 9:21 phone (--screen-height).
    float screenHeight = 0;
};

// Resolves the defaults that depend on the environment and the executable's place.
std::string DefaultDataDir();
std::string DefaultAssetsDir(const char* argv0);

}  // namespace cog::app
