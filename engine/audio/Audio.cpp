/*
 * Plays synthesised clips through a fixed pool of OpenAL sources. Play checks the name, counts the
 * request, gets the clip's buffer (made on first use and then kept) and starts it on a source from
 * FreeSource. When the device, context or sources cannot be had, requests are still counted but
 * nothing sounds.
 */
#include "engine/audio/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// The sound libraries print their own complaints when no device exists; the device probe runs with
// stderr pointed at /dev/null so a machine without sound stays quiet.
ALCdevice* OpenQuietly() {
    if (!std::getenv("ALSOFT_LOGLEVEL")) setenv("ALSOFT_LOGLEVEL", "0", 0);
    // Flushed on both sides of the switch, so text buffered earlier still reaches the real stderr
    // and text from the probe does not.
    fflush(stderr);
    int saved = dup(2);
    int devnull = open("/dev/null", O_WRONLY);
    // This redirects descriptor 2 for the whole process, so output from other threads is lost too
    // until it is restored.
    if (saved >= 0 && devnull >= 0) dup2(devnull, 2);
    ALCdevice* d = alcOpenDevice(nullptr);
    fflush(stderr);
    if (saved >= 0) {
        dup2(saved, 2);
        close(saved);
    }
    if (devnull >= 0) close(devnull);
    return d;
}
}  // namespace

struct Audio::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<ALuint> sources;
    std::unordered_map<std::string, ALuint> buffers;
    size_t next = 0;

    // Sources go before the buffers, because OpenAL refuses to delete a buffer that is still
    // attached to a source. The context must be current for these calls and is released before it
    // is destroyed.
    ~Impl() {
        if (!context) return;
        alcMakeContextCurrent(context);
        for (ALuint s : sources) alSourceStop(s);
        if (!sources.empty()) alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
        for (auto& [n, b] : buffers) alDeleteBuffers(1, &b);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    ALuint Buffer(const std::string& name) {
        auto it = buffers.find(name);
        if (it != buffers.end()) return it->second;
        std::vector<int16_t> pcm = SoundSynth::Make(name);
        if (pcm.empty()) return 0;
        ALuint b = 0;
        alGenBuffers(1, &b);
        alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     SoundSynth::kRate);
        buffers[name] = b;
        return b;
    }

    ALuint FreeSource() {
        // The search starts after the source handed out last. With next = 14 and source 14 busy, a
        // free 15 is taken at k = 1 and next becomes 0. The pool must not be empty; Play ensures
        // that through hasDevice.
        for (size_t k = 0; k < sources.size(); ++k) {
            ALuint s = sources[(next + k) % sources.size()];
            ALint state = 0;
            alGetSourcei(s, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) {
                next = (next + k + 1) % sources.size();
                return s;
            }
        }
        // all busy: the oldest voice gives way
        ALuint s = sources[next];
        next = (next + 1) % sources.size();
        alSourceStop(s);
        return s;
    }
};

Audio::Audio(bool openDevice) : impl_(std::make_unique<Impl>()) {
    if (!openDevice) return;
    impl_->device = OpenQuietly();
    if (!impl_->device) {
        Log::Info("no sound device: sounds are off");
        return;
    }
    impl_->context = alcCreateContext(impl_->device, nullptr);
    if (!impl_->context || !alcMakeContextCurrent(impl_->context)) {
        Log::Info("no sound context: sounds are off");
        if (impl_->context) alcDestroyContext(impl_->context);
        alcCloseDevice(impl_->device);
        // Cleared so that ~Impl does not destroy the context a second time.
        impl_->context = nullptr;
        impl_->device = nullptr;
        return;
    }
    impl_->sources.resize(16);
    alGenSources(16, impl_->sources.data());
    // An empty pool makes hasDevice() false, while ~Impl still closes the context and device.
    if (alGetError() != AL_NO_ERROR) impl_->sources.clear();
}

Audio::~Audio() = default;

bool Audio::hasDevice() const {
    return impl_->context != nullptr && !impl_->sources.empty();
}

bool Audio::Play(const std::string& clip, float volume) {
    if (!SoundSynth::Knows(clip)) return false;
    ++plays_;
    last_ = clip;
    // A known clip on a silent machine counts as played.
    if (!hasDevice()) return true;
    alcMakeContextCurrent(impl_->context);
    ALuint b = impl_->Buffer(clip);
    if (!b) return false;
    ALuint s = impl_->FreeSource();
    alSourcei(s, AL_BUFFER, static_cast<ALint>(b));
    // The product is capped: volume 0.8 with a master of 1.5 plays at 1, not 1.2.
    alSourcef(s, AL_GAIN, std::clamp(volume * masterVolume, 0.f, 1.f));
    alSourcePlay(s);
    return true;
}

}  // namespace eng
