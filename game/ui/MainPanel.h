#pragma once
// The heads-up display of a world scene: money and diamonds on top, the three upgrade widgets and
// the navigation buttons at the bottom, the trash marker and the multiplier-gear tip.
//
// It is also the one place where the currencies change: every gain or payment of money, coins or
// diamonds goes through SetMoney, SetCoin or SetDiamonds of the open main panel. Reach it with
// UIRoot::Inst->Get<MainPanel>(); its template is "UI/MainPanel".
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/EvtDispatcher.h"
#include "game/ui/BasePanel.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace eng
class BaseItemCom;

class MainPanel : public BasePanel {
  public:
    // --- found below the panel when it is created (null when the template lacks one) ---
    eng::Text* MoneyTxt = nullptr;              // "Top/Money/Num"
    eng::Button* DiamondsBtn = nullptr;         // "Top/Diamonds"
    eng::Text* DiamondsTxt = nullptr;           // "Top/Diamonds/Num"
    BaseItemCom* Stack = nullptr;               // "Buttom/ItemComs/Stack": income
    BaseItemCom* Speed = nullptr;               // "Buttom/ItemComs/Speed"
    BaseItemCom* Num = nullptr;                 // "Buttom/ItemComs/Num": gear purchase
    eng::Transform* ButtomTra = nullptr;        // "Buttom": the whole bottom bar
    eng::Button* NewItemBtn = nullptr;          // "Buttom/NewItem"
    eng::Button* HomeBtn = nullptr;             // "Buttom/HomeBtn"
    eng::Button* OrderBtn = nullptr;            // "Buttom/OrderBtn": carries the order strip
    eng::Button* TaskBtn = nullptr;             // "Buttom/TaskBtn"
    eng::Button* ShopBtn = nullptr;             // "Buttom/ShopBtn"
    eng::Button* MapBtn = nullptr;              // "Buttom/MapBtn"
    eng::Button* ClickBuffBtn = nullptr;        // "Buttom/Buffs/ClickBuff", hidden when found
    eng::Button* DoubleBuffBtn = nullptr;       // "Buttom/Buffs/DoubleBuff", hidden when found
    eng::Button* CashBuffBtn = nullptr;         // "Buttom/Buffs/CashBuff", hidden when found
    eng::Transform* Buffs = nullptr;            // "Buttom/Buffs"
    eng::Button* SettingBtn = nullptr;          // "Buttom/Setting"
    eng::Transform* NewItemRedPoint = nullptr;  // "Buttom/NewItem/RedPoint"
    eng::Transform* HomeRedPoint = nullptr;     // "Buttom/HomeBtn/RedPoint"
    eng::Transform* TaskRedPoint = nullptr;     // "Buttom/TaskBtn/RedPoint"
    eng::Transform* MapRedPoint = nullptr;      // "Buttom/MapBtn/RedPoint"
    eng::Transform* CoinIconTra = nullptr;      // "Top/Money": target of the money fly-in
    eng::Transform* RankingListTra = nullptr;   // "Buttom/RankingList": the leaderboard strip
    eng::Text* PlayerRankTxt = nullptr;         // "Buttom/RankingList/Rank"
    eng::Text* PlayerScoreTxt = nullptr;        // "Buttom/RankingList/Score"
    eng::Transform* Icons = nullptr;            // "Top/Icons": parent of flying reward icons
    eng::Transform* Top = nullptr;              // "Top": has a canvas of its own
    eng::Text* OrderTimeTxt = nullptr;          // "Buttom/OrderBtn/Progress/Time/TimeValue"
    eng::Image* OrderProgress = nullptr;        // "Buttom/OrderBtn/Progress/Value"
    eng::RectTransform* ItemComs = nullptr;     // "Buttom/ItemComs": the floor input slides it
    eng::Transform* Trash = nullptr;            // "Trash": discard marker, hidden when found
    eng::Transform* MultipleGearTip = nullptr;  // "MultipleGearTip", hidden when found
    float CashBuffMoney = 0;                    // the cash boost's reward
    bool IsShowBuff = false;                    // the boost buttons have been released
    eng::RoutineHandle buffWait;                // the 20-second wait before the release, while it runs

    // Every object path below the panel that the code reads, in field order (widgets included).
    static const std::vector<std::string>& NamedPaths();
    // Whether the guided tutorials run (on; `--no-tutorials` and tests about other things switch
    // them off). A tutorial only counts as pending (and keeps its buttons hidden) when it can run:
    // nothing else would ever reveal those buttons.
    static inline bool tutorialsInstalled = true;

    // --- currencies (the panel must be open) ---
    // Adds value (negative to pay) to the current world's money; positive amounts also add to the
    // lifetime score. Raises OnMoneyChange with value. Does not stop money going negative.
    void SetMoney(float value);
    void SetCoin(float value);      // raises OnCoinChange
    void SetDiamonds(float value);  // adds value truncated toward zero; raises OnDiamondsChange

    // --- display requests ---
    // The discard marker at a world position on the UI plane.
    void ShowTrash(bool isShow, eng::Vec3 pos);
    // The locked-multiplier tip; it goes at the next touch or after one second.
    void ShowMultipleGearTip(eng::Vec3 pos);
    void HideMultipleGearTip(const EvtArgs& obj);
    // The floating money tip ("$ " and the amount) at a world position on the UI plane.
    void ShowTip(eng::Vec3 pos, float num);
    void ShowTop();  // top bar above every panel (sorting order 99)
    void HideTop();  // top bar back to the panel's own order
    void HideButtom();
    void ShowButtom();
    // Markers: re-evaluated in the next frame.
    void RefreshNewItemRedPointState();
    void RefreshHomeRedPointState();
    void RefreshMapRedPointState();
    void RefreshTaskRedPointState();
    // The map button and its red point as they should be now (RefreshMapRedPointState does this
    // in the next frame): hidden for good unless the game runs with --world-map.
    void ApplyMapBtnState();
    // Makes the top bar's own canvas take clicks.
    void InitTop();

    // --- boost buttons and reward fly-in (BuffButtons, RewardFlyIn) ---
    void InitBuff();                    // release the boost buttons, restart the boost-offer timer
    void ShowBuff();                    // release them after 20 s of game time
    void ShowBuff(int index);           // boost index ended (1 click, 2 double, 3 cash): its button returns
    void ShowCashBuffBtn(bool isShow);  // with a freshly computed CashBuffMoney
    // Fly money / diamond icons from startPos (a world position on the UI plane) to their counter,
    // then credit num about 1.1 s of real time later; isShowTip also shows the money tip at once.
    void ShowMoney(eng::Vec3 startPos, double num, bool isShowTip);
    void ShowDiamonds(eng::Vec3 startPos, double num);
    void CreateObjEffect(eng::Vec3 pos, double num, eng::Transform* tragetTra,
                         int type);  // 0 money, 1 diamonds

    // The leaderboard strip: the player's place and score; a climb or a fall punches the strip.
    void RefreshRankingList(const EvtArgs& = EvtDispatcher::EmptyArgs());

    // --- buttons ---
    void HomeBtnCB();
    void RankingListCB();
    void ClickBuffBtnCB();
    void DoubleBuffBtnCB();
    void CashBuffBtnCB();
    void TaskBtnCB();      // opens the task panel
    void OrderBtnCB();     // opens the order panel
    void NewItemBtnCB();   // opens the new-item panel
    void ShopBtnCB();      // opens the exchange shop
    void DiamondsBtnCB();  // opens the exchange shop
    void SettingBtnCB();   // opens the settings panel
    void MapBtnCB();       // opens the world map

    // --- order strip: exactly one of "Fail", "Finish", "Progress" under OrderBtn, none without an order ---
    void RefreshOrderState();
    void RefreshOrderItemNum(const EvtArgs& = {});  // the state, then the progress fill
    void RefreshOrderTime(const EvtArgs& = {});     // the state, then the time left

    // --- life cycle ---
    void Awake() override;
    void Init() override;  // does not call the base version: the main panel sorts below all others
    void Close() override;

  private:
    void RefreshMoneyTxt();
    void RefreshDiamondsTxt();
    void OnUnlockNewItem(const EvtArgs&) { RefreshMapRedPointState(); }
    void OnTaskFinish(const EvtArgs&) { RefreshTaskRedPointState(); }
    template <class F>
    void NextFrame(F&& f);
    void Bind(eng::Button* button, std::function<void()> onClick);  // unbound again in Close
    void BindButtons();
    void SubscribeEvents();
    void ApplyPendingTutorials();  // hides what the tutorials still due will reveal

    struct Binding {
        eng::Button* button;
        int id;
    };
    std::vector<Binding> bindings_;
};
