#pragma once
// Field lists of the save records, and the JSON conversion and Fill rules written once over them.
// A record lists its fields in declaration order:
//   static constexpr auto Fields() { return std::tuple{SaveFields::F("Lv", &BaseItemInfo::Lv), ...}; }
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "game/data/BaseSaveInfo.h"
#include "game/data/config/ShortFloat.h"

namespace SaveFields {

template <class T, class M>
struct Field {
    const char* name;
    M T::*member;
};
template <class T, class M>
constexpr Field<T, M> F(const char* name, M T::*member) {
    return {name, member};
}

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};
template <class T>
concept HasFields = requires {
    T::Fields();
};
template <class T>
concept IsRecord = std::is_base_of_v<BaseSaveInfo, T>;
template <class>
inline constexpr bool kUnsupported = false;

template <class M>
eng::Json ToJson(const M& v);

template <class T>
eng::Json FieldsToJson(const T& obj) {
    eng::Json out = eng::Json::object();
    std::apply([&](const auto&... f) { ((out[f.name] = ToJson(obj.*(f.member))), ...); }, T::Fields());
    return out;
}

template <class M>
eng::Json ToJson(const M& v) {
    if constexpr (std::is_same_v<M, bool>) {
        return v;
    } else if constexpr (std::is_same_v<M, float>) {
        return ShortFloat(v);
    } else if constexpr (std::is_arithmetic_v<M>) {
        return v;
    } else if constexpr (std::is_same_v<M, std::string>) {
        return v;
    } else if constexpr (std::is_same_v<M, eng::Vec3>) {
        return eng::Json::array({ShortFloat(v.x), ShortFloat(v.y), ShortFloat(v.z)});
    } else if constexpr (IsOptional<M>::value) {
        return v ? ToJson(*v) : eng::Json(nullptr);
    } else if constexpr (IsVector<M>::value) {
        eng::Json a = eng::Json::array();
        for (const auto& e : v) a.push_back(ToJson<typename M::value_type>(e));
        return a;
    } else if constexpr (IsRecord<M>) {
        return v.ToJson();
    } else if constexpr (HasFields<M>) {
        return FieldsToJson(v);
    } else {
        static_assert(kUnsupported<M>, "field type has no JSON form");
    }
}

[[noreturn]] inline void Mismatch(const char* expected, const eng::Json& got) {
    throw std::invalid_argument(std::string("stored value ") + got.dump() + " is not " + expected);
}

// The stored value as a field of type M ("taking" the stored value).
template <class M>
M FromJson(const eng::Json& j) {
    if constexpr (std::is_same_v<M, bool>) {
        if (!j.is_boolean()) Mismatch("a flag", j);
        return j.get<bool>();
    } else if constexpr (std::is_arithmetic_v<M>) {
        if (!j.is_number()) Mismatch("a number", j);
        return j.get<M>();
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (!j.is_string()) Mismatch("a string", j);
        return j.get<std::string>();
    } else if constexpr (std::is_same_v<M, eng::Vec3>) {
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
            Mismatch("a 3D vector", j);
        return eng::Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    } else if constexpr (IsOptional<M>::value) {
        if (j.is_null()) return M();
        return M(FromJson<typename M::value_type>(j));
    } else if constexpr (IsVector<M>::value) {
        if (!j.is_array()) Mismatch("a list", j);
        M out;
        out.reserve(j.size());
        for (const auto& e : j) out.push_back(FromJson<typename M::value_type>(e));
        return out;
    } else if constexpr (IsRecord<M>) {
        M m;
        m.Fill(j);
        return m;
    } else if constexpr (HasFields<M>) {
        M m{};
        if (j.is_null()) return m;
        if (!j.is_object()) Mismatch("a record", j);
        std::apply(
            [&](const auto&... f) {
                (
                    [&] {
                        auto it = j.find(f.name);
                        if (it != j.end() && !it->is_null())
                            m.*(f.member) = FromJson<std::remove_cvref_t<decltype(m.*(f.member))>>(*it);
                    }(),
                    ...);
            },
            M::Fields());
        return m;
    } else {
        static_assert(kUnsupported<M>, "field type has no JSON form");
    }
}

// One field of a record being rebuilt: tv holds the default, sv the stored value.
template <class M>
void FillValue(M& tv, const eng::Json& sv) {
    if (sv.is_null()) return;  // absent: the default stays
    if constexpr (IsVector<M>::value) {
        if (!sv.is_array()) Mismatch("a list", sv);
        if (sv.empty()) return;
        using U = typename M::value_type;
        if constexpr (IsRecord<U>) {
            for (size_t k = 0; k < sv.size(); ++k) {
                if (k < tv.size()) {
                    tv[k].Fill(sv[k]);
                } else {
                    U u;
                    u.Fill(sv[k]);
                    tv.push_back(std::move(u));
                }
            }
        } else {
            tv = FromJson<M>(sv);
        }
    } else if constexpr (IsRecord<M>) {
        tv.Fill(sv);
    } else if constexpr (IsOptional<M>::value) {
        if (!tv)
            tv = FromJson<M>(sv);  // absent default: take what was stored, even an empty list
        else
            FillValue(*tv, sv);
    } else {
        tv = FromJson<M>(sv);
    }
}

template <class T>
void FillFields(T& obj, const eng::Json& stored) {
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    auto it = stored.find(f.name);
                    if (it != stored.end()) FillValue(obj.*(f.member), *it);
                }(),
                ...);
        },
        T::Fields());
}

}  // namespace SaveFields
