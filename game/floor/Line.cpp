/*
 * Runs a pool of marker clones that move between an idle and a running list. Init builds the pool
 * from a hidden template, so it has to come before the first launch. CreatElectric takes the front
 * idle marker, puts it at the start of the spline and schedules its return, which makes the same
 * few objects circulate for as long as launches are requested.
 */
#include "game/floor/Line.h"

#include <algorithm>

#include "engine/anim/Spline.h"
#include "engine/anim/SplineFollower.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/core/Const.h"
#include "game/core/ToolManager.h"

COG_COMPONENT(Line) {}

void Line::Awake() {
    eng::Transform* s = transform()->Find("Spline");
    ElectricSpline = s ? s->gameObject()->GetComponent<eng::Spline>() : nullptr;
}

void Line::Init() {
    ElectricSpeed = Const::MinElectricSpeed;
    // Clones from an earlier call go first, or a repeated Init would add to the pool instead of
    // rebuilding it.
    for (auto& w : Electrics)
        if (auto* f = w.Get()) engine().Destroy(f->gameObject());
    for (auto& w : RuningElectrics)
        if (auto* f = w.Get()) engine().Destroy(f->gameObject());
    Electrics.clear();
    RuningElectrics.clear();
    eng::Transform* original = transform()->Find("Electric");
    if (!original) return;
    for (int i = 0; i < MarkerCount; ++i) {
        eng::GameObject* clone = engine().Clone(original->gameObject(), transform());
        if (!clone) continue;
        clone->SetActive(false);
        auto* follower = clone->GetComponent<eng::SplineFollower>();
        if (!follower) follower = clone->AddComponent<eng::SplineFollower>();
        Electrics.emplace_back(follower);
    }
}

void Line::CreatElectric() {
    // Dropping dead references here is what allows the front marker to be used below without a
    // null check.
    std::erase_if(Electrics, [](const auto& w) { return !w; });
    if (Electrics.empty()) return;
    eng::WeakRef<eng::SplineFollower> marker = Electrics.front();
    Electrics.erase(Electrics.begin());
    eng::SplineFollower* f = marker.Get();
    if (ElectricSpline) f->transform()->SetPosition(ElectricSpline->WorldPoint(0));
    f->speed = ElectricSpeed;
    f->SetSpline(ElectricSpline);
    f->position = 0;
    f->moving = true;
    f->gameObject()->SetActive(true);
    RuningElectrics.push_back(marker);
    eng::WeakRef<Line> self(this);
    // Marker and line may both be gone when the delay ends, so the action holds weak references
    // and does nothing if either is missing.
    ToolManager::inst()->DoAction(MarkerLife, [self, marker] {
        eng::SplineFollower* m = marker.Get();
        Line* line = self.Get();
        if (!m || !line) return;
        m->gameObject()->SetActive(false);
        std::erase_if(line->RuningElectrics, [m](const auto& w) { return w.Get() == m; });
        line->Electrics.push_back(marker);
    });
}

void Line::ChangeSpeed(float speed) {
    // Stored as well as applied, because the next launch copies this value into its marker.
    ElectricSpeed = speed;
    for (auto& w : RuningElectrics)
        if (auto* f = w.Get()) f->speed = speed;
}
