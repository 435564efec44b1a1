#pragma once
// Offline earnings of the world being played. The world record keeps its last-seen moment (saved
// every second of play); when the world scene has started and whenever the application regains
// focus, the time since then is paid out in the offline panel (over five minutes away) and handed
// to the home timer, the order and the task slots.
//
// One instance per world scene; the factory controller calls Init when the scene has started.
//
// The clock cannot be trusted: the saved moment is a high-water mark that never moves back. A
// clock that reads before it (set back) pays nothing, hands nothing on and leaves the mark, so
// setting it forward again pays only for time beyond the latest moment seen; a clock outside the
// calendar (years 1 to 9999) is ignored. GameData.LatestTime keeps the latest moment of any world,
// where a new world's time starts.
#include "engine/core/Component.h"
#include "game/core/EvtDispatcher.h"

class OfflineControl : public eng::Component {
  public:
    static OfflineControl* Inst;  // set when the component is created

    static constexpr double ShowAfterMinutes = 5;   // shorter absences open no panel
    static constexpr int ShowAttempts = 50;         // waits for an advertisement before the panel opens
    static constexpr float ShowAttemptTime = 0.2f;  // seconds between two of them

    eng::RoutineHandle IShowOfffLinePanel;  // the pending opening of the panel

    // Measures the time away, pays it out and keeps the moment saved from now on.
    void Init();
    // The current world's last-seen moment = now, unless it is later already.
    void SaveTime(const EvtArgs& args = EvtDispatcher::EmptyArgs());
    // The mark after seeing the clock at `now` (Unix seconds) with `saved` (packed) kept so far.
    static int64_t Mark(int64_t saved, int64_t now);
    // The clock reads before the current world's last-seen moment, or off the calendar.
    bool ClockBehindTheMark();
    // Minutes since the current world's last-seen moment (negative when the clock went back).
    double GetOfflineTime();
    // Opens the offline panel once an advertisement is ready and no tutorial is shown, or after
    // 10 s without an advertisement, but never while a tutorial is shown; replaces a pending
    // opening.
    void Show(float minutes);

    // The whole seconds handed on for `minutes` away: truncated, and 0 when the clock went back
    // (negative time away would give a running order and the sleeping task slots time back).
    static int OfflineSeconds(double minutes);
    // The local date and time in the packed form the records keep.
    int64_t NowPacked();

    void Awake() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

  private:
    static eng::Routine ShowRoutine(OfflineControl* self, float minutes);
};
