/*
 * Draws the meshes of a draw list with instancing, optionally after rendering a shadow map from
 * the light. Shadows starts a frame: it advances the frame counter and leaves the shadow state
 * that Draw reads, so it has to run before Draw, even with shadows off. Both passes fill order_
 * with item indices and let DrawRuns turn it into instanced calls. Meshes come from a two-step
 * cache: Get maps a renderer's description to a mesh plus a local transform, and Upload keeps the
 * GL buffers. EndFrame evicts what has gone unused.
 */
#include "engine/render/gl/GlMeshPass.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"

namespace eng::gl {

namespace {
// Faces are flat, so their lighting is one value per face: it is worked out per vertex and handed
// on flat; the fragment stage only adds the shadow and the stripes (a software renderer thanks us).
const char* kLitVs = R"(
in vec3 aPos;
in vec3 aNormal;
in vec2 aUv;
in vec4 iModel0;
in vec4 iModel1;
in vec4 iModel2;
in vec4 iModel3;
in vec3 iNormal0;
in vec3 iNormal1;
in vec3 iNormal2;
in vec4 iColor;
in vec4 iEmission;  // rgb; w: stripes per unit
in vec4 iStripe;    // rgb: stripe colour
in vec2 iUvOffset;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
flat out vec3 vAmbient;
flat out vec3 vDirect;
flat out vec4 vColor;
flat out vec4 vEmission;
flat out vec3 vStripeColor;
out float vStripeV;
#ifdef SHADOWS
uniform mat4 uLightViewProj;
out vec4 vShadowPos;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 w = model * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vAmbient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vDirect = uLightColor * max(dot(n, -uLightDir), 0.0);
    vColor = iColor;
    vEmission = iEmission;
    vStripeColor = iStripe.rgb;
    vStripeV = aUv.y + iUvOffset.y;
#ifdef SHADOWS
    vShadowPos = uLightViewProj * w;
#endif
    gl_Position = uViewProj * w;
}
)";
// Shadow dims only the direct light, down to 0.35 of itself; points outside the map count as lit,
// and faces turned from the light skip the lookup. Stripes fill the first half of each period: at
// 2 stripes per unit, v = 0.1 gives 0.2 and takes the stripe colour, v = 0.3 gives 0.6 and keeps
// the base.
const char* kLitFs = R"(
flat in vec3 vAmbient;
flat in vec3 vDirect;
flat in vec4 vColor;
flat in vec4 vEmission;
flat in vec3 vStripeColor;
in float vStripeV;
#ifdef SHADOWS
in vec4 vShadowPos;
uniform highp sampler2DShadow uShadowMap;
#endif
out vec4 fragColor;
void main() {
    vec3 base = vColor.rgb;
    if (vEmission.w > 0.0 && fract(vStripeV * vEmission.w) < 0.5) base = vStripeColor;
    float lit = 1.0;
#ifdef SHADOWS
    if (vDirect.r + vDirect.g + vDirect.b > 0.0) {
        vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
        if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
            // one linear-filtered comparison: the 2x2 texels it blends soften the edge
            lit = mix(0.35, 1.0, texture(uShadowMap, vec3(p.xy, p.z - 0.0015)));
        }
    }
#endif
    fragColor = vec4(base * (vAmbient + vDirect * lit) + vEmission.rgb, vColor.a);
}
)";
const char* kDepthVs = R"(
in vec3 aPos;
in vec4 iModel0;
in vec4 iModel1;
in vec4 iModel2;
in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0); }
)";
const char* kDepthFs = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A layer outside 0..31 has no bit in the mask and passes for every camera; shifting by it would
// be undefined.
inline bool InMask(int layer, int mask) {
    return layer < 0 || layer > 31 || (mask & (1 << layer)) != 0;
}
// The longest axis of the matrix, used to grow a bounding radius: with scale (1, 2, 3) a radius of
// 0.5 becomes 1.5, enough for whichever direction the mesh is stretched in.
float MaxScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// Whether the sphere (world space) lies wholly under `hidden`: the box around its bounding cube's
// corners on screen, all in front of the eye, is.
bool Hidden(const Vec3& centre, float radius, const Mat4& viewProj, Vec2 viewportPx,
            const std::vector<ShapeOcclusion::Inside>& hidden) {
    Vec2 lo(1e30f), hi(-1e30f);
    for (int k = 0; k < 8; ++k) {
        const Vec3 p = centre + radius * Vec3(k & 1 ? 1.f : -1.f, k & 2 ? 1.f : -1.f, k & 4 ? 1.f : -1.f);
        const Vec4 c = viewProj * Vec4(p, 1.f);
        // A corner level with the eye or behind it has no usable screen position, so the item
        // counts as visible. Written as a negation, the test also catches a NaN.
        if (!(c.w > 1e-6f)) return false;
        const Vec2 s = (Vec2(c) / c.w * 0.5f + 0.5f) * viewportPx;
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return ShapeOcclusion::Hides(hidden, {lo.x, lo.y, hi.x, hi.y});
}

// Attribute locations: the mesh's vertices, then what each instance carries.
enum : GLuint {
    // The model matrix takes locations 3 to 6 and the normal matrix 7 to 9, one per column, which
    // puts kUvOffset at 13. The names in kAttributes follow the same order and have to change
    // together with this list.
    kPos,
    kNormal,
    kUv,
    kModel,
    kNormalMat = kModel + 4,
    kColor = kNormalMat + 3,
    kEmission,
    kStripe,
    kUvOffset
};
const std::initializer_list<const char*> kAttributes = {
    "aPos",     "aNormal",  "aUv",      "iModel0", "iModel1",   "iModel2", "iModel3",
    "iNormal0", "iNormal1", "iNormal2", "iColor",  "iEmission", "iStripe", "iUvOffset"};
}  // namespace

GlMeshPass::~GlMeshPass() {
    for (auto& [k, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    }
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
}

bool GlMeshPass::Init(std::string* error) {
    // Both lit programs come from one source: the define switches on the shadow varying and the
    // lookup, so frames without shadows do not pay for them.
    const std::string sv = std::string("#define SHADOWS 1\n") + kLitVs,
                      sf = std::string("#define SHADOWS 1\n") + kLitFs;
    if (!lit_.Build(kLitVs, kLitFs, kAttributes, error) ||
        !litShadowed_.Build(sv.c_str(), sf.c_str(), kAttributes, error) ||
        !depth_.Build(kDepthVs, kDepthFs, kAttributes, error))
        return false;
    glGenBuffers(1, &instanceVbo_);
    return true;
}

GlMeshPass::Resolved GlMeshPass::Get(const DrawItem& item) {
    const MeshRenderer& mr = *item.renderer;
    const bool striped = mr.stripes != 0;
    // Striped and plain renderers of the same description need separate entries, because only the
    // plain one may be drawn from a stretched unit mesh: stripes are counted along aUv.y, which no
    // instance field rescales.
    const uint64_t key = mr.desc.Hash() ^ (striped ? 0x9e3779b97f4a7c15ull : 0);
    auto it = refs_.find(key);
    if (it == refs_.end()) {
        MeshRef ref;
        MeshDesc unit;
        Vec3 scale(1.f);
        ref.stretched = !striped && MeshGen::Unit(mr.desc, unit, scale);
        ref.drawn = ref.stretched ? unit : mr.desc;
        ref.mesh = ref.drawn.Hash();
        GpuMesh& m = Upload(ref.mesh, ref.drawn);
        Vec3 mn = m.min, mx = m.max;
        if (ref.stretched) {
            ref.local = glm::scale(glm::translate(Mat4(1.f), mr.desc.offset), scale);
            // The bounds follow the same scale and offset as ref.local: unit bounds of -0.5..0.5
            // with scale (4, 1, 2) and offset (0, 1, 0) become (-2, 0.5, -1)..(2, 1.5, 1), so the
            // centre is (0, 1, 0) and the radius about 2.29.
            mn = mn * scale + mr.desc.offset;
            mx = mx * scale + mr.desc.offset;
        }
        ref.centre = (mn + mx) * 0.5f;
        ref.radius = glm::length(mx - mn) * 0.5f;
        it = refs_.emplace(key, ref).first;
    }
    it->second.lastUsed = frame_;
    GpuMesh& m = Upload(it->second.mesh, it->second.drawn);
    // These pointers reach into refs_ and meshes_. DrawRuns keeps them across further calls to
    // Get, so both containers must leave their elements in place on insertion, and no pointer may
    // be held across EndFrame.
    return {&m, &it->second};
}

// A key already present returns its mesh at once, so the geometry is built only when the key is
// new; the caller has to pass the hash of that same description.
GlMeshPass::GpuMesh& GlMeshPass::Upload(uint64_t key, const MeshDesc& desc) {
    auto it = meshes_.find(key);
    if (it != meshes_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    MeshData data = MeshGen::Build(desc);
    GpuMesh m;
    data.Bounds(m.min, m.max);
    m.lastUsed = frame_;
    // drawn from shared vertices: a software renderer shades each vertex once per copy, not per
    // triangle corner
    const IndexedMesh indexed = data.Indexed();
    m.count = static_cast<GLsizei>(indexed.indices.size());
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexed.vertices.size() * sizeof(MeshVertex)),
                 indexed.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    // Short indices take half the memory. With at most 0xFFFF vertices the highest index is
    // 0xFFFE, which leaves out 0xFFFF, the value WebGL 2 treats as a primitive restart.
    if (indexed.vertices.size() <= 0xFFFF) {
        std::vector<uint16_t> shortIndices(indexed.indices.begin(), indexed.indices.end());
        m.indexType = GL_UNSIGNED_SHORT;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortIndices.size() * sizeof(uint16_t)),
                     shortIndices.data(), GL_STATIC_DRAW);
    } else {
        m.indexType = GL_UNSIGNED_INT;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indexed.indices.size() * sizeof(uint32_t)),
                     indexed.indices.data(), GL_STATIC_DRAW);
    }
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Only the per-instance stepping is fixed here. The pointers for these attributes are set in
    // DrawRuns, because their offset into the instance buffer differs for each run.
    for (GLuint a = kModel; a <= kUvOffset; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return meshes_.emplace(key, m).first->second;
}

void GlMeshPass::EnsureShadowTarget() {
    if (shadowTex_ && shadowTexSize_ == shadowMapSize) return;
    if (!shadowTex_) glGenTextures(1, &shadowTex_);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    shadowTexSize_ = shadowMapSize;
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode is what lets the shader read this texture as a sampler2DShadow: a lookup
    // gives the blended share of texels at least as far away as the reference depth, not a depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // no colour attachment: GLES 3 needs the draw buffer switched off explicitly
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

int GlMeshPass::Shadows(const DrawList& list, bool enabled) {
    ++frame_;
    // With no caster the box below would stay inside out, so the pass is off and Draw uses the
    // plain program.
    shadowsOn_ = enabled && list.light.shadows &&
                 std::any_of(list.meshes.begin(), list.meshes.end(),
                             [](const DrawItem& d) { return d.renderer->castShadows; });
    if (!shadowsOn_) return 0;
    // a box around every caster's bounding sphere, seen from the light
    Vec3 mn(1e30f), mx(-1e30f);
    for (const auto& item : list.meshes) {
        if (!item.renderer->castShadows) continue;
        const MeshRef& m = *Get(item).ref;
        Vec3 c = Vec3(item.world * Vec4(m.centre, 1.f));
        float r = m.radius * MaxScale(item.world);
        mn = glm::min(mn, c - Vec3(r));
        mx = glm::max(mx, c + Vec3(r));
    }
    Vec3 centre = (mn + mx) * 0.5f;
    float radius = std::max(0.01f, glm::length(mx - mn) * 0.5f);
    Vec3 dir = list.light.direction;
    // A light pointing almost straight up or down is parallel to the usual up vector, which would
    // leave lookAt no sideways axis to work with; z takes over then.
    Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // For a direction of unit length the eye sits 2 radii from the centre, so the casters lie 1 to
    // 3 radii away, inside the depth range of 0.5 to 3.5 radii.
    Mat4 view = glm::lookAtLH(centre - dir * radius * 2.f, centre, up);
    Mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
    lightViewProj_ = proj * view;

    GLint prevFbo = 0;
    GLint prevViewport[4];
    // Read before EnsureShadowTarget, which may bind shadowFbo_; afterwards the caller's
    // framebuffer could no longer be told.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);
    glGetIntegerv(GL_VIEWPORT, prevViewport);
    EnsureShadowTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    // The scissor test and the depth mask both act on glClear: a leftover scissor box would clear
    // only part of the map, a mask left off none of it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // thin parts (planes, blades) cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on steep faces, so that a surface does
    // not shade itself; the 0.0015 in the lit shader adds to it.
    glPolygonOffset(1.5f, 3.f);
    depth_.Use();
    glUniformMatrix4fv(depth_.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    // every opaque caster, one instanced draw per mesh (order does not matter for depth)
    order_.clear();
    for (size_t i = 0; i < list.meshes.size(); ++i) {
        const DrawItem& item = list.meshes[i];
        if (item.renderer->color.a < 0.999f || !item.renderer->castShadows) continue;
        order_.push_back({0.f, i});
    }
    int calls = DrawRuns(list, /*byMesh=*/true, nullptr);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo));
    glViewport(prevViewport[0], prevViewport[1], prevViewport[2], prevViewport[3]);
    return calls;
}

int GlMeshPass::Draw(const DrawList& list, const Mat4& view, const Mat4& proj, const Vec3& eye,
                     int cullingMask, int* triangles, const std::vector<ShapeOcclusion::Inside>& hidden,
                     Vec2 viewportPx) {
    if (list.meshes.empty()) return 0;
    const LightState& L = list.light;
    Mat4 viewProj = proj * view;
    GlProgram& lit = shadowsOn_ ? litShadowed_ : lit_;
    lit.Use();
    glUniformMatrix4fv(lit.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    Vec3 dir = glm::normalize(L.direction);
    glUniform3fv(lit.Uniform("uLightDir"), 1, glm::value_ptr(dir));
    glUniform3f(lit.Uniform("uLightColor"), L.color.r * L.intensity, L.color.g * L.intensity,
                L.color.b * L.intensity);
    glUniform3f(lit.Uniform("uSky"), L.ambient.r, L.ambient.g, L.ambient.b);
    glUniform3f(lit.Uniform("uGround"), L.groundAmbient.r, L.groundAmbient.g, L.groundAmbient.b);
    if (shadowsOn_) {
        glUniformMatrix4fv(lit.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
        glUniform1i(lit.Uniform("uShadowMap"), 1);
        // The shadow map sits on unit 1; unit 0 is made active again so that later plain binds do
        // not replace it.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glActiveTexture(GL_TEXTURE0);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the world is left-handed: outward faces turn clockwise on screen

    order_.clear();
    size_t opaque = 0;
    for (size_t i = 0; i < list.meshes.size(); ++i) {
        const DrawItem& it = list.meshes[i];
        if (!InMask(it.layer, cullingMask)) continue;
        bool transparent = it.renderer->color.a < 0.999f;
        const MeshRef& gm = *Get(it).ref;
        Vec3 centre(it.world * Vec4(gm.centre, 1.f));
        if (!hidden.empty() && Hidden(centre, gm.radius * MaxScale(it.world), viewProj, viewportPx, hidden))
            continue;
        float dist = glm::distance(centre, eye);
        // Opaque things go near to far so hidden pixels fail the depth test early, the big ones (the
        // ground) last since they lie behind most others; transparent ones far to near after them.
        float key = transparent ? 1e9f - dist : dist + 2.f * gm.radius * MaxScale(it.world);
        order_.push_back({key, i});
        // Counts where the sorted list splits, as transparent keys start from 1e9 and opaque ones
        // lie far below. At scale 1 an opaque item 10 away with radius 1 has key 12, while a
        // ground 5 away with radius 50 has 105 and is drawn later.
        opaque += transparent ? 0 : 1;
    }
    std::stable_sort(order_.begin(), order_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Opaque copies of one mesh go in one instanced draw (meshes in the order of their nearest
    // copy); transparent ones keep their far-to-near order, a draw per run of one mesh.
    std::vector<std::pair<float, size_t>> transparent(order_.begin() + static_cast<long>(opaque),
                                                      order_.end());
    order_.resize(opaque);
    int calls = DrawRuns(list, /*byMesh=*/true, triangles);
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are tested against depth but do not write it, so one does not hide
        // another behind it that is drawn later.
        glDepthMask(GL_FALSE);
        order_ = std::move(transparent);
        calls += DrawRuns(list, /*byMesh=*/false, triangles);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    return calls;
}

// Works in three steps: split order_ into runs, write the instances run by run into one buffer,
// then draw each run from its own slice. For meshes A, B, A, C, byMesh gives 3 draws with both
// copies of A in the first; without it there are 4, in the given order.
int GlMeshPass::DrawRuns(const DrawList& list, bool byMesh, int* triangles) {
    if (order_.empty()) return 0;
    // Runs of one mesh: with byMesh every copy of a mesh joins the run its first copy opened.
    struct Run {
        GpuMesh* mesh;
        std::vector<std::pair<size_t, const MeshRef*>> items;
    };
    std::vector<Run> runs;
    std::unordered_map<GpuMesh*, size_t> runOf;
    for (auto& [key, index] : order_) {
        auto [m, ref] = Get(list.meshes[index]);
        if (byMesh) {
            auto [it, added] = runOf.try_emplace(m, runs.size());
            if (added) runs.push_back({m, {}});
            runs[it->second].items.push_back({index, ref});
        } else {
            if (runs.empty() || runs.back().mesh != m) runs.push_back({m, {}});
            runs.back().items.push_back({index, ref});
        }
    }
    instances_.clear();
    instances_.reserve(order_.size());
    for (const Run& r : runs)
        for (auto [index, ref] : r.items) {
            const DrawItem& it = list.meshes[index];
            const MeshRenderer& mr = *it.renderer;
            Instance in;
            in.model = ref->stretched ? it.world * ref->local : it.world;
            // The inverse transpose keeps normals at right angles to their faces under uneven
            // scale, which stretched unit meshes bring in; the shader restores the length.
            in.normal = glm::transpose(glm::inverse(glm::mat3(in.model)));
            Color c = mr.ShadedColor();
            in.color = {c.r, c.g, c.b, c.a};
            // An inactive item loses its glow but keeps w, the stripe count, or its stripes would
            // vanish; they are tinted and dimmed to 0.85 below.
            in.emission = mr.inactive ? Vec4(0, 0, 0, mr.stripes)
                                      : Vec4(mr.emission.r, mr.emission.g, mr.emission.b, mr.stripes);
            Color sc = mr.inactive ? MeshRenderer::kInactiveTint : mr.stripeColor;
            float k = mr.inactive ? 0.85f : 1.f;
            in.stripe = {sc.r * k, sc.g * k, sc.b * k, 1.f};
            in.uvOffset = mr.textureOffset;
            instances_.push_back(in);
        }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance));
    glBufferData(GL_ARRAY_BUFFER, bytes, instances_.data(), GL_STREAM_DRAW);
    int calls = 0;
    size_t first = 0;
    const GLsizei stride = sizeof(Instance);
    for (const Run& r : runs) {
        glBindVertexArray(r.mesh->vao);
        // OpenGL 3.3 has no base-instance draw, so the pointers themselves are moved to the run's
        // first instance. They refer to instanceVbo_, which has to stay bound to GL_ARRAY_BUFFER
        // through this loop.
        auto at = [&](size_t field) { return reinterpret_cast<void*>(first * sizeof(Instance) + field); };
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(Instance, model) + c * sizeof(Vec4)));
        for (GLuint c = 0; c < 3; ++c)
            glVertexAttribPointer(kNormalMat + c, 3, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(Instance, normal) + c * sizeof(Vec3)));
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
        glVertexAttribPointer(kEmission, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, emission)));
        glVertexAttribPointer(kStripe, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, stripe)));
        glVertexAttribPointer(kUvOffset, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, uvOffset)));
        const GLsizei n = static_cast<GLsizei>(r.items.size());
        glDrawElementsInstanced(GL_TRIANGLES, r.mesh->count, r.mesh->indexType, nullptr, n);
        // Adds to the caller's total without resetting it; copies count separately, so 12
        // triangles drawn 5 times add 60.
        if (triangles) *triangles += r.mesh->count / 3 * n;
        first += r.items.size();
        ++calls;
    }
    return calls;
}

void GlMeshPass::EndFrame() {
    // meshes unused for ten seconds at 60 frames per second are dropped (a mesh is used whenever
    // one of its references is, so no reference outlives its mesh)
    std::erase_if(refs_, [this](const auto& r) { return frame_ - r.second.lastUsed > 600; });
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // The GL objects are deleted before the erase, which drops the only record of their names.
        if (frame_ - it->second.lastUsed > 600) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            glDeleteVertexArrays(1, &it->second.vao);
            it = meshes_.erase(it);
        } else
            ++it;
    }
}

}  // namespace eng::gl
