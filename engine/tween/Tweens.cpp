/*
 * Builds tweens from getter/setter pairs and hands them to the engine's TweenManager, which runs
 * them. The transform helpers reach the engine through the transform's game object, make that
 * object the target, and return an empty handle for a null transform. The functions that take
 * neither an engine nor a transform work on Engine::Current() and give an empty handle, 0 or false
 * when there is none. Creating a tween goes through Of, which installs a missing manager, while
 * Kill and IsTweening only look one up.
 */
#include "engine/tween/Tweens.h"

namespace eng::Tweens {
namespace {

// Dereferences t unchecked, so callers test it for null first.
Engine& EngineOf(Transform* t) {
    return t->gameObject()->engine();
}

// The getters and setters capture the raw Transform pointer, so the tween must not outlive the
// object: SetTarget ties it to the game object, which is also how Kill and IsTweening find it.
// Callers name T explicitly because it cannot be deduced from a lambda.
template <class T>
Tween OnTransform(Transform* t, std::function<T()> get, std::function<void(const T&)> set, T end,
                  float duration) {
    if (!t) return {};
    return Of(EngineOf(t)).To<T>(std::move(get), std::move(set), end, duration).SetTarget(t->gameObject());
}

// Fills its core by hand instead of going through TweenManager::To, because a punch is described
// by an offset and wave settings, not by an end value.
Tween Punch(Transform* t, std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 punch,
            float duration, int vibrato, float elasticity) {
    if (!t) return {};
    auto c = std::make_unique<tween_detail::PunchCore>();
    c->get = std::move(get);
    c->set = std::move(set);
    c->punch = punch;
    // Same rule as TweenManager::To: a duration of -0.5 becomes 0, and 0.3 stays 0.3.
    c->duration = duration < 0 ? 0 : duration;
    c->vibrato = vibrato;
    c->elasticity = elasticity;
    c->ease = Ease::Linear;
    return Of(EngineOf(t)).Add(std::move(c)).SetTarget(t->gameObject());
}

// One coordinate (0 x, 1 y, 2 z) of the world position; the other two stay where they are.
Tween MoveAxis(Transform* t, int axis, float value, float duration) {
    return OnTransform<float>(
        t, [t, axis] { return t->position()[axis]; },
        [t, axis](const float& v) {
            // The whole position is read again at each step, so other code may move the remaining
            // axes meanwhile. At (1, 2, 3), axis 1 with v = 5 writes (1, 5, 3).
            Vec3 p = t->position();
            p[axis] = v;
            t->SetPosition(p);
        },
        value, duration);
}

}  // namespace

Tween To(Engine& e, std::function<float()> get, std::function<void(const float&)> set, float end,
         float duration) {
    return Of(e).To<float>(std::move(get), std::move(set), end, duration);
}
Tween To(Engine& e, std::function<Vec2()> get, std::function<void(const Vec2&)> set, Vec2 end,
         float duration) {
    return Of(e).To<Vec2>(std::move(get), std::move(set), end, duration);
}
Tween To(Engine& e, std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 end,
         float duration) {
    return Of(e).To<Vec3>(std::move(get), std::move(set), end, duration);
}
Tween To(Engine& e, std::function<Color()> get, std::function<void(const Color&)> set, Color end,
         float duration) {
    return Of(e).To<Color>(std::move(get), std::move(set), end, duration);
}
Tween To(std::function<float()> get, std::function<void(const float&)> set, float end, float duration) {
    Engine* e = Engine::Current();
    // Without a current engine the getter and setter are dropped uncalled.
    return e ? To(*e, std::move(get), std::move(set), end, duration) : Tween();
}

Sequence NewSequence(Engine& e) {
    return Of(e).NewSequence();
}
Sequence NewSequence() {
    Engine* e = Engine::Current();
    return e ? NewSequence(*e) : Sequence();
}

// The colour is reached only through get and set; target decides lifetime and lookup, so it must
// be the object whose death makes those two functions invalid.
Tween ColorTo(const Object* target, std::function<Color()> get, std::function<void(const Color&)> set,
              Color end, float duration) {
    Engine* e = Engine::Current();
    if (!e) return {};
    return Of(*e).To<Color>(std::move(get), std::move(set), end, duration).SetTarget(target);
}

Tween Fade(const Object* target, std::function<Color()> get, std::function<void(const Color&)> set,
           float alpha, float duration) {
    Engine* e = Engine::Current();
    // get and set are checked here because the wrappers below are never empty themselves; an empty
    // function would otherwise throw only once the tween calls it.
    if (!e || !get || !set) return {};
    auto getA = [get] { return get().a; };
    // Starts from the current colour at each step, so changes to r, g and b during the fade
    // survive: (1, 0.5, 0, 1) with a = 0.25 becomes (1, 0.5, 0, 0.25). Both wrappers hold copies
    // of get, as they outlive this call.
    auto setA = [get, set](const float& a) {
        Color c = get();
        c.a = a;
        set(c);
    };
    return Of(*e).To<float>(getA, setA, alpha, duration).SetTarget(target);
}

Tween Move(Transform* t, Vec3 end, float duration) {
    return OnTransform<Vec3>(
        t, [t] { return t->position(); }, [t](const Vec3& v) { t->SetPosition(v); }, end, duration);
}
Tween MoveX(Transform* t, float x, float duration) {
    return MoveAxis(t, 0, x, duration);
}
Tween MoveY(Transform* t, float y, float duration) {
    return MoveAxis(t, 1, y, duration);
}
Tween MoveZ(Transform* t, float z, float duration) {
    return MoveAxis(t, 2, z, duration);
}
Tween LocalMove(Transform* t, Vec3 end, float duration) {
    return OnTransform<Vec3>(
        t, [t] { return t->localPosition(); }, [t](const Vec3& v) { t->SetLocalPosition(v); }, end, duration);
}
// Writes just one axis through SetLocalPositionAxis, so unlike MoveAxis it need not read the whole
// vector before each write.
Tween LocalMoveX(Transform* t, float x, float duration) {
    return OnTransform<float>(
        t, [t] { return t->localPosition().x; }, [t](const float& v) { t->SetLocalPositionAxis(0, v); }, x,
        duration);
}
Tween LocalMoveY(Transform* t, float y, float duration) {
    return OnTransform<float>(
        t, [t] { return t->localPosition().y; }, [t](const float& v) { t->SetLocalPositionAxis(1, v); }, y,
        duration);
}
Tween LocalMoveZ(Transform* t, float z, float duration) {
    return OnTransform<float>(
        t, [t] { return t->localPosition().z; }, [t](const float& v) { t->SetLocalPositionAxis(2, v); }, z,
        duration);
}
Tween Scale(Transform* t, Vec3 end, float duration) {
    return OnTransform<Vec3>(
        t, [t] { return t->localScale(); }, [t](const Vec3& v) { t->SetLocalScale(v); }, end, duration);
}
Tween Scale(Transform* t, float end, float duration) {
    // One number fills all three axes: 2 gives (2, 2, 2), so a non-uniform scale ends up uniform.
    return Scale(t, Vec3(end), duration);
}
Tween ScaleX(Transform* t, float x, float duration) {
    return OnTransform<float>(
        t, [t] { return t->localScale().x; }, [t](const float& v) { t->SetLocalScaleAxis(0, v); }, x,
        duration);
}
Tween ScaleY(Transform* t, float y, float duration) {
    return OnTransform<float>(
        t, [t] { return t->localScale().y; }, [t](const float& v) { t->SetLocalScaleAxis(1, v); }, y,
        duration);
}
// The angles become a quaternion before the tween starts, so whole turns are lost: 370 degrees
// about one axis ends like 10. Use LocalRotateEuler to keep them.
Tween Rotate(Transform* t, Vec3 eulerDeg, float duration) {
    return OnTransform<Quat>(
        t, [t] { return t->rotation(); }, [t](const Quat& q) { t->SetRotation(q); }, EulerDeg(eulerDeg),
        duration);
}
Tween LocalRotate(Transform* t, Vec3 eulerDeg, float duration) {
    return OnTransform<Quat>(
        t, [t] { return t->localRotation(); }, [t](const Quat& q) { t->SetLocalRotation(q); },
        EulerDeg(eulerDeg), duration);
}
// Starts from the numbers localEulerAngles returns; from 0, an end of 720 on one axis makes two
// full turns.
Tween LocalRotateEuler(Transform* t, Vec3 eulerDeg, float duration) {
    return OnTransform<Vec3>(
        t, [t] { return t->localEulerAngles(); }, [t](const Vec3& v) { t->SetLocalEulerAngles(v); }, eulerDeg,
        duration);
}
Tween PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(
        t, [t] { return t->localScale(); }, [t](const Vec3& v) { t->SetLocalScale(v); }, punch, duration,
        vibrato, elasticity);
}
Tween PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(
        t, [t] { return t->localPosition(); }, [t](const Vec3& v) { t->SetLocalPosition(v); }, punch,
        duration, vibrato, elasticity);
}

// Searches the current engine only, whereas the Transform overload asks the engine that owns the
// object. A null target gives 0 and never reaches KillAll.
int Kill(const Object* target, bool complete) {
    Engine* e = Engine::Current();
    TweenManager* m = e ? e->Get<TweenManager>() : nullptr;
    return m && target ? m->KillAll(target, complete) : 0;
}
int Kill(Transform* t, bool complete) {
    if (!t) return 0;
    // No manager means no tweens were made, so the answer is 0 and none is installed.
    TweenManager* m = EngineOf(t).Get<TweenManager>();
    return m ? m->KillAll(t->gameObject(), complete) : 0;
}
bool IsTweening(const Object* target) {
    Engine* e = Engine::Current();
    TweenManager* m = e ? e->Get<TweenManager>() : nullptr;
    return m && target && m->IsTweening(target);
}
bool IsTweening(Transform* t) {
    if (!t) return false;
    TweenManager* m = EngineOf(t).Get<TweenManager>();
    return m && m->IsTweening(t->gameObject());
}

}  // namespace eng::Tweens
