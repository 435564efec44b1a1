#pragma once
// Draws MeshRenderers: generated meshes kept on the GPU by description hash, a flat-shaded colour
// material lit by one directional light over a sky/ground ambient, and an optional shadow map.
// Every copy of one mesh is drawn in one instanced call (its matrix and colours per instance), and
// meshes that are stretched copies of one unit mesh (boxes, cylinders, gears of every size) are
// copies of that mesh: the stretch goes into their matrix. Striped meshes keep their own mesh, since
// the stripes follow surface coordinates that do not stretch.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshDesc.h"
#include "engine/render/ShapeOcclusion.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"

namespace eng::gl {

class GlMeshPass {
  public:
    ~GlMeshPass();
    bool Init(std::string* error);
    // Renders the shadow map for this frame's meshes (nothing when off). Returns draw calls.
    int Shadows(const DrawList& list, bool enabled);
    // Opaque meshes, then the transparent ones far to near, for one camera, but for those `hidden`
    // hides wholly (boxes of a viewport of `viewportPx`: what is drawn later covers them). Returns
    // draw calls.
    int Draw(const DrawList& list, const Mat4& view, const Mat4& proj, const Vec3& eye, int cullingMask,
             int* triangles, const std::vector<ShapeOcclusion::Inside>& hidden = {}, Vec2 viewportPx = {});
    // Frees meshes no renderer has used for a while.
    void EndFrame();
    size_t cachedMeshes() const { return meshes_.size(); }
    int shadowMapSize = 1024;

  private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;  // indices
        GLenum indexType = GL_UNSIGNED_SHORT;
        Vec3 min{0.f}, max{0.f};
        uint64_t lastUsed = 0;
    };
    // What a renderer's description draws: a GPU mesh, moved by `local` (the stretch and offset of a
    // unit mesh), and the bounding sphere of the described mesh in its own space.
    struct MeshRef {
        uint64_t mesh = 0;
        MeshDesc drawn;  // what `mesh` is built from
        Mat4 local{1.f};
        bool stretched = false;
        Vec3 centre{0.f};
        float radius = 0;
        uint64_t lastUsed = 0;
    };
    struct Resolved {
        GpuMesh* mesh;
        const MeshRef* ref;
    };
    // One drawn copy of a mesh, as the instance attributes read it.
    struct Instance {
        Mat4 model;
        glm::mat3 normal;
        Vec4 color;
        Vec4 emission;  // w: stripes per unit
        Vec4 stripe;    // stripe colour
        Vec2 uvOffset;
    };
    Resolved Get(const DrawItem& item);
    GpuMesh& Upload(uint64_t key, const MeshDesc& desc);
    void EnsureShadowTarget();
    // Draws the items of order_ (indices into list.meshes) with instancing; returns the draws made.
    int DrawRuns(const DrawList& list, bool byMesh, int* triangles);

    GlProgram lit_, litShadowed_, depth_;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, MeshRef> refs_;  // by description hash, striped ones apart
    uint64_t frame_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowTexSize_ = 0;
    bool shadowsOn_ = false;
    Mat4 lightViewProj_{1.f};
    std::vector<std::pair<float, size_t>> order_;
    std::vector<Instance> instances_;
    GLuint instanceVbo_ = 0;
};

}  // namespace eng::gl
