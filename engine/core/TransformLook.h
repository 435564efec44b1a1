#pragma once
// One look at many transforms, for code that mirrors them elsewhere (the physics world) and asks,
// of each, whether it or an ancestor changed since the last look and where it is in the world.
//
// Each transform is compared with what the previous look at it saw once per look, however many
// descendants ask; its world values are computed once per change and kept, with the very
// arithmetic of Transform's own functions (the same floats, bit for bit). Nothing may change a
// transform's local values or parent while a look is in use: take a new look after any change.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace eng {

// What a look saw of a transform and its ancestors. Two stamps of one transform are equal when
// nothing on the chain changed between the looks that took them. "Changed" is what != says of the
// local values (a zero that only flips its sign is no change), except for `turn`: new whenever a
// rotation or a parent on the chain changed in any bit, so the world rotation it stands for is
// the one rotation() gives now, to the last bit.
struct TransformStamp {
    uint64_t pose = 0;  // new whenever a local position, rotation or scale on the chain changed
    uint64_t tree = 0;  // new whenever a parent on the chain changed (or the transform is new)
    uint64_t own = 0;   // new whenever the transform's own local values changed
    uint64_t turn = 0;
    bool operator==(const TransformStamp&) const = default;
};

// What the last look at one transform saw and worked out (kept on the transform, made on the first
// look at it).
struct TransformMemo {
    uint64_t look = 0;  // the look that last compared it
    const Transform* parent = nullptr;
    Vec3 p{0.f};
    Quat r{1.f, 0.f, 0.f, 0.f};
    Vec3 s{1.f};
    TransformStamp stamp;
    // Stamps for the values kept below: new whenever a bit changed of the transform's local values
    // (`bitsOwn`), of any local value on the chain (`bits`), of a scale on the chain (`size`), or a
    // parent on the chain. The values always are what a fresh computation gives.
    uint64_t bitsOwn = 0, bits = 0, size = 0;
    // the parent's, as of the last look
    uint64_t upPose = 0, upTree = 0, upTurn = 0, upBits = 0, upSize = 0;
    // Values, and the stamp they were worked out for (`bitsOwn` for the local matrix, `stamp.turn`
    // for the rotation, `size` for the scale, `bits` for the others).
    uint64_t localFor = 0, worldFor = 0, inverseFor = 0, rotationFor = 0, scaleFor = 0;
    Mat4 local{1.f}, world{1.f}, inverse{1.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 scale{1.f};
};

class TransformLook {
  public:
    TransformLook();
    TransformLook(const TransformLook&) = delete;
    TransformLook& operator=(const TransformLook&) = delete;

    TransformStamp Stamp(const Transform* t) { return Look(t).stamp; }

    // The same values as Transform's functions of the same names.
    const Mat4& LocalMatrix(const Transform* t);
    const Mat4& WorldMatrix(const Transform* t);
    Vec3 position(const Transform* t);
    Quat rotation(const Transform* t);
    Vec3 lossyScale(const Transform* t);
    Vec3 TransformPoint(const Transform* t, const Vec3& local);
    Vec3 InverseTransformPoint(const Transform* t, const Vec3& world);

  private:
    // The memo of `t`, brought up to this look.
    TransformMemo& Look(const Transform* t) {
        TransformMemo* m = t->memo_.get();
        return m && m->look == number_ ? *m : Refresh(t);
    }
    TransformMemo& Refresh(const Transform* t);
    uint64_t number_;
};

}  // namespace eng
