#include "game/machines/ItemSetting.h"

// Slabs stand end to end, one cut per slice: a gap between two slabs as long as one advance would
// bring the knife down on nothing once per slab, a cycle that pays nothing.
std::vector<ItemSetting> ItemSetting::Table() {
    return {
        {0.5f, 0.5f, 0.5f, 0.f, 1, 0.5f},        {0.5f, 0.5f, 0.5f, 0.f, 1, 0.5f},
        {0.1452f, 0.25f, 0.8712f, 0.f, 6, 0.2f}, {0.105f, 0.2f, 0.84f, 0.f, 8, 0.3f},
        {0.5f, 0.5f, 0.5f, 0.f, 1, 0.5f},        {0.105f, 0.2f, 0.84f, 0.f, 8, 0.3f},
        {0.5f, 0.5f, 0.5f, 0.f, 1, 0.5f},        {0.14725f, 0.25f, 1.178f, 0.f, 8, 0.6f},
    };
}
