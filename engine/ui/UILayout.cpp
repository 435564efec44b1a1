#include "engine/ui/UILayout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

UILayout::~UILayout() {
    for (RectTransform* r : rects_) r->layout_ = nullptr;
    for (Canvas* c : canvases_) c->layout_ = nullptr;
}

UILayout& UILayout::Of(Engine& e) {
    if (auto* l = e.Get<UILayout>()) return *l;
    return *e.Emplace<UILayout>();
}

void UILayout::Add(RectTransform* r) {
    r->layout_ = this;
    r->layoutIndex_ = rects_.size();
    rects_.push_back(r);
    if (r->transform()->watcher() != r) unwatched_.push_back(r);
    Queue(r);
}

void UILayout::Remove(RectTransform* r) {
    const size_t i = r->layoutIndex_;
    if (i >= rects_.size() || rects_[i] != r) return;
    rects_[i] = rects_.back();
    rects_[i]->layoutIndex_ = i;
    rects_.pop_back();
    Dequeue(r);
    unwatched_.erase(std::remove(unwatched_.begin(), unwatched_.end(), r), unwatched_.end());
    r->layout_ = nullptr;
}

void UILayout::Queue(RectTransform* r) {
    if (r->queueIndex_ != SIZE_MAX) return;
    r->queueIndex_ = queued_.size();
    queued_.push_back(r);
}

void UILayout::Dequeue(RectTransform* r) {
    const size_t i = r->queueIndex_;
    if (i >= queued_.size() || queued_[i] != r) return;
    queued_[i] = queued_.back();
    queued_[i]->queueIndex_ = i;
    queued_.pop_back();
    r->queueIndex_ = SIZE_MAX;
}

void UILayout::Add(Canvas* c) {
    c->layout_ = this;
    canvases_.push_back(c);
}

void UILayout::Remove(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
    c->layout_ = nullptr;
}

namespace {

// What a layout needs to know of an object's ancestors.
struct Above {
    bool destroying = false;
    bool insideCanvas = false;
    int depth = 0;
};

Above Ancestors(const GameObject* go) {
    Above a;
    a.destroying = go->IsDestroying();
    for (const Transform* t = go->transform()->parent(); t; t = t->parent()) {
        const GameObject* o = t->gameObject();
        a.destroying = a.destroying || o->IsDestroying();
        a.insideCanvas = a.insideCanvas || o->GetComponent<Canvas>() != nullptr;
        ++a.depth;
    }
    return a;
}

}  // namespace

RectTransform::ParentLayout UILayout::ParentOf(const GameObject* go) {
    const Transform* p = go->transform()->parent();
    const RectTransform* pr = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!pr) return {};
    return {pr, pr->laidSize_, pr->pivot()};
}

// The walk every tree gets on a full pass: each object after its parent, the root canvases placed
// on the way (a partial walk leaves the placing to the pass).
void UILayout::Walk(GameObject* go, const RectTransform::ParentLayout& parent, bool insideCanvas,
                    bool place) {
    if (go->IsDestroying()) return;
    Canvas* canvas = go->GetComponent<Canvas>();
    Canvas* root = canvas && !insideCanvas ? canvas : nullptr;
    if (root && place) root->UpdatePlacement();
    if (canvas) canvas->laidRoot_ = root ? 1 : 0;
    RectTransform::ParentLayout mine;
    if (auto* rt = go->GetComponent<RectTransform>()) {
        mine = rt->SyncAgainst(parent, root);
        rt->laidPass_ = pass_;
        Dequeue(rt);  // moved before it was laid out: nothing left to look at
        ++lastLaidOut_;
    }
    for (Transform* t : go->transform()->children())
        Walk(t->gameObject(), mine, insideCanvas || canvas != nullptr, place);
}

namespace {
// Where an object stands in a depth-first walk of the scene roots.
std::vector<size_t> HierarchyPath(const GameObject* go, const std::vector<GameObject*>& roots) {
    std::vector<size_t> path;
    const Transform* t = go->transform();
    for (; t->parent(); t = t->parent()) path.push_back(static_cast<size_t>(t->GetSiblingIndex()));
    path.push_back(
        static_cast<size_t>(std::find(roots.begin(), roots.end(), t->gameObject()) - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}
}  // namespace

void UILayout::Sync(Engine& e) {
    ++pass_;
    lastLaidOut_ = 0;
    lastLookedAt_ = 0;
    // The rectangles told of a change since the last pass; what the placing of the root canvases
    // below moves joins them.
    std::vector<RectTransform*> queued;
    auto takeQueued = [&] {
        queued.swap(queued_);
        for (RectTransform* r : queued) r->queueIndex_ = SIZE_MAX;
    };
    if (fullPass_ || pass_ == 1) {
        fullPass_ = false;
        takeQueued();  // all laid out below
        for (GameObject* r : e.Roots()) Walk(r, {}, false, /*place=*/true);
        return;
    }

    struct Dirty {
        GameObject* go;
        bool tree;  // the whole tree below, else the rectangle alone
        int depth;
        bool insideCanvas;
    };
    std::vector<Dirty> dirty;
    // Root canvases: placed in hierarchy order, as the full walk places them; a canvas that became or
    // stopped being a root, or a root whose screen size changed, lays out its tree again.
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_) {
        GameObject* go = c->gameObject();
        if (c->IsDestroying() || go->GetComponent<Canvas>() != c) continue;
        const Above a = Ancestors(go);
        if (a.destroying) continue;
        const bool root = !a.insideCanvas;
        if (root) roots.push_back(c);
        bool changed = c->laidRoot_ != (root ? 1 : 0);
        if (!changed && root)
            if (const RectTransform* rt = go->GetComponent<RectTransform>())
                changed = rt->laidSize_ !=
                          (c->renderMode != Canvas::RenderMode::WorldSpace
                               ? c->referenceResolution
                               : ParentOf(go).size * (rt->anchorMax_ - rt->anchorMin_) + rt->sizeDelta_);
        if (changed) dirty.push_back({go, true, a.depth, a.insideCanvas});
    }
    if (roots.size() > 1) {
        const std::vector<GameObject*> sceneRoots = e.Roots();
        std::vector<std::pair<std::vector<size_t>, Canvas*>> keyed;
        for (Canvas* c : roots) keyed.push_back({HierarchyPath(c->gameObject(), sceneRoots), c});
        std::sort(keyed.begin(), keyed.end(), [](auto& x, auto& y) { return x.first < y.first; });
        for (size_t i = 0; i < keyed.size(); ++i) roots[i] = keyed[i].second;
    }
    for (Canvas* c : roots) c->UpdatePlacement();
    takeQueued();

    // Rectangles: new or re-parented ones lay out their trees, moved ones themselves.
    auto look = [&](RectTransform* r) {
        ++lastLookedAt_;
        GameObject* go = r->gameObject();
        if (r->IsDestroying() || go->IsDestroying()) return;
        const bool tree = r->laidPass_ == 0 || r->transform()->parent() != r->laidParent_;
        if (tree || r->MovedFromOutside()) dirty.push_back({go, tree, 0, false});
    };
    for (RectTransform* r : queued) look(r);
    for (RectTransform* r : unwatched_) look(r);
    if (dirty.empty()) return;
    for (Dirty& d : dirty) {
        const Above a = Ancestors(d.go);
        if (a.destroying) d.go = nullptr;
        d.depth = a.depth;
        d.insideCanvas = a.insideCanvas;
    }
    // Trees first, shallowest first (a tree laid out covers the trees and moves below it).
    std::stable_sort(dirty.begin(), dirty.end(), [](const Dirty& x, const Dirty& y) {
        if (x.tree != y.tree) return x.tree;
        return x.tree && x.depth < y.depth;
    });
    for (const Dirty& d : dirty) {
        if (!d.go) continue;
        auto* rt = d.go->GetComponent<RectTransform>();
        if (rt && rt->laidPass_ == pass_) continue;
        if (d.tree) {
            Walk(d.go, ParentOf(d.go), d.insideCanvas, /*place=*/false);
            continue;
        }
        Canvas* canvas = d.go->GetComponent<Canvas>();
        rt->SyncAgainst(ParentOf(d.go), canvas && !d.insideCanvas ? canvas : nullptr);
        rt->laidPass_ = pass_;
        Dequeue(rt);
        ++lastLaidOut_;
    }
}

}  // namespace eng
