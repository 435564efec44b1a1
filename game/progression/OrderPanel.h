#pragma once
// The order screen. With no order taken: the three offers as cards. With one taken: its items
// with their bars and the time left, then, once it has ended, collect / collect double (won) or
// give up / more time (lost), the last of each after a rewarded advertisement. Template "UI/OrderPanel".
#include <string>
#include <vector>

#include "game/core/EvtDispatcher.h"
#include "game/data/OrderItem.h"
#include "game/ui/BasePanel.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
class GameObject;
}  // namespace eng
class OrderItemCom;
class OrderModel;

class OrderPanel : public BasePanel {
  public:
    // --- found below the panel when it is created (null when the template lacks one) ---
    eng::RectTransform* RootTra = nullptr;        // "Root"
    eng::Text* TitleTxt = nullptr;                // "Root/Title"
    eng::Button* CloseBtn = nullptr;              // "Root/Close"
    eng::RectTransform* ListTra = nullptr;        // "Root/List": the offer cards
    eng::Image* CoinImg = nullptr;                // "Root/Coin"
    eng::RectTransform* DataTra = nullptr;        // "Root/Data": the taken order
    eng::Text* CoinNumTxt = nullptr;              // "Root/Coin/CoinNum"
    eng::RectTransform* ItemsTra = nullptr;       // "Root/Data/Items"
    eng::Image* MoneyImg = nullptr;               // "Root/Data/Money"
    eng::Button* RewardBtn = nullptr;             // "Root/Data/Win/Reward"
    eng::Button* CancelBtn = nullptr;             // "Root/Data/Fail/Cancel"
    eng::Button* DoubleBtn = nullptr;             // "Root/Data/Win/DoubleButton"
    eng::Button* AddTimeBtn = nullptr;            // "Root/Data/Fail/AddTimeButton"
    eng::RectTransform* Item1Tra = nullptr;       // "Root/Data/Items/Item1"
    eng::RectTransform* Item2Tra = nullptr;       // "Root/Data/Items/Item2"
    eng::Text* RewardMoneyNumTxt = nullptr;       // "Root/Data/Money/RewardMoneyNum"
    eng::Text* RewardCoinNumTxt = nullptr;        // "Root/Data/Coin/RewardCoinNum"
    eng::Transform* Icons1Img = nullptr;          // "Root/Data/Items/Item1/Icons"
    eng::Transform* Icons2Img = nullptr;          // "Root/Data/Items/Item2/Icons"
    eng::Text* Item1NumTxt = nullptr;             // "Root/Data/Items/Item1/Num"
    eng::Text* Item2NumTxt = nullptr;             // "Root/Data/Items/Item2/Num"
    eng::Image* Item1PregressValueImg = nullptr;  // "Root/Data/Items/Item1/Image/PregressValue"
    eng::Image* Item2PregressValueImg = nullptr;  // "Root/Data/Items/Item2/Image/PregressValue"
    eng::Text* TimeValue = nullptr;               // "Root/Data/Time/TimeValue"
    eng::RectTransform* TimeTra = nullptr;        // "Root/Data/Time"
    eng::GameObject* Fail = nullptr;              // "Root/Data/Fail"
    eng::GameObject* Win = nullptr;               // "Root/Data/Win"
    eng::Transform* Machine = nullptr;            // "Root/Data/Machine": one child per world, one per look
    OrderModel* Model = nullptr;                  // the current world's orders (set by Init)
    std::vector<OrderItemCom*> OrderItemComs;     // the cards under "Root/List", in order

    static constexpr float kAddTime = 600;  // seconds a lost order gets after an advertisement
    static constexpr const char* kDoublePlacement = "doubleorder";
    static constexpr const char* kAddTimePlacement = "ordertime";

    // Every object path below the panel that the code reads, in field order.
    static const std::vector<std::string>& NamedPaths();

    // Icon sets: activates child `index` of `set`, deactivates its siblings (nothing when null).
    static void ShowEntry(eng::Transform* set, int index);
    // The current world's child of an icon set (null when it has none).
    static eng::Transform* WorldEntry(eng::Transform* set);

    // Takes an offer (a card calls this) and shows the order; nothing while an order exists.
    void ReceivingOrder(const OrderItem& item);
    // Finishes the order in the model and stops following it.
    void OrderFinish(bool isSuccess);

    // --- buttons ---
    void CloseBtnCB();
    void RewardBtnCB();
    void DoubleBtnCB();
    void CancelBtnCB();
    void AddTimeBtnCB();

    void Awake() override;
    void Init() override;  // does not call the base version
    void Close() override;
    void OnDestroy() override;

  private:
    void ShowList();
    void ShowData();
    void RefreshCoin(const EvtArgs& = {});
    void RefreshItemNum(const EvtArgs& = {});
    void RefreshTime(const EvtArgs& = {});
    void RefreshState();
    // Pays a won order `times` over (money through the fly-in from `from`), finishes it, closes.
    void Collect(int times, eng::Button* from);
    void Unsubscribe();

    struct Binding {
        eng::Button* button;
        int id;
    };
    std::vector<Binding> bindings_;
    bool following_ = false;  // the count and time refreshers are subscribed
};
