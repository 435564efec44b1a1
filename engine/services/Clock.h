#pragma once
// The local wall clock (engine service), the only way code reads the date. Injectable: scripts and
// tests move it by an offset or pin it to a fixed instant.
#include <cstdint>
#include <ctime>

namespace eng {

class Engine;

class Clock {
  public:
    // Unix seconds of now: system time (or the fixed instant) plus the offset.
    int64_t UnixNow() const;
    // Now as a local broken-down time (the process's time zone).
    std::tm LocalNow() const;
    struct Time {
        int64_t unix;
        std::tm local;
    };
    Time Now() const;

    // Moves the clock by `seconds` (negative goes back); cumulative, saturating at the ends of
    // the 64-bit range instead of wrapping.
    void Advance(int64_t seconds);
    int64_t offset() const { return offset_; }
    void SetOffset(int64_t seconds) { offset_ = seconds; }

    // Pins the clock to `unixSeconds` (the offset still applies on top); for tests.
    void SetFixed(int64_t unixSeconds) {
        fixed_ = true;
        fixedUnix_ = unixSeconds;
    }
    void SetSystem() { fixed_ = false; }
    bool fixed() const { return fixed_; }

    // The engine's clock, or a process-wide fallback.
    static Clock& Of(Engine* e);

  private:
    int64_t offset_ = 0;
    bool fixed_ = false;
    int64_t fixedUnix_ = 0;
};

}  // namespace eng
