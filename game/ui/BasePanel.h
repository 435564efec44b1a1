#pragma once
// Base of every panel: a screen opened, found and closed only through UIRoot.
//
// A panel class is a registered component (COG_COMPONENT). Its class name is T::ClassName when
// the class declares one, else its registered name; the name picks its template "UI/" + name and
// is what className() returns once UIRoot has opened it.
//
// Life cycle: constructed (sort layer -1) -> template instantiated -> sort layer assigned ->
// attached under Root with its canvas -> listed -> Init() -> Show() -> Start() in its first active
// frame -> ... -> UIRoot::Close<T>(): unlisted -> Close() -> object destroyed.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Canvas;
}

class BasePanel : public eng::Component {
  public:
    int currentSortLayer = -1;  // the canvas's sorting order; -1 until assigned

    virtual int GetCurrentSortLayer() { return currentSortLayer; }
    // First-frame hook: turns on the canvas's own sorting. Panels that replace it call it first.
    void Start() override;
    // Called once by UIRoot::Add right after the panel is created; brings the tutorial overlay to
    // the front. A panel's Init calls this first unless it has a reason not to.
    virtual void Init();
    // Called just before the object is destroyed: unsubscribe and stop timers here.
    virtual void Close() {}

    // Stores l and, when the object already has a canvas, sets its sorting order.
    void SetCurrentSortLayer(int l);
    // Close(), then destroys the object.
    void Destroy();
    void Hide();
    void Show();

    // The class name the panel was opened under ("MainPanel"); the registered name before that.
    const std::string& className() const { return className_.empty() ? typeName() : className_; }
    eng::Canvas* canvas() const;

  private:
    friend class UIRoot;
    std::string className_;
};
