#include "game/data/BaseItemInfo.h"

void BaseItemInfo::InitDefault() {
    Rank = 0;
    Lv = 0;
}
