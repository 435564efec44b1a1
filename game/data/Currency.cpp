/*
 * Does balance arithmetic in double and clamps before narrowing, so the casts back to float and
 * int stay in range.
 */
#include "game/data/Currency.h"

#include <algorithm>
#include <cmath>

namespace {
double Clamped(double balance, double amount, double max) {
    if (std::isnan(amount)) return std::clamp(std::isnan(balance) ? 0.0 : balance, 0.0, max);
    const double sum = (std::isnan(balance) ? 0.0 : balance) + amount;
    if (std::isnan(sum)) return std::clamp(balance, 0.0, max);  // inf - inf
    return std::clamp(sum, 0.0, max);
}
}  // namespace

float Currency::Add(float balance, double amount) {
    return static_cast<float>(Clamped(balance, amount, MaxMoney));
}

double Currency::AddScore(double score, double amount) {
    return Clamped(score, amount, MaxScore);
}

// The fraction is dropped toward zero before adding: a balance of 5 and an amount of -2.7 give 3.
int Currency::AddDiamonds(int balance, double amount) {
    return static_cast<int>(Clamped(balance, std::trunc(amount), MaxDiamonds));
}
