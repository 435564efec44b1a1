/*
 * Passes the component's clip and volume to the engine's Audio service, if there is one.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace eng {

COG_COMPONENT(AudioSource) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("playOnEnable", &AudioSource::playOnEnable);
}

bool AudioSource::Play() {
    Audio* audio = engine().Get<Audio>();
    // A missing service or an empty clip name fails without logging; only a Play refused by Audio
    // leaves a debug line.
    if (!audio || clip.empty()) return false;
    if (!audio->Play(clip, volume)) {
        Log::Debug("unknown sound clip '{}'", clip);
        return false;
    }
    return true;
}

}  // namespace eng
