#pragma once
// What one frame draws, gathered from the scene without any graphics API: the cameras by depth, the
// light, and every visible mesh, 3D text and particle burst with its world matrix. The GL backend
// consumes it; tests read it to check what would be drawn.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Engine;
class Camera;
class MeshRenderer;
class TextMesh;
class ParticleBurst;
class LineRenderer;
class Light;
class GameObject;

struct DrawItem {
    const MeshRenderer* renderer;
    Mat4 world;
    int layer;
};
struct TextItem {
    const TextMesh* text;
    Mat4 world;
    int layer;
};
struct LineItem {
    const LineRenderer* line;
    Mat4 world;
    int layer;
};
struct ParticleItem {
    const ParticleBurst* burst;
    int layer;
};

struct LightState {
    Vec3 direction{0.4f, -0.8f, 0.45f};  // the way the light travels, unit length
    Color color{1.f, 0.97f, 0.92f, 1.f};
    float intensity = 0.85f;
    Color ambient{0.55f, 0.58f, 0.66f, 1.f};
    Color groundAmbient{0.35f, 0.33f, 0.32f, 1.f};
    bool shadows = true;
};

class DrawList {
  public:
    std::vector<Camera*> cameras;  // enabled, ascending depth
    LightState light;
    std::vector<DrawItem> meshes;
    std::vector<TextItem> texts;
    std::vector<ParticleItem> particles;
    std::vector<LineItem> lines;
    // Roots of objects a UI pass draws: filled by a collector the UI backend registers (see Collect).
    std::vector<GameObject*> roots;

    // Walks every active object of the scene (and the persistent ones).
    void Collect(Engine& e);
    void Clear();
};

}  // namespace eng
