#include "game/progression/AIMember.h"

#include <cmath>

#include "game/data/DataContral.h"
#include "game/data/config/GameConfigurations.pb.h"

const std::string& AIMember::Name() const {
    return Data ? Data->name() : BaseMember::Name();
}

void AIMember::SetTime(float value) {
    RunTime += value;
    // The exponential in single precision, the product in double.
    const float e = std::exp(static_cast<float>(RunTime * 0.005));
    score = (Data ? Data->basevalue() : 0.0) * static_cast<double>(e);
    if (WorldInfo* w = DataContral::CurrentWorldInfo()) {
        // A world record whose list is shorter than the table (an old or damaged save) grows
        // instead of being written past its end.
        if (Index >= static_cast<int>(w->AIActiveTimes.size())) w->AIActiveTimes.resize(Index + 1, 0.f);
        w->AIActiveTimes[Index] = RunTime;
    }
}
