#pragma once
// The packed 64-bit date the world records keep their last-seen moment in: bit 63 flags a local
// time, bits 0 to 61 hold the moment in universal time as 100-nanosecond ticks since
// 0001-01-01 00:00:00. Read back, the moment is shown in the local time of that moment.
#include <cstdint>

struct PackedDate {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00
    static constexpr uint64_t LocalFlag = 1ull << 63;
    static constexpr uint64_t TicksMask = (1ull << 62) - 1;
    // The moments the form holds: 0001-01-01 00:00:00 to 9999-12-31 23:59:59. Times outside are
    // taken as the nearest end, so no arithmetic on them overflows.
    static constexpr int64_t MinUnix = -62'135'596'800;
    static constexpr int64_t MaxUnix = 253'402'300'799;
    static bool InRange(int64_t unixSeconds) { return unixSeconds >= MinUnix && unixSeconds <= MaxUnix; }

    // The packed local form of a moment given in Unix seconds.
    static int64_t FromUnix(int64_t unixSeconds);
    // The moment back in Unix seconds.
    static int64_t ToUnix(int64_t packed);
    // Ticks of the local date and time the packed value stands for (a value without the local flag
    // is taken as a date already local, as written).
    static int64_t LocalTicks(int64_t packed);
    // Local ticks of a moment in Unix seconds, with the local time zone of that moment.
    static int64_t LocalTicksOfUnix(int64_t unixSeconds);
};
