#include "game/progression/OfflineControl.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/services/Clock.h"
#include "game/data/DataContral.h"
#include "game/data/GameData.h"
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

int64_t OfflineControl::Mark(int64_t saved, int64_t now) {
    if (!PackedDate::InRange(now)) return saved;  // a clock off the calendar moves nothing
    if (saved != 0 && PackedDate::ToUnix(saved) >= now) return saved;
    return PackedDate::FromUnix(now);
}

void OfflineControl::SaveTime(const EvtArgs&) {
    const int64_t now = eng::Clock::Of(&engine()).UnixNow();
    if (GameData* g = DataContral::gameData.get(); g && PackedDate::InRange(now))
        g->LatestTime = std::max(g->LatestTime, now);
    if (WorldInfo* w = DataContral::CurrentWorldInfo()) w->OfflineTime = Mark(w->OfflineTime, now);
}

bool OfflineControl::ClockBehindTheMark() {
    const WorldInfo* w = DataContral::CurrentWorldInfo();
    const int64_t now = eng::Clock::Of(&engine()).UnixNow();
    if (!PackedDate::InRange(now)) return true;
    return w && w->OfflineTime != 0 && now < PackedDate::ToUnix(w->OfflineTime);
}

double OfflineControl::GetOfflineTime() {
    const WorldInfo* w = DataContral::CurrentWorldInfo();
    if (!w) return 0;
    const int64_t unixNow = eng::Clock::Of(&engine()).UnixNow();
    if (!PackedDate::InRange(unixNow)) return 0;
    const int64_t now = PackedDate::LocalTicksOfUnix(unixNow);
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
        // A new world: nothing to pay, and its time starts no earlier than the latest moment the
        // game has seen (a clock set back first would pay later).
        const int64_t latest = DataContral::gameData ? DataContral::gameData->LatestTime : 0;
        const int64_t now = eng::Clock::Of(&engine()).UnixNow();
        if (PackedDate::InRange(now)) w->OfflineTime = PackedDate::FromUnix(std::max(now, latest));
        SaveTime();
    } else if (ClockBehindTheMark()) {
        // Set back (or off the calendar): no time away is paid or handed on, and the saved moment
        // stays, so setting the clock forward again pays nothing twice.
        eng::Log::Debug("OfflineTime: the clock reads before the last-seen moment; nothing is paid");
        SaveTime();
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
    // Never under a tutorial: its overlay takes every press but the one on its target, and this
    // panel's backdrop covers that target, so neither could be finished.
    while (UIRoot::Inst && UIRoot::Inst->FindOpen("TutorialPanel"))
        co_await eng::Wait::Seconds(ShowAttemptTime);
    self->IShowOfffLinePanel = {};
    if (UIRoot* ui = UIRoot::Inst.Get())
        if (OfflinePanel* panel = ui->Add<OfflinePanel>()) panel->SetTime(minutes);
}
