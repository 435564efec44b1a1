/*
 * Resolves the authored child paths to displays at start and remembers each line count, so that
 * Switch() can set the displays not chosen to zero and give the count back later.
 */
#include "game/effects/DynamicCircuitToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/effects/DynamicCircuit.h"

COG_COMPONENT(DynamicCircuitToggle) {
    t.Field("displayPaths", &DynamicCircuitToggle::displayPaths);
}

void DynamicCircuitToggle::Start() {
    if (displays.empty())
        for (const std::string& path : displayPaths)
            if (eng::Transform* t = transform()->Find(path))
                if (auto* d = t->gameObject()->GetComponent<DynamicCircuit>()) displays.push_back(d);
    numLines.clear();
    for (DynamicCircuit* d : displays) numLines.push_back(d->numberOfLines);
}

void DynamicCircuitToggle::Switch() {
    if (displays.empty()) return;
    // Starts from -1, so the first call picks 0; with three displays the order is 0, 1, 2, 0.
    currentIndex = (currentIndex + 1) % static_cast<int>(displays.size());
    for (int i = 0; i < static_cast<int>(displays.size()); ++i) {
        DynamicCircuit* d = displays[i];
        if (i == currentIndex) {
            d->numberOfLines = numLines[i];
            d->SetEnabled(true);
        } else {
            d->numberOfLines = 0;
        }
    }
}
