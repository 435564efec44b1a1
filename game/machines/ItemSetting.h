#pragma once
// How the cutting machine's row moves for one item kind. In every row of the table
// MoveSpeed x UnitNum = Length + Distance: after UnitNum cycles the next item stands where the
// previous one stood.
#include <vector>

struct ItemSetting {
    float MoveSpeed = 0;      // advance per cycle, in the row's local units
    float ConveyorSpeed = 0;  // conveyor travel per cycle
    float Length = 0;         // length of one item
    float Distance = 0;       // gap between two items
    int UnitNum = 1;          // cuts per item
    float StartValue = 0;     // knife progress at which the blade reaches the item

    // The fixed table, indexed by the world's current item index.
    static std::vector<ItemSetting> Table();
};
