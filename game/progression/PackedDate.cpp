/*
 * Converts between Unix seconds and the packed date, and works out local wall-clock ticks. The
 * moment itself is kept in universal time, so the zone offset is looked up only when local ticks
 * are asked for.
 */
#include "game/progression/PackedDate.h"

#include <algorithm>
#include <ctime>

namespace {
int64_t UtcOffsetSeconds(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    // Seconds east of universal time, daylight saving included: 7200 for a zone two hours ahead.
    return local.tm_gmtoff;
}
}  // namespace

int64_t PackedDate::FromUnix(int64_t unixSeconds) {
    unixSeconds = std::clamp(unixSeconds, MinUnix, MaxUnix);
    uint64_t ticks = static_cast<uint64_t>(unixSeconds * TicksPerSecond + UnixEpochTicks) & TicksMask;
    return static_cast<int64_t>(ticks | LocalFlag);
}

int64_t PackedDate::ToUnix(int64_t packed) {
    const int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(packed) & TicksMask);
    return (ticks - UnixEpochTicks) / TicksPerSecond;
}

int64_t PackedDate::LocalTicksOfUnix(int64_t unixSeconds) {
    unixSeconds = std::clamp(unixSeconds, MinUnix, MaxUnix);
    return (unixSeconds + UtcOffsetSeconds(unixSeconds)) * TicksPerSecond + UnixEpochTicks;
}

int64_t PackedDate::LocalTicks(int64_t packed) {
    const int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(packed) & TicksMask);
    if (!(static_cast<uint64_t>(packed) & LocalFlag)) return ticks;
    // Whole seconds are enough to look up the offset; the fraction stays in ticks.
    const int64_t unix = (ticks - UnixEpochTicks) / TicksPerSecond;
    return ticks + UtcOffsetSeconds(unix) * TicksPerSecond;
}
