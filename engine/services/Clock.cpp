#include "engine/services/Clock.h"

#include <chrono>

#include "engine/core/Engine.h"

namespace eng {

int64_t Clock::UnixNow() const {
    int64_t base = fixed_ ? fixedUnix_
                          : std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    return base + offset_;
}

std::tm Clock::LocalNow() const {
    return Now().local;
}

Clock::Time Clock::Now() const {
    Time t{UnixNow(), {}};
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
