#pragma once
// One upgrade widget of the main panel's bottom bar, bound to one upgradable item (income 1, gear
// purchase 2, speed 3): the price of the next level, the value text, the bar towards the next
// rank; buys a level for money, offers a free level for a rewarded advertisement while the player
// cannot afford it, and offers the rank-up once the rank is full.
//
// Offer states: hidden (affordable, maxed, rank-up pending or paused) -> up (IsWaitAD) ->
// paused for 30 s of game time after an advertised level (ShowAD false).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/core/EvtDispatcher.h"

namespace eng {
class Button;
class Image;
class Text;
class Transform;
}  // namespace eng
class BaseItemModel;

class BaseItemCom : public eng::Component {
  public:
    // --- found below the widget's own object when it is created ---
    eng::Text* ConsumeTxt = nullptr;           // "Consume": price of the next level, or "MAX"
    eng::Text* LvTxt = nullptr;                // "Lv": value text and level ("+2 Lv.4"; gears: rank)
    eng::Text* NameTxt = nullptr;              // "Name": greyed while unaffordable
    eng::Button* ADButton = nullptr;           // "ADButton": free level for an advertisement
    eng::Button* Btn = nullptr;                // the widget itself: buy one level
    eng::Image* ProgressValue = nullptr;       // "Progress/ProgressValue": fill to the next rank
    eng::Image* Icon = nullptr;                // "Icon"
    eng::Transform* ProgressFinish = nullptr;  // "Progress/ProgressFinish": child per world, then per rank
    eng::Transform* AdvancedRoot = nullptr;    // "AdvancedRoot": the rank-up offer
    eng::Button* AdvancedBtn = nullptr;        // "AdvancedRoot/Advanced"
    eng::Button* ShowBtn = nullptr;            // "ShowButton": mirrors Btn's interactable state
    eng::Color InitColor{1, 1, 1, 1};          // the name's template colour
    bool ShowAD = true;                        // false during the pause after an advertised level
    eng::RoutineHandle iShowAD;                // the running offer routine
    bool IsWaitAD = false;                     // the offer is up
    BaseItemModel* ItemModel = nullptr;

    static constexpr float ADPauseTime = 30.f;  // seconds without an offer after an advertised level
    static inline const eng::Color Grey{0.2745f, 0.2745f, 0.2745f, 1.f};

    // Binds the model and the buttons, listens to OnMoneyChange, redraws.
    void Init(BaseItemModel* itemModel);
    // Redraws (the argument is ignored).
    void RefreshUI(const EvtArgs& obj = EvtDispatcher::EmptyArgs());
    // One level up, paid when ifConsume. A level at the rank's cap, a paid level the player cannot
    // afford and a bought gear without a free slot do nothing.
    void AddLV(bool ifConsume);
    void AdvancedBtnCB();
    void ADButtonCB();

    // The advertisement placement of a free level: "profitup", "gearpurchase", "speedup".
    std::string ADEventName() const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    bool IsGearPurchase() const;
    bool HasEmptyPlace() const;
    void StartADPause(double seconds);
    eng::Routine ShowADRoutine();
    eng::Routine ADPause(double seconds);
    void ShowEffect(const std::string& world1, const std::string& other);
    void Unbind();

    eng::RoutineHandle pause_;
    double pauseEnd_ = 0;  // game time at which the pause ends
    bool subscribed_ = false;
    int btnId_ = 0, adId_ = 0, advancedId_ = 0;
};
