/*
 * Lists the current world's items and lets the player pick which unlocked one the machine works
 * on. Init gathers the item widgets, gives each its model data or hides it, then has SelectItem
 * draw their states. The position of a widget in MoneyItemList serves as its item index
 * everywhere, so the order of the children matters. The coin figure follows OnCoinChange from Init
 * until Close.
 */
#include "game/ui/MoneyPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataContral.h"
#include "game/floor/GameContral.h"
#include "game/machines/BaseMachine.h"
#include "game/ui/BaseMoneyItem.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(MoneyPanel) {
    t.Inherits<BasePanel>();
}

const std::vector<std::string>& MoneyPanel::NamedPaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p;
        // Eight items with six paths each give 48 entries; the empty suffix stands for the item
        // object itself.
        for (int i = 1; i <= 8; ++i) {
            std::string w = "Root/Scroll View/Viewport/Content/Item" + std::to_string(i);
            for (const char* c : {"", "/Lock", "/Unlock", "/Icons", "/GreyIcons", "/Select"})
                p.push_back(w + c);
        }
        return p;
    }();
    return paths;
}

void MoneyPanel::Awake() {
    RootTra = transform()->Find("Root/Scroll View/Viewport/Content");
    CloseBtn = eng::ChildComponent<eng::Button>(transform(), "Root/Close");
    CoinNumTxt = eng::ChildComponent<eng::Text>(transform(), "Root/Coin/CoinNum");
}

void MoneyPanel::Init() {
    BasePanel::Init();
    MoneyItemList.clear();
    if (RootTra)
        for (eng::Transform* c : RootTra->children())
            if (auto* item = c->gameObject()->GetComponent<BaseMoneyItem>()) MoneyItemList.push_back(item);
    if (CloseBtn) closeId_ = CloseBtn->onClick.AddListener([this] { CloseBtnCB(); });
    EvtDispatcher::AddListener(Events::OnCoinChange, {this, &MoneyPanel::RefreshCoin});
    // The event reports only later changes, so the first figure has to be drawn by hand.
    RefreshCoin();
    const WorldModel* w = DataContral::CurrentWorld();
    for (size_t i = 0; i < MoneyItemList.size(); ++i) {
        // With 6 entries in NewItemData and 8 widgets, widgets 6 and 7 are hidden; without a world
        // all of them are.
        if (w && i < w->NewItemData.size())
            MoneyItemList[i]->Init(w->NewItemData[i]);
        else
            MoneyItemList[i]->Hide();
    }
    // Passing true gets past the same-index check in SelectItem, which would otherwise return
    // before any widget was drawn.
    if (const WorldInfo* info = DataContral::CurrentWorldInfo()) SelectItem(info->CurrentItemIndex, true);
}

void MoneyPanel::Close() {
    BasePanel::Close();
    if (CloseBtn && closeId_) CloseBtn->onClick.RemoveListener(closeId_);
    closeId_ = 0;
    EvtDispatcher::RemoveListener(Events::OnCoinChange, {this, &MoneyPanel::RefreshCoin});
}

void MoneyPanel::RefreshCoin(const EvtArgs&) {
    const WorldInfo* w = DataContral::CurrentWorldInfo();
    if (CoinNumTxt && w) CoinNumTxt->text = UIRoot::GetNumStr(w->Coin, 0);
}

void MoneyPanel::SelectItem(int index, bool isInit) {
    WorldInfo* w = DataContral::CurrentWorldInfo();
    if (!w) return;
    if (!isInit && index == w->CurrentItemIndex) return;
    if (index > w->ItemIndex) return;
    if (!isInit) {
        // The choice is recorded first, so it holds even when no machine is present to be
        // switched.
        w->CurrentItemIndex = index;
        if (GameContral::Inst && GameContral::Inst->Machine) GameContral::Inst->Machine->SelectItem(index);
    }
    for (size_t i = 0; i < MoneyItemList.size(); ++i) {
        const int a = static_cast<int>(i);
        // 0 is selected, 1 unlocked, 2 the next one to unlock, 3 further off. With index 1 and
        // ItemIndex 3, items 0, 2 and 3 get state 1, item 1 gets 0, item 4 gets 2 and later ones
        // 3.
        int state = a == index ? 0 : a <= w->ItemIndex ? 1 : a == w->ItemIndex + 1 ? 2 : 3;
        MoneyItemList[i]->ChangeState(state);
    }
}

void MoneyPanel::CloseBtnCB() {
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<MoneyPanel>();
}
