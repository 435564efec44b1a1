#pragma once
// The component registry: every component type registers its name and its fields once; the same
// field list serves loading templates and scenes, cloning objects and dumping state. Types register
// through COG_COMPONENT (engine/core/Registry.h); code that only looks types up includes this.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/JsonFwd.h"

namespace eng {

struct FieldDesc {
    std::string name;
    std::function<void(const Component&, Json&)> write;  // c's value into the document
    std::function<void(Component&, const Json&)> set;
    Json get(const Component& c) const;
};

struct TypeDesc {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDesc> fields;
    std::type_index base = typeid(void);  // a registered base whose fields this type also has
};

template <class T>
class TypeBuilder;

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

}  // namespace eng
