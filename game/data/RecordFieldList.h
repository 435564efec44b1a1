#pragma once
// One entry of a save record's field list (see game/data/RecordFields.h for the rules over it):
//   static constexpr auto Fields() { return std::tuple{SaveFields::F("Lv", &BaseItemInfo::Lv), ...}; }
#include <limits>

namespace SaveFields {

template <class T, class M>
struct Field {
    const char* name;
    M T::*member;
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};
template <class T, class M>
constexpr Field<T, M> F(const char* name, M T::*member) {
    return {name, member};
}
template <class T, class M>
constexpr Field<T, M> F(const char* name, M T::*member, double min, double max) {
    return {name, member, min, max};
}

}  // namespace SaveFields
