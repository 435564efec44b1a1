/*
 * Boots the game as a chain. Start begins the SDK initialisation and the table load, the load
 * callback starts a routine, and that routine checks once a frame until the SDK is ready. Only
 * then are the ranking and support services initialised and the current world's scene requested.
 */
#include "game/core/S0.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/core/GameSupport.h"
#include "game/core/LoadPanel.h"
#include "game/data/DataContral.h"
#include "game/data/PlayerInfo.h"
#include "game/platform/SDKManager.h"
#include "game/progression/RankingListControl.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(S0) {}

void S0::Start() {
    engine().targetFrameRate = 60;
    if (UIRoot* ui = UIRoot::Inst.Get())
        if (LoadPanel* panel = ui->Add<LoadPanel>()) panel->ShowLogo();
    if (SDKManager::Inst) SDKManager::Inst->Init();
    eng::Log::Debug("start!!!!");
    // The callback holds a weak reference, so a load that finishes after this component is gone
    // does nothing.
    eng::WeakRef<S0> self(this);
    // Not called at all when the tables cannot be read: the loading panel stays.
    DataContral::LoadData([self] {
        if (S0* s = self.Get()) s->OnDataLoaded();
    });
}

void S0::OnDataLoaded() {
    eng::Log::Debug("LoadDataFinish");
    StartRoutine(WaitForSdkThenEnter(this));
}

eng::Routine S0::WaitForSdkThenEnter(S0* self) {
    while (!SDKManager::Inst || !SDKManager::Inst->IsReadey) co_await eng::Wait::Frame();
    eng::Log::Debug("start");
    if (RankingListControl* board = RankingListControl::Inst) board->Init();
    if (GameSupport* support = GameSupport::Inst.Get()) support->Init();
    // World id 2 requests scene "S2"; playerData must be loaded by now.
    self->engine().LoadScene("S" + std::to_string(DataContral::playerData->CurrentWorldId));
    if (UIRoot* ui = UIRoot::Inst.Get()) {
        ui->Init();
        if (LoadPanel* panel = ui->Get<LoadPanel>()) panel->Show(1, nullptr);
    }
}
