/*
 * Builds the engine, its services and the SDKManager for platform tests, and clears listeners and
 * player data afterwards. Make or Fresh comes first, since ReadyUp, Frames and the service
 * pointers rely on what Build creates.
 */
#include "tests/game/platform/PlatformFixture.h"

#include "game/data/DataContral.h"

void PlatformFixture::Build(bool withSdk, Settings s) {
    if (withSdk) sdk = e.Emplace<eng::PublisherSdk>(e, std::move(s));
    analytics = e.Emplace<eng::Analytics>();
    review = e.Emplace<eng::ReviewPrompt>(e);
    mgr = e.CreateObject("SDKManager")->AddComponent<SDKManager>();
}

void PlatformFixture::Make(Settings s) {
    Build(true, std::move(s));
}
void PlatformFixture::MakeBare() {
    Build(false, {});
}

void PlatformFixture::Fresh(Settings s) {
    // The old engine is destroyed before the new one is built in the same storage, so `e` refers
    // to the new one.
    engine_.reset();
    engine_.emplace();
    sdk = nullptr;
    Build(true, std::move(s));
}

void PlatformFixture::ReadyUp() {
    mgr->Init();
    // The limit of 10 frames turns a missing ready notice into a failure instead of an endless
    // loop.
    for (int i = 0; i < 10 && !mgr->IsReadey; ++i) e.Tick(1.f / 60);
    ASSERT_TRUE(mgr->IsReadey);
    e.Tick(1.f / 60);  // the first availability notice settles
}

void PlatformFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) e.Tick(1.f / 60);
}

void PlatformFixture::Listen(Events evt, std::function<void()> fn) {
    EvtHandler h = EvtHandler::Lambda(
        this, [fn = std::move(fn)](const EvtArgs&) { fn(); }, static_cast<int>(listening_.size()) + 1);
    EvtDispatcher::AddListener(evt, h);
    listening_.emplace_back(evt, h);
}

void PlatformFixture::TearDown() {
    for (auto& [evt, h] : listening_) EvtDispatcher::RemoveListener(evt, h);
    listening_.clear();
    DataContral::Reset();
}

void PlatformFixture::SetWorld(int id) {
    DataContral::playerData = std::make_shared<PlayerInfo>();
    DataContral::playerData->InitDefault();
    DataContral::playerData->CurrentWorldId = id;
    DataContral::Player = std::make_shared<PlayerModel>(*DataContral::playerData);
    ASSERT_NE(DataContral::CurrentWorld(), nullptr);
    ASSERT_EQ(DataContral::CurrentWorld()->ID, id);
}
