#include "game/machines/ItemSetting.h"

std::vector<ItemSetting> ItemSetting::Table() {
    return {
        {0.5f, 0.5f, 0.5f, 0.f, 1, 0.5f},
        {0.5f, 0.5f, 0.5f, 0.f, 1, 0.5f},
        {0.1452f, 0.25f, 0.8712f, 0.1452f, 7, 0.2f},
        {0.105f, 0.2f, 0.84f, 0.105f, 9, 0.3f},
        {0.5f, 0.5f, 0.5f, 0.f, 1, 0.5f},
        {0.105f, 0.2f, 0.84f, 0.105f, 9, 0.3f},
        {0.5f, 0.5f, 0.5f, 0.f, 1, 0.5f},
        {0.14725f, 0.25f, 1.178f, 0.14725f, 9, 0.6f},
    };
}
