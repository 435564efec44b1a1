#pragma once
// Tween conveniences. Transform tweens target the transform's object: they die with it and
// Kill(object) finds them. Ends are absolute; start values are read when the tween first plays.
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace eng::Tweens {

inline TweenManager& Of(Engine& e) {
    return TweenManager::Of(e);
}

// A value from its current value (read by get when the tween starts) to `end`.
Tween To(Engine& e, std::function<float()> get, std::function<void(const float&)> set, float end,
         float duration);
Tween To(Engine& e, std::function<Vec2()> get, std::function<void(const Vec2&)> set, Vec2 end,
         float duration);
Tween To(Engine& e, std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 end,
         float duration);
Tween To(Engine& e, std::function<Color()> get, std::function<void(const Color&)> set, Color end,
         float duration);
// A float tween on the current engine.
Tween To(std::function<float()> get, std::function<void(const float&)> set, float end, float duration);

Sequence NewSequence(Engine& e);
Sequence NewSequence();  // on the current engine

// Colours and fades through any getter/setter (images, texts, materials); `target` owns the colour.
Tween ColorTo(const Object* target, std::function<Color()> get, std::function<void(const Color&)> set,
              Color end, float duration);
// Alpha only; the other channels are left as they are at each step.
Tween Fade(const Object* target, std::function<Color()> get, std::function<void(const Color&)> set,
           float alpha, float duration);

Tween Move(Transform* t, Vec3 end, float duration);  // world position
Tween MoveX(Transform* t, float x, float duration);
Tween MoveY(Transform* t, float y, float duration);
Tween MoveZ(Transform* t, float z, float duration);
Tween LocalMove(Transform* t, Vec3 end, float duration);
Tween LocalMoveX(Transform* t, float x, float duration);
Tween LocalMoveY(Transform* t, float y, float duration);
Tween LocalMoveZ(Transform* t, float z, float duration);
Tween Scale(Transform* t, Vec3 end, float duration);  // local scale
Tween Scale(Transform* t, float end, float duration);
Tween ScaleX(Transform* t, float x, float duration);
Tween ScaleY(Transform* t, float y, float duration);
// Rotations to Euler angles in degrees, the shortest way round.
Tween Rotate(Transform* t, Vec3 eulerDeg, float duration);
Tween LocalRotate(Transform* t, Vec3 eulerDeg, float duration);
// Local Euler angles interpolated as numbers: turns of more than 180 degrees, whole spins.
Tween LocalRotateEuler(Transform* t, Vec3 eulerDeg, float duration);
// Shakes the local scale by `punch` and settles back: vibrato half-waves, elasticity 0 keeps every
// wave on the punch side, 1 swings fully to the other side too.
Tween PunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Kills every tween of target; with complete, each first jumps to its end. Returns how many.
int Kill(const Object* target, bool complete = false);
int Kill(Transform* t, bool complete = false);
inline int Complete(const Object* target) {
    return Kill(target, true);
}
inline int Complete(Transform* t) {
    return Kill(t, true);
}
bool IsTweening(const Object* target);
bool IsTweening(Transform* t);

}  // namespace eng::Tweens
