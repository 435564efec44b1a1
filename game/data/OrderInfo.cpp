#include "game/data/OrderInfo.h"

void OrderInfo::InitDefault() {
    OrderItem.reset();
    DurationTime = 0;
    IsDoing = false;
}
