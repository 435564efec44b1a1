#pragma once
// Reads and writes one registered field's value as JSON. Declared here so that registering fields
// (engine/core/Registry.h) needs no JSON parser; the conversions are defined in engine/core/Json.h.
// The usual field types are compiled once in FieldCodec.cpp; a unit registering a field of another
// type (its own enum or struct) includes engine/core/Json.h, which compiles that type's here.
#include <map>
#include <string>
#include <vector>

#include "engine/core/JsonFwd.h"
#include "engine/core/Math.h"

namespace eng {

template <class M>
struct FieldCodec {
    static void Write(Json& out, const M& value);
    static void Read(const Json& in, M& value);
};

extern template struct FieldCodec<bool>;
extern template struct FieldCodec<int>;
extern template struct FieldCodec<float>;
extern template struct FieldCodec<double>;
extern template struct FieldCodec<std::string>;
extern template struct FieldCodec<Vec2>;
extern template struct FieldCodec<Vec3>;
extern template struct FieldCodec<Vec4>;
extern template struct FieldCodec<Quat>;
extern template struct FieldCodec<Color>;
extern template struct FieldCodec<std::vector<float>>;
extern template struct FieldCodec<std::vector<std::string>>;
extern template struct FieldCodec<std::vector<Vec3>>;
extern template struct FieldCodec<std::vector<Color>>;
extern template struct FieldCodec<std::map<std::string, int>>;
extern template struct FieldCodec<std::map<std::string, std::string>>;

}  // namespace eng
