/*
 * Finds a canvas's camera, root and sorting order, and fits a root canvas to its camera or to the
 * reference screen. Root and order are worked out by walking up the parents on each call, so
 * reparenting leaves nothing stale; only the camera is remembered, in a weak reference.
 * UpdatePlacement moves either the canvas or, when the camera sits inside the canvas's own tree,
 * the camera. The canvas registers with the engine's UILayout when attached and is removed from it
 * in the destructor.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace eng {

namespace canvas_json {
// Text that matches no entry is read as the first one, Overlay.
NLOHMANN_JSON_SERIALIZE_ENUM(Canvas::RenderMode, {{Canvas::RenderMode::Overlay, "Overlay"},
                                                  {Canvas::RenderMode::CameraSpace, "Camera"},
                                                  {Canvas::RenderMode::WorldSpace, "World"}})
}  // namespace canvas_json

// The JSON library finds converters by argument-dependent lookup in eng, where Canvas lives, so
// these two forward to the ones the macro defines in canvas_json.
void to_json(Json& j, const Canvas::RenderMode& v) {
    canvas_json::to_json(j, v);
}
void from_json(const Json& j, Canvas::RenderMode& v) {
    canvas_json::from_json(j, v);
}

COG_COMPONENT(Canvas) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("cameraPath", &Canvas::cameraPath);
}

Camera* Canvas::camera() const {
    // A camera already set or found wins, so changing cameraPath has no effect while that camera
    // is alive.
    if (Camera* c = camera_.Get()) return c;
    if (cameraPath.empty()) return nullptr;
    Transform* t = transform()->Find(cameraPath);
    // An object found below the canvas ends the search even if it has no Camera. A failed search
    // stores null, so the next call searches again.
    GameObject* go = t ? t->gameObject() : engine().Find(cameraPath);
    Camera* c = go ? go->GetComponent<Camera>() : nullptr;
    const_cast<WeakRef<Camera>&>(camera_).Reset(c);
    return c;
}

void Canvas::SetCamera(Camera* c) {
    camera_.Reset(c);
}

Canvas* Canvas::parentCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return parentCanvas() == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

int Canvas::effectiveSortingOrder() const {
    Canvas* p = parentCanvas();
    // Climbs until a canvas overrides or is the root. Under a root of order 5, a nested canvas of
    // order 9 gives 5, or 9 with overrideSorting, and its own children then inherit 9.
    if (!p || overrideSorting) return sortingOrder;
    return p->effectiveSortingOrder();
}

Camera* Canvas::eventCamera() const {
    Canvas* root = rootCanvas();
    switch (root->renderMode) {
        case RenderMode::Overlay:
            return nullptr;
        case RenderMode::CameraSpace:
            return root->camera();
        case RenderMode::WorldSpace:
            return root->camera() ? root->camera() : Camera::main;
    }
    return nullptr;
}

namespace {
bool IsBelow(const Transform* t, const Transform* ancestor) {
    for (const Transform* p = t; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

void SetWorldScale(Transform* t, float s) {
    // Divides out the parent's scale: a world scale of 1 under a parent scaled by 2 needs a local
    // 0.5. A zero parent axis takes s itself to avoid dividing by zero.
    Vec3 ps = t->parent() ? t->parent()->lossyScale() : Vec3(1.f);
    t->SetLocalScale(Vec3(ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, ps.z != 0 ? s / ps.z : s));
}
}  // namespace

void Canvas::UpdatePlacement() {
    // an inactive tree is neither drawn nor hit (a pooled canvas parked outside any UI stays put)
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace || !gameObject()->activeInHierarchy()) return;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    UIRect r = rt->rect();
    Vec2 centreLocal = r.center();  // the rectangle's centre relative to the pivot
    Transform* t = transform();
    Camera* cam = renderMode == RenderMode::CameraSpace ? camera() : nullptr;
    if (!cam) {
        t->SetRotation(Quat(1.f, 0.f, 0.f, 0.f));
        SetWorldScale(t, 1.f);
        // The position is that of the pivot, so the centre's offset is subtracted: with a 1920 x
        // 1080 reference and a centre at (100, 0), the pivot goes to (860, 540, 0).
        t->SetPosition(Vec3(referenceResolution * 0.5f - centreLocal, 0.f));
        return;
    }
    float halfH = referenceResolution.y * 0.5f;
    float tanHalf = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    Transform* ct = cam->transform();
    if (IsBelow(ct, t)) {
        // The camera belongs to the canvas: the camera moves to face it.
        float s = t->lossyScale().y;
        Quat rot = t->rotation();
        Vec3 centre = t->TransformPoint(Vec3(centreLocal, 0.f));
        float dist = planeDistance;
        // An orthographic view is resized to half the canvas height; a perspective one backs off
        // until that height fits. Half height 540, scale 1 and a 90 degree field of view give a
        // distance of 540.
        if (cam->orthographic)
            cam->orthographicSize = halfH * s;
        else
            dist = tanHalf > 0 ? halfH * s / tanHalf : planeDistance;
        ct->SetRotation(rot);
        ct->SetPosition(centre - rot * Vec3(0, 0, 1) * dist);
        return;
    }
    Quat rot = ct->rotation();
    float dist = planeDistance;
    // World units per canvas unit, from height alone. With a reference height of 1000,
    // orthographicSize 5 gives 0.01, and a 90 degree view at distance 100 gives 0.2.
    float s = cam->orthographic ? cam->orthographicSize / halfH : dist * tanHalf / halfH;
    Vec3 centre = ct->position() + rot * Vec3(0, 0, 1) * dist;
    t->SetRotation(rot);
    SetWorldScale(t, s);
    t->SetPosition(centre - rot * Vec3(centreLocal * s, 0.f));
}

void Canvas::OnScreenResize(Vec2 previous) {
    if (referenceResolution == previous) referenceResolution = ReferenceScreen::Size();
}

void Canvas::Attached() {
    UILayout::Of(engine()).Add(this);
}

Canvas::~Canvas() {
    if (layout_) layout_->Remove(this);
}

void Canvas::OnDestroy() {
    // Alone, it changes which canvases below are roots.
    if (layout_ && !gameObject()->IsDestroying()) layout_->LayOutAllNext();
}

void Canvas::Awake() {
    // UpdatePlacement does nothing without a RectTransform, so a canvas on a bare object gets one
    // here.
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace eng
