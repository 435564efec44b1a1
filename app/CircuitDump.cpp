// The "circuit" section of the state dump: the first circuit display on screen (the loading
// panel's background), or null when none is shown.
//   {"lines": lines alive, "states": [each line's state number], "cells": occupied grid cells}
#include "app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "game/effects/DynamicCircuit.h"

namespace cog::app {
namespace {

[[maybe_unused]] const bool registered = [] {
    Application::AddDumpSection("circuit", [](Application& a) -> eng::Json {
        DynamicCircuit* fx = nullptr;
        for (eng::GameObject* root : a.engine().Roots())
            if (!fx) fx = root->GetComponentInChildren<DynamicCircuit>();
        if (!fx) return nullptr;
        eng::Json states = eng::Json::array();
        for (const auto& l : fx->lineList) states.push_back(static_cast<int>(l.LineState));
        int cells = 0;
        for (const auto& col : fx->nodeGraph)
            for (int v : col) cells += v > 0;
        return {{"lines", fx->lineList.size()}, {"states", states}, {"cells", cells}};
    });
    return true;
}();

}  // namespace
}  // namespace cog::app
