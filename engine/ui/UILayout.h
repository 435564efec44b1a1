#pragma once
// Keeps every UI rectangle of an engine laid out, doing only the work a change calls for.
//
// Each rectangle remembers what it was laid out against. A pass lays out again only:
//   - a rectangle moved through its Transform since it was laid out (itself: its size does not move);
//   - a new or re-parented rectangle, a canvas that became or stopped being a root, or a root canvas
//     whose screen size changed: the whole tree below it.
// Changes of size, anchors and pivot go through RectTransform's setters, which lay out the tree below
// at once. So a pass over a UI where nothing changed lays out nothing; the result is always what laying
// out every rectangle, parents first, would give. A rectangle's Transform tells it of each new local
// position or parent, and only the rectangles told so since the last pass are looked at: a pass
// visits no rectangle that did not change.
#include <cstdint>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace eng {

class Canvas;
class Engine;
class GameObject;

class UILayout {
  public:
    ~UILayout();

    // The engine's layout, made on first use.
    static UILayout& Of(Engine& e);

    // Places the root canvases, then lays out what changed since the last pass.
    void Sync(Engine& e);
    // How many rectangles the last pass laid out, and how many it looked at to find them (the root
    // canvases it places aside).
    int lastLaidOut() const { return lastLaidOut_; }
    int lastLookedAt() const { return lastLookedAt_; }
    // The next pass lays out every rectangle, changed or not.
    void LayOutAllNext() { fullPass_ = true; }
    // Every canvas of the engine, active or not.
    const std::vector<Canvas*>& canvases() const { return canvases_; }

  private:
    friend class RectTransform;
    friend class Canvas;
    void Add(RectTransform* r);
    void Remove(RectTransform* r);
    // The next pass looks at r (its Transform moved it or gave it a new parent, or it is new) ...
    void Queue(RectTransform* r);
    // ... unless it is laid out before.
    void Dequeue(RectTransform* r);
    void Add(Canvas* c);
    void Remove(Canvas* c);

    // What the parent object hands down, as its last layout left it.
    static RectTransform::ParentLayout ParentOf(const GameObject* go);
    void Walk(GameObject* go, const RectTransform::ParentLayout& parent, bool insideCanvas, bool place);

    std::vector<RectTransform*> rects_;   // each knows its index here
    std::vector<RectTransform*> queued_;  // to look at in the next pass; each knows its index here
    // Rectangles whose Transform tells another one of its moves (a second rectangle on an object):
    // looked at in every pass.
    std::vector<RectTransform*> unwatched_;
    std::vector<Canvas*> canvases_;
    uint64_t pass_ = 0;
    int lastLaidOut_ = 0;
    int lastLookedAt_ = 0;
    bool fullPass_ = false;
};

}  // namespace eng
