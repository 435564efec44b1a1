/*
 * Lays the player's worlds out on the map's cards. Awake collects the cards, Init pairs them with
 * WorldModels by index and wires the close button, and Close undoes that wiring.
 */
#include "game/progression/MapPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/data/DataContral.h"
#include "game/progression/WorldItemCom.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(MapPanel) {
    t.Inherits<BasePanel>();
}

void MapPanel::Awake() {
    CloseBtn = eng::ChildComponent<eng::Button>(transform(), "Root/Close");
    WorldItemComs.clear();
    // The order found here decides the pairing in Init, so rearranging the cards in the template
    // moves worlds to other cards.
    gameObject()->GetComponentsInChildren<WorldItemCom>(WorldItemComs, true);
}

void MapPanel::Init() {
    BasePanel::Init();
    if (CloseBtn) closeListener_ = CloseBtn->onClick.AddListener([this] { CloseBtnCB(); });
    const PlayerModel* player = DataContral::Player.get();
    for (size_t i = 0; i < WorldItemComs.size(); ++i) {
        // With two cards and one world, card 0 gets the world and card 1 is hidden; without player
        // data no card stays visible.
        if (player && i < player->WorldModels.size())
            WorldItemComs[i]->Init(player->WorldModels[i].get());
        else
            WorldItemComs[i]->gameObject()->SetActive(false);  // at most one card a world
    }
}

void MapPanel::Close() {
    BasePanel::Close();
    if (CloseBtn && closeListener_) CloseBtn->onClick.RemoveListener(closeListener_);
    closeListener_ = 0;
}

void MapPanel::CloseBtnCB() {
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<MapPanel>();
}

const std::vector<std::string>& MapPanel::NamedPaths() {
    // Built once, on the first call: 2 cards with 6 children each give 12 paths, such as
    // "Root/Worlds/World1/Icons/Lock".
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p;
        for (const char* card : {"Root/Worlds/World1", "Root/Worlds/World2"})
            for (const char* c :
                 {"Select", "Icons", "Icons/Lock", "NeedIcons", "Progress", "Progress/ProgressValue"})
                p.push_back(std::string(card) + "/" + c);
        return p;
    }();
    return paths;
}
