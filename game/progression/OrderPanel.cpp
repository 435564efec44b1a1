/*
 * Runs the order screen, which shows either the offer cards or the order already taken. Init finds
 * the current world's OrderModel, binds the buttons and chooses the view; ReceivingOrder switches
 * from the cards to the order, and collecting or cancelling ends the order and closes the panel.
 * The model holds the state, and the Refresh methods read it again on each event. Listeners added
 * here must come off in Close, or in OnDestroy when the panel goes without being closed.
 */
#include "game/progression/OrderPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ToolManager.h"
#include "game/data/DataContral.h"
#include "game/platform/ADButton.h"
#include "game/progression/OrderItemCom.h"
#include "game/progression/OrderModel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(OrderPanel) {
    t.Inherits<BasePanel>();
}

namespace {
// For groups that are just switched on and off, where the object is needed and not a component; a
// path that is not found gives null.
eng::GameObject* ChildObject(eng::Transform* t, const char* path) {
    eng::Transform* c = t->Find(path);
    return c ? c->gameObject() : nullptr;
}
void SetActive(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void SetActive(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
std::string Count(int done, int need) {
    return std::to_string(done) + "/" + std::to_string(need);
}
MainPanel* Main() {
    UIRoot* root = UIRoot::Inst.Get();
    return root ? root->Get<MainPanel>() : nullptr;
}
}  // namespace

// These are the paths Awake looks up, in the same order, so renaming a child in the template means
// changing both places. The list is built on the first call and the returned reference stays
// valid.
const std::vector<std::string>& OrderPanel::NamedPaths() {
    static const std::vector<std::string> paths = {"Root",
                                                   "Root/Title",
                                                   "Root/Close",
                                                   "Root/List",
                                                   "Root/Coin",
                                                   "Root/Data",
                                                   "Root/Coin/CoinNum",
                                                   "Root/Data/Items",
                                                   "Root/Data/Money",
                                                   "Root/Data/Win/Reward",
                                                   "Root/Data/Fail/Cancel",
                                                   "Root/Data/Win/DoubleButton",
                                                   "Root/Data/Fail/AddTimeButton",
                                                   "Root/Data/Items/Item1",
                                                   "Root/Data/Items/Item2",
                                                   "Root/Data/Money/RewardMoneyNum",
                                                   "Root/Data/Coin/RewardCoinNum",
                                                   "Root/Data/Items/Item1/Icons",
                                                   "Root/Data/Items/Item2/Icons",
                                                   "Root/Data/Items/Item1/Num",
                                                   "Root/Data/Items/Item2/Num",
                                                   "Root/Data/Items/Item1/Image/PregressValue",
                                                   "Root/Data/Items/Item2/Image/PregressValue",
                                                   "Root/Data/Time/TimeValue",
                                                   "Root/Data/Time",
                                                   "Root/Data/Fail",
                                                   "Root/Data/Win",
                                                   "Root/Data/Machine"};
    return paths;
}

// A null set is skipped, so callers can pass the result of WorldEntry without testing it.
void OrderPanel::ShowEntry(eng::Transform* set, int index) {
    if (set) ToolManager::SetAllChildActiveState(set, false, {index});
}

// The sets are nested: one child per world, and below it one per kind or, for the machine, per
// rank. World 3 uses child 2. The result is null without a set or a current world.
eng::Transform* OrderPanel::WorldEntry(eng::Transform* set) {
    const WorldModel* w = DataContral::CurrentWorld();
    return set && w ? set->GetChild(w->ID - 1) : nullptr;
}

// Looks the children up and binds nothing; Init adds the listeners. A child can be absent from the
// template, so the other methods test a pointer before they use it.
void OrderPanel::Awake() {
    eng::Transform* t = transform();
    RootTra = eng::ChildComponent<eng::RectTransform>(t, "Root");
    TitleTxt = eng::ChildComponent<eng::Text>(t, "Root/Title");
    CloseBtn = eng::ChildComponent<eng::Button>(t, "Root/Close");
    ListTra = eng::ChildComponent<eng::RectTransform>(t, "Root/List");
    CoinImg = eng::ChildComponent<eng::Image>(t, "Root/Coin");
    DataTra = eng::ChildComponent<eng::RectTransform>(t, "Root/Data");
    CoinNumTxt = eng::ChildComponent<eng::Text>(t, "Root/Coin/CoinNum");
    ItemsTra = eng::ChildComponent<eng::RectTransform>(t, "Root/Data/Items");
    MoneyImg = eng::ChildComponent<eng::Image>(t, "Root/Data/Money");
    RewardBtn = eng::ChildComponent<eng::Button>(t, "Root/Data/Win/Reward");
    CancelBtn = eng::ChildComponent<eng::Button>(t, "Root/Data/Fail/Cancel");
    DoubleBtn = eng::ChildComponent<eng::Button>(t, "Root/Data/Win/DoubleButton");
    AddTimeBtn = eng::ChildComponent<eng::Button>(t, "Root/Data/Fail/AddTimeButton");
    Item1Tra = eng::ChildComponent<eng::RectTransform>(t, "Root/Data/Items/Item1");
    Item2Tra = eng::ChildComponent<eng::RectTransform>(t, "Root/Data/Items/Item2");
    RewardMoneyNumTxt = eng::ChildComponent<eng::Text>(t, "Root/Data/Money/RewardMoneyNum");
    RewardCoinNumTxt = eng::ChildComponent<eng::Text>(t, "Root/Data/Coin/RewardCoinNum");
    Icons1Img = t->Find("Root/Data/Items/Item1/Icons");
    Icons2Img = t->Find("Root/Data/Items/Item2/Icons");
    Item1NumTxt = eng::ChildComponent<eng::Text>(t, "Root/Data/Items/Item1/Num");
    Item2NumTxt = eng::ChildComponent<eng::Text>(t, "Root/Data/Items/Item2/Num");
    Item1PregressValueImg = eng::ChildComponent<eng::Image>(t, "Root/Data/Items/Item1/Image/PregressValue");
    Item2PregressValueImg = eng::ChildComponent<eng::Image>(t, "Root/Data/Items/Item2/Image/PregressValue");
    TimeValue = eng::ChildComponent<eng::Text>(t, "Root/Data/Time/TimeValue");
    TimeTra = eng::ChildComponent<eng::RectTransform>(t, "Root/Data/Time");
    Fail = ChildObject(t, "Root/Data/Fail");
    Win = ChildObject(t, "Root/Data/Win");
    Machine = t->Find("Root/Data/Machine");
}

void OrderPanel::Init() {
    // 1. The current world's orders.
    WorldModel* world = DataContral::CurrentWorld();
    // The world owns the model and the panel just borrows it. It is null without a current world,
    // which is why the button handlers test it first.
    Model = world ? world->Order.get() : nullptr;

    // 2. Coins and the five buttons.
    EvtDispatcher::AddListener(Events::OnCoinChange, {this, &OrderPanel::RefreshCoin});
    // Keeps each button together with its listener id, so Close can remove exactly what was added
    // here. The member pointer is captured by value because the listener outlives this call.
    auto bind = [this](eng::Button* b, void (OrderPanel::*cb)()) {
        if (b) bindings_.push_back({b, b->onClick.AddListener([this, cb] { (this->*cb)(); })});
    };
    bind(CloseBtn, &OrderPanel::CloseBtnCB);
    bind(RewardBtn, &OrderPanel::RewardBtnCB);
    bind(DoubleBtn, &OrderPanel::DoubleBtnCB);
    bind(CancelBtn, &OrderPanel::CancelBtnCB);
    bind(AddTimeBtn, &OrderPanel::AddTimeBtnCB);

    // 3. The coin counter.
    RefreshCoin();

    // 4. The taken order, or the offers.
    if (Model && Model->HasOrder())
        ShowData();
    else
        ShowList();

    // 5. The current world's icons and the machine at the income upgrade's rank.
    int worldIndex = world ? world->ID - 1 : 0;
    // These three calls choose the world's group within each set. The entry inside the group is
    // chosen separately: the icons in ShowData, the machine by the next call after them.
    ShowEntry(Icons1Img, worldIndex);
    ShowEntry(Icons2Img, worldIndex);
    ShowEntry(Machine, worldIndex);
    if (world) ShowEntry(WorldEntry(Machine), world->Income.Rank());
}

void OrderPanel::ShowList() {
    SetActive(ListTra, true);
    SetActive(DataTra, false);
    // The cards are gathered again on each call, so the old entries have to go first or they would
    // be listed twice.
    OrderItemComs.clear();
    if (ListTra) ToolManager::AddChildrenToList(OrderItemComs, ListTra->transform());
    if (!Model) return;
    // The first request draws the offers if the model has none yet; later ones return the same
    // list, so reopening the panel does not change them.
    std::vector<OrderItem>& offers = Model->OrderItems();
    for (size_t i = 0; i < OrderItemComs.size(); ++i) {
        OrderItemCom* card = OrderItemComs[i];
        if (!card) continue;
        // Tables with fewer order rows leave the spare cards hidden.
        card->gameObject()->SetActive(i < offers.size());
        if (i < offers.size()) card->Init(offers[i]);
    }
}

// Needs a model that has an order, since the current item is read without a test. Init checks for
// one, and ReceivingOrder has just stored one.
void OrderPanel::ShowData() {
    SetActive(ListTra, false);
    SetActive(DataTra, true);
    const OrderItem& o = *Model->CurrentItem();
    if (RewardCoinNumTxt) RewardCoinNumTxt->text = UIRoot::GetNumStr(o.RewardCoinNum, 0);
    if (RewardMoneyNumTxt) RewardMoneyNumTxt->text = UIRoot::GetNumStr(o.RewardMoneyNum, 0);
    ShowEntry(WorldEntry(Icons1Img), Model->Kind(0));
    // A one-item order hides the whole second block, with its icon, count and bar.
    bool two = Model->Kind(1) != -1;
    SetActive(Item2Tra, two);
    if (two) ShowEntry(WorldEntry(Icons2Img), Model->Kind(1));
    // The flag keeps it to one subscription for each event, even if this view is shown again.
    if (!following_) {
        EvtDispatcher::AddListener(Events::OnOrderItemNumChange, {this, &OrderPanel::RefreshItemNum});
        EvtDispatcher::AddListener(Events::OnOrderTimeChange, {this, &OrderPanel::RefreshTime});
        following_ = true;
    }
    // The events of taking an order went out before these listeners were added, so the view has to
    // be filled by hand the first time.
    RefreshItemNum();
    RefreshTime();
    RefreshState();
}

void OrderPanel::RefreshCoin(const EvtArgs&) {
    const WorldInfo* w = DataContral::CurrentWorldInfo();
    if (CoinNumTxt && w) CoinNumTxt->text = UIRoot::GetNumStr(w->Coin, 0);
}

void OrderPanel::RefreshItemNum(const EvtArgs&) {
    // Comes before the early return, so the win, fail and time groups are also hidden once the
    // order is gone.
    RefreshState();
    if (!Model || !Model->HasOrder()) return;
    int done0 = Model->Finished(0), need0 = Model->Needed(0);
    int done1 = Model->Finished(1), need1 = Model->Needed(1);
    if (Item1NumTxt) Item1NumTxt->text = Count(done0, need0);
    if (Item2NumTxt) Item2NumTxt->text = Count(done1, need1);
    // 12 of 30 fills the bar to 0.4. A line the order lacks asks for 0, and the test gives an
    // empty bar instead of a division by 0.
    if (Item1PregressValueImg)
        Item1PregressValueImg->SetFillAmount(need0 > 0 ? static_cast<float>(done0) / static_cast<float>(need0)
                                                       : 0.f);
    if (Item2PregressValueImg)
        Item2PregressValueImg->SetFillAmount(need1 > 0 ? static_cast<float>(done1) / static_cast<float>(need1)
                                                       : 0.f);
}

void OrderPanel::RefreshTime(const EvtArgs&) {
    if (!Model || !Model->HasOrder()) return;
    // The model ends an expired order before it sends the time event, so the fail group appears on
    // the same tick that shows no time left.
    RefreshState();
    if (TimeValue) TimeValue->text = UIRoot::GetTimeStr(Model->GetRemainingTime(), false);
}

// At most one of the three states holds, so at most one group is visible; without an order all
// three are hidden.
void OrderPanel::RefreshState() {
    bool running = Model && Model->IsRunning();
    bool won = Model && Model->IsWon();
    bool lost = Model && Model->IsLost();
    SetActive(Fail, lost);
    SetActive(Win, won);
    SetActive(TimeTra, running);
}

void OrderPanel::ReceivingOrder(const OrderItem& item) {
    // A late advertisement outcome must not replace an order taken meanwhile.
    if (!Model || Model->HasOrder()) return;
    // The order is stored first, because ShowData reads it back from the model.
    Model->ReceivingOrder(item);
    ShowData();
}

// The listeners come off after Finish, so its last events still reach this panel and find no
// order. The view is not switched back to the cards, since both callers close the panel next.
void OrderPanel::OrderFinish(bool isSuccess) {
    if (Model) Model->Finish(isSuccess);
    if (following_) {
        EvtDispatcher::RemoveListener(Events::OnOrderItemNumChange, {this, &OrderPanel::RefreshItemNum});
        EvtDispatcher::RemoveListener(Events::OnOrderTimeChange, {this, &OrderPanel::RefreshTime});
        following_ = false;
    }
}

void OrderPanel::CloseBtnCB() {
    if (UIRoot* root = UIRoot::Inst.Get()) root->Close<OrderPanel>();
}

void OrderPanel::Collect(int times, eng::Button* from) {
    // Only a won order pays, once: the panel closes right after.
    if (!Model || !Model->IsWon()) return;
    const OrderItem& o = *Model->CurrentItem();
    // The amounts are worked out before OrderFinish, which resets the order that o refers to.
    // Collecting 500 money and 30 coins with times = 2 gives 1000 and 60.
    float money = o.RewardMoneyNum * static_cast<float>(times);
    float coins = o.RewardCoinNum * static_cast<float>(times);
    if (MainPanel* main = Main()) {
        // The money flies in from the button and is credited when it lands; the coins at once.
        main->ShowMoney(from ? from->transform()->position() : eng::Vec3(0.f), money, false);
        main->SetCoin(coins);
    }
    OrderFinish(true);
    CloseBtnCB();
}

void OrderPanel::RewardBtnCB() {
    Collect(1, RewardBtn);
}

void OrderPanel::DoubleBtnCB() {
    // Tested before the advertisement starts, so none is played for an order that cannot pay.
    // Collect tests again, as the order may have ended by the time the outcome arrives.
    if (!Model || !Model->IsWon()) return;
    ::ADButton* ad = DoubleBtn ? DoubleBtn->gameObject()->GetComponent<::ADButton>() : nullptr;
    // A button without the advertisement component pays the single reward at once.
    if (!ad) {
        Collect(1, DoubleBtn);
        return;
    }
    eng::WeakRef<OrderPanel> self(this);
    ad->ShowRewardAD(kDoublePlacement, [self](bool watched) {
        // An advertisement that was not watched to its reward still pays the single amount. If the
        // panel is gone by then nothing is paid here, and the order stays in the model to be
        // collected later.
        if (OrderPanel* p = self.Get()) p->Collect(watched ? 2 : 1, p->DoubleBtn);
    });
}

void OrderPanel::CancelBtnCB() {
    // A won order cannot be cancelled by this button, which would throw its reward away.
    if (!Model || !Model->IsLost()) return;
    OrderFinish(false);
    CloseBtnCB();
}

void OrderPanel::AddTimeBtnCB() {
    if (!Model || !Model->IsLost()) return;
    ::ADButton* ad = AddTimeBtn ? AddTimeBtn->gameObject()->GetComponent<::ADButton>() : nullptr;
    // Unlike the double button there is no fallback: extra time is given for a watched
    // advertisement and nothing else.
    if (!ad) return;
    eng::WeakRef<OrderPanel> self(this);
    ad->ShowRewardAD(kAddTimePlacement, [self](bool watched) {
        OrderPanel* p = self.Get();
        // The order must still be lost when the outcome arrives. AddTime sets the elapsed time to
        // 0, so a second outcome would otherwise refill an order that is running again.
        if (!p || !watched || !p->Model || !p->Model->IsLost()) return;
        p->Model->AddTime(kAddTime);
        p->RefreshTime();
    });
}

// Covers both views, whether or not the order listeners were added, and is shared by Close and
// OnDestroy.
void OrderPanel::Unsubscribe() {
    EvtDispatcher::RemoveListener(Events::OnCoinChange, {this, &OrderPanel::RefreshCoin});
    EvtDispatcher::RemoveListener(Events::OnOrderItemNumChange, {this, &OrderPanel::RefreshItemNum});
    EvtDispatcher::RemoveListener(Events::OnOrderTimeChange, {this, &OrderPanel::RefreshTime});
    following_ = false;
}

void OrderPanel::Close() {
    BasePanel::Close();
    Unsubscribe();
    // An id has a meaning only for the button that issued it, so the two are used as a pair.
    // Emptying the list afterwards leaves a repeated Close nothing to remove.
    for (const Binding& b : bindings_)
        if (b.button) b.button->onClick.RemoveListener(b.id);
    bindings_.clear();
}

// Destroyed without Close (the UI root going away): the bus must not keep this panel's handlers.
// The buttons are children and already gone.
void OrderPanel::OnDestroy() {
    Unsubscribe();
    bindings_.clear();
}
