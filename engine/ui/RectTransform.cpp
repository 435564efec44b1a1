/*
 * Works out a rectangle's size and local position from its parent's rectangle and keeps the
 * Transform in step with anchored_. Each position written is remembered in lastWritten_; when the
 * Transform later differs from it, other code has moved the object, and the new place is turned
 * back into an anchored position. Setters that affect the size, anchors or pivot run inside
 * Change(), which syncs the whole subtree before and after the edit. The Transform's callbacks lay
 * out nothing themselves: they queue the rectangle with its UILayout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"

namespace eng {

COG_COMPONENT(RectTransform) {
    t.Property(
         "anchorMin", [](const RectTransform& r) { return Json(r.anchorMin()); },
         [](RectTransform& r, const Json& j) { r.SetAnchorMin(j.get<Vec2>()); })
        .Property(
            "anchorMax", [](const RectTransform& r) { return Json(r.anchorMax()); },
            [](RectTransform& r, const Json& j) { r.SetAnchorMax(j.get<Vec2>()); })
        .Property(
            "pivot", [](const RectTransform& r) { return Json(r.pivot()); },
            [](RectTransform& r, const Json& j) { r.SetPivotFromData(j.get<Vec2>()); })
        .Property(
            "sizeDelta", [](const RectTransform& r) { return Json(r.sizeDelta()); },
            [](RectTransform& r, const Json& j) { r.SetSizeDelta(j.get<Vec2>()); })
        .Property(
            "anchoredPosition", [](const RectTransform& r) { return Json(r.anchoredPosition()); },
            [](RectTransform& r, const Json& j) { r.SetAnchoredPosition(j.get<Vec2>()); })
        .Property(
            "offsetMin", [](const RectTransform& r) { return Json(r.offsetMin()); },
            [](RectTransform& r, const Json& j) { r.SetOffsetMinFromData(j.get<Vec2>()); })
        .Property(
            "offsetMax", [](const RectTransform& r) { return Json(r.offsetMax()); },
            [](RectTransform& r, const Json& j) { r.SetOffsetMaxFromData(j.get<Vec2>()); });
}

namespace {
Vec2 LocalXY(const Transform* t) {
    return {t->localPosition().x, t->localPosition().y};
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

// When this is false, the anchored position is the local x, y itself and Apply() writes nothing. A
// root canvas counts as not driven even if its parent object has a rectangle.
bool RectTransform::Driven() const {
    if (Canvas* c = gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) return false;
    return parentRect() != nullptr;
}

// Recurses up through the parent rectangles. With a parent 800 wide, anchors 0.25 to 0.75 and a
// sizeDelta of -20, the width is 800 * 0.5 - 20 = 380. A root canvas outside world space takes its
// reference resolution and ignores its own anchors and sizeDelta.
Vec2 RectTransform::Size() const {
    if (Canvas* c = gameObject()->GetComponent<Canvas>();
        c && c->isRootCanvas() && c->renderMode != Canvas::RenderMode::WorldSpace)
        return c->referenceResolution;
    RectTransform* p = parentRect();
    Vec2 ps = p ? p->Size() : Vec2(0.f);
    return ps * (anchorMax_ - anchorMin_) + sizeDelta_;
}

UIRect RectTransform::rect() const {
    Vec2 s = Size();
    return {-pivot_ * s, s};
}

Vec2 RectTransform::AnchorRef() const {
    RectTransform* p = parentRect();
    if (!p) return Vec2(0.f);
    UIRect pr = p->rect();
    return pr.min + pr.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Vec2 RectTransform::anchoredPosition() const {
    Vec2 lp = LocalXY(transform());
    if (!Driven()) return lp;
    // The exact comparison works because lastWritten_ holds the very value that was written.
    // Before the first sync anchored_ means nothing yet, so the Transform decides.
    if (!inited_ || lp != lastWritten_) return lp - AnchorRef();
    return anchored_;
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}
Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (Vec2(1.f) - pivot_);
}

void RectTransform::EnsureInit() {
    if (inited_) return;
    // Must run before inited_ is set, since anchoredPosition() reads the Transform only while the
    // flag is false or the position differs.
    anchored_ = anchoredPosition();
    lastWritten_ = LocalXY(transform());
    inited_ = true;
}

void RectTransform::SetLocalXY(Vec2 v) {
    lastWritten_ = v;  // first, so the write below is not taken for a move from outside
    transform()->SetLocalPosition({v.x, v.y, transform()->localPosition().z});
}

void RectTransform::Apply() {
    if (Driven()) SetLocalXY(AnchorRef() + anchored_);
}

bool RectTransform::MovedFromOutside() const {
    return !inited_ || LocalXY(transform()) != lastWritten_;
}

void RectTransform::LocalPositionChanged() {
    // The layout's own writes already match lastWritten_, so they do not queue the rectangle
    // again.
    if (layout_ && MovedFromOutside()) layout_->Queue(this);
}

void RectTransform::ParentChanged() {
    if (layout_) layout_->Queue(this);
}

void RectTransform::SyncSelf() {
    anchored_ = anchoredPosition();  // reads a move made through the Transform
    inited_ = true;
    Apply();
    // Apply() writes nothing for an undriven rectangle, so its position is recorded here;
    // otherwise it would keep looking like a move from outside.
    lastWritten_ = LocalXY(transform());
    laidSize_ = Size();
}

namespace {
void SyncChildren(Transform* t) {
    for (Transform* c : t->children()) {
        if (auto* r = c->gameObject()->GetComponent<RectTransform>())
            r->SyncTree();
        else
            SyncChildren(c);  // a plain object between rectangles
    }
}
}  // namespace

void RectTransform::SyncBelow() {
    SyncSelf();
    SyncChildren(transform());
}

void RectTransform::Sync() {
    // Ancestors go first because the anchor point depends on their size. The climb ends at the
    // first parent object without a rectangle.
    if (RectTransform* p = parentRect()) p->Sync();
    SyncSelf();
}

void RectTransform::SyncTree() {
    SyncBelow();
}

// The same arithmetic as SyncSelf() with Size() and AnchorRef() worked from the parent's layout.
RectTransform::ParentLayout RectTransform::SyncAgainst(const ParentLayout& parent, const Canvas* rootCanvas) {
    const Vec2 size = rootCanvas && rootCanvas->renderMode != Canvas::RenderMode::WorldSpace
                          ? rootCanvas->referenceResolution
                          : parent.size * (anchorMax_ - anchorMin_) + sizeDelta_;
    const Vec2 lp = LocalXY(transform());
    // The same condition as Driven(), taken from the arguments to save the component lookups.
    if (!rootCanvas && parent.rect) {
        const Vec2 pmin = -parent.pivot * parent.size;
        const Vec2 ref = pmin + parent.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
        if (!inited_ || lp != lastWritten_) anchored_ = lp - ref;  // a move made through the Transform
        inited_ = true;
        SetLocalXY(ref + anchored_);
    } else {
        anchored_ = lp;
        inited_ = true;
        lastWritten_ = lp;
    }
    laidSize_ = size;
    laidParent_ = transform()->parent();
    return {this, size, pivot_};
}

// The edit can rely on anchored_ being current after the first sync. For an undriven rectangle the
// second sync reads the position back from the Transform, so an edit that changes anchored_ must
// also write it with SetLocalXY() or the change is lost.
template <class F>
void RectTransform::Change(F&& mutate) {
    SyncBelow();  // capture outside moves against the old layout
    mutate();
    SyncBelow();  // then lay out again: anchored positions kept
}

void RectTransform::SetAnchorMin(Vec2 v) {
    Change([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vec2 v) {
    Change([&] { anchorMax_ = v; });
}
void RectTransform::SetPivot(Vec2 v) {
    Change([&] { pivot_ = v; });
}
void RectTransform::SetOffsetMinFromData(Vec2 v) {
    SetOffsetMin(v);
    offsetsFromData_ = true;
}

void RectTransform::SetOffsetMaxFromData(Vec2 v) {
    SetOffsetMax(v);
    offsetsFromData_ = true;
}

void RectTransform::SetPivotFromData(Vec2 v) {
    if (!offsetsFromData_) return SetPivot(v);
    Change([&] {
        // Holds the lower-left offset while the pivot moves; the size is unchanged, so the
        // upper-right one holds too. With sizeDelta 100, anchored 0 and pivot 0.5, the offset is
        // -50; a new pivot of 0 makes anchored -50, and the corners stay at -50 and 50.
        Vec2 omin = anchored_ - sizeDelta_ * pivot_;
        pivot_ = v;
        anchored_ = omin + sizeDelta_ * pivot_;
        if (!Driven()) SetLocalXY(anchored_);
    });
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Change([&] { sizeDelta_ = v; });
}

// Needs no Change(): the size stays the same, so the children keep their places relative to this
// object.
void RectTransform::SetAnchoredPosition(Vec2 v) {
    EnsureInit();
    if (!Driven()) {
        SetLocalXY(v);
        anchored_ = v;
        return;
    }
    anchored_ = v;
    Apply();
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Change([&] {
        // d is how far the lower-left corner moves. With sizeDelta 100, anchored 0 and pivot 0.5,
        // moving the offset from -50 to -30 gives d = 20, sizeDelta 80 and anchored 10, so
        // offsetMax is still 10 + 40 = 50.
        Vec2 d = v - (anchored_ - sizeDelta_ * pivot_);
        sizeDelta_ -= d;
        anchored_ += d * (Vec2(1.f) - pivot_);
        if (!Driven()) SetLocalXY(anchored_);
    });
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Change([&] {
        Vec2 d = v - (anchored_ + sizeDelta_ * (Vec2(1.f) - pivot_));
        sizeDelta_ += d;
        // Growth to the upper right shifts the pivot by its own fraction of d, which leaves
        // offsetMin in place; at pivot 0 the anchored position does not change.
        anchored_ += d * pivot_;
        if (!Driven()) SetLocalXY(anchored_);
    });
}

void RectTransform::SetStretch() {
    Change([&] {
        anchorMin_ = Vec2(0.f);
        anchorMax_ = Vec2(1.f);
        sizeDelta_ = Vec2(0.f);
        anchored_ = Vec2(0.f);
        if (!Driven()) SetLocalXY(Vec2(0.f));
    });
}

void RectTransform::GetWorldCorners(Vec3 out[4]) {
    // Corners go through the Transform, so pending layout of the ancestors and this object has to
    // be written there first.
    Sync();
    UIRect r = rect();
    Vec2 a = r.min, b = r.max();
    const Transform* t = transform();
    out[0] = t->TransformPoint({a.x, a.y, 0});
    out[1] = t->TransformPoint({a.x, b.y, 0});
    out[2] = t->TransformPoint({b.x, b.y, 0});
    out[3] = t->TransformPoint({b.x, a.y, 0});
}

void RectTransform::Attached() {
    // A watcher that is already set keeps its place, which is why the destructor clears the slot
    // only when it holds this component.
    if (!transform()->watcher()) transform()->SetWatcher(this);
    UILayout::Of(engine()).Add(this);
}

RectTransform::~RectTransform() {
    if (transform()->watcher() == this) transform()->SetWatcher(nullptr);
    if (layout_) layout_->Remove(this);
}

void RectTransform::Awake() {
    EnsureInit();
    // From here on, a pivot set from data behaves like SetPivot() until offsets are set from data
    // again.
    offsetsFromData_ = false;
}

void RectTransform::OnDestroy() {
    // Alone, it leaves its children without the rectangle they were laid out in.
    if (layout_ && !gameObject()->IsDestroying()) layout_->LayOutAllNext();
}

}  // namespace eng
