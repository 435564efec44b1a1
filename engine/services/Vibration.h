#pragma once
// Local stand-in for the device vibrator: every request is logged and remembered, so the window can
// shake the picture for its duration.
#include <cstdint>

#include "engine/core/Engine.h"

namespace eng {

class Vibration {
  public:
    explicit Vibration(Engine& e) : engine_(e) {}

    struct Pulse {
        long milliseconds = 0;
        int amplitude = 0;     // 1..255 on the phone
        double startedAt = 0;  // unscaled engine time
    };

    void Vibrate(long milliseconds, int amplitude);

    uint64_t count() const { return count_; }
    const Pulse& last() const { return last_; }
    // True while the last pulse lasts (unscaled time).
    bool active() const;

  private:
    Engine& engine_;
    uint64_t count_ = 0;
    Pulse last_;
};

}  // namespace eng
