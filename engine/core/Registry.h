#pragma once
// The component registry: every component type registers its name and its fields once; the same
// field list serves loading templates and scenes, cloning objects and dumping state.
//
//   COG_COMPONENT(Image) { t.Field("color", &Image::color).Field("fillAmount", &Image::fillAmount); }
//
// A field is any member nlohmann::json can read and write (numbers, strings, vectors, colours, lists).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Json.h"

namespace eng {

struct FieldDesc {
    std::string name;
    std::function<Json(const Component&)> get;
    std::function<void(Component&, const Json&)> set;
};

struct TypeDesc {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDesc> fields;
    std::type_index base = typeid(void);  // a registered base whose fields this type also has
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeDesc* d) : d_(d) {}
    template <class M, class Base>
    TypeBuilder& Field(std::string name, M Base::*member) {
        d_->fields.push_back(FieldDesc{
            std::move(name), [member](const Component& c) { return Json(static_cast<const T&>(c).*member); },
            [member](Component& c, const Json& j) { static_cast<T&>(c).*member = j.get<M>(); }});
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
        d_->fields.push_back(FieldDesc{std::move(name),
                                       [get](const Component& c) { return get(static_cast<const T&>(c)); },
                                       [set](Component& c, const Json& j) { set(static_cast<T&>(c), j); }});
        return *this;
    }

  private:
    TypeDesc* d_;
};

class ComponentRegistry {
  public:
    static ComponentRegistry& Get();

    template <class T>
    TypeBuilder<T> Register(std::string name) {
        auto d = std::make_unique<TypeDesc>();
        d->name = name;
        d->type = typeid(T);
        d->create = [] { return std::unique_ptr<Component>(new T()); };
        TypeDesc* raw = d.get();
        byType_[raw->type] = raw;
        byName_[std::move(name)] = std::move(d);
        return TypeBuilder<T>(raw);
    }
    const TypeDesc* Find(std::string_view name) const;
    const TypeDesc* Find(const std::type_info& t) const;
    const TypeDesc* Find(const Component& c) const { return Find(typeid(c)); }
    // The field `name` of the type or of its registered bases.
    const FieldDesc* FindField(const TypeDesc& d, std::string_view name) const;
    std::vector<std::string> Names() const;

    // Applies `fields` ({"name": value, ...}) to c; unknown names are reported, not fatal.
    void ApplyFields(Component& c, const Json& fields) const;
    // All registered fields of c, including those of its registered base types.
    Json DumpFields(const Component& c) const;

  private:
    std::map<std::string, std::unique_ptr<TypeDesc>, std::less<>> byName_;
    std::map<std::type_index, TypeDesc*> byType_;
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
