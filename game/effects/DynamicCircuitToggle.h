#pragma once
// Switches between several circuit displays: the chosen one gets back its own number of lines and
// is enabled, every other one is set to no lines, so its lines die out without replacement.
// (The engine has no immediate-mode interface for an on-screen switch: Switch() is called by code.)
#include <string>
#include <vector>

#include "engine/core/Component.h"

class DynamicCircuit;

class DynamicCircuitToggle : public eng::Component {
  public:
    std::vector<std::string> displayPaths;  // authored: the displays, as child paths of this object
    std::vector<DynamicCircuit*> displays;
    std::vector<int> numLines;  // each display's own numberOfLines, remembered at start
    int currentIndex = -1;

    void Start() override;
    // Advances currentIndex cyclically and shows that display alone.
    void Switch();
};
