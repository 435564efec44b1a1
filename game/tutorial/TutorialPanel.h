#pragma once
// The tutorial overlay: plays a list of steps one after another. A step points the hand at a target
// (a UI object or an object of the 3D scene), may show a scrolling text banner and a looping drag
// hint, dims the screen for scene targets and drag hints, and blocks every click but the target's.
// Template "UI/TutorialPanel"; it sorts at 98, above ordinary panels, below the raised top bar.
//
// Clicks: a UI target is pressed through the click area (EventPermeate). For a scene target and
// for a drag hint, the overlay has a hole of kHoleRadius around the hand (the drag's start): a
// press there reaches the scene (a tap, a gear picked up); elsewhere it is swallowed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/tutorial/BaseTutorial.h"
#include "game/ui/BasePanel.h"

namespace eng {
class GameObject;
class Image;
class Transform;
}  // namespace eng
class EventPermeate;
class CamEventPermeate;

class TutorialPanel : public BasePanel {
  public:
    static constexpr float kHoleRadius = 110.f;  // reference-screen pixels

    // --- found below the panel when it is created ---
    eng::Transform* ClickRoot = nullptr;  // "ClickRoot": the click marker and click area
    eng::Transform* FocusHand = nullptr;  // "ClickRoot/Hand"
    eng::Transform* MoveRoot = nullptr;   // "MoveRoot": the drag hint
    eng::Transform* MoveHand = nullptr;   // "MoveRoot/MoveHand"
    eng::Transform* ClickInfo = nullptr;  // "InfoRoot/Info": the banner; its child "Text" holds the text
    eng::Transform* Mask = nullptr;       // "Mask": the dimming mask

    // --- run state ---
    std::vector<std::unique_ptr<BaseTutorial>> tutorials;
    int index = 0;
    bool isPlaying = false;
    BaseTutorial* currentTutorial = nullptr;
    std::function<void()> finishCb;
    std::function<void()> OnUpdate;  // run every frame after the step check; set by click steps
    std::string tutorialName;        // which script runs here ("first", "home", "order")

    // Appends the steps, remembers cb, starts the step at `index`.
    void StartTutorial(std::vector<std::unique_ptr<BaseTutorial>> steps, std::function<void()> cb);
    // The looping drag hint from one scene object to another (read again on every loop).
    void StartHandMove(bool isUi, eng::Transform* start, eng::Transform* end);
    void EndHandMove();  // harmless when no hint runs
    void ShowInfoScrollBanner(const std::string& info, bool changeInfoPos);
    void HideInfoScrollBanner();
    // Arms the click marker on t: a UI target is pressed through the click area, a scene target is
    // handed to the camera's click relay and gets the hole. `action` runs on the target's click.
    // isRotate turns the hand's picture about the vertical axis for the rest of the panel's life.
    void SetTarget(bool isui, bool isRotate, eng::GameObject* t, std::function<void()> action);
    void RevokeTarget(bool isui);
    void MoveFocus(eng::Vec3 pos);  // the hand at a UI-plane position
    void FocusTo(eng::Vec3 pos) { MoveFocus(pos); }
    // Where an object shows on the overlay's UI plane: a UI object of any canvas by its rectangle's
    // centre on the screen, a scene object through the scene camera (ToolManager::GetUIPos).
    static eng::Vec3 UIPlaneOf(const eng::Transform* t);

    // --- what a player sees, for the state dump (reference-screen points) ---
    const std::string* Banner() const;  // the banner's text while it shows
    eng::GameObject* Target() const { return armed_.Get(); }
    bool HandShown() const;
    eng::Vec2 HandScreen() const;
    // The drag hint's start and end, while it runs.
    bool Drag(eng::Vec2& from, eng::Vec2& to) const;
    // A press at this point passes through the overlay to what lies below.
    bool PassesThrough(eng::Vec2 screen) const;

    void Awake() override;
    void Start() override;  // the base hook, then sorting order 98
    void Update() override;
    void Close() override;  // ends the running step (its subscriptions) when closed mid-way

  private:
    void BeginStep();
    void LoopHandMove();
    eng::Image* MoveImage() const;
    eng::WeakRef<eng::GameObject> armed_;
    bool armedIsUI_ = true;
    eng::WeakRef<eng::GameObject> dragFrom_, dragTo_;
    bool dragging_ = false;
    bool addedRelay_ = false;
};
