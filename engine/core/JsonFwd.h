#pragma once
// The engine's JSON type by name only, for headers that pass documents around without reading
// them; code that builds or reads one includes engine/core/Json.h.
#include <nlohmann/json_fwd.hpp>

namespace eng {
using Json = nlohmann::json;
}
