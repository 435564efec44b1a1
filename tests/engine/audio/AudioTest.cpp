/*
 * Covers sound from synthesis to playback request. SoundSynth turns a name into 16-bit samples,
 * AudioSource asks the engine's Audio service to play its clip, and Audio counts the requests it
 * accepts even without a device. That count is what lets the tests check playback on a machine
 * with no sound card.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"

using namespace eng;

TEST(SoundSynth, MakesShortAudibleClipsForEveryName) {
    for (const std::string& name : SoundSynth::Names()) {
        SCOPED_TRACE(name);
        auto pcm = SoundSynth::Make(name);
        ASSERT_FALSE(pcm.empty());
        double seconds = static_cast<double>(pcm.size()) / SoundSynth::kRate;
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 1.5);
        int peak = 0;
        double energy = 0;
        for (int16_t s : pcm) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            // Summed as double, since the squares of a few loud samples would already overflow an
            // int.
            energy += static_cast<double>(s) * s;
        }
        EXPECT_GT(peak, 20000);  // normalised near full scale without clipping
        EXPECT_LT(peak, 32767);
        // The peak alone would pass for a single spike in silence; the root mean square shows that
        // the clip as a whole is audible.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(pcm.size())), 1000);
        // faded ends: no click at the start or the end
        EXPECT_LT(std::abs(pcm.front()), 500);
        EXPECT_LT(std::abs(pcm.back()), 500);
        EXPECT_TRUE(SoundSynth::Knows(name));
    }
    EXPECT_TRUE(SoundSynth::Make("Nope").empty());
    EXPECT_FALSE(SoundSynth::Knows("Nope"));
    // Two names for one sound. Comparing whole buffers also requires synthesis to give the same
    // samples on every call.
    EXPECT_EQ(SoundSynth::Make("ButtonClick"), SoundSynth::Make("Click"));
}

TEST(AudioSource, PlaysOnEnableThroughTheServiceAndIsSilentWithoutIt) {
    Engine e;
    // The template is inactive, so building it plays nothing and each SetActive(true) is one
    // enable to count.
    e.assets().RegisterTemplate("Sounds/SandChop", Json::parse(R"({"name":"SandChop","active":false,
        "components":[{"type":"AudioSource","clip":"SandChop","volume":0.5}]})"));
    GameObject* headless = e.Instantiate("Sounds/SandChop");
    headless->SetActive(true);  // no audio service: nothing happens, nothing fails
    EXPECT_FALSE(headless->GetComponent<AudioSource>()->Play());

    Audio* audio = e.Emplace<Audio>(false);  // no device: silent, but the requests count
    EXPECT_FALSE(audio->hasDevice());
    GameObject* s = e.Instantiate("Sounds/SandChop");
    EXPECT_EQ(audio->playCount(), 0u);  // built inactive
    s->SetActive(true);
    EXPECT_EQ(audio->playCount(), 1u);
    EXPECT_EQ(audio->lastClip(), "SandChop");
    s->SetActive(false);
    s->SetActive(true);  // back from the pool: plays again
    EXPECT_EQ(audio->playCount(), 2u);
    auto* src = s->GetComponent<AudioSource>();
    src->clip = "NoSuchClip";
    // An unknown clip is refused and leaves the count alone.
    EXPECT_FALSE(src->Play());
    EXPECT_EQ(audio->playCount(), 2u);
    src->playOnEnable = false;
    src->clip = "Level_win";
    s->SetActive(false);
    s->SetActive(true);
    EXPECT_EQ(audio->playCount(), 2u);
}

TEST(Audio, OpensTheDeviceOrStaysQuietlySilent) {
    Audio a;  // this machine may have no sound card: either way Play works
    EXPECT_TRUE(a.Play("Tap_crane"));
    EXPECT_TRUE(a.Play("Click", 0.3f));
    EXPECT_FALSE(a.Play("Missing"));
    EXPECT_EQ(a.playCount(), 2u);
}
