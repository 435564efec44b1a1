#include "game/core/GameSupport.h"

#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/data/GameData.h"
#include "game/floor/GameContral.h"
#include "game/progression/BuffMgr.h"
#include "game/ui/ClickBuffPanel.h"
#include "game/ui/UIRoot.h"

eng::WeakRef<GameSupport> GameSupport::Inst;

COG_COMPONENT(GameSupport) {
    t.Field("IsInit", &GameSupport::IsInit)
        .Field("SaveTimeValue", &GameSupport::SaveTimeValue)
        .Field("UpdateTimeValue", &GameSupport::UpdateTimeValue);
}

void GameSupport::Awake() {
    Inst.Reset(this);
    gameObject()->DontDestroyOnLoad();
}

void GameSupport::OnDestroy() {
    if (Inst.Get() == this || !Inst) Inst.Reset();
}

void GameSupport::Init() {
    BuffMgr::Inst().Init();
    IsInit = true;
}

void GameSupport::ShowClickPanel() {
    if (showClickPanel) StopRoutine(showClickPanel);
    showClickPanel = StartRoutine(ClickPanelTimer());
}

eng::Routine GameSupport::ClickPanelTimer() {
    co_await eng::Wait::Seconds(90);
    if (BuffMgr::Inst().HasBuff()) {
        showClickPanel = {};
        co_return;
    }
    while (!GameContral::Inst || !GameContral::Inst->IsReady) co_await eng::Wait::Frame();
    showClickPanel = {};
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Add<ClickBuffPanel>();
}

bool GameSupport::HasUnsavedProgress() {
    return !DataContral::SaveError().empty();
}

bool GameSupport::Save() {
    const bool ok = DataContral::SaveData();
    retryTime_ = 0;
    ShowSaveWarning(HasUnsavedProgress());  // a write that worked may still wait for its copy
    return ok;
}

bool GameSupport::SaveWarningShown() const {
    const eng::GameObject* strip = saveWarning_.Get();
    return strip && strip->activeInHierarchy();
}

void GameSupport::ShowSaveWarning(bool show) {
    eng::GameObject* strip = saveWarning_.Get();
    if (show && !strip) {
        UIRoot* ui = UIRoot::Inst.Get();
        eng::RectTransform* root = ui ? ui->Root.Get() : nullptr;
        if (!root) return;
        strip = engine().Instantiate("UI/SaveWarning", root->transform());
        if (!strip) return;
        saveWarning_.Reset(strip);
    }
    if (strip) strip->SetActive(show);
}

void GameSupport::Update() {
    if (!IsInit) return;
    const float dt = engine().deltaTime();
    SaveTimeValue += dt;
    if (SaveTimeValue > 60) {
        SaveTimeValue = 0;
        Save();
    }
    if (HasUnsavedProgress()) {
        // Retried on unscaled time: an advertisement (time scale 0) does not hold it up.
        retryTime_ += engine().time().unscaledDeltaTime;
        if (retryTime_ >= RetrySeconds) Save();
    }
    UpdateTimeValue += dt;
    // Not while a scene is about to replace this one: after a world switch the leaving scene's
    // listeners would write into the next world's records. The tick comes a frame later.
    if (UpdateTimeValue >= 1 && !engine().scenePending()) {
        UpdateTimeValue = 0;  // the remainder is dropped: a long frame is one tick
        if (DataContral::gameData && DataContral::gameData->GameTime < INT_MAX)
            DataContral::gameData->GameTime += 1;
        EvtDispatcher::Trigger(Events::OnTimeChange);
    }
}

void GameSupport::OnApplicationFocus(bool) {
    Save();
}

void GameSupport::OnApplicationQuit() {
    if (!Save()) eng::Log::Error("GameSupport: quitting with progress that could not be saved");
}
