/*
 * Fills one offer card and passes a press on it to the open OrderPanel. Awake caches the child
 * widgets; Init then copies an offer in and wires the buttons, and may run again on the same card.
 * Both buttons end in ClamBtnCB, the advertisement button only once its advertisement was watched.
 * The card itself changes no order: the panel decides whether the offer can still be taken.
 */
#include "game/progression/OrderItemCom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataContral.h"
#include "game/platform/ADButton.h"
#include "game/progression/OrderPanel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(OrderItemCom) {}

namespace {
void SetActive(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void OrderItemCom::Awake() {
    eng::Transform* t = transform();
    Item1Icons = t->Find("Item1/Icons");
    Item2Icons = t->Find("Item2/Icons");
    NameTxt = eng::ChildComponent<eng::Text>(t, "Name");
    ClamBtn = eng::ChildComponent<eng::Button>(t, "Clam");
    ADButton = eng::ChildComponent<::ADButton>(t, "ADButton");
    Item1NumTxt = eng::ChildComponent<eng::Text>(t, "Item1/Num");
    Item2NumTxt = eng::ChildComponent<eng::Text>(t, "Item2/Num");
    MoneyNumTxt = eng::ChildComponent<eng::Text>(t, "Money/Num");
    CoinNumTxt = eng::ChildComponent<eng::Text>(t, "Coin/Num");
    TimeTxt = eng::ChildComponent<eng::Text>(t, "Time");
    const WorldModel* w = DataContral::CurrentWorld();
    // The child index is the world's ID less one, so world 2 shows child 1; without a current
    // world the first child is chosen.
    OrderPanel::ShowEntry(Item1Icons, w ? w->ID - 1 : 0);
    OrderPanel::ShowEntry(Item2Icons, w ? w->ID - 1 : 0);
}

void OrderItemCom::Init(const OrderItem& item) {
    Order = item;
    if (TimeTxt) TimeTxt->text = UIRoot::GetTimeStr(Order.Time, false);
    if (MoneyNumTxt) MoneyNumTxt->text = UIRoot::GetNumStr(Order.RewardMoneyNum, 0);
    if (CoinNumTxt) CoinNumTxt->text = UIRoot::GetNumStr(Order.RewardCoinNum, 0);
    // A list that is too short reads as kind -1 and count 0, so a one-item offer looks the same
    // whether its second entry is stored as -1 or left out.
    auto kind = [&](size_t i) { return i < Order.ItemIndexs.size() ? Order.ItemIndexs[i] : -1; };
    auto num = [&](size_t i) { return i < Order.ItemNums.size() ? Order.ItemNums[i] : 0; };
    OrderPanel::ShowEntry(OrderPanel::WorldEntry(Item1Icons), kind(0));
    if (Item1NumTxt) Item1NumTxt->text = std::to_string(num(0));
    bool two = kind(1) != -1;
    if (Item2Icons) Item2Icons->gameObject()->SetActive(two);
    SetActive(Item2NumTxt, two);
    if (two) {
        OrderPanel::ShowEntry(OrderPanel::WorldEntry(Item2Icons), kind(1));
        if (Item2NumTxt) Item2NumTxt->text = std::to_string(num(1));
    }
    SetActive(ADButton, Order.NeedAD);
    SetActive(ClamBtn, !Order.NeedAD);  // the advertisement offer takes the take button's place

    // The old listeners go before the references are pointed at the buttons again; otherwise a
    // card filled twice would answer one press twice.
    Unwire();
    clam_.Reset(ClamBtn);
    ad_.Reset(ADButton ? ADButton->Btn : nullptr);
    if (eng::Button* b = clam_.Get()) clamId_ = b->onClick.AddListener([this] { ClamBtnCB(); });
    if (eng::Button* b = ad_.Get()) adId_ = b->onClick.AddListener([this] { ADButtonCB(); });
}

void OrderItemCom::ClamBtnCB() {
    if (UIRoot* root = UIRoot::Inst.Get())
        if (OrderPanel* panel = root->Get<OrderPanel>()) panel->ReceivingOrder(Order);
}

void OrderItemCom::ADButtonCB() {
    if (!ADButton) return;
    // The outcome can arrive after the card is gone, so the callback holds a weak reference
    // instead of this.
    eng::WeakRef<OrderItemCom> self(this);
    ADButton->ShowRewardAD(kAdPlacement, [self](bool watched) {
        if (OrderItemCom* card = self.Get(); card && watched) card->ClamBtnCB();
    });
}

void OrderItemCom::Unwire() {
    if (eng::Button* b = clam_.Get()) b->onClick.RemoveListener(clamId_);
    if (eng::Button* b = ad_.Get()) b->onClick.RemoveListener(adId_);
    clamId_ = adId_ = 0;
}

void OrderItemCom::OnDestroy() {
    Unwire();
}
