/*
 * Ties an old home part, chosen by its id, to its stored level, its texts and its payment. The
 * levels are separate fields of the player record, so the switches in LV and SetLV must map each
 * id to the same field. Payment goes through the main panel when there is one and straight to the
 * current world's record otherwise.
 */
#include "game/data/HomeItemModel.h"

#include "game/data/DataContral.h"
#include "game/data/config/ShortFloat.h"
#include "game/progression/HomeControl.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

namespace {
// The float's shortest decimal text: 10, 2.5, 12.5.
std::string FloatText(float f) {
    return ShortFloatText(f);
}
}  // namespace

int HomeItemModel::LV() const {
    switch (ID) {
        case 1:
            return m_data->WallsLV;
        case 2:
            return m_data->FurnituresLV;
        case 3:
            return m_data->FloorsLV;
        // An unknown id reads as level 0, and SetLV ignores it.
        default:
            return 0;
    }
}

void HomeItemModel::SetLV(int lv) {
    switch (ID) {
        case 1:
            m_data->WallsLV = lv;
            break;
        case 2:
            m_data->FurnituresLV = lv;
            break;
        case 3:
            m_data->FloorsLV = lv;
            break;
        default:
            break;
    }
}

std::string HomeItemModel::ValueStr() const {
    // Value is a fraction: 0.125 is shown as "+12.5%".
    return std::string("+").append(FloatText(Value() * 100.f)).append("%");
}

std::string HomeItemModel::Info() const {
    const char* head = ID == 1   ? "Income boost <color=#F0FF00>"
                       : ID == 2 ? "Speed boost <color=#F0FF00>"
                                 : "Offine boost <color=#F0FF00>";
    return head + ValueStr() + "</color>";
}

float HomeItemModel::Wallet() const {
    const WorldInfo* w = DataContral::CurrentWorldInfo();
    return w ? w->Money : 0.f;
}

void HomeItemModel::Pay(float price) {
    if (MainPanel* main = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr) {
        // SetMoney takes a change, not a new balance, hence the minus sign.
        main->SetMoney(-price);
    } else if (WorldInfo* w = DataContral::CurrentWorldInfo()) {
        w->Money -= price;  // no screen to refresh: the level is still paid for
    }
}

void HomeItemModel::ShowNewLevel() const {
    if (HomeControl* home = HomeControl::Inst) {
        home->RefreshPart(ID);
        // Effects count from 0 while ids count from 1: walls, id 1, play effect 0.
        home->ShowEffect(ID - 1);
    }
}
