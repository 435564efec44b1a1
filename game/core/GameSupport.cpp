#include "game/core/GameSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/data/GameData.h"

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
    // The boost manager's Init joins here once boosts exist.
    IsInit = true;
}

void GameSupport::Update() {
    if (!IsInit) return;
    const float dt = engine().deltaTime();
    SaveTimeValue += dt;
    if (SaveTimeValue > 60) {
        SaveTimeValue = 0;
        DataContral::SaveData();
    }
    UpdateTimeValue += dt;
    if (UpdateTimeValue >= 1) {
        UpdateTimeValue = 0;  // the remainder is dropped: a long frame is one tick
        if (DataContral::gameData) DataContral::gameData->GameTime += 1;
        EvtDispatcher::Trigger(Events::OnTimeChange);
    }
}

void GameSupport::OnApplicationFocus(bool) { DataContral::SaveData(); }

void GameSupport::OnApplicationQuit() { DataContral::SaveData(); }
