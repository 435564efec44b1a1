/*
 * Ties the main screen to the player's data: Awake finds the widgets, Init fills them and attaches
 * the listeners, Close detaches them. Most button taps open another panel through UIRoot.
 * SetMoney, SetCoin and SetDiamonds store the new amount before they announce it, so listeners
 * read current values. Marker refreshes are queued through ToolManager and read the models only
 * when they run. Boost buttons and reward flights are handed to BuffButtons and RewardFlyIn, which
 * receive this panel as an argument.
 */
#include "game/ui/MainPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/core/LoadPanel.h"
#include "game/core/ToolManager.h"
#include "game/core/VFX.h"
#include "game/data/Currency.h"
#include "game/data/DataContral.h"
#include "game/floor/GameContral.h"
#include "game/platform/SDKManager.h"
#include "game/progression/MapPanel.h"
#include "game/progression/OrderModel.h"
#include "game/progression/OrderPanel.h"
#include "game/progression/RankingListControl.h"
#include "game/progression/RankingListPanel.h"
#include "game/progression/TaskContral.h"
#include "game/progression/TaskPanel.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/BaseItemCom.h"
#include "game/ui/BuffButtons.h"
#include "game/ui/MoneyPanel.h"
#include "game/ui/RewardFlyIn.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/UIGraphicRaycaster.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(MainPanel) {}

namespace {
constexpr int kUILayer = 5;  // the layer named "UI"

// Both overloads ignore null, so a widget that the template lacks can be passed on without a check
// by the caller.
void SetActive(eng::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
template <class C>
void SetActive(C* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

const std::vector<std::string>& MainPanel::NamedPaths() {
    // Built on the first call and then kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p = {"Top/Money/Num",
                                      "Top/Diamonds",
                                      "Top/Diamonds/Num",
                                      "Buttom",
                                      "Buttom/NewItem",
                                      "Buttom/HomeBtn",
                                      "Buttom/OrderBtn",
                                      "Buttom/TaskBtn",
                                      "Buttom/ShopBtn",
                                      "Buttom/MapBtn",
                                      "Buttom/Buffs",
                                      "Buttom/Buffs/ClickBuff",
                                      "Buttom/Buffs/DoubleBuff",
                                      "Buttom/Buffs/CashBuff",
                                      "Buttom/Setting",
                                      "Buttom/NewItem/RedPoint",
                                      "Buttom/HomeBtn/RedPoint",
                                      "Buttom/TaskBtn/RedPoint",
                                      "Buttom/MapBtn/RedPoint",
                                      "Top/Money",
                                      "Buttom/RankingList",
                                      "Buttom/RankingList/Rank",
                                      "Buttom/RankingList/Score",
                                      "Top/Icons",
                                      "Top",
                                      "Buttom/OrderBtn/Progress/Time/TimeValue",
                                      "Buttom/OrderBtn/Progress/Value",
                                      "Buttom/ItemComs",
                                      "Trash",
                                      "MultipleGearTip"};
        // Each of the three widgets adds eleven paths, its base and ten children, so 33 entries
        // follow the fixed ones; "Buttom/ItemComs/Stack/Lv" is one of them.
        for (const char* w : {"Stack", "Num", "Speed"}) {
            std::string base = std::string("Buttom/ItemComs/") + w;
            p.push_back(base);
            for (const char* c :
                 {"Consume", "Lv", "Name", "ADButton", "Progress/ProgressValue", "Icon",
                  "Progress/ProgressFinish", "AdvancedRoot", "AdvancedRoot/Advanced", "ShowButton"})
                p.push_back(base + "/" + c);
        }
        return p;
    }();
    return paths;
}

// --- life cycle ------------------------------------------------------------------------------

void MainPanel::Awake() {
    eng::Transform* t = transform();
    MoneyTxt = eng::ChildComponent<eng::Text>(t, "Top/Money/Num");
    DiamondsBtn = eng::ChildComponent<eng::Button>(t, "Top/Diamonds");
    DiamondsTxt = eng::ChildComponent<eng::Text>(t, "Top/Diamonds/Num");
    Stack = eng::ChildComponent<BaseItemCom>(t, "Buttom/ItemComs/Stack");
    Speed = eng::ChildComponent<BaseItemCom>(t, "Buttom/ItemComs/Speed");
    Num = eng::ChildComponent<BaseItemCom>(t, "Buttom/ItemComs/Num");
    ButtomTra = t->Find("Buttom");
    NewItemBtn = eng::ChildComponent<eng::Button>(t, "Buttom/NewItem");
    HomeBtn = eng::ChildComponent<eng::Button>(t, "Buttom/HomeBtn");
    OrderBtn = eng::ChildComponent<eng::Button>(t, "Buttom/OrderBtn");
    TaskBtn = eng::ChildComponent<eng::Button>(t, "Buttom/TaskBtn");
    ShopBtn = eng::ChildComponent<eng::Button>(t, "Buttom/ShopBtn");
    MapBtn = eng::ChildComponent<eng::Button>(t, "Buttom/MapBtn");
    ClickBuffBtn = eng::ChildComponent<eng::Button>(t, "Buttom/Buffs/ClickBuff");
    DoubleBuffBtn = eng::ChildComponent<eng::Button>(t, "Buttom/Buffs/DoubleBuff");
    CashBuffBtn = eng::ChildComponent<eng::Button>(t, "Buttom/Buffs/CashBuff");
    // The boost buttons start hidden; InitBuff or ShowBuff with an index brings them out later.
    SetActive(ClickBuffBtn, false);
    SetActive(DoubleBuffBtn, false);
    SetActive(CashBuffBtn, false);
    Buffs = t->Find("Buttom/Buffs");
    SettingBtn = eng::ChildComponent<eng::Button>(t, "Buttom/Setting");
    NewItemRedPoint = t->Find("Buttom/NewItem/RedPoint");
    HomeRedPoint = t->Find("Buttom/HomeBtn/RedPoint");
    TaskRedPoint = t->Find("Buttom/TaskBtn/RedPoint");
    MapRedPoint = t->Find("Buttom/MapBtn/RedPoint");
    CoinIconTra = t->Find("Top/Money");
    RankingListTra = t->Find("Buttom/RankingList");
    PlayerRankTxt = eng::ChildComponent<eng::Text>(t, "Buttom/RankingList/Rank");
    PlayerScoreTxt = eng::ChildComponent<eng::Text>(t, "Buttom/RankingList/Score");
    Icons = t->Find("Top/Icons");
    Top = t->Find("Top");
    OrderTimeTxt = eng::ChildComponent<eng::Text>(t, "Buttom/OrderBtn/Progress/Time/TimeValue");
    OrderProgress = eng::ChildComponent<eng::Image>(t, "Buttom/OrderBtn/Progress/Value");
    ItemComs = eng::ChildComponent<eng::RectTransform>(t, "Buttom/ItemComs");
    Trash = t->Find("Trash");
    SetActive(Trash, false);
    MultipleGearTip = t->Find("MultipleGearTip");
    SetActive(MultipleGearTip, false);
    // While this is false, Init begins the 20-second wait instead of showing the boosts at once.
    IsShowBuff = false;
    CashBuffMoney = 0;

    if (RankingListTra) {  // "Up" and "Down" only mark where the rank arrows fly
        SetActive(RankingListTra->Find("Up"), false);
        SetActive(RankingListTra->Find("Down"), false);
    }
    if (ClickBuffBtn)
        if (eng::Text* info = eng::ChildComponent<eng::Text>(ClickBuffBtn->transform(), "CustomInfo"))
            info->text = fmt::format("{}", Const::ClickBuffTime) + " sec";
}

void MainPanel::Init() {
    // 1. Below every other panel.
    transform()->SetAsFirstSibling();
    // HideTop and ShowTip read this layer back through GetCurrentSortLayer, so it has to be set
    // before either is used.
    SetCurrentSortLayer(1);

    // 2. Counters.
    RefreshMoneyTxt();
    RefreshDiamondsTxt();
    RefreshRankingList();

    // 3. The upgrade widgets on the current world's items.
    if (WorldModel* w = DataContral::CurrentWorld()) {
        // Mind the pairing, which the names do not give away: Stack works on the Income item and
        // Num on the BuyGear item.
        if (Stack) Stack->Init(&w->Income);
        if (Num) Num->Init(&w->BuyGear);
        if (Speed) Speed->Init(&w->Speed);
    }

    // 4. Buttons and events.
    BindButtons();
    SubscribeEvents();

    // 5. The order strip and the markers.
    RefreshOrderItemNum();
    RefreshOrderTime();
    RefreshNewItemRedPointState();
    RefreshHomeRedPointState();
    RefreshTaskRedPointState();
    RefreshMapRedPointState();

    // 6.-8. What the pending tutorials keep hidden.
    ApplyPendingTutorials();

    // 9. The top bar takes clicks once its canvas is in place.
    eng::WeakRef<MainPanel> self(this);
    // Runs a tenth of a second later; the weak reference skips InitTop if the panel has closed by
    // then.
    if (ToolManager* tm = ToolManager::inst())
        tm->DoAction(0.1f, [self] {
            if (MainPanel* m = self.Get()) m->InitTop();
        });
}

void MainPanel::Bind(eng::Button* button, std::function<void()> onClick) {
    // The id is stored with its button because Close needs both to remove exactly this listener. A
    // null button leaves no binding behind.
    if (button) bindings_.push_back({button, button->onClick.AddListener(std::move(onClick))});
}

// One line a button; the other buttons' panels join here as they come.
void MainPanel::BindButtons() {
    Bind(HomeBtn, [this] { HomeBtnCB(); });
    Bind(ClickBuffBtn, [this] { ClickBuffBtnCB(); });
    Bind(DoubleBuffBtn, [this] { DoubleBuffBtnCB(); });
    Bind(CashBuffBtn, [this] { CashBuffBtnCB(); });
    // The ranking strip has no button child of its own in the list of fields: the Button sits on
    // the strip object itself, and Bind ignores the null passed when the strip is missing.
    Bind(RankingListTra ? RankingListTra->gameObject()->GetComponent<eng::Button>() : nullptr,
         [this] { RankingListCB(); });
    Bind(TaskBtn, [this] { TaskBtnCB(); });
    Bind(OrderBtn, [this] { OrderBtnCB(); });
    Bind(NewItemBtn, [this] { NewItemBtnCB(); });
    Bind(ShopBtn, [this] { ShopBtnCB(); });
    Bind(DiamondsBtn, [this] { DiamondsBtnCB(); });
    Bind(SettingBtn, [this] { SettingBtnCB(); });
    Bind(MapBtn, [this] { MapBtnCB(); });
}

void MainPanel::SubscribeEvents() {
    // Each subscription here has its counterpart in Close. A new one must be added there too, or
    // the dispatcher would go on calling a destroyed panel.
    EvtDispatcher::AddListener(Events::OnRankingListUpdate, {this, &MainPanel::RefreshRankingList});
    EvtDispatcher::AddListener(Events::OnOrderItemNumChange, {this, &MainPanel::RefreshOrderItemNum});
    EvtDispatcher::AddListener(Events::OnOrderTimeChange, {this, &MainPanel::RefreshOrderTime});
    EvtDispatcher::AddListener(Events::OnUnlockNewItem, {this, &MainPanel::OnUnlockNewItem});
    EvtDispatcher::AddListener(Events::OnTaskFinish, {this, &MainPanel::OnTaskFinish});
    EvtDispatcher::AddListener(Events::OnTaskGetReward, {this, &MainPanel::OnTaskFinish});
}

// Only when there are tutorials to reveal them again.
void MainPanel::ApplyPendingTutorials() {
    // Without tutorials or player data p is null, and the three tests below then treat nothing as
    // pending.
    const PlayerInfo* p = tutorialsInstalled ? DataContral::playerData.get() : nullptr;
    // In this branch neither InitBuff nor the 20-second wait runs, so the boost group stays as
    // Awake left it until something else releases it.
    if (p && p->ShowNewPlayerTutorial) {
        SetActive(Stack, false);
        SetActive(Speed, false);
        SetActive(RankingListTra, false);
        SetActive(ClickBuffBtn, false);
        if (GameContral::Inst) SetActive(GameContral::Inst->ClickHand, false);
    } else if (IsShowBuff) {
        InitBuff();
    } else {
        ShowBuff();
    }
    if (p && p->ShowHomeTutorial) {
        SetActive(HomeBtn, false);
        SetActive(MapBtn, false);
        SetActive(DiamondsBtn, false);
        SetActive(TaskBtn, false);
        SetActive(ShopBtn, false);
    } else {
        // Unlike its neighbours the map button is not simply switched on, since it has conditions
        // of its own.
        ApplyMapBtnState();
        SetActive(DiamondsBtn, true);
        SetActive(TaskBtn, true);
        SetActive(ShopBtn, true);
    }
    // There is no else branch: with no order tutorial pending, both buttons keep the state they
    // already have.
    if (p && p->ShowOrderTutorial) {
        SetActive(NewItemBtn, false);
        SetActive(OrderBtn, false);
    }
}

void MainPanel::Close() {
    BasePanel::Close();
    for (const Binding& b : bindings_)
        if (b.button) b.button->onClick.RemoveListener(b.id);
    bindings_.clear();
    EvtDispatcher::RemoveListener(Events::OnOrderItemNumChange, {this, &MainPanel::RefreshOrderItemNum});
    EvtDispatcher::RemoveListener(Events::OnOrderTimeChange, {this, &MainPanel::RefreshOrderTime});
    EvtDispatcher::RemoveListener(Events::OnUnlockNewItem, {this, &MainPanel::OnUnlockNewItem});
    EvtDispatcher::RemoveListener(Events::OnRankingListUpdate, {this, &MainPanel::RefreshRankingList});
    EvtDispatcher::RemoveListener(Events::OnTaskFinish, {this, &MainPanel::OnTaskFinish});
    EvtDispatcher::RemoveListener(Events::OnTaskGetReward, {this, &MainPanel::OnTaskFinish});
    // This listener comes from ShowMultipleGearTip, not from SubscribeEvents, and is still active
    // if the panel closes while the tip is up.
    EvtDispatcher::RemoveListener(Events::OnTouchStart, {this, &MainPanel::HideMultipleGearTip});
}

template <class F>
void MainPanel::NextFrame(F&& f) {
    // The callable is stored inside the queued action and runs after this method has returned, so
    // it must not hold references to the caller's locals. It receives the live panel as its
    // argument and is skipped if the panel has gone; without a ToolManager it does not run at all.
    eng::WeakRef<MainPanel> self(this);
    if (ToolManager* tm = ToolManager::inst())
        tm->DoAction([self, f = std::forward<F>(f)] {
            if (MainPanel* m = self.Get()) f(*m);
        });
}

// --- currencies ------------------------------------------------------------------------------

void MainPanel::SetMoney(float value) {
    WorldInfo* w = DataContral::CurrentWorldInfo();
    // Without a current world nothing changes, not even the score, and no event is sent.
    if (!w) return;
    // Only gains raise the score; spending passes a negative value and leaves it alone. The
    // leaderboard is reordered only once its own setup has finished.
    if (value > 0 && DataContral::playerData) {
        DataContral::playerData->Score = Currency::AddScore(DataContral::playerData->Score, value);
        if (RankingListControl* board = RankingListControl::Inst; board && board->IsInitFinish)
            board->Reorder();
    }
    w->Money = Currency::Add(w->Money, value);
    RefreshMoneyTxt();
    // The event carries the change, not the new balance: spending 200 sends -200. Listeners that
    // need the balance read it from the world, where it is already stored.
    EvtDispatcher::Trigger(Events::OnMoneyChange, {EvtArg(value)});
    if (const PlayerInfo* p = tutorialsInstalled ? DataContral::playerData.get() : nullptr) {
        // Both limits are exclusive and checked independently on every change. With both tutorials
        // pending, a balance of 400 starts only the order one, exactly 500 still only that one,
        // and 501 calls for both, home first.
        if (w->Money > 500 && p->ShowHomeTutorial) TutorialManager::ShowHomeTutorial();
        if (w->Money > 350 && p->ShowOrderTutorial) TutorialManager::ShowOrderTutorial();
    }
    // What can be afforded has changed, so both markers that depend on it are recomputed.
    RefreshHomeRedPointState();
    RefreshNewItemRedPointState();
}

void MainPanel::SetCoin(float value) {
    WorldInfo* w = DataContral::CurrentWorldInfo();
    if (!w) return;
    w->Coin = Currency::Add(w->Coin, value);
    EvtDispatcher::Trigger(Events::OnCoinChange);
    // Only the new-item marker is recomputed here; SetMoney also renews the home marker.
    RefreshNewItemRedPointState();
}

void MainPanel::SetDiamonds(float value) {
    PlayerInfo* p = DataContral::playerData.get();
    if (!p) return;
    // The label is written before the event goes out, so listeners run with both the stored amount
    // and the display up to date.
    p->Diamonds = Currency::AddDiamonds(p->Diamonds, value);
    RefreshDiamondsTxt();
    EvtDispatcher::Trigger(Events::OnDiamondsChange);
}

void MainPanel::RefreshMoneyTxt() {
    const WorldInfo* w = DataContral::CurrentWorldInfo();
    if (MoneyTxt && w) MoneyTxt->text = UIRoot::GetNumStr(w->Money, 0);
}

void MainPanel::RefreshDiamondsTxt() {
    const PlayerInfo* p = DataContral::playerData.get();
    if (DiamondsTxt && p) DiamondsTxt->text = UIRoot::GetNumStr(p->Diamonds, 0);
}

// --- markers ---------------------------------------------------------------------------------

void MainPanel::RefreshNewItemRedPointState() {
    NextFrame([](MainPanel& m) {
        // The world is looked up when the action runs, not when it was queued, so the marker
        // follows whichever world is current by then.
        const WorldModel* w = DataContral::CurrentWorld();
        if (w) SetActive(m.NewItemRedPoint, w->CanUnlockNewItem());
    });
}

void MainPanel::RefreshHomeRedPointState() {
    NextFrame([](MainPanel& m) {
        // The player model is tested inside the action because it may have changed or gone since
        // the call was queued.
        if (DataContral::Player) SetActive(m.HomeRedPoint, DataContral::Player->CanUpHomeItem());
    });
}

void MainPanel::RefreshTaskRedPointState() {
    NextFrame([](MainPanel& m) {
        if (WorldModel* w = DataContral::CurrentWorld()) SetActive(m.TaskRedPoint, w->CanRewardTask());
    });
}

void MainPanel::RefreshMapRedPointState() {
    NextFrame([](MainPanel& m) { m.ApplyMapBtnState(); });
}

void MainPanel::ApplyMapBtnState() {
    const PlayerModel* player = DataContral::Player.get();
    // Without a player model both the marker and the button keep their present state.
    if (!player) return;
    SetActive(MapRedPoint, player->CanUnlockNewMap());
    // With --world-map it shows while the second world can be unlocked or is open (and no
    // pending home tutorial keeps it hidden).
    bool show = false;
    if (MapPanel::ButtonEnabled) {
        const auto& worlds = player->Data->WorldInfos;
        // The size test comes first and protects worlds[1], the second world, when the list holds
        // only one.
        bool reachable = player->CanUnlockNewMap() || (worlds.size() > 1 && worlds[1].IsUnlock);
        bool homeTutorial = tutorialsInstalled && player->Data->ShowHomeTutorial;
        show = reachable && !homeTutorial;
    }
    // Example: with the button enabled and the second world open, reachable is true, but a pending
    // home tutorial still makes show false. The marker set above does not depend on these
    // conditions.
    SetActive(MapBtn, show);
}

// --- display requests ------------------------------------------------------------------------

void MainPanel::ShowTrash(bool isShow, eng::Vec3 pos) {
    if (!Trash) return;
    Trash->gameObject()->SetActive(isShow);
    Trash->SetPosition(pos);
}

void MainPanel::ShowMultipleGearTip(eng::Vec3 pos) {
    if (MultipleGearTip) {
        MultipleGearTip->gameObject()->SetActive(true);
        MultipleGearTip->SetPosition(pos);
    }
    // A touch or the one-second timer below hides the tip, whichever comes first.
    EvtDispatcher::AddListener(Events::OnTouchStart, {this, &MainPanel::HideMultipleGearTip});
    eng::WeakRef<MainPanel> self(this);
    if (ToolManager* tm = ToolManager::inst())
        tm->DoAction(1.f, [self] {
            if (MainPanel* m = self.Get()) m->HideMultipleGearTip(EvtDispatcher::EmptyArgs());
        });
}

void MainPanel::HideMultipleGearTip(const EvtArgs&) {
    SetActive(MultipleGearTip, false);
    // The handler removes itself, so touches are followed only while a tip is up. The timer takes
    // this same path, so the subscription ends even when nobody touches the screen.
    EvtDispatcher::RemoveListener(Events::OnTouchStart, {this, &MainPanel::HideMultipleGearTip});
}

void MainPanel::ShowTip(eng::Vec3 pos, float num) {
    eng::Transform* tip = VFX::GetResources("UITip", Top);
    if (!tip) return;
    // Scale and position are set explicitly here, so the tip does not depend on whatever values
    // the object arrived with.
    tip->SetLocalScale(eng::Vec3(1.f));
    tip->SetPosition(pos);
    // The tip rides on the top bar but sorts with the panel body: a panel that raises the top bar
    // over itself (shop, missions) keeps the counters in view, not the world's money tips.
    if (auto* c = tip->gameObject()->GetComponent<eng::Canvas>()) c->sortingOrder = GetCurrentSortLayer();
    if (eng::Text* text = eng::ChildComponent<eng::Text>(tip, "Tip/Text"))
        text->text = "$ " + UIRoot::GetNumStr(num, 1);
    // Switched on last, once place, sorting order and text are set, so that it does not appear
    // half prepared.
    tip->gameObject()->SetActive(true);
}

void MainPanel::ShowTop() {
    if (!Top) return;
    // 99, unless a long session has handed out panel orders past it: the bar still goes on top
    const int above = UIRoot::Inst ? UIRoot::Inst->currentUILayer + 1 : 0;
    // With a current layer of 20 this is max(99, 21) = 99; with 120 it is 121. Without a UIRoot
    // the bar gets 99.
    if (auto* c = Top->gameObject()->GetComponent<eng::Canvas>()) c->sortingOrder = std::max(99, above);
}

void MainPanel::HideTop() {
    if (!Top) return;
    // Undoes ShowTop by returning the bar to the panel's own layer. A panel that raises the bar
    // needs this call when it is done, or the bar stays above the others.
    if (auto* c = Top->gameObject()->GetComponent<eng::Canvas>()) c->sortingOrder = GetCurrentSortLayer();
}

void MainPanel::HideButtom() {
    // Everything placed under "Buttom" goes with it: the menu buttons, the boosts, the upgrade
    // widgets and the ranking strip. Their own active flags are untouched, so ShowButtom restores
    // the earlier picture.
    SetActive(ButtomTra, false);
}
void MainPanel::ShowButtom() {
    SetActive(ButtomTra, true);
}

void MainPanel::InitTop() {
    if (!Top) return;
    auto* rc = Top->gameObject()->GetComponent<UIGraphicRaycaster>();
    // Added only when missing, so that repeated calls do not pile up raycasters on the bar.
    if (!rc) rc = Top->gameObject()->AddComponent<UIGraphicRaycaster>();
    // 1 << 5 is 32, a mask with just the UI layer's bit set.
    rc->SetLayerMask(1 << kUILayer);
    rc->ignoreReversedGraphics = false;
}

// --- leaderboard strip -----------------------------------------------------------------------

void MainPanel::RefreshRankingList(const EvtArgs&) {
    RankingListControl* board = RankingListControl::Inst;
    // The rank label is required here, while the score label and the strip are optional and tested
    // separately below.
    if (!PlayerRankTxt || !board) return;
    const PlayerMember& me = board->playerMember;
    PlayerRankTxt->text = "#" + std::to_string(me.Rank());
    if (PlayerScoreTxt) PlayerScoreTxt->text = "$ " + UIRoot::GetNumStr(me.Score(), 0);
    // A State of 1 or -1 plays the punch; with any other value only the texts change.
    if ((me.State == 1 || me.State == -1) && RankingListTra) {
        // The trophy and the rank arrows that fly to the strip are not part of the game yet.
        eng::Transform* strip = RankingListTra;
        // A punch still running is finished first, so the new one does not start from a stretched
        // scale. The callback then sets the scale to exactly 1, which stops small leftovers from
        // adding up over many updates.
        eng::Tweens::Complete(strip);
        eng::Tweens::PunchScale(strip, eng::Vec3(0.2f), 0.3f, 60, 0).OnComplete([strip] {
            strip->SetLocalScale(eng::Vec3(1.f));
        });
    }
}

// --- buttons ---------------------------------------------------------------------------------

void MainPanel::RankingListCB() {
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Add<RankingListPanel>();
}

void MainPanel::TaskBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Add<TaskPanel>();
}

void MainPanel::NewItemBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Add<MoneyPanel>();
}

void MainPanel::ShopBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Add<ShopPanel>();
}

void MainPanel::DiamondsBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Add<ShopPanel>();
}

void MainPanel::SettingBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Add<SettingPanel>();
}

void MainPanel::OrderBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Add<OrderPanel>();
}

// --- order strip ---------------------------------------------------------------------------------

void MainPanel::RefreshOrderState() {
    if (!OrderBtn) return;
    const WorldModel* w = DataContral::CurrentWorld();
    const OrderModel* order = w ? w->Order.get() : nullptr;
    eng::Transform* t = OrderBtn->transform();
    // Without a world or an order all three tests are false and the three parts are hidden
    // together.
    SetActive(t->Find("Fail"), order && order->IsLost());
    SetActive(t->Find("Finish"), order && order->IsWon());
    SetActive(t->Find("Progress"), order && order->IsRunning());
}

void MainPanel::RefreshOrderItemNum(const EvtArgs&) {
    // Must come before the early return: when the order has gone, this call is what hides the old
    // state, while the progress image is left alone.
    RefreshOrderState();
    const WorldModel* w = DataContral::CurrentWorld();
    if (!w || !w->Order || !w->Order->HasOrder()) return;
    if (OrderProgress) OrderProgress->SetFillAmount(w->Order->Progress());
}

void MainPanel::RefreshOrderTime(const EvtArgs&) {
    // As in RefreshOrderItemNum, the state is renewed even without an order, and the time text
    // then keeps its last value unseen.
    RefreshOrderState();
    const WorldModel* w = DataContral::CurrentWorld();
    if (!w || !w->Order || !w->Order->HasOrder()) return;
    if (OrderTimeTxt) OrderTimeTxt->text = UIRoot::GetTimeStr(w->Order->GetRemainingTime(), false);
}

void MainPanel::MapBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Add<MapPanel>();
}

void MainPanel::HomeBtnCB() {
    // Without an SDKManager the choice falls to "Home".
    const std::string scene = SDKManager::Inst && SDKManager::Inst->CompareABValue(1) ? "NewHome" : "Home";
    // Until the home screens exist there is nowhere to go: the player stays in the world as it is.
    if (!engine().HasScene(scene)) {
        eng::Log::Debug("MainPanel: no scene '{}'", scene);
        return;
    }
    // From here on the order matters. Queued actions are dropped first, because one firing during
    // the change could reach world objects that are being torn down. This also drops the marker
    // refreshes that this panel has queued.
    if (ToolManager* tm = ToolManager::inst()) tm->StopAllActions();
    if (TaskContral::Inst) TaskContral::Inst->CleanAllTask();
    if (GameContral* gc = GameContral::Inst) {
        // Keep the release ahead of the save, so that whatever the release changes is part of what
        // is saved. Both must precede LoadScene, while the world is still there.
        gc->ReleaseAllMoneyPiles();
        gc->SaveBeforeLeaving();
    }
    engine().LoadScene(scene);
    if (UIRoot::Inst)
        if (LoadPanel* load = UIRoot::Inst->Add<LoadPanel>()) load->Show(1.f, nullptr);
    // Hides the home button along with the rest, so a second tap cannot start leaving again while
    // the scene loads.
    HideButtom();
}

// --- boost buttons and reward fly-in ---------------------------------------------------------

void MainPanel::InitBuff() {
    BuffButtons::InitBuff(*this);
}
// The two overloads do different jobs: without an argument this starts the 20-second wait for the
// whole group, with an index it brings back one button at once.
void MainPanel::ShowBuff() {
    BuffButtons::StartWait(*this);
}
void MainPanel::ShowBuff(int index) {
    BuffButtons::ShowBuff(*this, index);
}
void MainPanel::ShowCashBuffBtn(bool isShow) {
    BuffButtons::ShowCashBuffBtn(*this, isShow);
}
void MainPanel::ClickBuffBtnCB() {
    BuffButtons::ClickBuffBtnCB(*this);
}
void MainPanel::DoubleBuffBtnCB() {
    BuffButtons::DoubleBuffBtnCB(*this);
}
void MainPanel::CashBuffBtnCB() {
    BuffButtons::CashBuffBtnCB(*this);
}

void MainPanel::ShowMoney(eng::Vec3 startPos, double num, bool isShowTip) {
    // The last argument tells the kinds apart: 0 goes with the money counter as target, 1 with the
    // diamond button in ShowDiamonds.
    CreateObjEffect(startPos, num, CoinIconTra, 0);
    // Only the tip narrows the amount to float; the flight above receives the full double.
    if (isShowTip) ShowTip(startPos, static_cast<float>(num));
}

void MainPanel::ShowDiamonds(eng::Vec3 startPos, double num) {
    // If the template has no diamond button, the flight is started with a null target.
    CreateObjEffect(startPos, num, DiamondsBtn ? DiamondsBtn->transform() : nullptr, 1);
}

void MainPanel::CreateObjEffect(eng::Vec3 pos, double num, eng::Transform* tragetTra, int type) {
    // ShowMoney, ShowDiamonds and the cash boost in BuffButtons all come through here, so a change
    // to the arguments must suit all three.
    RewardFlyIn::Start(*this, pos, num, tragetTra, type);
}
