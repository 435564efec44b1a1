/*
 * Runs the steps of a tutorial one after another and draws their overlay: mask, hand, drag hint
 * and banner. StartTutorial takes ownership of the steps and begins the first; Update then polls
 * the current one, ends it, moves the index on and begins the next or calls the finish callback.
 * The steps call back into the panel to arm a target or start the drag hint. That armed state also
 * decides where presses get through the overlay, so a step has to revoke its target and end its
 * drag when it is over.
 */
#include "game/tutorial/TutorialPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/scene/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UITweens.h"
#include "game/core/ToolManager.h"
#include "game/floor/CamEventPermeate.h"
#include "game/tutorial/EventPermeate.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(TutorialPanel) {}

namespace {
void SetActive(eng::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
bool Active(const eng::Transform* t) {
    return t && t->gameObject()->activeInHierarchy();
}
// Points on the UI plane go through the UI camera and scene points through the main camera; both
// end up as screen positions, so PassesThrough can compare them with a press.
eng::Vec2 UIScreen(eng::Vec3 uiWorld) {
    UIRoot* ui = UIRoot::Inst.Get();
    eng::Camera* cam = ui ? ui->UICamera.Get() : nullptr;
    if (!cam) return {uiWorld.x, uiWorld.y};
    eng::Vec3 s = cam->WorldToScreenPoint(uiWorld);
    return {s.x, s.y};
}
eng::Vec2 SceneScreen(eng::Vec3 world) {
    if (!eng::Camera::main) return {world.x, world.y};
    eng::Vec3 s = eng::Camera::main->WorldToScreenPoint(world);
    return {s.x, s.y};
}
}  // namespace

// --- life -----------------------------------------------------------------------------------------

void TutorialPanel::Awake() {
    eng::Transform* t = transform();
    ClickRoot = t->Find("ClickRoot");
    FocusHand = t->Find("ClickRoot/Hand");
    MoveRoot = t->Find("MoveRoot");
    MoveHand = t->Find("MoveRoot/MoveHand");
    ClickInfo = t->Find("InfoRoot/Info");
    Mask = t->Find("Mask");
    SetActive(ClickRoot, false);
    SetActive(ClickInfo, false);
    SetActive(MoveRoot, false);
    SetActive(Mask, false);
    // The mask and the click area take every press but those in the hole.
    eng::WeakRef<TutorialPanel> self(this);
    for (eng::Transform* area : {Mask, ClickRoot})
        if (eng::Image* img = area ? area->gameObject()->GetComponent<eng::Image>() : nullptr)
            img->hitFilter = [self](eng::Vec2 screen) {
                // True means the image takes the press. If the panel is already gone, the weak
                // reference is empty and the image goes on taking presses.
                const TutorialPanel* p = self.Get();
                return !p || !p->PassesThrough(screen);
            };
}

void TutorialPanel::Start() {
    BasePanel::Start();
    SetCurrentSortLayer(98);
}

void TutorialPanel::Close() {
    // Closed mid-way (another script's finish, a world change): the running step lets go of its
    // events and targets.
    if (isPlaying && currentTutorial) currentTutorial->End();
    // The finish callback is not called from here. When Update ends the last step it clears these
    // two fields before that callback, so closing the panel from there does not end the step
    // twice.
    isPlaying = false;
    currentTutorial = nullptr;
    OnUpdate = nullptr;
    EndHandMove();
}

void TutorialPanel::StartTutorial(std::vector<std::unique_ptr<BaseTutorial>> steps,
                                  std::function<void()> cb) {
    for (auto& s : steps) tutorials.push_back(std::move(s));
    finishCb = std::move(cb);
    // With no steps at all, 0 >= 0 holds and the callback runs at once, so the caller's clean-up
    // still happens.
    if (index >= static_cast<int>(tutorials.size())) {
        eng::Log::Error("tutorial '{}': no step to play", tutorialName);
        if (finishCb) finishCb();
        return;
    }
    BeginStep();
}

void TutorialPanel::BeginStep() {
    isPlaying = true;
    currentTutorial = tutorials[index].get();
    // Begin may already mark the step finished. That is only noticed in the next Update, so a row
    // of skipped steps goes by one per frame and does not recurse.
    currentTutorial->Begin();
}

void TutorialPanel::Update() {
    if (isPlaying && currentTutorial && currentTutorial->IsFinish()) {
        currentTutorial->End();
        // Raised after End and before the next Begin, so log messages in both quote the right
        // step.
        ++index;
        if (index < static_cast<int>(tutorials.size())) {
            BeginStep();
        } else {
            isPlaying = false;
            currentTutorial = nullptr;
            // The copy keeps the callback alive if closing destroys the panel, and the return
            // keeps Update from touching members afterwards.
            if (std::function<void()> cb = finishCb) cb();  // may close this panel
            return;
        }
    }
    if (OnUpdate) {
        // Called through a copy, because the callback may clear or replace OnUpdate while it is
        // running.
        std::function<void()> f = OnUpdate;
        f();
    }
}

// --- drag hint ------------------------------------------------------------------------------------

eng::Image* TutorialPanel::MoveImage() const {
    return MoveHand ? MoveHand->gameObject()->GetComponentInChildren<eng::Image>(true) : nullptr;
}

void TutorialPanel::StartHandMove(bool isUi, eng::Transform* start, eng::Transform* end) {
    SetActive(Mask, true);
    SetActive(MoveRoot, true);
    // For a UI drag only the mask and the root are shown; nothing is recorded, so there is no
    // moving hand and no hole in the mask.
    if (isUi || !MoveHand) return;
    dragFrom_.Reset(start ? start->gameObject() : nullptr);
    dragTo_.Reset(end ? end->gameObject() : nullptr);
    dragging_ = true;
    LoopHandMove();
}

// Plays one round of the hint: the hand grows at the start for 0.6 s, then moves to the end and
// fades for 2 s, and the last callback starts the next round, 2.6 s in all. Positions are read
// again each round, so the hint follows objects that move. It stops once dragging_ is off or
// either object is gone.
void TutorialPanel::LoopHandMove() {
    eng::GameObject* from = dragFrom_.Get();
    eng::GameObject* to = dragTo_.Get();
    if (!dragging_ || !from || !to || !MoveHand) return;
    SetActive(Mask, true);
    SetActive(MoveRoot, true);
    eng::Image* img = MoveImage();
    eng::Tweens::Kill(MoveHand);
    if (img) eng::Tweens::Kill(img);
    MoveHand->SetPosition(ToolManager::GetUIPos(from->transform()->position()));
    if (img) img->color = eng::Color(1, 1, 1, 1);
    MoveHand->SetLocalScale(eng::Vec3(0.f));
    eng::WeakRef<TutorialPanel> self(this);
    eng::Tweens::Scale(MoveHand, 1.f, 0.6f).SetEase(eng::Ease::OutBack).OnComplete([self] {
        TutorialPanel* p = self.Get();
        if (!p || !p->dragging_) return;
        eng::GameObject* dest = p->dragTo_.Get();
        if (!dest) return;
        if (eng::Image* i = p->MoveImage()) eng::UITweens::Fade(i, 0.f, 2.f).SetEase(eng::Ease::InCubic);
        eng::Tweens::Move(p->MoveHand, ToolManager::GetUIPos(dest->transform()->position()), 2.f)
            .SetEase(eng::Ease::OutCubic)
            .OnComplete([self] {
                if (TutorialPanel* q = self.Get()) q->LoopHandMove();
            });
    });
}

void TutorialPanel::EndHandMove() {
    // Cleared first, so that a tween callback still to come cannot start another round.
    dragging_ = false;
    dragFrom_.Reset();
    dragTo_.Reset();
    if (MoveHand) eng::Tweens::Kill(MoveHand);
    if (eng::Image* img = MoveImage()) eng::Tweens::Kill(img);
    SetActive(MoveRoot, false);
    SetActive(Mask, false);
}

// --- banner ---------------------------------------------------------------------------------------

void TutorialPanel::ShowInfoScrollBanner(const std::string& info, bool changeInfoPos) {
    if (!ClickInfo) return;
    SetActive(ClickInfo, true);
    // With the reset, the banner slides from x 0 to -380 in half a second; without it, it starts
    // from where it is, so one already at -380 stays put.
    if (changeInfoPos) ClickInfo->SetLocalPosition(eng::Vec3(0.f));
    eng::Tweens::LocalMoveX(ClickInfo, -380.f, 0.5f);
    if (eng::Text* text = eng::ChildComponent<eng::Text>(ClickInfo, "Text")) text->text = info;
}

void TutorialPanel::HideInfoScrollBanner() {
    SetActive(ClickInfo, false);
}

// The pointer leads into the text component itself: it shows later changes and must not be kept
// beyond the component's life.
const std::string* TutorialPanel::Banner() const {
    if (!Active(ClickInfo)) return nullptr;
    const eng::Text* text = eng::ChildComponent<eng::Text>(ClickInfo, "Text");
    return text ? &text->text : nullptr;
}

// --- click marker ---------------------------------------------------------------------------------

void TutorialPanel::SetTarget(bool isui, bool isRotate, eng::GameObject* t, std::function<void()> action) {
    if (!isui) SetActive(Mask, true);
    SetActive(ClickRoot, true);
    if (!ClickRoot) return;
    // Turned for the rest of this panel's life. The hand's picture turns, not the whole click root:
    // the full-screen click area and the hand's place on the target stay as they are.
    if (isRotate && FocusHand) FocusHand->SetLocalEulerAngles({0, 180, 0});
    SetActive(ClickRoot->Find("Focus"), isui);
    // Remembered for PassesThrough. Only a scene target opens a hole around the hand; clicks for a
    // UI target are taken by the click area and passed on by EventPermeate.
    armed_.Reset(t);
    armedIsUI_ = isui;
    if (isui) {
        if (auto* permeate = ClickRoot->gameObject()->GetComponent<EventPermeate>())
            permeate->SetTarget(t, std::move(action));
        return;
    }
    // The scene relay holds the target; a tap in the hole reaches the scene, whose own event ends
    // the step.
    if (eng::Camera* cam = eng::Camera::main) {
        auto* relay = cam->gameObject()->GetComponent<CamEventPermeate>();
        if (!relay) {
            relay = cam->gameObject()->AddComponent<CamEventPermeate>();
            // Notes that the relay is this panel's own, so RevokeTarget destroys it but leaves one
            // that was already on the camera.
            addedRelay_ = true;
        }
        relay->SetTarget(t, std::move(action));
    }
}

void TutorialPanel::RevokeTarget(bool isui) {
    SetActive(Mask, false);
    SetActive(ClickRoot, false);
    armed_.Reset();
    if (isui) {
        if (auto* permeate = ClickRoot ? ClickRoot->gameObject()->GetComponent<EventPermeate>() : nullptr)
            permeate->SetTarget(nullptr, nullptr);
        return;
    }
    if (eng::Camera* cam = eng::Camera::main)
        if (auto* relay = cam->gameObject()->GetComponent<CamEventPermeate>()) {
            // Emptied in either case, since a relay that was there before stays on the camera and
            // must not keep the old target or action.
            relay->SetTarget(nullptr, nullptr);
            if (addedRelay_) engine().Destroy(relay);
            addedRelay_ = false;
        }
}

// For a UI element, takes the centre of its screen rectangle and projects it onto the root's
// plane. Anything else, or a failed projection, falls back to converting the plain position; null
// gives the origin.
eng::Vec3 TutorialPanel::UIPlaneOf(const eng::Transform* t) {
    if (!t) return eng::Vec3(0.f);
    UIRoot* ui = UIRoot::Inst.Get();
    if (auto* rt = t->gameObject()->GetComponent<eng::RectTransform>(); rt && ui)
        if (auto rect = eng::UIGeometry::ScreenRectOf(rt)) {
            eng::Vec3 world;
            if (eng::UIGeometry::ScreenPointToWorldPointInRectangle(ui->Root.Get(), rect->center,
                                                                    ui->UICamera.Get(), &world))
                return world;
        }
    return ToolManager::GetUIPos(t->position());
}

void TutorialPanel::MoveFocus(eng::Vec3 pos) {
    if (FocusHand) FocusHand->SetPosition(pos);
    if (eng::Transform* focus = ClickRoot ? ClickRoot->Find("Focus") : nullptr) focus->SetPosition(pos);
}

// --- what a player sees ---------------------------------------------------------------------------

bool TutorialPanel::HandShown() const {
    return Active(FocusHand);
}

eng::Vec2 TutorialPanel::HandScreen() const {
    // Without a hand this gives the screen origin, so callers check HandShown first, as
    // PassesThrough does.
    return FocusHand ? UIScreen(FocusHand->position()) : eng::Vec2(0.f);
}

// Leaves both outputs untouched when it returns false.
bool TutorialPanel::Drag(eng::Vec2& from, eng::Vec2& to) const {
    const eng::GameObject* a = dragFrom_.Get();
    const eng::GameObject* b = dragTo_.Get();
    if (!dragging_ || !a || !b || !Active(MoveRoot)) return false;
    from = SceneScreen(a->transform()->position());
    to = SceneScreen(b->transform()->position());
    return true;
}

// There are two possible holes: around the hand while a scene target is armed, and around the
// start of a running drag, where the object is picked up. The drag's end opens none. The drag
// start is read from its object on each call, so the hole moves with it; a press exactly at the
// radius still passes.
bool TutorialPanel::PassesThrough(eng::Vec2 screen) const {
    auto near = [&](eng::Vec2 p) { return glm::distance(p, screen) <= kHoleRadius; };
    if (armed_.Get() && !armedIsUI_ && HandShown() && near(HandScreen())) return true;
    eng::Vec2 from, to;
    return Drag(from, to) && near(from);
}
