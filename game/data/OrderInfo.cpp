/*
 * Clears the running order and instantiates the record's save code.
 */
#include "game/data/OrderInfo.h"

#include "game/data/RecordFields.h"

void OrderInfo::InitDefault() {
    OrderItem.reset();
    DurationTime = 0;
    IsDoing = false;
}

template class SaveInfo<OrderInfo>;
