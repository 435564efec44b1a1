/*
 * Runs the loading panel: Awake looks up its labels and logo by child path, and Update then steps
 * the dots on scaled time. Show and ShowLogo hand their delayed work to ToolManager, so both
 * return at once.
 */
#include "game/core/LoadPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/core/GameVersion.h"
#include "game/core/ToolManager.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(LoadPanel) {
    t.Inherits<BasePanel>().Field("value", &LoadPanel::value).Field("num", &LoadPanel::num);
}

void LoadPanel::Awake() {
    text.Reset(eng::ChildComponent<eng::Text>(transform(), "Root/Image/Text"));
    VTxt.Reset(eng::ChildComponent<eng::Text>(transform(), "Root/Lv"));
    if (eng::Transform* logo = transform()->Find("Root/Logo")) {
        Logo.Reset(logo->gameObject());
        logo->gameObject()->SetActive(false);
    }
}

void LoadPanel::Start() {
    BasePanel::Start();
    SetCurrentSortLayer(99);
    if (eng::Text* v = VTxt.Get()) v->text = std::string("V ") + cog::GameVersion();
}

void LoadPanel::Init() {
    BasePanel::Init();
    SetCurrentSortLayer(99);
}

void LoadPanel::Update() {
    value += engine().deltaTime();
    if (value > 0.3f) {
        Change();
        // Dropping the remainder means a long frame advances the label by one step, not several.
        value = 0;
    }
}

void LoadPanel::Change() {
    static const char* const kLabels[] = {"LOADING", "LOADING.", "LOADING..", "LOADING..."};
    // Four labels in a cycle: num 5 gives 5 % 4 = 1, "LOADING.".
    if (eng::Text* t = text.Get()) t->text = kLabels[num % 4];
    num += 1;
}

void LoadPanel::ShowLogo() {
    if (eng::GameObject* logo = Logo.Get()) logo->SetActive(true);
    // The callback holds a weak reference, since the panel may be closed before the second is
    // over.
    eng::WeakRef<eng::GameObject> logo = Logo;
    ToolManager::inst()->DoAction(1.f, [logo] {
        if (eng::GameObject* l = logo.Get()) l->SetActive(false);
    });
}

void LoadPanel::Show(float time, std::function<void()> cb) {
    if (eng::GameObject* logo = Logo.Get()) logo->SetActive(false);
    ToolManager::inst()->DoAction(time, [cb = std::move(cb)] {
        // The panel closes before cb runs; without a UI root, cb still runs.
        if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<LoadPanel>();
        if (cb) cb();
    });
}
