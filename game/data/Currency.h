#pragma once
// The balances and their ranges. Money, coins and the new home's waiting money are floats in
// [0, MaxMoney]; the score (all money ever earned) is a double in [0, MaxScore]; diamonds are an int
// in [0, MaxDiamonds]. Every change goes through Add: the result is clamped to the range, and an
// amount that is not a number changes nothing, so no balance is ever NaN, infinite or negative.
#include <cfloat>
#include <climits>

class Currency {
  public:
    static constexpr double MaxMoney = FLT_MAX;
    static constexpr double MaxScore = DBL_MAX;
    static constexpr double MaxDiamonds = INT_MAX;

    static float Add(float balance, double amount);
    static double AddScore(double score, double amount);
    static int AddDiamonds(int balance, double amount);
};
