#pragma once
// The engine object: owns every game object, runs the frame, loads scenes and templates, and holds
// the services (store, clock, random source, phone stand-ins, physics, input ...) by type.
//
// Engine::Tick(dt) is the only clock. One frame:
//   input subsystems -> pending Start()s -> Update()s (creation order) -> routines -> tweens and
//   other post-update subsystems -> LateUpdate()s -> physics -> destruction of marked objects ->
//   scene swap.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFwd.h"
#include "engine/core/Routine.h"

namespace eng {

class Assets;

// Frame phases at which subsystems run.
enum class Phase { Input, PostUpdate, Physics, EndOfFrame };

class Subsystem {
  public:
    virtual ~Subsystem() = default;
    virtual void OnFrame(Phase phase) = 0;
};

struct TimeState {
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start
    float deltaTime = 0;      // scaled duration of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;
};

class Engine {
  public:
    explicit Engine(std::string assetsDir = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that was created last and is still alive (the game's singletons reach it here).
    static Engine* Current();

    void Tick(float dt);

    // --- time ---
    const TimeState& time() const { return time_; }
    float deltaTime() const { return time_.deltaTime; }
    float timeScale() const { return time_.timeScale; }
    void SetTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
    int targetFrameRate = -1;

    // --- objects ---
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Marks for destruction at the end of the frame; the object reads as gone at once.
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    void DestroyImmediate(GameObject* go);
    // Builds an object tree from a template under assets/templates ("UI/MainPanel"); null if missing.
    GameObject* Instantiate(const std::string& templatePath, Transform* parent = nullptr);
    // Builds an object tree from its description (the template file format).
    GameObject* InstantiateJson(const Json& desc, Transform* parent = nullptr);
    // Copies an object tree through the registered fields.
    GameObject* Clone(GameObject* original, Transform* parent = nullptr);
    // The description of an object tree in the template format (registered fields only).
    Json Describe(const GameObject* go) const;

    // Root objects of the loaded scene followed by the persistent ones.
    std::vector<GameObject*> Roots() const;
    // A path from a root object: "UIRoot/Root".
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* r : Roots())
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // --- scenes ---
    // Requests a scene; it replaces the loaded one at the end of the frame.
    void LoadScene(const std::string& name);
    // Loads a scene at once; for the first scene before the first frame. False when it is missing.
    bool LoadSceneImmediate(const std::string& name);
    // A scene of that name exists (a scene file or one registered in code).
    bool HasScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    // A scene was requested and replaces the loaded one at the end of this frame.
    bool scenePending() const { return !pendingScene_.empty(); }
    // Why the first requested scene that could not be loaded failed; empty while none did.
    const std::string& sceneError() const { return sceneError_; }
    // A scene made in code, used when no scene file of that name exists (tests).
    void RegisterScene(const std::string& name, std::function<void(Engine&)> build);
    std::function<void(const std::string&)> onSceneLoaded;

    // --- application events ---
    void SetFocus(bool focused);
    void Quit();  // delivers OnApplicationQuit; the runner stops afterwards
    // The runner's screen now measures `size` reference points (its window was resized): sets the
    // reference screen and, when it changed, delivers OnScreenResize to every component.
    void SetScreenSize(Vec2 size);
    bool quitRequested() const { return quit_; }

    // --- routines, subsystems, services ---
    RoutineScheduler& routines() { return *routines_; }
    Assets& assets() { return *assets_; }
    void AddSubsystem(Phase phase, Subsystem* s);  // not owned
    void RemoveSubsystem(Subsystem* s);

    template <class T>
    T* Get() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T* Provide(std::shared_ptr<T> s) {
        T* raw = s.get();
        services_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(s));
        return raw;
    }
    template <class T, class... Args>
    T* Emplace(Args&&... args) {
        return Provide<T>(std::make_shared<T>(std::forward<Args>(args)...));
    }

    // Calls fn, logging what it throws: a failing hook never stops the frame.
    template <class F>
    static void Guard(const char* what, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            GuardFailed(what, e.what());
        } catch (...) {
            GuardFailed(what, nullptr);
        }
    }

  private:
    friend class GameObject;
    friend class Component;
    static void GuardFailed(const char* what, const char* why);  // why: null when not a std::exception
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    // A component with its registration order (kept when the slot is emptied, so lists stay sorted).
    struct Registered {
        uint64_t order;
        Component* c;  // null once unregistered
    };
    void Join(std::vector<Registered>& list, Component* c);  // in order
    void DestroyNow(GameObject* go);
    void SwapScene();
    void BuildInto(GameObject* go, const Json& desc, std::vector<GameObject*>& built);
    GameObject* Build(const Json& desc, std::string name, Transform* parent);  // InstantiateJson, named
    void Activate(const std::vector<GameObject*>& built);
    void RunPhase(Phase p);

    TimeState time_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<Assets> assets_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // every live object, creation order
    std::vector<GameObject*> roots_;                    // scene roots (persistent ones included)
    std::vector<Registered> components_;  // registration order; empty slots compacted at the frame's end
    // The started components that have an Update / LateUpdate (or have not shown they lack one), in
    // registration order.
    std::vector<Registered> updaters_, lateUpdaters_;
    uint64_t nextOrder_ = 0;
    bool emptySlots_ = false;  // in components_, updaters_ or lateUpdaters_
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;  // Destroy(component) on a live object
    std::vector<std::pair<Phase, Subsystem*>> subsystems_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::unordered_map<std::string, std::function<void(Engine&)>> codeScenes_;
    std::string sceneName_;
    std::string pendingScene_;
    std::string sceneError_;
    bool quit_ = false;
    bool inFrame_ = false;
};

}  // namespace eng
