#pragma once
// The game's one door to the phone services: publisher SDK (start-up, remote A/B value, rewarded
// videos, opened/closed notices), the mediation layer's availability notice, analytics design events
// and the store's review prompt. Lives on an object of the start scene for the whole run.
//
// While any advertisement is open the time scale is 0, so the whole game stands still.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/PublisherSdk.h"

class SDKManager : public eng::Component {
  public:
    static SDKManager* Inst;  // set when the component is created

    bool IsReadey = false;  // the publisher SDK reported ready
    int ABTestValue = 0;    // remote "Progression2"; 0 until ready or when the key has no value
    std::function<void(bool)> RewardADEvent;  // outcome callback of the video being shown
    bool HasGetReward = false;                // the current video paid out

    // Registers the notice handlers and starts the publisher SDK. Called once by the boot.
    void Init();

    bool CompareABValue(int value) const { return value == ABTestValue; }
    // False until ready; then whether a rewarded video can be shown now.
    bool IsRewardADReady() const;
    // Shows a rewarded video for the placement; about 0.5 s after it closes, callback(paid out).
    // A second call while one is pending replaces the pending callback. Only ADButton calls this.
    void ShowRewardAD(const std::string& name, std::function<void(bool)> callback);
    // One design event: ["world" + current world number + ":"] s1 [":" s2] [":" s3].
    void SendEvent(const std::string& s1, const std::string& s2, const std::string& s3, bool addWorldID);
    // Asks the store for the in-app review prompt.
    void GoodReceived();
    // The publisher's privacy-policy screen (the stand-in's is a panel with the policy text).
    void ShowPrivacyPolicy();

    // Delivers the pending outcome (nothing when none is pending).
    void FinishRewardADEvent(bool isFinish);

    // Publisher notices.
    void OnSdkLoaded();
    void OnHalvernReadyEvent();
    void OnRewardedVideoPaidOut(const std::string& placement);
    void OnAdOpened(eng::AdUnit unit);
    void OnAdClosed(eng::AdUnit unit);
    // Mediation layer notice.
    void RewardedVideoAvailabilityChange(bool available);

    void Awake() override;
    void OnDestroy() override;

  private:
    eng::Routine DelayedOutcome();
    eng::Routine ReviewRoutine();
    void OnNotice(const eng::AdNotice& n);

    eng::PublisherSdk* sdk_ = nullptr;
    int listenerId_ = 0;
};
