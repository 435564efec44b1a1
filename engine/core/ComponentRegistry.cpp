/*
 * Finds component types by name or by C++ type and moves field values between components and JSON.
 * Reading and writing both follow a type's chain of registered bases, so a derived type need not
 * list inherited fields again. ApplyFields takes what DumpFields produces, which is what lets a
 * dumped object be rebuilt.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace eng {

Json FieldDesc::get(const Component& c) const {
    Json out;
    write(c, out);
    return out;
}

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry r;
    return r;
}

const TypeDesc* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeDesc* ComponentRegistry::Find(const std::type_info& t) const {
    auto it = byType_.find(std::type_index(t));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, d] : byName_) out.push_back(n);
    return out;
}

const FieldDesc* ComponentRegistry::FindField(const TypeDesc& d, std::string_view name) const {
    // Goes from the type towards its bases, so a derived field hides a base field of the same
    // name. The chain ends at a base that is not registered, such as the default typeid(void).
    for (const TypeDesc* t = &d; t;) {
        for (auto& f : t->fields)
            if (f.name == name) return &f;
        auto it = byType_.find(t->base);
        t = it == byType_.end() ? nullptr : it->second;
    }
    return nullptr;
}

void ComponentRegistry::ApplyFields(Component& c, const Json& fields) const {
    const TypeDesc* d = Find(c);
    if (!d || !fields.is_object()) return;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.key() == "type") continue;
        const FieldDesc* f = FindField(*d, it.key());
        if (!f) {
            Log::Error("{}: unknown field '{}'", d->name, it.key());
            continue;
        }
        // One bad value is logged and the remaining fields are still applied.
        try {
            f->set(c, it.value());
        } catch (const std::exception& e) {
            Log::Error("{}.{}: {}", d->name, it.key(), e.what());
        }
    }
}

Json ComponentRegistry::DumpFields(const Component& c) const {
    Json out = Json::object();
    const TypeDesc* d = Find(c);
    std::vector<const TypeDesc*> chain;
    for (const TypeDesc* t = d; t;) {
        chain.push_back(t);
        auto it = byType_.find(t->base);
        t = it == byType_.end() ? nullptr : it->second;
    }
    // Bases are written first, so a derived field of the same name overwrites theirs, matching
    // FindField.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields) out[f.name] = f.get(c);
    return out;
}

}  // namespace eng
