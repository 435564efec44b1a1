/*
 * Shared panel behaviour, in which the canvas is looked up anew for each use and may be missing.
 */
#include "game/ui/BasePanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UIRoot.h"

eng::Canvas* BasePanel::canvas() const {
    return gameObject()->GetComponent<eng::Canvas>();
}

void BasePanel::Start() {
    if (eng::Canvas* c = canvas()) c->overrideSorting = true;
}

// Without a UIRoot this does nothing; an open tutorial overlay becomes the last sibling, so the
// panel just added does not follow it.
void BasePanel::Init() {
    if (!UIRoot::Inst) return;
    if (BasePanel* overlay = UIRoot::Inst->FindOpen("TutorialPanel"))
        overlay->transform()->SetAsLastSibling();
}

void BasePanel::SetCurrentSortLayer(int l) {
    currentSortLayer = l;
    if (eng::Canvas* c = canvas()) c->sortingOrder = l;
}

void BasePanel::Destroy() {
    Close();
    engine().Destroy(gameObject());
}

void BasePanel::Hide() {
    gameObject()->SetActive(false);
}
void BasePanel::Show() {
    gameObject()->SetActive(true);
}
