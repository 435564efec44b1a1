/*
 * Runs a home scene: it shows one variant of each part according to its level, binds the item
 * widgets to their models and leads back to the world. Awake finds the controller's own children;
 * Start then looks up the other scene roots, wires the button, refreshes the parts and only
 * afterwards hands the models to the widgets. Item ids count from 1 while child and effect indexes
 * count from 0, so the two must not be mixed.
 */
#include "game/progression/BaseHomeControl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/LoadPanel.h"
#include "game/core/ToolManager.h"
#include "game/data/BaseHomeItemModel.h"
#include "game/data/DataContral.h"
#include "game/floor/CameraControl.h"
#include "game/progression/BaseHomeItemCom.h"
#include "game/progression/OfflineControl.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

void BaseHomeControl::Awake() {
    eng::Transform* t = transform();
    Walls = t->Find("Walls");
    Floors = t->Find("Floors");
    Furnitures = t->Find("Furnitures");
}

void BaseHomeControl::FrameForScreen() {
    // Computed from the authored angle each time, so repeated resizes do not add up.
    if (RoomCam && !RoomCam->orthographic)
        RoomCam->fieldOfView = CameraControl::FieldOfViewFor(authoredFieldOfView_);
}

void BaseHomeControl::OnScreenResize(eng::Vec2) {
    FrameForScreen();
}

void BaseHomeControl::FindSceneObjects() {
    // The camera is taken only once: a second pass would store the already adjusted angle as the
    // authored one.
    if (eng::GameObject* cam = engine().Find("Main Camera"); cam && !RoomCam) {
        RoomCam = cam->GetComponent<eng::Camera>();
        if (RoomCam) authoredFieldOfView_ = RoomCam->fieldOfView;
        FrameForScreen();
    }
    if (eng::GameObject* c = engine().Find(Canvas)) CanvasTra = c->transform();
    ParticleTras.clear();
    for (const std::string& path : Particles) {
        eng::GameObject* fx = engine().Find(path);
        // A missing effect keeps its slot as null, so the later ones stay at their part's index.
        ParticleTras.push_back(fx ? fx->transform() : nullptr);
    }
    homeItems.clear();
    if (CanvasTra) {
        CanvasTra->gameObject()->GetComponentsInChildren<BaseHomeItemCom>(homeItems, true);
        Back = eng::ChildComponent<eng::Button>(CanvasTra, "Back");
    }
}

void BaseHomeControl::Start() {
    FindSceneObjects();
    Init();
    const std::vector<BaseHomeItemModel*> items = Items();
    // Widgets and models are paired by position, so the widgets' hierarchy order must match the
    // order of Items(). Surplus entries on either side are left out.
    for (size_t i = 0; i < homeItems.size() && i < items.size(); ++i) homeItems[i]->Init(items[i]);
}

void BaseHomeControl::Init() {
    // A non-zero id means the button is already wired; a repeated Init would otherwise make one
    // click leave the home twice.
    if (Back && !backId_) {
        backId_ = Back->onClick.AddListener([this] { BackCB(); });
        backRef_.Reset(Back);
    }
    RefreshWalls();
    RefreshFurnitures();
    RefreshFloors();
    EvtDispatcher::Trigger(Events::OnEnterHome);
    // The world's last-seen moment is kept while the home is shown (the world pays the rest).
    if (OfflineControl* offline = OfflineControl::Inst) offline->Init();
}

void BaseHomeControl::OnDestroy() {
    // The canvas is another scene root: on a scene change it may be gone already.
    if (eng::Button* back = backRef_.Get(); back && backId_) back->onClick.RemoveListener(backId_);
    backId_ = 0;
}

eng::Transform* BaseHomeControl::PartRoot(int id) const {
    return id == 1 ? Walls : id == 2 ? Furnitures : id == 3 ? Floors : nullptr;
}

void BaseHomeControl::RefreshPart(int id) {
    eng::Transform* root = PartRoot(id);
    const std::vector<BaseHomeItemModel*> items = Items();
    if (!root || id < 1 || id > static_cast<int>(items.size())) return;
    // Level 1 shows child 0 and level 3 shows child 2. A level of 0, or one beyond the last child,
    // matches no index and hides all variants of the part.
    const int shown = items[static_cast<size_t>(id - 1)]->LV() - 1;
    for (int i = 0; i < root->childCount(); ++i) root->GetChild(i)->gameObject()->SetActive(i == shown);
}

int BaseHomeControl::ShownVariant(int id) const {
    eng::Transform* root = PartRoot(id);
    if (!root) return -1;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->GetChild(i)->gameObject()->activeSelf()) return i;
    return -1;
}

void BaseHomeControl::ShowEffect(int index) {
    if (index < 0 || index >= static_cast<int>(ParticleTras.size())) return;
    eng::Transform* fx = ParticleTras[static_cast<size_t>(index)];
    if (!fx) return;
    // An effect that is already active would not restart from SetActive(true), so its bursts are
    // played directly below.
    if (!fx->gameObject()->activeSelf()) {
        fx->gameObject()->SetActive(true);  // a burst plays when enabled
        return;
    }
    std::vector<eng::ParticleBurst*> bursts;
    fx->gameObject()->GetComponentsInChildren<eng::ParticleBurst>(bursts, true);
    for (eng::ParticleBurst* b : bursts) b->Play();
}

void BaseHomeControl::BackCB() {
    // Queued actions are dropped before the scene changes, so they do not run after the home has
    // been left.
    if (ToolManager* tm = ToolManager::inst()) tm->StopAllActions();
    // World 2 loads scene "S2"; without player data the first world's scene "S1" is used.
    const int world = DataContral::playerData ? DataContral::playerData->CurrentWorldId : 1;
    engine().LoadScene("S" + std::to_string(world));
    UIRoot* ui = UIRoot::Inst.Get();
    if (!ui) return;
    if (MainPanel* main = ui->Get<MainPanel>()) main->ShowButtom();
    if (LoadPanel* load = ui->Add<LoadPanel>()) load->Show(1.f, nullptr);
}
