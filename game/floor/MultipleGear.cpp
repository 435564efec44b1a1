/*
 * Switches a multiplier gear between locked, active and inactive looks. Awake shows the lock; Init
 * finds the covering area by its path and either unlocks at once or leaves a callback for when the
 * area opens. From then on RefreshState picks the model and the label colour from isActive.
 */
#include "game/floor/MultipleGear.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/floor/LockArea.h"

COG_COMPONENT(MultipleGear) {
    // The scene's "LockArea" field holds a path, not an object; Init resolves it.
    t.Inherits<BaseGear>()
        .Field("multiple", &MultipleGear::multiple)
        .Field("LockArea", &MultipleGear::LockAreaPath);
}

namespace {
void Show(eng::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
}  // namespace

// A gear whose area was not found counts as locked.
bool MultipleGear::IsUnlock() const {
    return lockArea && lockArea->IsUnlock();
}

void MultipleGear::Awake() {
    BaseGear::Awake();
    Active = transform()->Find("Model/Active");
    UnActive = transform()->Find("Model/UnActive");
    Lock = transform()->Find("Model/Lock");
    Num = transform()->Find("Model/Num");
    Show(Active, false);
    Show(UnActive, false);
    Show(Lock, true);
}

void MultipleGear::Init() {
    BaseGear::Init();
    // The lock area lives on the world canvas, which may be built after this gear.
    if (!lockArea && !LockAreaPath.empty())
        if (eng::GameObject* go = engine().Find(LockAreaPath)) lockArea = go->GetComponent<LockArea>();
    if (lockArea) {
        if (lockArea->IsUnlock()) {
            Unlock();
        } else {
            eng::WeakRef<MultipleGear> self(this);
            // UnlockCB holds a single function, so this assignment replaces whatever was set on
            // the area before.
            lockArea->UnlockCB = [self] {
                if (MultipleGear* g = self.Get()) g->Unlock();
            };
        }
    }
    // The figure is one plus Multiple(): the default multiple of 0.5 gives a bonus of 1 and is
    // shown as 2.
    const std::string label = fmt::format("{}x", multiple * 2 + 1);
    if (Num)
        if (auto* text = Num->gameObject()->GetComponent<eng::TextMesh>()) text->text = label;
    // the lock area covers the gear while locked: it carries the figure so it can be read
    if (lockArea)
        if (auto* text = eng::ChildComponent<eng::Text>(lockArea->transform(), "Multiple"))
            text->text = label;
}

void MultipleGear::Unlock() {
    Show(Lock, false);
    Show(Active, true);
    Show(UnActive, true);
    // Has to come last: it leaves just one of the two models visible, according to isActive.
    RefreshState();
}

void MultipleGear::RefreshState() {
    if (Num)
        if (auto* text = Num->gameObject()->GetComponent<eng::TextMesh>())
            text->color = isActive ? eng::Color(0, 1, 0, 1) : eng::Color(1, 1, 1, 1);
    Show(Active, isActive);
    Show(UnActive, !isActive);
}

// The argument is ignored and the look is taken from isActive, so that flag must be up to date
// before this call.
void MultipleGear::SetMat(bool active) {
    RefreshState();
}
