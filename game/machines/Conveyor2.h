#pragma once
// A plain belt: only its travel is kept.
#include "game/machines/BaseConveyor.h"

class Conveyor2 : public BaseConveyor {};
