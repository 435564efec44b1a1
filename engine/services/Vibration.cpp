/*
 * Keeps just the latest request, so a new pulse replaces one still running.
 */
#include "engine/services/Vibration.h"

#include "engine/core/Log.h"

namespace eng {

void Vibration::Vibrate(long milliseconds, int amplitude) {
    ++count_;
    last_ = {milliseconds, amplitude, engine_.time().unscaledTime};
    Log::Debug("vibration: {} ms at amplitude {}", milliseconds, amplitude);
}

bool Vibration::active() const {
    // A 250 ms pulse started at 10.0 is active until 10.25.
    return count_ > 0 && engine_.time().unscaledTime < last_.startedAt + last_.milliseconds / 1000.0;
}

}  // namespace eng
