/*
 * Builds the step lists of the three guided tutorials and decides when each may run. A script
 * checks that no other is running, opens the panel, sets hasShow and hands over the steps with a
 * finish callback, which closes the panel, shows the held-back buttons and clears hasShow. Steps
 * receive functions that find their targets rather than pointers, because the panels and gears
 * they point at may appear only during earlier steps. These lookups return null when something is
 * absent, and the step then ends itself instead of holding the player.
 */
#include "game/tutorial/TutorialManager.h"

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Const.h"
#include "game/data/BaseHomeItemModel.h"
#include "game/data/DataContral.h"
#include "game/data/PlayerInfo.h"
#include "game/floor/BaseGear.h"
#include "game/floor/GameContral.h"
#include "game/platform/SDKManager.h"
#include "game/progression/BaseHomeItemCom.h"
#include "game/progression/HomeControl.h"
#include "game/progression/NewHomeControl.h"
#include "game/progression/OrderItemCom.h"
#include "game/progression/OrderModel.h"
#include "game/progression/OrderPanel.h"
#include "game/tutorial/ClickTutorial.h"
#include "game/tutorial/CustomTutorial.h"
#include "game/tutorial/TutorialPanel.h"
#include "game/ui/BaseItemCom.h"
#include "game/ui/BaseMoneyItem.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MoneyPanel.h"
#include "game/ui/NewMoneyPanel.h"
#include "game/ui/UIRoot.h"

namespace {

using Steps = std::vector<std::unique_ptr<BaseTutorial>>;

MainPanel* Main() {
    return UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr;
}
void SetActive(eng::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
template <class C>
void SetActive(C* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
template <class C>
eng::Transform* Tra(C* c) {
    return c ? c->transform() : nullptr;
}
void Send(const char* name) {
    if (SDKManager::Inst) SDKManager::Inst->SendEvent(Const::E_Tutorial, name, "", false);
}
// Looks up the gear at the moment of the call, so the same index can give another gear in a later
// step. With one gear on the list, Gear(1) is null and a drag step using it is skipped.
eng::Transform* Gear(size_t i) {
    GameContral* gc = GameContral::Inst;
    return gc && i < gc->Gears.size() ? gc->Gears[i]->transform() : nullptr;
}
eng::Transform* DriveGear() {
    GameContral* gc = GameContral::Inst;
    return gc && gc->DefaultGear ? gc->DefaultGear->transform() : nullptr;
}
eng::Transform* MapPoint() {
    return GameContral::Inst ? GameContral::Inst->transform()->Find("Map/Point") : nullptr;
}

TutorialPanel* Open(const char* name) {
    TutorialPanel* p = UIRoot::Inst ? UIRoot::Inst->Add<TutorialPanel>() : nullptr;
    // Set before the steps start, since their log messages quote it.
    if (p) p->tutorialName = name;
    return p;
}

// An event step with a drag hint between two scene objects. Without them there is nothing to
// show the player: the step ends at once (logged), as a click step with no target does.
std::unique_ptr<BaseTutorial> DragStep(TutorialPanel* p, Events e, std::function<eng::Transform*()> from,
                                       std::function<eng::Transform*()> to, std::string info,
                                       std::function<void()> before = {}, std::function<void()> after = {}) {
    auto step = std::make_unique<CustomTutorial>(p, e, nullptr, nullptr, std::move(info));
    // The start action has to reach the step it belongs to, so it is set after construction. The
    // raw pointer is valid whenever the action runs, because the step itself owns the action.
    CustomTutorial* s = step.get();
    s->StartCB = [p, s, from, to, before] {
        eng::Transform* a = from();
        eng::Transform* b = to();
        if (!a || !b) {
            eng::Log::Error("tutorial '{}' step {}: nothing to drag; the step is skipped", p->tutorialName,
                            p->index + 1);
            // The end action still runs for a skipped step, though before() did not, so after()
            // must be harmless on its own.
            s->isFinish = true;
            return;
        }
        if (before) before();
        p->StartHandMove(false, a, b);
    };
    s->EndCB = [p, after] {
        p->EndHandMove();
        if (after) after();
    };
    return step;
}

std::unique_ptr<BaseTutorial> Click(TutorialPanel* p, bool isui, ClickTutorial::TargetFn target, Events e,
                                    std::string info, bool changeInfoPos, bool isRotate = false) {
    return std::make_unique<ClickTutorial>(p, isui, std::move(target), e, nullptr, std::move(info),
                                           changeInfoPos, isRotate);
}

// The order tutorial makes the world's orders while the fixed first order is still due.
void AddOrderTutorialOrders() {
    PlayerInfo* pl = DataContral::playerData.get();
    WorldModel* w = DataContral::CurrentWorld();
    // Clearing the flag afterwards means a repeated call makes no second set of orders.
    if (pl && pl->IsFristOrder && w && w->Order) w->Order->CreatItems();
    if (pl) pl->IsFristOrder = false;
}

// Appends seven clicks: open the orders, claim the first one, close, open the item list, unlock
// its second entry, then close the new-item panel and the list. None waits for an event, so each
// ends with its own click. Each target is looked up when its step begins, by which time the click
// before it has had its effect on the button's panel.
void AddOrderSteps(TutorialPanel* p, Steps& s) {
    auto ui = [&](ClickTutorial::TargetFn target, bool rotate = false) {
        s.push_back(Click(p, true, std::move(target), Events::None, "", true, rotate));
    };
    auto order = [] { return UIRoot::Inst ? UIRoot::Inst->Get<OrderPanel>() : nullptr; };
    ui(
        [] {
            MainPanel* m = Main();
            return m ? Tra(m->OrderBtn) : nullptr;
        },
        true);
    ui([order] {
        OrderPanel* o = order();
        return o && !o->OrderItemComs.empty() && o->OrderItemComs[0] ? Tra(o->OrderItemComs[0]->ClamBtn)
                                                                     : nullptr;
    });
    ui([order] {
        OrderPanel* o = order();
        return o ? Tra(o->CloseBtn) : nullptr;
    });
    ui([] {
        MainPanel* m = Main();
        return m ? Tra(m->NewItemBtn) : nullptr;
    });
    auto money = [] { return UIRoot::Inst ? UIRoot::Inst->Get<MoneyPanel>() : nullptr; };
    ui([money] {
        MoneyPanel* mp = money();
        return mp && mp->MoneyItemList.size() > 1 ? Tra(mp->MoneyItemList[1]->Unlock) : nullptr;
    });
    ui([] {
        NewMoneyPanel* np = UIRoot::Inst ? UIRoot::Inst->Get<NewMoneyPanel>() : nullptr;
        return np ? Tra(np->CloseBtn) : nullptr;
    });
    ui([money] {
        MoneyPanel* mp = money();
        return mp ? Tra(mp->CloseBtn) : nullptr;
    });
}

// The tutorial counts as seen (its event sent, its flag cleared) at once on the main panel, else
// by a first step once the player is back on it.
Steps SettleOnMainPanel(TutorialPanel* p, const char* event, bool PlayerInfo::*flag) {
    // Holds the event name and the flag by value, since it may run long after this function has
    // returned, as the end action of the waiting step.
    auto settle = [event, flag] {
        Send(event);
        if (DataContral::playerData) (*DataContral::playerData).*flag = false;
    };
    Steps s;
    if (UIRoot::Inst->ChackIsMainPanel())
        settle();
    else
        s.push_back(std::make_unique<CustomTutorial>(p, Events::OnBackMainPanel, nullptr, settle, ""));
    return s;
}

// The old home's item widgets (walls, furnitures, floors), in the canvas's order.
std::vector<BaseHomeItemCom*> HomeItems() {
    return HomeControl::Inst ? HomeControl::Inst->homeItems : std::vector<BaseHomeItemCom*>{};
}

void AddHomeUpgradeStep(TutorialPanel* p, Steps& s) {
    // The same test picks the scene in ShowHomeTutorial; the two must agree, or the step would
    // look for its target in the wrong home.
    if (SDKManager::Inst && SDKManager::Inst->CompareABValue(1)) {
        s.push_back(Click(
            p, true, [] { return NewHomeControl::Inst ? Tra(NewHomeControl::Inst->Reward) : nullptr; },
            Events::None, "", true));
        return;
    }
    auto step = std::make_unique<CustomTutorial>(p, Events::OnHomeItemLvUp, nullptr, nullptr, "");
    CustomTutorial* st = step.get();
    // Only the first item can be bought during the step: the other two ignore clicks meanwhile.
    st->StartCB = [p, st] {
        std::vector<BaseHomeItemCom*> items = HomeItems();
        BaseHomeItemCom* first = items.empty() ? nullptr : items[0];
        // The mask would hold the player in the home until a purchase that cannot come (the home
        // earns nothing while it is shown): without an affordable first item the step is skipped.
        if (!first || !first->gameObject()->activeInHierarchy() || !first->HomeItem ||
            !first->HomeItem->CanUp()) {
            eng::Log::Error("tutorial 'home' step {}: no home item to buy; the step is skipped",
                            p->index + 1);
            st->isFinish = true;
            return;
        }
        // Covers indexes 1 and 2 at most; a shorter list simply ends the loop earlier.
        for (size_t i = 1; i < items.size() && i < 3; ++i)
            if (items[i]->BtnImage) items[i]->BtnImage->raycastTarget = false;
        // Armed as a scene target, so presses near the hand pass through the mask to the item. No
        // click action is given: the step ends with OnHomeItemLvUp, that is, with the purchase and
        // not with the tap.
        p->SetTarget(false, false, first->gameObject(), nullptr);
        p->MoveFocus(TutorialPanel::UIPlaneOf(first->transform()));
    };
    // Also runs after a skipped start, where revoking the target and switching the raycasts on
    // again change nothing that matters. The items are fetched anew rather than kept from the
    // start, so no pointer is held across the step.
    st->EndCB = [p] {
        p->RevokeTarget(false);
        std::vector<BaseHomeItemCom*> items = HomeItems();
        for (size_t i = 1; i < items.size() && i < 3; ++i)
            if (items[i]->BtnImage) items[i]->BtnImage->raycastTarget = true;
    };
    s.push_back(std::move(step));
}

}  // namespace

bool TutorialManager::IsShowTutorial() {
    // A panel closed midway never runs its finish callback, which is what normally clears hasShow.
    // Checking that the panel still exists keeps a leftover flag from blocking later tutorials.
    if (hasShow && !(UIRoot::Inst && UIRoot::Inst->Get<TutorialPanel>())) hasShow = false;
    return hasShow;
}

void TutorialManager::OnFinish(TutorialPanel*, bool) {
    if (UIRoot::Inst) UIRoot::Inst->Close<TutorialPanel>();
}

void TutorialManager::GameFirstStartTutorial() {
    if (IsShowTutorial()) return;
    TutorialPanel* p = Open("first");
    if (!p) return;
    // Must be set before StartTutorial, which begins the first step at once and, given an empty
    // list, calls the finish callback directly; setting it afterwards would undo the callback's
    // reset.
    hasShow = true;
    Send("newbietutorial");
    auto num = [] {
        MainPanel* m = Main();
        return m ? Tra(m->Num) : nullptr;
    };
    Steps s;
    s.push_back(Click(p, true, num, Events::None, "Click to Buy Gear 0/1", true));
    s.push_back(DragStep(
        p, Events::OnGearActive, [] { return Gear(0); }, DriveGear, "Generating current 0/1"));
    // Four steps of one tap each, with the banner counting the taps already made: 0/4, 1/4, 2/4,
    // 3/4. Only the first puts the banner back to its starting place, so it does not slide in
    // again at every tap.
    for (int i = 0; i < 4; ++i)
        s.push_back(Click(p, false, MapPoint, Events::OnAccelerate,
                          "Click to speed up " + std::to_string(i) + "/4", i == 0));
    s.push_back(Click(p, true, num, Events::None, "Click to Buy Gear 0/1", true));
    // The second gear cannot be picked up during the merge step: the first goes onto it. Its
    // collider comes back when the step ends, should the merge not have happened.
    auto trigger = [] {
        eng::Transform* g = Gear(1);
        return g ? g->Find("Trigger") : nullptr;
    };
    s.push_back(DragStep(
        p, Events::OnGearMerge, [] { return Gear(0); }, [] { return Gear(1); }, "Drag to Merge 0/1",
        [trigger] { SetActive(trigger(), false); }, [trigger] { SetActive(trigger(), true); }));
    s.push_back(DragStep(
        p, Events::OnGearActive, [] { return Gear(0); }, DriveGear, "Generating current 0/1"));
    // Captures only the panel pointer, and OnFinish ignores it. The main panel is looked up
    // afresh, because this runs many frames after the function has returned.
    p->StartTutorial(std::move(s), [p] {
        OnFinish(p, true);
        if (MainPanel* m = Main()) {
            SetActive(m->Speed, true);
            SetActive(m->Stack, true);
            SetActive(m->RankingListTra, true);
            m->ShowBuff();
        }
        hasShow = false;
    });
}

namespace {
void RevealHomeButtons() {
    if (MainPanel* mp = Main()) {
        SetActive(mp->DoubleBuffBtn, true);
        mp->ApplyMapBtnState();
        SetActive(mp->DiamondsBtn, true);
        SetActive(mp->TaskBtn, true);
        SetActive(mp->ShopBtn, true);
    }
}
}  // namespace

void TutorialManager::ShowHomeTutorial() {
    if (IsShowTutorial()) return;
    MainPanel* m = Main();
    if (!m) return;
    // Shown before the panel opens, because the first click step needs an active button: a hidden
    // target would be skipped.
    SetActive(m->HomeBtn, true);
    const char* scene = SDKManager::Inst && SDKManager::Inst->CompareABValue(1) ? "NewHome" : "Home";
    if (!m->engine().HasScene(scene)) {
        // Without a home screen to visit the tutorial could never end: it is over before it began.
        eng::Log::Error("tutorial 'home': no scene '{}'; the tutorial is skipped", scene);
        // Cleared here because the step that normally does it is never built. The buttons the
        // finish callback would have shown are shown here as well.
        if (DataContral::playerData) DataContral::playerData->ShowHomeTutorial = false;
        RevealHomeButtons();
        return;
    }
    TutorialPanel* p = Open("home");
    if (!p) return;
    hasShow = true;
    Steps s = SettleOnMainPanel(p, "homeguide", &PlayerInfo::ShowHomeTutorial);
    s.push_back(Click(
        p, true,
        [] {
            MainPanel* mp = Main();
            return mp ? Tra(mp->HomeBtn) : nullptr;
        },
        Events::None, "", true));
    // Waits until the home has been entered. Without this step the upgrade step could look for its
    // target right after the click, find nothing and be skipped.
    s.push_back(std::make_unique<CustomTutorial>(p, Events::OnEnterHome, nullptr, nullptr, ""));
    AddHomeUpgradeStep(p, s);
    p->StartTutorial(std::move(s), [p] {
        OnFinish(p, true);
        hasShow = false;
        RevealHomeButtons();
    });
}

void TutorialManager::ShowOrderTutorial() {
    if (IsShowTutorial()) return;
    MainPanel* m = Main();
    if (!m) return;
    SetActive(m->OrderBtn, true);
    SetActive(m->NewItemBtn, true);
    // Done before any step starts, since the second click points at the claim button of the first
    // order in the list.
    AddOrderTutorialOrders();
    TutorialPanel* p = Open("order");
    if (!p) return;
    hasShow = true;
    Steps s = SettleOnMainPanel(p, "orderguide", &PlayerInfo::ShowOrderTutorial);
    AddOrderSteps(p, s);
    p->StartTutorial(std::move(s), [p] {
        OnFinish(p, true);
        if (MainPanel* mp = Main()) mp->ShowCashBuffBtn(true);
        hasShow = false;
    });
}

// Works on the record it is given, not on DataContral, and only ever clears flags. For example, a
// save with WallsLV 2 and ShowHomeTutorial set gets that flag cleared and returns true; a second
// call finds nothing left to clear and returns false.
bool TutorialManager::SettleFlagsFromProgress(PlayerInfo& p) {
    bool gear = false, order = false;
    for (const WorldInfo& w : p.WorldInfos) {
        // Gathered over all worlds, so progress in any one of them is enough.
        gear |= !w.GearLvs.empty() || w.BuyGear.Lv > 0 || w.BuyGear.Rank > 0;
        order |= w.OrderInfo.OrderItem.has_value() || w.OrderInfo.FinishItemNums.has_value();
    }
    // The two sets of levels have different starting points: the LV fields count as bought from 2
    // on, the Lv fields from 1 on.
    const bool home = p.WallsLV > 1 || p.FloorsLV > 1 || p.FurnituresLV > 1 || p.Walls.Lv > 0 ||
                      p.Floors.Lv > 0 || p.Furnitures.Lv > 0;
    bool changed = false;
    auto settle = [&](bool& flag, bool done, const char* which) {
        if (!flag || !done) return;
        flag = false;
        changed = true;
        eng::Log::Debug("tutorial '{}' marked done: the save already has that progress", which);
    };
    settle(p.ShowNewPlayerTutorial, gear, "first");
    settle(p.ShowHomeTutorial, home, "home");
    settle(p.ShowOrderTutorial, order, "order");
    return changed;
}
