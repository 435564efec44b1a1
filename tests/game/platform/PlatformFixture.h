#pragma once
// A bare engine with the phone-service stand-ins and an SDKManager on its own object.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Analytics.h"
#include "engine/services/PublisherSdk.h"
#include "engine/services/ReviewPrompt.h"
#include "game/core/EvtDispatcher.h"
#include "game/platform/SDKManager.h"

class PlatformFixture : public ::testing::Test {
  public:
    using Settings = eng::PublisherSdk::Settings;

    std::optional<eng::Engine> engine_;
    eng::Engine& e = engine_.emplace();  // Fresh() builds a new engine in the same place
    eng::PublisherSdk* sdk = nullptr;
    eng::Analytics* analytics = nullptr;
    eng::ReviewPrompt* review = nullptr;
    SDKManager* mgr = nullptr;

    static Settings With(const std::function<void(Settings&)>& set) {
        Settings s;
        set(s);
        return s;
    }
    void Make(Settings s = {});
    // Without the publisher SDK service.
    void MakeBare();
    // A new engine for the next case of a table.
    void Fresh(Settings s = {});
    // Init() and frames until the ready notice.
    void ReadyUp();
    void Frames(int n);
    // The current world is world `id`.
    void SetWorld(int id);
    // Subscribes fn to evt for the rest of the test.
    void Listen(Events evt, std::function<void()> fn);

    void TearDown() override;

  private:
    void Build(bool withSdk, Settings s);
    std::vector<std::pair<Events, EvtHandler>> listening_;
};
