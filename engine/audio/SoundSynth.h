#pragma once
// The game's short sounds, made in code: mono 16-bit samples at `kRate`.
//   "SandChop"  a knife chop: a noise burst over a low thump
//   "Level_win" a rising four-note jingle
//   "Tap_crane" a short metallic tap
//   "Click"     a button click (also "ButtonClick")
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class SoundSynth {
  public:
    static constexpr int kRate = 22050;
    // Empty for a name it does not know.
    static std::vector<int16_t> Make(const std::string& name);
    static std::vector<std::string> Names();
    static bool Knows(const std::string& name);
};

}  // namespace eng
