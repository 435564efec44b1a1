#include "game/progression/OfflineControl.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/services/Clock.h"
#include "game/data/DataContral.h"
#include "game/platform/SDKManager.h"
#include "game/progression/OfflinePanel.h"
#include "game/progression/PackedDate.h"
#include "game/ui/UIRoot.h"

OfflineControl* OfflineControl::Inst = nullptr;

COG_COMPONENT(OfflineControl) {}

void OfflineControl::Awake() {
    Inst = this;
}

void OfflineControl::OnDestroy() {
    EvtDispatcher::RemoveListener(Events::OnTimeChange, {this, &OfflineControl::SaveTime});
    if (Inst == this) Inst = nullptr;
}

void OfflineControl::OnApplicationFocus(bool focused) {
    if (focused) Init();
}

int64_t OfflineControl::NowPacked() {
    return PackedDate::FromUnix(eng::Clock::Of(&engine()).UnixNow());
}

void OfflineControl::SaveTime(const EvtArgs&) {
    if (WorldInfo* w = DataContral::CurrentWorldInfo()) w->OfflineTime = NowPacked();
}

double OfflineControl::GetOfflineTime() {
    const WorldInfo* w = DataContral::CurrentWorldInfo();
    if (!w) return 0;
    const int64_t now = PackedDate::LocalTicksOfUnix(eng::Clock::Of(&engine()).UnixNow());
    const int64_t then = PackedDate::LocalTicks(w->OfflineTime);
    return static_cast<double>(now - then) / (60.0 * PackedDate::TicksPerSecond);
}

int OfflineControl::OfflineSeconds(double minutes) {
    // A clock set back gives a negative time away: nothing moves instead.
    return static_cast<int>(std::clamp(minutes * 60.0, 0.0, static_cast<double>(INT_MAX)));
}

void OfflineControl::Init() {
    WorldInfo* w = DataContral::CurrentWorldInfo();
    if (!w) return;
    if (w->OfflineTime == 0) {
        SaveTime();  // a new world: nothing to pay
    } else {
        const double minutes = GetOfflineTime();
        eng::Log::Debug("OfflineTime:{}", minutes);
        if (minutes > ShowAfterMinutes) Show(static_cast<float>(minutes));
        SaveTime();
        const int seconds = OfflineSeconds(minutes);
        if (DataContral::Player) DataContral::Player->SetOfflineTime(seconds);
        if (WorldModel* world = DataContral::CurrentWorld()) {
            if (world->Order) world->Order->SetOfflineTime(seconds);
            if (world->TaskModel) world->TaskModel->SetOfflineTime(seconds);
        }
    }
    // Every run subscribes again; the earlier subscription goes first, so the tick saves once.
    EvtDispatcher::RemoveListener(Events::OnTimeChange, {this, &OfflineControl::SaveTime});
    EvtDispatcher::AddListener(Events::OnTimeChange, {this, &OfflineControl::SaveTime});
}

void OfflineControl::Show(float minutes) {
    if (IShowOfffLinePanel) StopRoutine(IShowOfffLinePanel);
    IShowOfffLinePanel = StartRoutine(ShowRoutine(this, minutes));
}

eng::Routine OfflineControl::ShowRoutine(OfflineControl* self, float minutes) {
    for (int i = 0; i < ShowAttempts; ++i) {
        const bool adReady = SDKManager::Inst && SDKManager::Inst->IsRewardADReady();
        const bool tutorial = UIRoot::Inst && UIRoot::Inst->FindOpen("TutorialPanel");
        if (adReady && !tutorial) break;
        co_await eng::Wait::Seconds(ShowAttemptTime);
    }
    self->IShowOfffLinePanel = {};
    if (UIRoot* ui = UIRoot::Inst.Get())
        if (OfflinePanel* panel = ui->Add<OfflinePanel>()) panel->SetTime(minutes);
}
