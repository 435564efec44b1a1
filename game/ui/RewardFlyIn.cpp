#include "game/ui/RewardFlyIn.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "engine/tween/Tweens.h"
#include "game/core/VFX.h"
#include "game/ui/MainPanel.h"

namespace {
eng::Vec3 InSpaceOf(eng::Transform* parent, eng::Vec3 world) {
    return parent ? parent->InverseTransformPoint(world) : world;
}
eng::Transform* TransformOf(const eng::WeakRef<eng::GameObject>& go) {
    eng::GameObject* g = go.Get();
    return g ? g->transform() : nullptr;
}
}  // namespace

void RewardFlyIn::Start(MainPanel& panel, eng::Vec3 pos, double num, eng::Transform* target, int type) {
    panel.StartRoutine(Run(&panel, pos, num, target, type));
}

// Owned by the panel: it stops with the panel, so `panel` is alive at every resume.
// Icon i leaves 20 ms x (i + 1) after the start and the credit comes 800 ms after the last icon,
// both counted from the start: a frame longer than 20 ms launches several icons, so the credit
// keeps to its 1.1 s at any frame rate.
eng::Routine RewardFlyIn::Run(MainPanel* panel, eng::Vec3 pos, double num, eng::Transform* target, int type) {
    eng::WeakRef<eng::GameObject> targetRef(target ? target->gameObject() : nullptr);
    const eng::Engine& e = panel->engine();
    const double start = e.time().unscaledTime;
    int launched = 0;
    while (launched < kIcons) {
        co_await eng::Wait::Realtime(kIconGap * (launched + 1) - (e.time().unscaledTime - start));
        const double elapsed = e.time().unscaledTime - start;
        for (; launched < kIcons && elapsed >= kIconGap * (launched + 1) - 1e-9; ++launched) {
            eng::GameObject* t = targetRef.Get();
            Launch(*panel, pos, t ? t->transform() : nullptr, type, launched);
        }
    }
    co_await eng::Wait::Realtime(kIconGap * kIcons + kCreditDelay - (e.time().unscaledTime - start));
    if (type == 1)
        panel->SetDiamonds(static_cast<float>(num));
    else if (type == 0)
        panel->SetMoney(static_cast<float>(num));
}

void RewardFlyIn::Launch(MainPanel& panel, eng::Vec3 pos, eng::Transform* target, int type, int index) {
    if (type != 0 && type != 1) return;
    eng::Transform* icon = VFX::GetResources(type == 0 ? "MoneyIcon" : "DiamondsIcon", panel.Icons);
    if (!icon) return;
    eng::Random& random = eng::Random::Of(&panel.engine());
    icon->SetLocalScale(eng::Vec3(1.f));
    icon->SetLocalEulerAngles({0.f, 0.f, random.Range(-90.f, 90.f)});
    eng::Vec3 start = InSpaceOf(icon->parent(), pos);
    icon->SetLocalPosition(start);
    eng::Vec2 spread = random.InsideUnitCircle() * 150.f;
    eng::WeakRef<eng::GameObject> iconRef(icon->gameObject());
    eng::WeakRef<eng::GameObject> targetRef(target ? target->gameObject() : nullptr);
    eng::Tweens::LocalMove(icon, {start.x + spread.x, start.y + spread.y, 0.f}, 0.5f)
        .OnComplete([iconRef, targetRef, index] {
            eng::Transform* icon = TransformOf(iconRef);
            if (!icon) return;
            eng::Transform* target = TransformOf(targetRef);
            eng::Vec3 end = target ? InSpaceOf(icon->parent(), target->position()) : icon->localPosition();
            eng::Tweens::LocalRotate(icon, eng::Vec3(0.f), 0.5f);
            eng::Tweens::Scale(icon, 0.4f, 0.5f).SetEase(eng::Ease::InQuart);
            eng::Tweens::LocalMove(icon, end, 0.5f).OnComplete([iconRef, targetRef, index] {
                eng::Transform* icon = TransformOf(iconRef);
                if (!icon) return;
                // out of view until the pool hands it out again
                icon->SetLocalPositionAxis(1, icon->localPosition().y + 3000.f);
                VFX::RemoveResources(icon);
                eng::Transform* target = TransformOf(targetRef);
                if (index != 0 || !target) return;  // only the first icon bumps the counter
                eng::Tweens::Kill(target);
                target->SetLocalScale(eng::Vec3(1.f));
                eng::Tweens::PunchScale(target, eng::Vec3(0.2f), 0.3f, 60, 0.f).OnComplete([targetRef] {
                    if (eng::Transform* t = TransformOf(targetRef)) t->SetLocalScale(eng::Vec3(1.f));
                });
            });
        });
}
