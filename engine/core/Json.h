/*
 * Teaches nlohmann::json to convert the engine's vectors, quaternions and colours, and defines the
 * FieldCodec bodies on top of that. A registered field thus goes through FieldCodec to the
 * matching adl_serializer. Array elements are read with at(), so an array that is too short throws
 * instead of reading past its end.
 */
#pragma once
// JSON (nlohmann) conversions for the engine's math types: vectors as arrays, colours as [r,g,b,a].
#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonFwd.h"
#include "engine/core/Math.h"

namespace nlohmann {
template <>
struct adl_serializer<glm::vec2> {
    static void to_json(json& j, const glm::vec2& v) { j = {v.x, v.y}; }
    static void from_json(const json& j, glm::vec2& v) { v = {j.at(0).get<float>(), j.at(1).get<float>()}; }
};
template <>
struct adl_serializer<glm::vec3> {
    static void to_json(json& j, const glm::vec3& v) { j = {v.x, v.y, v.z}; }
    static void from_json(const json& j, glm::vec3& v) {
        v = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
    }
};
template <>
struct adl_serializer<glm::vec4> {
    static void to_json(json& j, const glm::vec4& v) { j = {v.x, v.y, v.z, v.w}; }
    static void from_json(const json& j, glm::vec4& v) {
        v = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
    }
};
// Quaternions are written as Euler angles in degrees, the way content authors think.
template <>
struct adl_serializer<glm::quat> {
    static void to_json(json& j, const glm::quat& q) { j = eng::ToEulerDeg(q); }
    // Reads the three angles through the vec3 conversion above, so it must stay below it.
    static void from_json(const json& j, glm::quat& q) { q = eng::EulerDeg(j.get<glm::vec3>()); }
};
template <>
struct adl_serializer<eng::Color> {
    static void to_json(json& j, const eng::Color& c) { j = {c.r, c.g, c.b, c.a}; }
    static void from_json(const json& j, eng::Color& c) {
        if (j.is_string()) {  // "#RRGGBB" or "#RRGGBBAA"
            std::string s = j.get<std::string>();
            if (!s.empty() && s[0] == '#') s = s.substr(1);
            unsigned v = static_cast<unsigned>(std::stoul(s, nullptr, 16));
            // With eight digits the low byte is alpha: "#FF800040" gives colour FF8000 and alpha
            // 64/255, about 0.25. Six digits leave alpha at 1. Text that does not start with a hex
            // number makes stoul throw.
            c = s.size() > 6 ? eng::Color::FromHex(v >> 8, (v & 255) / 255.f) : eng::Color::FromHex(v);
            return;
        }
        c = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(),
             j.size() > 3 ? j.at(3).get<float>() : 1.f};
    }
};
}  // namespace nlohmann

namespace eng {
template <class M>
void FieldCodec<M>::Write(Json& out, const M& value) {
    out = Json(value);
}
template <class M>
void FieldCodec<M>::Read(const Json& in, M& value) {
    // get builds the whole value before the assignment, so a failed conversion throws and leaves
    // the field as it was.
    value = in.get<M>();
}
}  // namespace eng
