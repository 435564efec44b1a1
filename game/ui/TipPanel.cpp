/*
 * Fills in the tip text and, unless told to stay, schedules the panel's closing through
 * ToolManager.
 */
#include "game/ui/TipPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ToolManager.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(TipPanel) {
    t.Inherits<BasePanel>();
}

void TipPanel::Awake() {
    Tip = eng::ChildComponent<eng::Text>(transform(), "Tip");
    CloseBtn = eng::ChildComponent<eng::Button>(transform(), "Image");
}

void TipPanel::Show(float time, const std::string& str) {
    if (Tip) Tip->text = str;
    if (time == -1) return;
    if (ToolManager* tm = ToolManager::inst())
        tm->DoAction(time, [] {
            // The panel is looked up by type when the timer fires, so the callback holds no
            // pointer to it.
            if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<TipPanel>();
        });
}
