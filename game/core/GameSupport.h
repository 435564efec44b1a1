#pragma once
// The support object of the start scene, alive for the whole run: the one-second game clock
// (OnTimeChange), the autosave every 60 s, and saving on focus changes and on quit.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameSupport : public eng::Component {
public:
    static eng::WeakRef<GameSupport> Inst;

    bool IsInit = false;         // the per-frame work waits for Init()
    float SaveTimeValue = 0;     // seconds since the last autosave
    float UpdateTimeValue = 0;   // seconds since the last clock tick

    // Starts the clock and the autosave (and, once boosts exist, the boost manager).
    void Init();

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
};
