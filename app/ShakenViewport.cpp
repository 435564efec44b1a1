/*
 * Offsets the viewport by a sine and a cosine of unscaled time, so the shake goes on at time scale
 * 0.
 */
#include "app/ShakenViewport.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/services/Vibration.h"

namespace cog::app {

eng::gl::Viewport ShakenViewport(eng::Engine& e, eng::gl::Viewport vp) {
    if (auto* vib = e.Get<eng::Vibration>(); vib && vib->active()) {
        // At height 960, amplitude 255 gives 9 pixels and amplitude 1 about 3.
        float amp = (3.f + 6.f * std::clamp(vib->last().amplitude, 1, 255) / 255.f) *
                    static_cast<float>(vp.h) / 960.f;
        double t = e.time().unscaledTime;
        vp.x += static_cast<int>(std::lround(amp * std::sin(t * 97.0)));
        vp.y += static_cast<int>(std::lround(amp * std::cos(t * 71.0)));
    }
    return vp;
}

}  // namespace cog::app
