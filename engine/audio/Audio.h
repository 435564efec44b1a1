#pragma once
// Sound output: plays the short clips of SoundSynth (by name) through OpenAL. A machine without a
// sound device plays nothing and says so once in the debug log; calls still count, so behaviour
// that depends on "a sound was asked for" can be checked anywhere. The headless runner has none.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Audio {
  public:
    // openDevice false: silent from the start (tests).
    explicit Audio(bool openDevice = true);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool hasDevice() const;
    // Starts the clip; false when the name is unknown. Several clips may sound at once.
    bool Play(const std::string& clip, float volume = 1.f);
    float masterVolume = 1.f;

    uint64_t playCount() const { return plays_; }
    const std::string& lastClip() const { return last_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    uint64_t plays_ = 0;
    std::string last_;
};

}  // namespace eng
