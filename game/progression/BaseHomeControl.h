#pragma once
// What the two home scenes' controllers share: the three parts (children "Walls", "Furnitures",
// "Floors" of the controller's object, one decoration variant per level as their children), the
// particle effect of each part, the item widgets under the scene's canvas and its "Back" button.
//
// While a home is shown the world's factory is unloaded; the one-second tick still runs the order
// clock, the task sleep timers and the home income, and the scene's offline controller keeps the
// world's last-seen moment current, so that time is not paid a second time as time away.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class Camera;
class Transform;
}  // namespace eng
class BaseHomeItemCom;
class BaseHomeItemModel;

class BaseHomeControl : public eng::Component {
  public:
    // --- authored in the scene ---
    std::string Canvas = "Canvas";       // the scene's UI canvas, a path from the scene roots
    std::vector<std::string> Particles;  // effect objects from the scene roots: walls, furnitures, floors

    // --- found when created ---
    eng::Transform* Walls = nullptr;       // child "Walls"
    eng::Transform* Floors = nullptr;      // child "Floors"
    eng::Transform* Furnitures = nullptr;  // child "Furnitures"
    // --- found in the first frame (the scene's other roots are built after this one) ---
    eng::Transform* CanvasTra = nullptr;
    std::vector<eng::Transform*> ParticleTras;  // index 0 walls, 1 furnitures, 2 floors
    std::vector<BaseHomeItemCom*> homeItems;    // the widgets under the canvas, in hierarchy order
    eng::Button* Back = nullptr;                // "Back" under the canvas

    // Only the variant of the part's level is active (child level - 1).
    void RefreshWalls() { RefreshPart(1); }
    void RefreshFurnitures() { RefreshPart(2); }
    void RefreshFloors() { RefreshPart(3); }
    void RefreshPart(int id);  // 1 walls, 2 furnitures, 3 floors
    // The index of the part's active variant; -1 when none is.
    int ShownVariant(int id) const;
    // Plays the part's effect: 0 walls, 1 furnitures, 2 floors.
    void ShowEffect(int index);
    // Back to the current world's scene, the main panel's bottom bar again, the loading panel.
    void BackCB();

    // The home's three item models, walls, furnitures, floors.
    virtual std::vector<BaseHomeItemModel*> Items() const = 0;

    void Awake() override;
    void Start() override;  // FindSceneObjects(), Init(), then the widgets on the items
    void OnDestroy() override;
    void OnScreenResize(eng::Vec2 previous) override;  // frames the room again

  protected:
    // The room's camera ("Main Camera") keeps the room's width on a taller screen, as the world does.
    void FrameForScreen();
    eng::Camera* RoomCam = nullptr;
    float authoredFieldOfView_ = 0;
    // The canvas with its widgets and buttons, and the effects.
    virtual void FindSceneObjects();
    // Wires Back, shows the three variants, raises OnEnterHome, starts the offline controller.
    virtual void Init();
    eng::Transform* PartRoot(int id) const;

  private:
    int backId_ = 0;
    eng::WeakRef<eng::Button> backRef_;
};
