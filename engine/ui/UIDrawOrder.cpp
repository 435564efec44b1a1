/*
 * Builds the back-to-front list of UI graphics. Collect first brings the layout up to date, then
 * marks every object that has a canvas on or below it, walks the scene roots depth first and sorts
 * what it gathered. The walk hands canvas state down by value, while one running index is shared
 * by the whole walk to record hierarchy order.
 */
#include "engine/ui/UIDrawOrder.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace eng {

namespace {
// State inherited from the ancestors. Each call gets its own copy, so a nested canvas's sorting
// order reaches its descendants but not its siblings.
struct Context {
    Canvas* canvas = nullptr;
    Canvas* root = nullptr;
    Camera* camera = nullptr;
    float depth = 0;
    int sorting = 0;
};

// `holders`: the objects with a canvas on or below them; outside a canvas only they can hold a
// graphic that is drawn, so the walk skips the rest (the 3D world).
void CollectWalk(GameObject* go, Context ctx, int& index, std::vector<UIDrawItem>& out,
                 const std::unordered_set<const GameObject*>& holders) {
    if (go->IsDestroying() || !go->activeInHierarchy()) return;
    if (!ctx.canvas && !holders.count(go)) return;
    if (auto* c = go->GetComponent<Canvas>()) {
        if (!c->enabled()) return;  // a switched-off canvas hides its whole tree
        if (!ctx.root) {
            ctx.root = c;
            ctx.camera = c->eventCamera();
            // Infinity sorts overlay canvases after every camera of finite depth; two overlays
            // compare equal here and fall through to the sorting order.
            ctx.depth =
                ctx.camera ? static_cast<float>(ctx.camera->depth) : std::numeric_limits<float>::infinity();
            if (!ctx.camera && c->renderMode == Canvas::RenderMode::WorldSpace)
                return;  // nothing to see it through
            ctx.sorting = c->sortingOrder;
        } else if (c->overrideSorting) {
            // A nested canvas changes only the sorting order; camera and depth stay those of the
            // root.
            ctx.sorting = c->sortingOrder;
        }
        ctx.canvas = c;
    }
    if (ctx.canvas) {
        for (auto& comp : go->components()) {
            auto* g = ComponentCast<Graphic>(comp.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            out.push_back({g, ctx.canvas, ctx.root, ctx.camera, ctx.depth, ctx.sorting, index++});
        }
    }
    for (Transform* t : go->transform()->children()) CollectWalk(t->gameObject(), ctx, index, out, holders);
}
}  // namespace

void UIDrawOrder::SyncLayout(Engine& e) {
    UILayout::Of(e).Sync(e);
}

std::vector<UIDrawItem> UIDrawOrder::Collect(Engine& e) {
    SyncLayout(e);
    std::unordered_set<const GameObject*> holders;
    // Climbing stops at the first object already in the set, because its ancestors were added
    // along with it, so shared parents are climbed once.
    for (const Canvas* c : UILayout::Of(e).canvases())
        for (const Transform* t = c->transform(); t && holders.insert(t->gameObject()).second;
             t = t->parent()) {
        }
    std::vector<UIDrawItem> out;
    int index = 0;
    for (GameObject* r : e.Roots()) CollectWalk(r, Context{}, index, out, holders);
    // hierarchyIndex is unique, so the order is total and the unstable sort still gives the same
    // result each time. With equal depths, sorting 0 at index 7 comes before sorting 1 at index 2.
    std::sort(out.begin(), out.end(), [](const UIDrawItem& a, const UIDrawItem& b) {
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.hierarchyIndex < b.hierarchyIndex;
    });
    return out;
}

}  // namespace eng
