/*
 * Starts an item at rank and level zero, and instantiates its SaveInfo base.
 */
#include "game/data/BaseItemInfo.h"

#include "game/data/RecordFields.h"

void BaseItemInfo::InitDefault() {
    Rank = 0;
    Lv = 0;
}

template class SaveInfo<BaseItemInfo>;
