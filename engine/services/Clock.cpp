/*
 * Computes the time as system or pinned seconds plus an offset, and local time from that sum.
 */
#include "engine/services/Clock.h"

#include <chrono>
#include <cstdint>

#include "engine/core/Engine.h"

namespace eng {

int64_t Clock::UnixNow() const {
    int64_t base = fixed_ ? fixedUnix_
                          : std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    int64_t now = 0;
    // A sum overflows only when both terms share a sign, so the offset's sign tells which end was
    // passed.
    if (__builtin_add_overflow(base, offset_, &now)) return offset_ < 0 ? INT64_MIN : INT64_MAX;
    return now;
}

void Clock::Advance(int64_t seconds) {
    if (__builtin_add_overflow(offset_, seconds, &offset_)) offset_ = seconds < 0 ? INT64_MIN : INT64_MAX;
}

std::tm Clock::LocalNow() const {
    return Now().local;
}

Clock::Time Clock::Now() const {
    Time t{UnixNow(), {}};
    // Both fields come from one reading and cannot disagree.
    std::time_t tt = static_cast<std::time_t>(t.unix);
    localtime_r(&tt, &t.local);
    return t;
}

Clock& Clock::Of(Engine* e) {
    if (e)
        if (Clock* c = e->Get<Clock>()) return *c;
    static Clock fallback;
    return fallback;
}

}  // namespace eng
