/*
 * Registers the widget as an engine component; its behaviour is in the header.
 */
#include "game/progression/NewHomeItemCom.h"

#include "engine/core/Registry.h"

COG_COMPONENT(NewHomeItemCom) {}
