#pragma once
// Plays a named clip through the engine's Audio service each time its object is enabled (a pooled
// sound is played when it is taken out of the pool). Without the service (headless) it is silent.
#include <string>

#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Component {
  public:
    std::string clip;
    float volume = 1.f;
    bool playOnEnable = true;

    // False when there is no audio service or the clip is unknown.
    bool Play();
    void OnEnable() override {
        if (playOnEnable) Play();
    }
};

}  // namespace eng
