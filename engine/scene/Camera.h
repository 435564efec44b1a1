#pragma once
// A camera on a game object: perspective or orthographic, projecting between world points and
// screen points. Screen points are in the reference screen (ReferenceScreen by default), origin top left,
// y down; z of a screen point is the distance along the view direction.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ReferenceScreen.h"

namespace eng {

struct Ray {
    Vec3 origin{0.f};
    Vec3 direction{0.f, 0.f, 1.f};  // unit length
    Vec3 GetPoint(float d) const { return origin + direction * d; }
};

class Camera : public Component {
  public:
    bool orthographic = false;
    float fieldOfView = 60.f;      // vertical, degrees
    float orthographicSize = 5.f;  // half the view height in world units
    float nearClip = 0.3f;
    float farClip = 1000.f;
    Vec2 screenSize = ReferenceScreen::Size();
    int depth = 0;         // drawing order among cameras
    int cullingMask = ~0;  // layers drawn
    Color backgroundColor{0.2f, 0.25f, 0.3f, 1.f};
    bool clearColor = true;  // false: draws over what earlier cameras drew

    static Camera* main;  // the first enabled camera on an object tagged by name "Main Camera"

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;  // OpenGL clip conventions
    float aspect() const { return screenSize.x / screenSize.y; }

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;  // screen.z = distance from the camera
    Ray ScreenPointToRay(const Vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;
    // A camera that measured the whole screen goes on measuring it; one given its own size keeps it.
    void OnScreenResize(Vec2 previous) override;
};

}  // namespace eng
