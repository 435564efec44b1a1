/*
 * Shows one unlockable item in a list and carries out its purchase. Init fills the texts and takes
 * the object's place among its siblings as Index, which picks the picture and names the item to
 * MoneyPanel. Coin and money changes lead to Refresh, which enables the unlock button, while
 * ChangeState picks the parts that show. UnlockCB charges both currencies, advances the world's
 * ItemIndex, and only then tells the panels and listeners.
 */
#include "game/ui/BaseMoneyItem.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/core/ToolManager.h"
#include "game/data/DataContral.h"
#include "game/platform/SDKManager.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MoneyPanel.h"
#include "game/ui/NewMoneyPanel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(BaseMoneyItem) {}

namespace {
void SetActive(eng::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
int WorldIndex() {
    const WorldModel* w = DataContral::CurrentWorld();
    return w ? w->ID - 1 : 0;
}
// Within the current world's child of `group`, only child `index` shown.
void ShowItemPicture(eng::Transform* group, int index) {
    if (!group) return;
    // A group with too few children for the current world is left as it is.
    eng::Transform* world = group->childCount() > WorldIndex() ? group->GetChild(WorldIndex()) : nullptr;
    if (world) ToolManager::SetAllChildActiveState(world, false, {index});
}
}  // namespace

void BaseMoneyItem::Awake() {
    eng::Transform* t = transform();
    Btn = gameObject()->GetComponent<eng::Button>();
    Lock = t->Find("Lock");
    Unlock = eng::ChildComponent<eng::Button>(t, "Unlock");
    Icons = t->Find("Icons");
    GreyIcons = t->Find("GreyIcons");
    Select = t->Find("Select");
    InfoTxt = eng::ChildComponent<eng::Text>(t, "Info");
    NameTxt = eng::ChildComponent<eng::Text>(t, "Name");
    // Leaves only the current world's group on; Init later picks the single picture inside it.
    if (Icons) ToolManager::SetAllChildActiveState(Icons, false, {WorldIndex()});
    if (GreyIcons) ToolManager::SetAllChildActiveState(GreyIcons, false, {WorldIndex()});
}

void BaseMoneyItem::Init(const NewItemData& data) {
    Data = data;
    // The object must already stand at its final place in the list, since Index is not read again
    // until the next Init.
    Index = transform()->GetSiblingIndex();
    ShowItemPicture(Icons, Index);
    ShowItemPicture(GreyIcons, Index);
    // Init can run again with new data, but the listeners are added once; a second set would make
    // one press pay twice.
    if (!bound_) {
        EvtDispatcher::AddListener(Events::OnCoinChange, {this, &BaseMoneyItem::Refresh});
        EvtDispatcher::AddListener(Events::OnMoneyChange, {this, &BaseMoneyItem::Refresh});
        if (Unlock) unlockId_ = Unlock->onClick.AddListener([this] { UnlockCB(); });
        if (Btn) btnId_ = Btn->onClick.AddListener([this] { BtnCB(); });
        bound_ = true;
    }
    if (Unlock) {
        if (auto* t = eng::ChildComponent<eng::Text>(Unlock->transform(), "Money/Num"))
            t->text = UIRoot::GetNumStr(Data.unlockmoney(), 0);
        if (auto* t = eng::ChildComponent<eng::Text>(Unlock->transform(), "Coin/Num"))
            t->text = UIRoot::GetNumStr(Data.unlockcoin(), 0);
    }
    if (InfoTxt) InfoTxt->text = fmt::format("+$ {}", UIRoot::GetNumStr(Data.value(), 0));
    if (NameTxt) NameTxt->text = Data.name();
    Refresh();
}

void BaseMoneyItem::OnDestroy() {
    if (!bound_) return;
    EvtDispatcher::RemoveListener(Events::OnCoinChange, {this, &BaseMoneyItem::Refresh});
    EvtDispatcher::RemoveListener(Events::OnMoneyChange, {this, &BaseMoneyItem::Refresh});
    if (Unlock && unlockId_) Unlock->onClick.RemoveListener(unlockId_);
    if (Btn && btnId_) Btn->onClick.RemoveListener(btnId_);
    bound_ = false;
}

void BaseMoneyItem::Refresh(const EvtArgs&) {
    const WorldInfo* w = DataContral::CurrentWorldInfo();
    // Both prices must be covered, and an exact match is enough: a price of 100 coins passes with
    // 100 held.
    if (Unlock && w) Unlock->interactable = Data.unlockcoin() <= w->Coin && Data.unlockmoney() <= w->Money;
}

// States 0 and 1 show the coloured picture, 0 with the selection mark. States 2 and 3 show the
// grey one, 2 with the unlock button and 3 with the lock.
void BaseMoneyItem::ChangeState(int state) {
    SetActive(Select, state == 0);
    SetActive(Lock, state == 3);
    if (Unlock) Unlock->gameObject()->SetActive(state == 2);
    SetActive(Icons, state <= 1);
    SetActive(GreyIcons, state >= 2);
}

void BaseMoneyItem::Hide() {
    if (Btn) Btn->interactable = false;
    gameObject()->SetActive(false);
}

void BaseMoneyItem::BtnCB() {
    if (MoneyPanel* p = UIRoot::Inst ? UIRoot::Inst->Get<MoneyPanel>() : nullptr) p->SelectItem(Index, false);
}

void BaseMoneyItem::UnlockCB() {
    UIRoot* ui = UIRoot::Inst.Get();
    MainPanel* main = ui ? ui->Get<MainPanel>() : nullptr;
    WorldInfo* w = DataContral::CurrentWorldInfo();
    // Leaves before anything is charged, so a payment is not taken without the item being counted.
    if (!main || !w) return;
    main->SetCoin(-Data.unlockcoin());
    main->SetMoney(-Data.unlockmoney());
    // Raised before the panels and the event below, so whatever they read from the world is the
    // state after the purchase.
    w->ItemIndex += 1;
    if (MoneyPanel* p = ui->Get<MoneyPanel>()) p->SelectItem(Index, false);
    ui->Add<NewMoneyPanel>();
    // Reported counting from 1: Index 0 is sent as "Item1".
    if (SDKManager::Inst)
        SDKManager::Inst->SendEvent(Const::E_Item, fmt::format("Item{}", Index + 1), "", true);
    EvtDispatcher::Trigger(Events::OnUnlockNewItem);
}
