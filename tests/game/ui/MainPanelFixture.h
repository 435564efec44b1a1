#pragma once
// A loaded world "S1" with the UI root, the UI event system, the phone-service stand-ins and the
// SDK facade (ready), and the main panel open on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Analytics.h"
#include "engine/services/PublisherSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGeometry.h"
#include "game/platform/SDKManager.h"
#include "game/ui/BaseItemCom.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"
#include "tests/game/floor/FloorFixture.h"

class MainPanelWorld : public FloorWorld {
  protected:
    // Boots S1 with the UI; `prepare` changes the world record first. Ads answer as `ads` says.
    void BootUI(const std::function<void(WorldInfo&)>& prepare = {}, eng::AdMode ads = eng::AdMode::Watch) {
        Boot([&](WorldInfo& w) {
            InstallUIServices(ads);
            if (prepare) prepare(w);
        });
        ASSERT_TRUE(UIRoot::Inst);
        ASSERT_TRUE(SDKManager::Inst && SDKManager::Inst->IsReadey);
        panel = UIRoot::Inst->Add<MainPanel>();
        ASSERT_NE(panel, nullptr);
        engine->Tick(kFrame);
        engine->Tick(kFrame);
    }

    // The phone-service stand-ins (ads answering as `ads` says, one-second videos), the UI event
    // system, the UI root and the SDK facade (ready).
    void InstallUIServices(eng::AdMode ads) {
        eng::PublisherSdk::Settings s;
        s.mode = ads;
        s.adSeconds = 1;
        sdk = engine->Emplace<eng::PublisherSdk>(*engine, s);
        analytics = engine->Emplace<eng::Analytics>();
        eng::EventSystem::Install(*engine);
        engine->Instantiate("UIRoot");
        eng::GameObject* facade = engine->CreateObject("SDKManager");
        facade->DontDestroyOnLoad();
        facade->AddComponent<SDKManager>()->Init();
    }

    // A finger tap on the centre of a UI element, through the hit test.
    void Press(const eng::Component* c) {
        auto rect = eng::UIGeometry::ScreenRectOf(c->gameObject()->GetComponent<eng::RectTransform>());
        ASSERT_TRUE(rect) << c->gameObject()->name;
        Tap(rect->center);
    }
    // Plays until an advertisement started now has been watched and its outcome delivered.
    void WatchAd() { Play(2.f); }

    bool Sent(const std::string& id) const { return analytics->Contains(id); }
    int Count(const std::string& id) const {
        int n = 0;
        for (const std::string& s : analytics->recent()) n += s == id;
        return n;
    }
    static bool Active(const eng::Transform* t) { return t && t->gameObject()->activeInHierarchy(); }
    template <class C>
    static bool Active(const C* c) {
        return c && c->gameObject()->activeInHierarchy();
    }

    MainPanel* panel = nullptr;
    eng::PublisherSdk* sdk = nullptr;
    eng::Analytics* analytics = nullptr;
};
