/*
 * Sells new home parts for diamonds and shows a part's income as the current world's earning speed
 * times its Value, or zero without a world.
 */
#include "game/data/NewHomeItemModel.h"

#include <cmath>

#include "game/data/DataContral.h"
#include "game/progression/NewHomeControl.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

std::string NewHomeItemModel::Info() const {
    const WorldInfo* w = DataContral::CurrentWorldInfo();
    double earning = w ? w->EarningSpeed : 0.0;
    return std::string("$ ").append(UIRoot::GetNumStr(earning * Value(), 0)).append("/MIN");
}

float NewHomeItemModel::Wallet() const {
    return static_cast<float>(m_data->Diamonds);
}

// The price is a float but the balance is an int: without a panel, a price of 2.9 takes 2
// diamonds.
void NewHomeItemModel::Pay(float price) {
    if (MainPanel* main = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr)
        main->SetDiamonds(-price);
    else
        m_data->Diamonds -= static_cast<int>(std::trunc(price));  // as SetDiamonds counts it
}

void NewHomeItemModel::ShowNewLevel() const {
    if (NewHomeControl* home = NewHomeControl::Inst) {
        home->RefreshPart(ID);
        home->ShowEffect(ID - 1);
    }
}
