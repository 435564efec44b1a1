#pragma once
// The reward fly-in of the main panel: fifteen money or diamond icons burst from where a reward
// was earned and fly to its counter; about 1.1 s of real time after the start the amount is
// credited in one piece through the panel (nothing if the panel is gone by then).
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace eng {
class Transform;
}
class MainPanel;

class RewardFlyIn {
  public:
    static constexpr int kIcons = 15;
    static constexpr double kIconGap = 0.02;     // real seconds between two icons
    static constexpr double kCreditDelay = 0.8;  // real seconds from the last icon to the credit

    // type 0: "MoneyIcon" and SetMoney(num); 1: "DiamondsIcon" and SetDiamonds(num); any other
    // type flies nothing and credits nothing. `pos` is a world position on the UI plane.
    static void Start(MainPanel& panel, eng::Vec3 pos, double num, eng::Transform* target, int type);

  private:
    static eng::Routine Run(MainPanel* panel, eng::Vec3 pos, double num, eng::Transform* target, int type);
    static void Launch(MainPanel& panel, eng::Vec3 pos, eng::Transform* target, int type, int index);
};
