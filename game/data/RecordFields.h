#pragma once
// Field lists of the save records, and the JSON conversion and Fill rules written once over them.
// A record lists its fields in declaration order:
//   static constexpr auto Fields() { return std::tuple{SaveFields::F("Lv", &BaseItemInfo::Lv), ...}; }
// A number field may carry the range its stored value must lie in: F("Money", &W::Money, 0, kMax).
//
// Loading is field by field: a stored value of the wrong kind, or a number outside its type or its
// range, leaves that one field at its default and is noted in the active Problems (the rest of the
// record is kept).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>
#include <version>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "game/data/BaseSaveInfo.h"
#include "game/data/RecordFieldList.h"
#include "game/data/SaveInfo.h"
#include "game/data/config/ShortFloat.h"

namespace SaveFields {

// Collects the fields that took their default while a record was filled ("WorldInfos.0.Money:
// why"). While one exists on a thread, Fill on that thread reports to it; nested ones stack.
class Problems {
  public:
    Problems() : outer_(Active()) { Active() = this; }
    ~Problems() { Active() = outer_; }
    Problems(const Problems&) = delete;
    Problems& operator=(const Problems&) = delete;

    const std::vector<std::string>& list() const { return list_; }
    bool empty() const { return list_.empty(); }
    std::string Joined() const {
        std::string out;
        for (const std::string& p : list_) out += (out.empty() ? "" : "; ") + p;
        return out;
    }

    // Notes a field of the record being filled; without an active Problems nothing is kept.
    static void Note(const std::string& what) {
        if (Problems* p = Active()) p->list_.push_back(Path() + ": " + what);
    }
    // The field names being filled, outermost first ("WorldInfos", "0", "Money").
    static std::vector<std::string>& PathStack() {
        thread_local std::vector<std::string> stack;
        return stack;
    }

  private:
    static Problems*& Active() {
        thread_local Problems* active = nullptr;
        return active;
    }
    static std::string Path() {
        std::string out;
        for (const std::string& s : PathStack()) out += (out.empty() ? "" : ".") + s;
        return out;
    }
    Problems* outer_;
    std::vector<std::string> list_;
};

// Pushes one name on the path for the lifetime of the object.
struct PathPart {
    explicit PathPart(std::string name) { Problems::PathStack().push_back(std::move(name)); }
    ~PathPart() { Problems::PathStack().pop_back(); }
    PathPart(const PathPart&) = delete;
    PathPart& operator=(const PathPart&) = delete;
};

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
    } else if constexpr (std::is_integral_v<M>) {
        // Every stored integer must fit the field's type: a cast would wrap or be undefined.
        if (j.is_number_unsigned()) {
            if (j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<M>::max()))
                Mismatch("a number the field can hold", j);
            return static_cast<M>(j.get<uint64_t>());
        }
        if (j.is_number_integer()) {
            const int64_t v = j.get<int64_t>();
            if (v < static_cast<int64_t>(std::numeric_limits<M>::min()) ||
                v > static_cast<int64_t>(std::numeric_limits<M>::max()))
                Mismatch("a number the field can hold", j);
            return static_cast<M>(v);
        }
        if (!j.is_number()) Mismatch("a number", j);
        const double d = std::trunc(j.get<double>());
        // The type holds [min, 2^digits): both bounds are exact in a double.
        if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<M>::min()) ||
            d >= std::ldexp(1.0, std::numeric_limits<M>::digits))
            Mismatch("a number the field can hold", j);
        return static_cast<M>(d);
    } else if constexpr (std::is_floating_point_v<M>) {
        if (!j.is_number()) Mismatch("a number", j);
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<M>::max()))
            Mismatch("a number the field can hold", j);
        return static_cast<M>(d);
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (!j.is_string()) Mismatch("a string", j);
        return j.get<std::string>();
    } else if constexpr (std::is_same_v<M, eng::Vec3>) {
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
            Mismatch("a 3D vector", j);
        return eng::Vec3(FromJson<float>(j[0]), FromJson<float>(j[1]), FromJson<float>(j[2]));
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
                        if (it == j.end() || it->is_null()) return;
                        PathPart part(f.name);
                        try {
                            auto v = FromJson<std::remove_cvref_t<decltype(m.*(f.member))>>(*it);
                            if (InRange(f, v)) m.*(f.member) = std::move(v);
                        } catch (const std::invalid_argument& e) {
                            Problems::Note(e.what());
                        }
                    }(),
                    ...);
            },
            M::Fields());
        return m;
    } else {
        static_assert(kUnsupported<M>, "field type has no JSON form");
    }
}

inline std::string Shortest(double v) {
    char buf[32];
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
#else  // the browser build's library: the fewest %g digits that read back the same
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
#endif
}

// A number within the field's declared range; anything else is in range. Notes the problem.
template <class F, class M>
bool InRange(const F& f, const M& v) {
    if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) {
        if (static_cast<double>(v) < f.min || static_cast<double>(v) > f.max) {
            Problems::Note("stored value " + Shortest(static_cast<double>(v)) + " is outside " +
                           Shortest(f.min) + " .. " + Shortest(f.max));
            return false;
        }
    }
    return true;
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
                PathPart part(std::to_string(k));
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
                    if (it == stored.end()) return;
                    PathPart part(f.name);
                    // Filled on a copy: a value that does not fit leaves the whole default.
                    auto value = obj.*(f.member);
                    try {
                        FillValue(value, *it);
                    } catch (const std::invalid_argument& e) {
                        Problems::Note(e.what());
                        return;
                    }
                    if (InRange(f, value)) obj.*(f.member) = std::move(value);
                }(),
                ...);
        },
        T::Fields());
}

}  // namespace SaveFields

// SaveInfo's conversions; a record's .cpp instantiates them once (template class SaveInfo<T>;).
template <class T>
eng::Json SaveInfo<T>::ToJson() const {
    return SaveFields::FieldsToJson(static_cast<const T&>(*this));
}
template <class T>
void SaveInfo<T>::FillFields(const eng::Json& stored) {
    SaveFields::FillFields(static_cast<T&>(*this), stored);
}
