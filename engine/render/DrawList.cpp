/*
 * Collect empties the lists, then walks each root depth first, multiplying every local matrix onto
 * its parent's world matrix and filing the enabled components it knows into one list per kind. The
 * items hold raw pointers into the scene, so they are good only until the objects they name are
 * destroyed. Each call starts from nothing, so no state carries over between frames.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Camera.h"

namespace eng {

namespace {

struct Walker {
    DrawList& out;
    bool lightFound = false;

    void Visit(GameObject* go, const Mat4& parent) {
        // Returning here leaves out the whole subtree, since children are visited at the end of
        // this call.
        if (!go->activeInHierarchy()) return;
        Mat4 world = parent * go->transform()->LocalMatrix();
        for (const auto& c : go->components()) {
            Component* comp = c.get();
            if (comp->IsDestroying() || !comp->enabled()) continue;
            if (auto* m = ComponentCast<MeshRenderer>(comp)) {
                if (m->visible && m->color.a > 0) out.meshes.push_back({m, world, go->layer});
            } else if (auto* t = ComponentCast<TextMesh>(comp)) {
                if (t->visible && !t->text.empty()) out.texts.push_back({t, world, go->layer});
            } else if (auto* p = ComponentCast<ParticleBurst>(comp)) {
                if (p->playing()) out.particles.push_back({p, go->layer});
            } else if (auto* ln = ComponentCast<LineRenderer>(comp)) {
                if (ln->visible && !ln->points.empty()) out.lines.push_back({ln, world, go->layer});
            } else if (auto* cam = ComponentCast<Camera>(comp)) {
                out.cameras.push_back(cam);
            } else if (auto* l = ComponentCast<Light>(comp); l && !lightFound) {
                // The first light in walk order wins; lights met later change nothing.
                lightFound = true;
                Vec3 f = go->transform()->forward();
                // A zero-length axis would normalise to NaN, so the default direction set by Clear
                // stays instead.
                if (glm::length(f) > 1e-6f) out.light.direction = glm::normalize(f);
                out.light.color = l->color;
                out.light.intensity = l->intensity;
                out.light.ambient = l->ambient;
                out.light.groundAmbient = l->groundAmbient;
                out.light.shadows = l->shadows;
            }
        }
        for (Transform* ch : go->transform()->children()) Visit(ch->gameObject(), world);
    }
};

}  // namespace

void DrawList::Clear() {
    cameras.clear();
    meshes.clear();
    texts.clear();
    particles.clear();
    lines.clear();
    roots.clear();
    light = LightState{};
}

void DrawList::Collect(Engine& e) {
    Clear();
    Walker w{*this};
    for (GameObject* r : e.Roots()) {
        roots.push_back(r);
        w.Visit(r, Mat4(1.f));
    }
    // Stable, so cameras of equal depth keep the order of the walk.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

}  // namespace eng
