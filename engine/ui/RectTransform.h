#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle.
//
// Local UI space is x right, y up, in canvas units (a root screen canvas is the reference screen); the
// object's Transform origin is its pivot. The anchors are fractions of the parent's rectangle
// (0,0 bottom left, 1,1 top right); the offsets are the distances of the own corners from the
// anchor corners:
//   lower-left  = parentMin + parentSize * anchorMin + offsetMin
//   upper-right = parentMin + parentSize * anchorMax + offsetMax
// anchoredPosition is the pivot relative to the anchor point at the pivot's fraction, sizeDelta
// is offsetMax - offsetMin. Changing anchors or pivot keeps anchoredPosition and sizeDelta.
//
// The x, y of Transform::localPosition() follow anchoredPosition. Code may also move the object by
// its Transform (tweens, SetPosition): the next sync reads that back into anchoredPosition. A
// parent that changes size keeps each child's anchoredPosition (children stay anchored).
// Without a parent rectangle the parent counts as a zero-sized rectangle at its origin, so
// anchoredPosition is the local position. A template's "pos" x, y on a UI object is therefore
// its initial anchored position unless "anchoredPosition" is given.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace eng {

class Canvas;
class UILayout;

struct UIRect {
    Vec2 min{0.f};  // lower-left corner, in the owner's local space
    Vec2 size{0.f};
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

class RectTransform : public Component, private Transform::Watcher {
  public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    // Includes a move made through the Transform since the last sync.
    Vec2 anchoredPosition() const;
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetOffsetMin(Vec2 v);  // keeps offsetMax
    void SetOffsetMax(Vec2 v);  // keeps offsetMin
    // Fills the parent: anchors 0..1, zero offsets.
    void SetStretch();

    // The rectangle in this object's local space (pivot at the origin).
    UIRect rect() const;
    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec3 out[4]);
    // The nearest RectTransform of the parent object; null when the parent has none.
    RectTransform* parentRect() const;
    // The canvas this object is drawn in (its own or the nearest above); null when none.
    Canvas* canvas() const;

    // Brings the Transform in line with the layout: this object after its ancestors.
    void Sync();
    // Brings this object and, top-down, every RectTransform below it in line (the ancestors are
    // taken as they are: call it on a root, or after Sync()).
    void SyncTree();

    // What a child's layout needs of its parent object: the parent's rectangle (null when the
    // parent has none), its size and pivot.
    struct ParentLayout {
        const RectTransform* rect = nullptr;
        Vec2 size{0.f};
        Vec2 pivot{0.5f};
    };
    // Sync() in one step, for a walk that hands each level's layout down: `parent` is what
    // parentRect() and its size would give, `rootCanvas` the root canvas on this object (if any).
    // Returns what this object's children need.
    ParentLayout SyncAgainst(const ParentLayout& parent, const Canvas* rootCanvas);

    // Template loading (fields come in name order): offsets given together with a pivot mean
    // the corners, so the pivot applied after them keeps the offsets.
    void SetOffsetMinFromData(Vec2 v);
    void SetOffsetMaxFromData(Vec2 v);
    void SetPivotFromData(Vec2 v);

    ~RectTransform() override;
    void Awake() override;
    void OnDestroy() override;

  protected:
    void Attached() override;

  private:
    friend class Canvas;
    friend class UILayout;

    void EnsureInit();
    void SyncSelf();   // assumes the ancestors are in line
    void SyncBelow();  // this one and everything below, top-down
    void Apply();      // writes anchoredPosition into the Transform
    void SetLocalXY(Vec2 v);
    template <class F>
    void Change(F&& mutate);
    bool MovedFromOutside() const;         // the Transform's x, y differ from what the layout last wrote
    void LocalPositionChanged() override;  // tells the layout of a move from outside
    void ParentChanged() override;
    bool Driven() const;  // localPosition follows anchoredPosition (a parent rectangle, not a placed canvas)
    Vec2 AnchorRef() const;
    Vec2 Size() const;

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100.f};
    Vec2 anchored_{0.f};
    Vec2 lastWritten_{
        0.f};  // the local x, y this component last wrote (a difference means a move from outside)
    bool inited_ = false;
    bool offsetsFromData_ = false;  // template offsets seen: a template pivot keeps them

    // What the last layout of this object was made against (see UILayout).
    Vec2 laidSize_{0.f};
    const Transform* laidParent_ = nullptr;
    uint64_t laidPass_ = 0;  // 0: never laid out by a pass
    UILayout* layout_ = nullptr;
    size_t layoutIndex_ = 0;
    size_t queueIndex_ = SIZE_MAX;  // where it waits in the layout's list of rectangles to look at
};

}  // namespace eng
