/*
 * Keeps a reward button's look in step with whether a rewarded video can be shown, and runs the
 * request for one. The look is recomputed on enable, at Start and on OnRewardADStateChange; the
 * request stops game time, reports the outcome to the caller's callback and sets the time scale
 * back to 1 in both branches.
 */
#include "game/platform/ADButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/platform/SDKManager.h"

COG_COMPONENT(ADButton) {}

void ADButton::Awake() {
    Btn = gameObject()->GetComponent<eng::Button>();
    Active = transform()->Find("Active");
    UnActive = transform()->Find("UnActive");
}

void ADButton::OnEnable() {
    RefreshState();
}

void ADButton::Start() {
    // A state change between OnEnable and this point went unheard, because the listener is only
    // added below.
    RefreshState();
    EvtDispatcher::AddListener(Events::OnRewardADStateChange, {this, &ADButton::RefreshState});
    subscribed_ = true;
}

void ADButton::OnDestroy() {
    // The object can be destroyed before Start ran; then there is no listener to take out.
    if (subscribed_)
        EvtDispatcher::RemoveListener(Events::OnRewardADStateChange, {this, &ADButton::RefreshState});
    subscribed_ = false;
}

void ADButton::RefreshState() {
    bool ready = SDKManager::Inst && SDKManager::Inst->IsRewardADReady();
    if (Btn) Btn->interactable = ready;
    if (Active) Active->gameObject()->SetActive(ready);
    if (UnActive) UnActive->gameObject()->SetActive(!ready);
}

void ADButton::ShowRewardAD(const std::string& evtName, std::function<void(bool)> cb) {
    SDKManager* sdk = SDKManager::Inst;
    eng::Engine* host = &engine();
    // Sent before availability is checked, so a click that ends in E_Adfailure is counted too.
    if (sdk) sdk->SendEvent(Const::E_Adclick, evtName, "", true);
    host->SetTimeScale(0);
    if (sdk && sdk->IsRewardADReady()) {
        // The button may be gone when the outcome arrives (its panel closed): nothing here uses it.
        sdk->ShowRewardAD(evtName, [evtName, cb = std::move(cb), host](bool t) {
            if (SDKManager* s = SDKManager::Inst) {
                if (t) {
                    s->SendEvent(Const::E_Adsuccess, evtName, "", true);
                    EvtDispatcher::Trigger(Events::OnFinishRewardVideo);
                } else {
                    s->SendEvent(Const::E_Adfailure, evtName, "", true);
                }
            }
            // A failing reward must not leave the game paused.
            if (cb) eng::Engine::Guard("reward callback", [&] { cb(t); });
            host->SetTimeScale(1);
        });
    } else {
        // Without a video the callback runs before ShowRewardAD returns, so the caller's state
        // must be complete before the call.
        if (cb) eng::Engine::Guard("reward callback", [&] { cb(false); });
        if (sdk) sdk->SendEvent(Const::E_Adfailure, evtName, "", true);
        host->SetTimeScale(1);
    }
}
