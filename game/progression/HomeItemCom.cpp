#include "game/progression/HomeItemCom.h"

#include "engine/core/Registry.h"

COG_COMPONENT(HomeItemCom) {}
