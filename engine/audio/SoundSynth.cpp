/*
 * Computes short mono clips from sine waves and noise, with no sound files involved. Make picks a
 * generator by name; the generator fills a float buffer and fades its ends, and ToPcm scales the
 * result to 16-bit samples. The generators use no outside state, so a name gives the same samples
 * each time.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kTwoPi = 6.2831853f;

std::vector<int16_t> ToPcm(const std::vector<float>& s) {
    // The tiny starting peak keeps a silent buffer from dividing by zero.
    float peak = 1e-6f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    float gain = 0.9f / peak;  // every clip at the same loudness
    std::vector<int16_t> out(s.size());
    // The loudest sample lands at 0.9 of full scale: a peak of 1.2 gives gain 0.75 and a value of
    // about 29490, so the cast cannot overflow.
    for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<int16_t>(std::lround(s[i] * gain * 32767.f));
    return out;
}

// Short fades at both ends keep the speaker from clicking.
void Fade(std::vector<float>& s, float seconds = 0.004f) {
    // Capped at half the clip so that the two fades never overlap. The first and last samples
    // become exactly 0.
    size_t n = std::min(s.size() / 2, static_cast<size_t>(seconds * SoundSynth::kRate));
    for (size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
}

std::vector<float> Chop() {
    const int n = static_cast<int>(0.16f * SoundSynth::kRate);
    std::vector<float> s(static_cast<size_t>(n));
    // The fixed seed makes the noise repeatable; the multiplication below relies on unsigned
    // wrap-around.
    uint32_t r = 12345;
    float low = 0;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / SoundSynth::kRate;
        r = r * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 give 0 to 2, shifted to the range -1 to 1.
        float noise = static_cast<float>(r >> 8) / static_cast<float>(1u << 23) - 1.f;
        low += (noise - low) * 0.18f;  // a darker, sandy noise
        // The time-dependent factor makes the pitch fall, from 140 Hz at the start to about 57 Hz
        // at 0.16 s.
        float thump = std::sin(kTwoPi * (140.f - 260.f * t) * t) * std::exp(-t * 32.f);
        s[static_cast<size_t>(i)] = 0.8f * low * std::exp(-t * 28.f) + 0.7f * thump;
    }
    Fade(s);
    return s;
}

std::vector<float> Jingle() {
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C E G C
    const float step = 0.11f, tail = 0.45f;
    const int n = static_cast<int>((step * 3 + tail) * SoundSynth::kRate);
    std::vector<float> s(static_cast<size_t>(n), 0.f);
    for (int k = 0; k < 4; ++k) {
        // The first three notes last 0.176 s but start 0.11 s apart, so neighbours overlap; the
        // last one rings for the whole tail.
        float len = k == 3 ? tail : step * 1.6f;
        int start = static_cast<int>(step * static_cast<float>(k) * SoundSynth::kRate);
        // Limits the note to the samples left, since rounding could otherwise carry the last one
        // past the buffer.
        int count = std::min(n - start, static_cast<int>(len * SoundSynth::kRate));
        for (int i = 0; i < count; ++i) {
            float t = static_cast<float>(i) / SoundSynth::kRate;
            // The attack ramps up over 5 ms, and the last note decays more slowly than the others.
            float env = std::min(1.f, t * 200.f) * std::exp(-t * (k == 3 ? 4.f : 9.f));
            float f = notes[k];
            float v = std::sin(kTwoPi * f * t) + 0.3f * std::sin(kTwoPi * 2 * f * t) +
                      0.12f * std::sin(kTwoPi * 3 * f * t);
            // Added rather than assigned, because the previous note may still be sounding here.
            s[static_cast<size_t>(start + i)] += 0.35f * env * v;
        }
    }
    Fade(s);
    return s;
}

std::vector<float> Tap() {
    const int n = static_cast<int>(0.12f * SoundSynth::kRate);
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / SoundSynth::kRate;
        // inharmonic partials give the metal ring
        float v = std::sin(kTwoPi * 1180.f * t) + 0.6f * std::sin(kTwoPi * 2950.f * t) * std::exp(-t * 60.f) +
                  0.4f * std::sin(kTwoPi * 420.f * t);
        s[static_cast<size_t>(i)] = v * std::exp(-t * 38.f);
    }
    Fade(s, 0.002f);
    return s;
}

std::vector<float> Click() {
    const int n = static_cast<int>(0.045f * SoundSynth::kRate);
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / SoundSynth::kRate;
        s[static_cast<size_t>(i)] = std::sin(kTwoPi * 1900.f * t) * std::exp(-t * 140.f) +
                                    0.5f * std::sin(kTwoPi * 600.f * t) * std::exp(-t * 90.f);
    }
    // A fade of 1 ms keeps the attack: the 1900 Hz part is still at 87% when it ends, against 57%
    // after the default 4 ms.
    Fade(s, 0.001f);
    return s;
}

}  // namespace

std::vector<int16_t> SoundSynth::Make(const std::string& name) {
    if (name == "SandChop") return ToPcm(Chop());
    if (name == "Level_win") return ToPcm(Jingle());
    if (name == "Tap_crane") return ToPcm(Tap());
    if (name == "Click" || name == "ButtonClick") return ToPcm(Click());
    // An empty result marks an unknown name; the audio side makes no buffer from it.
    return {};
}

std::vector<std::string> SoundSynth::Names() {
    // ButtonClick is left out, being a second name for the Click sound.
    return {"SandChop", "Level_win", "Tap_crane", "Click"};
}

bool SoundSynth::Knows(const std::string& name) {
    // Must accept the same names as Make: Audio::Play asks here first, so a clip added only to
    // Make would be refused.
    return name == "SandChop" || name == "Level_win" || name == "Tap_crane" || name == "Click" ||
           name == "ButtonClick";
}

}  // namespace eng
