/*
 * Turns the publisher SDK's notices into game state and events. Init registers one listener and
 * OnNotice hands each notice to its handler; readiness and availability changes go on to the game
 * as OnRewardADStateChange. A rewarded video runs from ShowRewardAD, which stores the callback,
 * through a paid-out notice that sets HasGetReward, to the close notice, whose delayed routine
 * delivers the outcome. Analytics events and the store's review flow also start here, and each is
 * skipped when its service is absent.
 */
#include "game/platform/SDKManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/services/Analytics.h"
#include "engine/services/ReviewPrompt.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/ToolManager.h"
#include "game/data/DataContral.h"
#include "game/platform/PrivacyPanel.h"
#include "game/ui/UIRoot.h"

SDKManager* SDKManager::Inst = nullptr;

COG_COMPONENT(SDKManager) {}

void SDKManager::Awake() {
    Inst = this;
    IsReadey = false;
    gameObject()->DontDestroyOnLoad();
}

void SDKManager::OnDestroy() {
    // The pointer is compared with the service registered now before it is used, since the SDK may
    // have gone before this component at shutdown.
    if (sdk_ && engine().Get<eng::PublisherSdk>() == sdk_) sdk_->RemoveListener(listenerId_);
    sdk_ = nullptr;
    if (Inst == this) Inst = nullptr;
}

void SDKManager::Init() {
    if (sdk_) return;  // handlers are registered once
    sdk_ = engine().Get<eng::PublisherSdk>();
    if (!sdk_) {
        // A build without the publisher SDK: ready at once, A/B value 0, no videos.
        eng::Log::Debug("SDKManager: no publisher SDK, ready without advertisements");
        OnHalvernReadyEvent();
        return;
    }
    // The listener goes in before the SDK starts, so a notice raised during its Init is not lost.
    listenerId_ = sdk_->AddListener([this](const eng::AdNotice& n) { OnNotice(n); });
    sdk_->Init();
}

void SDKManager::OnNotice(const eng::AdNotice& n) {
    using K = eng::AdNotice::Kind;
    switch (n.kind) {
        case K::Loaded:
            OnSdkLoaded();
            break;
        case K::Ready:
            OnHalvernReadyEvent();
            break;
        case K::PaidOut:
            OnRewardedVideoPaidOut(n.placement);
            break;
        case K::Opened:
            OnAdOpened(n.unit);
            break;
        case K::Closed:
            OnAdClosed(n.unit);
            break;
        case K::AvailabilityChanged:
            RewardedVideoAvailabilityChange(n.available);
            break;
    }
}

void SDKManager::OnSdkLoaded() {
    eng::Log::Debug("SDKManager: publisher SDK loaded");
}

void SDKManager::OnHalvernReadyEvent() {
    eng::Log::Debug("SDKManager: publisher SDK ready");
    auto* sdk = engine().Get<eng::PublisherSdk>();
    ABTestValue = sdk ? sdk->RemoteConfigInt("Progression2").value_or(0) : 0;
    eng::Log::Debug("ABTestValue:{}", ABTestValue);
    // Must be set before the trigger: listeners ask IsRewardADReady, which answers false until
    // this flag is true.
    IsReadey = true;
    EvtDispatcher::Trigger(Events::OnRewardADStateChange);
}

bool SDKManager::IsRewardADReady() const {
    if (!IsReadey) return false;
    auto* sdk = engine().Get<eng::PublisherSdk>();
    return sdk && sdk->IsRewardedVideoAvailable();
}

void SDKManager::ShowRewardAD(const std::string& name, std::function<void(bool)> callback) {
    // Clears a payout left from an earlier video, which would otherwise count for this one.
    HasGetReward = false;
    RewardADEvent = std::move(callback);
    eng::Log::Debug("SDKManager: show rewarded video '{}'", name);
    if (auto* sdk = engine().Get<eng::PublisherSdk>()) sdk->ShowRewardedVideo(name);
}

void SDKManager::OnRewardedVideoPaidOut(const std::string& placement) {
    eng::Log::Debug("SDKManager: rewarded video '{}' paid out", placement);
    HasGetReward = true;
}

void SDKManager::OnAdOpened(eng::AdUnit unit) {
    eng::Log::Debug("SDKManager: {} opened", eng::ToString(unit));
    engine().SetTimeScale(0);
}

void SDKManager::OnAdClosed(eng::AdUnit unit) {
    eng::Log::Debug("SDKManager: {} closed", eng::ToString(unit));
    engine().SetTimeScale(1);
    // Other ad units only pause and resume the game; they have no outcome to deliver.
    if (unit != eng::AdUnit::RewardedVideo) return;
    // A paid-out notice shortly after the close still counts.
    StopAllRoutines();
    StartRoutine(DelayedOutcome());
}

eng::Routine SDKManager::DelayedOutcome() {
    co_await eng::Wait::Seconds(0.5);
    // The flag is read after the wait, not at the close. With a close at 10.0 s and a paid-out
    // notice at 10.3 s, the callback gets true at about 10.5 s; without the notice it gets false.
    FinishRewardADEvent(HasGetReward);
}

void SDKManager::FinishRewardADEvent(bool isFinish) {
    // Nothing is pending, for example after the outcome was already delivered; the state event is
    // not raised then either.
    if (!RewardADEvent) return;
    // Taken out before the call, so a callback that asks for the next video keeps its request.
    std::function<void(bool)> cb = std::move(RewardADEvent);
    RewardADEvent = nullptr;
    HasGetReward = false;
    eng::Engine::Guard("reward callback", [&] { cb(isFinish); });
    EvtDispatcher::Trigger(Events::OnRewardADStateChange);
}

void SDKManager::RewardedVideoAvailabilityChange(bool available) {
    eng::Log::Debug("SDKManager: rewarded video availability {} (ready now: {})", available,
                    IsRewardADReady());
    // The action looks the manager up again instead of capturing this, so it does nothing if the
    // manager was destroyed before it runs.
    ToolManager::inst()->DoAction([available] {
        SDKManager* self = SDKManager::Inst;
        if (!self) return;
        eng::Log::Debug("SDKManager: rewarded video availability {} (ready now: {})", available,
                        self->IsRewardADReady());
        EvtDispatcher::Trigger(Events::OnRewardADStateChange);
    });
}

// With world 3, s1 "A", s2 "b" and an empty s3 the id is "world3:A:b"; empty parts leave no stray
// colon. When no world is current the event still goes out, without the prefix.
void SDKManager::SendEvent(const std::string& s1, const std::string& s2, const std::string& s3,
                           bool addWorldID) {
    std::string id;
    if (addWorldID) {
        if (const WorldModel* world = DataContral::CurrentWorld()) {
            id = "world" + std::to_string(world->ID) + ":";
        } else {
            eng::Log::Error("SendEvent {}: no current world for the prefix", s1);
        }
    }
    id += s1;
    if (!s2.empty()) id += ":" + s2;
    if (!s3.empty()) id += ":" + s3;
    eng::Log::Debug("SendEvent:{}", id);
    if (auto* analytics = engine().Get<eng::Analytics>()) analytics->DesignEvent(id);
}

void SDKManager::ShowPrivacyPolicy() {
    if (sdk_) sdk_->ShowPrivacyPolicy();
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Add<PrivacyPanel>();
}

void SDKManager::GoodReceived() {
    eng::Log::Debug("SDKManager: GoodReceived");
    StartRoutine(ReviewRoutine());
}

// Two requests in sequence: the first fetches the review info, the second launches the prompt with
// it. Each handle is polled until done, and a failure of the first ends the routine before
// anything is launched.
eng::Routine SDKManager::ReviewRoutine() {
    eng::Log::Debug("OpenAndroidReview Start!");
    auto* review = engine().Get<eng::ReviewPrompt>();
    if (!review) {
        eng::Log::Debug("requestFlowOperation Error:{}", "no review client");
        co_return;
    }
    eng::ReviewPrompt::Handle info = review->RequestReviewFlow();
    // Frame by frame: the store answers on its own schedule, also while the time scale is 0.
    while (!info->done) co_await eng::Wait::Frame();
    if (!info->ok) {
        eng::Log::Debug("requestFlowOperation Error:{}", info->errorCode);
        co_return;
    }
    // Fetched again because frames have passed since the first lookup and the service may have
    // been removed meanwhile.
    review = engine().Get<eng::ReviewPrompt>();
    if (!review) co_return;
    eng::ReviewPrompt::Handle flow = review->LaunchReviewFlow(info);
    while (!flow->done) co_await eng::Wait::Frame();
    if (!flow->ok) {
        eng::Log::Error("requestFlowOperation Error:{}", flow->errorCode);
    } else {
        eng::Log::Debug("OpenAndroidReview End!");
    }
}
