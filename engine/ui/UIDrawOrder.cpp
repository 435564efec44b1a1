#include "engine/ui/UIDrawOrder.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace eng {

namespace {
struct Context {
    Canvas* canvas = nullptr;
    Canvas* root = nullptr;
    Camera* camera = nullptr;
    float depth = 0;
    int sorting = 0;
};

void CollectWalk(GameObject* go, Context ctx, int& index, std::vector<UIDrawItem>& out) {
    if (go->IsDestroying() || !go->activeInHierarchy()) return;
    if (auto* c = go->GetComponent<Canvas>()) {
        if (!c->enabled()) return;  // a switched-off canvas hides its whole tree
        if (!ctx.root) {
            ctx.root = c;
            ctx.camera = c->eventCamera();
            ctx.depth =
                ctx.camera ? static_cast<float>(ctx.camera->depth) : std::numeric_limits<float>::infinity();
            if (!ctx.camera && c->renderMode == Canvas::RenderMode::WorldSpace)
                return;  // nothing to see it through
            ctx.sorting = c->sortingOrder;
        } else if (c->overrideSorting) {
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
    for (Transform* t : go->transform()->children()) CollectWalk(t->gameObject(), ctx, index, out);
}
}  // namespace

void UIDrawOrder::SyncLayout(Engine& e) {
    UILayout::Of(e).Sync(e);
}

std::vector<UIDrawItem> UIDrawOrder::Collect(Engine& e) {
    SyncLayout(e);
    std::vector<UIDrawItem> out;
    int index = 0;
    for (GameObject* r : e.Roots()) CollectWalk(r, Context{}, index, out);
    std::sort(out.begin(), out.end(), [](const UIDrawItem& a, const UIDrawItem& b) {
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.hierarchyIndex < b.hierarchyIndex;
    });
    return out;
}

}  // namespace eng
