#pragma once
// Base of a component that exists once: found in the loaded scenes or created on first use.
//   class ToolManager : public MonoSingleton<ToolManager> { ... };   ToolManager::inst()->DoAction(...)
// A created instance lives on its own object named after the type, which survives scene loads.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

template <class T>
class MonoSingleton : public eng::Component {
  public:
    // The instance; null only when no engine exists. A destroyed instance counts as none.
    static T* inst() {
        if (T* t = m_inst.Get()) return t;
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (T* t = m_inst.Get()) return t;
        eng::Engine* engine = eng::Engine::Current();
        if (!engine) return nullptr;
        T* found = engine->FindObjectOfType<T>();
        if (!found) {
            eng::GameObject* go = engine->CreateObject(TypeName());
            go->DontDestroyOnLoad();
            found = go->AddComponent<T>();
            // Its Awake may already have resolved the instance.
            if (T* t = m_inst.Get()) return t;
        }
        m_inst.Reset(found);
        static_cast<MonoSingleton<T>*>(found)->OnInit();
        return found;
    }

  protected:
    // Called once on the instance when it is first resolved (found or created).
    virtual void OnInit() {}

  private:
    static std::string TypeName() {
        if (const eng::TypeDesc* d = eng::ComponentRegistry::Get().Find(typeid(T))) return d->name;
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string s = status == 0 && name ? name.get() : typeid(T).name();
        auto colon = s.rfind("::");
        return colon == std::string::npos ? s : s.substr(colon + 2);
    }

    static inline eng::WeakRef<T> m_inst;
    static inline std::recursive_mutex m_lock;
};
