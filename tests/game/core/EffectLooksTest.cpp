#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleBurst.h"

// The pooled sound and effect templates carry what makes them heard and seen.
TEST(EffectLooks, PooledSoundsPlayKnownClipsAndEffectsBurst) {
    eng::Engine e(COGMILL_BUILD_ASSETS);
    auto* audio = e.Emplace<eng::Audio>(false);
    for (const char* name : {"SandChop", "Level_win", "Tap_crane"}) {
        SCOPED_TRACE(name);
        eng::GameObject* go = e.Instantiate(std::string("Pool/") + name);
        ASSERT_NE(go, nullptr);
        auto* src = go->GetComponent<eng::AudioSource>();
        ASSERT_NE(src, nullptr);
        EXPECT_TRUE(eng::SoundSynth::Knows(src->clip));
        EXPECT_EQ(audio->lastClip(), src->clip);  // played as it was enabled
    }
    EXPECT_EQ(audio->playCount(), 3u);
    for (const char* name : {"ClickEffect", "TrashEffect", "Knock", "UnlckEffect", "UpEffect1", "UpEffect2",
                             "UpEffect3", "UpEffect4"}) {
        SCOPED_TRACE(name);
        eng::GameObject* go = e.Instantiate(std::string("Pool/") + name);
        ASSERT_NE(go, nullptr);
        auto* burst = go->GetComponent<eng::ParticleBurst>();
        ASSERT_NE(burst, nullptr);
        EXPECT_TRUE(burst->playing());
        EXPECT_LE(burst->lifetime, 1.5f);  // gone before the pool takes the object back
    }
}
