/*
 * Checks the effect and sound fronts, VFX and Music, against the real built assets, together with
 * the templates their pools spawn from. The Fronts fixture instantiates both front objects; the
 * static calls then spawn into the ObjectPool that sits on the same object, and the tests read
 * that pool to see what is out and what is idle. Time moves only through engine ticks, which is
 * what lets a spawned object's own timer return it. The last test needs no front: it instantiates
 * each listed template directly and looks at its components.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/Music.h"
#include "game/core/MusicDestroySelf.h"
#include "game/core/ParticleDestroySelf.h"
#include "game/core/VFX.h"
#include "game/data/DataContral.h"
#include "game/data/PlayerInfo.h"

namespace {

constexpr float kFrame = 1.f / 60;
// The added 0.5 rounds to the nearest frame, so a product such as 0.9 * 60 that falls just under
// 54 still gives 54 frames.
void Advance(eng::Engine& e, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) e.Tick(kFrame);
}

// DataContral is static and outlives a test, so it is reset on both sides; otherwise one test's
// player settings would leak into the next.
struct Fronts : ::testing::Test {
    eng::Engine e{COGMILL_BUILD_ASSETS};
    eng::GameObject* vfx = nullptr;
    eng::GameObject* music = nullptr;
    void SetUp() override {
        DataContral::Reset();
        // A bare template with a known Time of 1 lets the tests work out the exact return moment
        // without depending on the authored effects.
        e.assets().RegisterTemplate(
            "Pool/OneSecond", eng::Json{{"name", "OneSecond"},
                                        {"components", {{{"type", "ParticleDestroySelf"}, {"Time", 1}}}}});
        vfx = e.Instantiate("VFX");
        music = e.Instantiate("Music");
    }
    void TearDown() override { DataContral::Reset(); }
    eng::ObjectPool* VfxPool() { return vfx->GetComponent<eng::ObjectPool>(); }
    eng::ObjectPool* SoundPool() { return music->GetComponent<eng::ObjectPool>(); }
};

TEST_F(Fronts, FrontsArePersistentAndOwnTheirPools) {
    ASSERT_NE(vfx, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(vfx->persistent());
    EXPECT_TRUE(music->persistent());
    EXPECT_FALSE(VFX::IsDestroy);
    EXPECT_EQ(VFX::Tra, vfx->transform());
    EXPECT_EQ(Music::Inst, music->GetComponent<Music>());
}

TEST_F(Fronts, EffectWithTimeOneReturnsAfterOneSecondAndRespawns) {
    eng::GameObject* parent = e.CreateObject("Board");
    eng::Transform* fx = VFX::GetResources("OneSecond", parent->transform());
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->parent(), parent->transform());
    // 180 frames pass here without adding to the effect's age, so the one-second wait starts
    // counting after the scale is back at 1.
    e.SetTimeScale(0);  // game time stands: the effect stays out
    Advance(e, 3);
    EXPECT_TRUE(VfxPool()->IsSpawned(fx));
    e.SetTimeScale(1);
    Advance(e, 0.9f);
    EXPECT_TRUE(VfxPool()->IsSpawned(fx));
    // 54 frames plus these 9 make 63, or 1.05 s, which is past the Time of 1.
    Advance(e, 0.15f);
    EXPECT_FALSE(VfxPool()->IsSpawned(fx));
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    // On return the effect moves from the board back under the front's transform.
    EXPECT_EQ(fx->parent(), VFX::Tra);

    // The same pointer proves that the idle instance is reused, not a new one built; its timer has
    // to start again from zero for the next check to hold.
    eng::Transform* again = VFX::GetResources("OneSecond");
    EXPECT_EQ(again, fx);
    Advance(e, 1.05f);
    EXPECT_FALSE(VfxPool()->IsSpawned(fx));  // and returns again after its second spawn
}

TEST_F(Fronts, NoSpawnAfterTheFrontIsDestroyed) {
    e.Destroy(vfx);
    e.Tick(kFrame);
    EXPECT_TRUE(VFX::IsDestroy);
    EXPECT_EQ(VFX::GetResources("OneSecond"), nullptr);
    EXPECT_EQ(VFX::GetResources("OneSecond", nullptr), nullptr);
    VFX::RemoveResources(nullptr);  // harmless
}

TEST_F(Fronts, SoundFollowsTheSoundSetting) {
    auto player = std::make_shared<PlayerInfo>();
    player->InitDefault();
    EXPECT_TRUE(player->HasMusic);
    player->HasMusic = false;
    // The test keeps its own pointer to this record, so flipping HasMusic further down reaches
    // PlayMusic without assigning it again.
    DataContral::playerData = player;
    Music::PlayMusic("SandChop");
    EXPECT_EQ(SoundPool()->SpawnedCount("SandChop"), 0);
    // No idle instance either: with sound off nothing was spawned and returned, the pool was not
    // touched at all.
    EXPECT_EQ(SoundPool()->IdleCount("SandChop"), 0);
    player->HasMusic = true;
    Music::PlayMusic("SandChop");
    EXPECT_EQ(SoundPool()->SpawnedCount("SandChop"), 1);
    Advance(e, 1.f);  // its template returns it after a short while
    EXPECT_EQ(SoundPool()->SpawnedCount("SandChop"), 0);
    EXPECT_EQ(SoundPool()->IdleCount("SandChop"), 1);

    // The cutting slot: released at the end of a cut, only with sound on.
    Music::Inst->CuttingMusic = SoundPool()->Spawn("Tap_crane");
    Music::StartCutting(true);
    EXPECT_NE(Music::Inst->CuttingMusic, nullptr);
    Music::EndCutting(true);
    EXPECT_EQ(Music::Inst->CuttingMusic, nullptr);
    // No frame has run since the spawn, so the sound's own timer cannot have returned it;
    // EndCutting did.
    EXPECT_EQ(SoundPool()->SpawnedCount("Tap_crane"), 0);

    e.Destroy(music);
    e.Tick(kFrame);
    EXPECT_EQ(Music::Inst, nullptr);
    Music::PlayMusic("SandChop");  // no front: nothing, no crash
}

TEST(PooledContent, EveryPooledNameHasItsTemplate) {
    eng::Engine e{COGMILL_BUILD_ASSETS};
    // sound picks which of the two self-return components the template must carry. selfReturn is
    // read for effects only; the sound rows need their component in any case.
    struct Entry {
        const char* name;
        bool sound;
        bool selfReturn;
    };
    const Entry entries[] = {
        {"UnlckEffect", false, true},   {"Trophy", false, true},     {"Up", false, true},
        {"Down", false, true},          {"UITip", false, true},      {"MoneyIcon", false, false},
        {"DiamondsIcon", false, false}, {"WorldTip", false, true},   {"TrashEffect", false, true},
        {"UpEffect1", false, true},     {"UpEffect3", false, true},  {"UpEffect2", false, true},
        {"UpEffect4", false, true},     {"MoneyPile", false, false}, {"ClickEffect", false, true},
        {"Knock", false, true},         {"SandChop", true, true},    {"Level_win", true, true},
        {"Tap_crane", true, true},
    };
    for (const Entry& en : entries) {
        eng::GameObject* go = e.Instantiate(std::string("Pool/") + en.name);
        ASSERT_NE(go, nullptr) << en.name;
        // The instance must carry the bare name, without the "Pool/" prefix used to look it up.
        EXPECT_EQ(go->name, en.name);
        auto* p = go->GetComponent<ParticleDestroySelf>();
        auto* m = go->GetComponent<MusicDestroySelf>();
        if (en.sound) {
            ASSERT_NE(m, nullptr) << en.name;
            EXPECT_GT(m->Time, 0.f);
            EXPECT_EQ(p, nullptr);
        } else {
            EXPECT_EQ(m, nullptr) << en.name;
            // Compares both ways: a missing timer fails, and so does a timer on MoneyIcon,
            // DiamondsIcon or MoneyPile, which are listed as not returning themselves.
            EXPECT_EQ(p != nullptr, en.selfReturn) << en.name;
            if (p) {
                EXPECT_GT(p->Time, 0.f);
            }
        }
    }
    for (const char* tip : {"Pool/UITip", "Pool/WorldTip"}) {
        eng::GameObject* go = e.Instantiate(tip);
        // The path is resolved from the template's root, so renaming or moving either child breaks
        // this check.
        EXPECT_NE(go->transform()->Find("Tip/Text"), nullptr) << tip;
    }
}

}  // namespace
