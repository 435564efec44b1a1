/*
 * Compiles the JSON conversions of the common field types once, as the explicit instantiations
 * that match the extern template declarations in the header. A type listed there but not here
 * would fail at link time wherever its codec is used.
 */
#include "engine/core/FieldCodec.h"

#include "engine/core/Json.h"

namespace eng {

template struct FieldCodec<bool>;
template struct FieldCodec<int>;
template struct FieldCodec<float>;
template struct FieldCodec<double>;
template struct FieldCodec<std::string>;
template struct FieldCodec<Vec2>;
template struct FieldCodec<Vec3>;
template struct FieldCodec<Vec4>;
template struct FieldCodec<Quat>;
template struct FieldCodec<Color>;
template struct FieldCodec<std::vector<float>>;
template struct FieldCodec<std::vector<std::string>>;
template struct FieldCodec<std::vector<Vec3>>;
template struct FieldCodec<std::vector<Color>>;
template struct FieldCodec<std::map<std::string, int>>;
template struct FieldCodec<std::map<std::string, std::string>>;

}  // namespace eng
