#pragma once
// The UI root: the one way panels are opened, found and closed; conversions between the 3D scene
// and the UI plane; the texts of large numbers and countdowns.
//
// Lives on the persistent UI root object (template "UIRoot"), whose direct children are "Root"
// (the stretched parent of every panel), "Banner" and "UICamera".
#include <array>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/BasePanel.h"

namespace eng {
class Camera;
class RectTransform;
}  // namespace eng

class UIRoot : public eng::Component {
  public:
    static eng::WeakRef<UIRoot> Inst;

    // Whether a factory controller exists (the bare main screen needs one). Until the factory
    // controller sets it (to a check of its instance), no factory exists and ChackIsMainPanel()
    // is false.
    static std::function<bool()> factoryExists;

    eng::WeakRef<eng::Camera> UICamera;     // child "UICamera"
    eng::WeakRef<eng::RectTransform> Root;  // child "Root": parent of every panel
    eng::WeakRef<eng::GameObject> Banner;   // child "Banner": kept for a banner advertisement
    // Open panels in the order they were opened. A panel destroyed other than by Close<T> drops
    // out of the list the next time it is read.
    std::vector<eng::WeakRef<BasePanel>> m_currentUI;
    int currentUILayer = 0;  // the last sorting order handed out; only grows

    // Magnitude suffixes of GetNumStr: "", "K", "m", "b", "t", "aa".."az", "ba".."bz".
    static const std::array<std::string, 57> units;

    // Opens the panel of class T, or shows and returns the one already open (exact class).
    template <class T>
    T* Add() {
        static_assert(std::is_base_of_v<BasePanel, T>);
        if (BasePanel* open = FindExact(typeid(T))) {
            open->Show();
            return static_cast<T*>(open);
        }
        std::string name = PanelName<T>();
        eng::GameObject* go = name.empty() ? nullptr : InstantiatePanel(name);
        if (!go) return nullptr;
        T* panel = go->GetComponent<T>();
        if (!panel) return static_cast<T*>(Reject(go, name));
        Open(panel, name);
        return panel;
    }
    // The first open panel of class T; null if none.
    template <class T>
    T* Get() {
        return static_cast<T*>(FindExact(typeid(T)));
    }
    // Closes the first open panel of class T; nothing if none is open.
    template <class T>
    void Close() {
        CloseExact(typeid(T));
    }

    // The player sees the bare main screen: a factory exists and the open panels are just the
    // main panel, or two panels of which the second is the tutorial overlay.
    bool ChackIsMainPanel();

    // A world position of the 3D scene -> a world position on the UI plane of Root (through the
    // scene's main camera, then UICamera). If the cast onto the plane fails, the screen point (x,
    // y, depth); without a main camera or a UI root, the position unchanged.
    static eng::Vec3 GetUIPos(eng::Vec3 coinPos);
    // A screen point -> a local point of the UI root object's own rectangle.
    static eng::Vec2 ScreenToUIPos(eng::Vec2 pos);
    // 999.4 -> "999", (999.4, 1) -> "999.4", 1000 -> "1.00K", 1234567 -> "1.23m", 2.5e15 -> "2.50aa".
    // index 1 asks for one decimal below 1000. From 1000^57 on the quotient keeps growing on "bz".
    static std::string GetNumStr(double num, int index);
    // 5 -> "00:05", 65 -> "01:05", 3725 -> "01:02:05", 90061 -> "01:01:01:01"; infinities "000".
    // Negative (or NaN) times show as "00:00". remainMS puts "00:" before the seconds.
    static std::string GetTimeStr(float s, bool remainMS);
    // Called once by the boot after the first world scene was requested; nothing more to do.
    void Init() {}

    // The open panels' class names in stack order.
    std::vector<std::string> OpenPanelNames();
    // The first open panel with that class name; null if none.
    BasePanel* FindOpen(const std::string& className);

    template <class T>
    static std::string PanelName() {
        if constexpr (requires { T::ClassName; }) {
            return T::ClassName;
        } else {
            const eng::TypeDesc* d = eng::ComponentRegistry::Get().Find(typeid(T));
            if (!d) eng::Log::Error("panel class {} is not a registered component", typeid(T).name());
            return d ? d->name : std::string();
        }
    }

    void Awake() override;
    void OnDestroy() override;

  private:
    void Prune();
    BasePanel* FindExact(const std::type_info& t);
    void CloseExact(const std::type_info& t);
    eng::GameObject* InstantiatePanel(const std::string& name);
    BasePanel* Reject(eng::GameObject* go, const std::string& name);
    void Open(BasePanel* panel, const std::string& name);
    void AttachUnderRoot(BasePanel* panel);
};
