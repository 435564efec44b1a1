#pragma once
// Registering a component type and its fields:
//
//   COG_COMPONENT(Image) { t.Field("color", &Image::color).Field("fillAmount", &Image::fillAmount); }
//
// A field is any member nlohmann::json can read and write (numbers, strings, vectors, colours, lists).
// No JSON parser is included here: see engine/core/FieldCodec.h for field types of a unit's own.
#include <functional>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"

namespace eng {

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeDesc* d) : d_(d) {}
    template <class M, class Base>
    TypeBuilder& Field(std::string name, M Base::*member) {
        d_->fields.push_back(FieldDesc{
            std::move(name),
            [member](const Component& c, Json& out) {
                FieldCodec<M>::Write(out, static_cast<const T&>(c).*member);
            },
            [member](Component& c, const Json& j) { FieldCodec<M>::Read(j, static_cast<T&>(c).*member); }});
        return *this;
    }
    // This type also has the registered fields of Base.
    template <class Base>
    TypeBuilder& Inherits() {
        d_->base = typeid(Base);
        return *this;
    }
    // A field reached through accessors (for values kept in another form).
    TypeBuilder& Property(std::string name, std::function<Json(const T&)> get,
                          std::function<void(T&, const Json&)> set) {
        d_->fields.push_back(FieldDesc{
            std::move(name), [get](const Component& c, Json& out) { out = get(static_cast<const T&>(c)); },
            [set](Component& c, const Json& j) { set(static_cast<T&>(c), j); }});
        return *this;
    }

  private:
    TypeDesc* d_;
};

// Registers a component type defined in this translation unit (the library links whole, so the
// static registrar always runs).
#define COG_COMPONENT(T)                                          \
    static void cog_fields_##T(::eng::TypeBuilder<T>& t);         \
    [[maybe_unused]] static const bool cog_registered_##T = [] {  \
        auto t = ::eng::ComponentRegistry::Get().Register<T>(#T); \
        cog_fields_##T(t);                                        \
        return true;                                              \
    }();                                                          \
    static void cog_fields_##T([[maybe_unused]] ::eng::TypeBuilder<T>& t)

}  // namespace eng
