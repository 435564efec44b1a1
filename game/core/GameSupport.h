#pragma once
// The support object of the start scene, alive for the whole run: the one-second game clock
// (OnTimeChange), the autosave every 60 s, saving on focus changes and on quit, and the timer that
// offers the click boost 90 s after the boost buttons were last set up.
// A save that fails is retried every RetrySeconds until one works; meanwhile a strip at the top
// of the screen says "Progress cannot be saved" and the progress since the last good save counts
// as unsaved (the application then ends with an error).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameSupport : public eng::Component {
  public:
    static eng::WeakRef<GameSupport> Inst;

    bool IsInit = false;                      // the per-frame work waits for Init()
    float SaveTimeValue = 0;                  // seconds since the last autosave
    float UpdateTimeValue = 0;                // seconds since the last clock tick
    eng::RoutineHandle showClickPanel;        // the boost-offer timer, when one runs
    static constexpr float RetrySeconds = 5;  // unscaled seconds between two tries of a failed save

    // Saves the records now; on failure shows the warning and keeps retrying.
    bool Save();
    // A save failed and none has worked since.
    static bool HasUnsavedProgress();
    // The "Progress cannot be saved" strip is on screen.
    bool SaveWarningShown() const;
    // Shows or hides the strip after the save's state changed outside Save() (a copy of the store
    // that failed or worked later).
    void RefreshSaveWarning() { ShowSaveWarning(HasUnsavedProgress()); }

    // Starts the boost manager, the clock and the autosave.
    void Init();
    // (Re)starts the boost-offer timer: 90 s of game time later, unless a boost runs by then, the
    // boost offer panel opens as soon as the factory controller is ready.
    void ShowClickPanel();

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    eng::Routine ClickPanelTimer();
    void ShowSaveWarning(bool show);
    float retryTime_ = 0;  // unscaled seconds since the failed save
    eng::WeakRef<eng::GameObject> saveWarning_;
};
