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
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
flat out vec3 vAmbient;
flat out vec3 vDirect;
out vec2 vUv;
#ifdef SHADOWS
uniform mat4 uLightViewProj;
out vec4 vShadowPos;
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vec3 n = normalize(uNormalMat * aNormal);
    vAmbient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vDirect = uLightColor * max(dot(n, -uLightDir), 0.0);
    vUv = aUv;
#ifdef SHADOWS
    vShadowPos = uLightViewProj * w;
#endif
    gl_Position = uViewProj * w;
}
)";
const char* kLitFs = R"(
flat in vec3 vAmbient;
flat in vec3 vDirect;
in vec2 vUv;
#ifdef SHADOWS
in vec4 vShadowPos;
uniform highp sampler2DShadow uShadowMap;
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uStripes;
uniform vec3 uStripeColor;
uniform vec2 uUvOffset;
out vec4 fragColor;
void main() {
    vec3 base = uColor.rgb;
    if (uStripes > 0.0 && fract((vUv.y + uUvOffset.y) * uStripes) < 0.5) base = uStripeColor;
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
    fragColor = vec4(base * (vAmbient + vDirect * lit) + uEmission, uColor.a);
}
)";
const char* kDepthVs = R"(
in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";
const char* kDepthFs = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

inline bool InMask(int layer, int mask) {
    return layer < 0 || layer > 31 || (mask & (1 << layer)) != 0;
}
float MaxScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}
}  // namespace

GlMeshPass::~GlMeshPass() {
    for (auto& [k, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteVertexArrays(1, &m.vao);
    }
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
}

bool GlMeshPass::Init(std::string* error) {
    const std::string sv = std::string("#define SHADOWS 1\n") + kLitVs,
                      sf = std::string("#define SHADOWS 1\n") + kLitFs;
    return lit_.Build(kLitVs, kLitFs, {"aPos", "aNormal", "aUv"}, error) &&
           litShadowed_.Build(sv.c_str(), sf.c_str(), {"aPos", "aNormal", "aUv"}, error) &&
           depth_.Build(kDepthVs, kDepthFs, {"aPos"}, error);
}

GlMeshPass::GpuMesh& GlMeshPass::Get(const DrawItem& item) {
    uint64_t key = item.renderer->desc.Hash();
    auto it = meshes_.find(key);
    if (it != meshes_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    MeshData data = MeshGen::Build(item.renderer->desc);
    GpuMesh m;
    m.count = static_cast<GLsizei>(data.vertices.size());
    Vec3 mn, mx;
    data.Bounds(mn, mx);
    m.centre = (mn + mx) * 0.5f;
    m.radius = glm::length(mx - mn) * 0.5f;
    m.lastUsed = frame_;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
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
    shadowsOn_ = enabled && list.light.shadows &&
                 std::any_of(list.meshes.begin(), list.meshes.end(),
                             [](const DrawItem& d) { return d.renderer->castShadows; });
    if (!shadowsOn_) return 0;
    // a box around every caster's bounding sphere, seen from the light
    Vec3 mn(1e30f), mx(-1e30f);
    for (const auto& item : list.meshes) {
        if (!item.renderer->castShadows) continue;
        GpuMesh& m = Get(item);
        Vec3 c = Vec3(item.world * Vec4(m.centre, 1.f));
        float r = m.radius * MaxScale(item.world);
        mn = glm::min(mn, c - Vec3(r));
        mx = glm::max(mx, c + Vec3(r));
    }
    Vec3 centre = (mn + mx) * 0.5f;
    float radius = std::max(0.01f, glm::length(mx - mn) * 0.5f);
    Vec3 dir = list.light.direction;
    Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 view = glm::lookAtLH(centre - dir * radius * 2.f, centre, up);
    Mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
    lightViewProj_ = proj * view;

    GLint prevFbo = 0;
    GLint prevViewport[4];
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);
    glGetIntegerv(GL_VIEWPORT, prevViewport);
    EnsureShadowTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // thin parts (planes, blades) cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    depth_.Use();
    glUniformMatrix4fv(depth_.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    GLint uModel = depth_.Uniform("uModel");
    int calls = 0;
    for (const auto& item : list.meshes) {
        if (item.renderer->color.a < 0.999f || !item.renderer->castShadows) continue;
        GpuMesh& m = Get(item);
        glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(item.world));
        glBindVertexArray(m.vao);
        glDrawArrays(GL_TRIANGLES, 0, m.count);
        ++calls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo));
    glViewport(prevViewport[0], prevViewport[1], prevViewport[2], prevViewport[3]);
    return calls;
}

int GlMeshPass::Draw(const DrawList& list, const Mat4& view, const Mat4& proj, const Vec3& eye,
                     int cullingMask, int* triangles) {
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
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glActiveTexture(GL_TEXTURE0);
    }
    const GLint uModel = lit.Uniform("uModel"), uNormal = lit.Uniform("uNormalMat"),
                uColor = lit.Uniform("uColor"), uEmission = lit.Uniform("uEmission"),
                uStripes = lit.Uniform("uStripes"), uStripeColor = lit.Uniform("uStripeColor"),
                uOffset = lit.Uniform("uUvOffset");

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the world is left-handed: outward faces turn clockwise on screen

    order_.clear();
    for (size_t i = 0; i < list.meshes.size(); ++i) {
        const DrawItem& it = list.meshes[i];
        if (!InMask(it.layer, cullingMask)) continue;
        bool transparent = it.renderer->color.a < 0.999f;
        GpuMesh& gm = Get(it);
        Vec3 centre(it.world * Vec4(gm.centre, 1.f));
        float dist = glm::distance(centre, eye);
        // Opaque things go near to far so hidden pixels fail the depth test early, the big ones (the
        // ground) last since they lie behind most others; transparent ones far to near after them.
        float key = transparent ? 1e9f - dist : dist + 2.f * gm.radius * MaxScale(it.world);
        order_.push_back({key, i});
    }
    std::stable_sort(order_.begin(), order_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    int calls = 0;
    bool blending = false;
    for (auto& [key, index] : order_) {
        const DrawItem& it = list.meshes[index];
        const MeshRenderer& mr = *it.renderer;
        if (key >= 5e8f && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        GpuMesh& m = Get(it);
        glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(it.world)));
        Color c = mr.ShadedColor();
        glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(it.world));
        glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(normalMat));
        glUniform4f(uColor, c.r, c.g, c.b, c.a);
        glUniform3f(uEmission, mr.inactive ? 0.f : mr.emission.r, mr.inactive ? 0.f : mr.emission.g,
                    mr.inactive ? 0.f : mr.emission.b);
        glUniform1f(uStripes, mr.stripes);
        if (mr.stripes > 0) {
            Color sc = mr.inactive ? MeshRenderer::kInactiveTint : mr.stripeColor;
            glUniform3f(uStripeColor, sc.r * (mr.inactive ? 0.85f : 1.f), sc.g * (mr.inactive ? 0.85f : 1.f),
                        sc.b * (mr.inactive ? 0.85f : 1.f));
            glUniform2f(uOffset, mr.textureOffset.x, mr.textureOffset.y);
        }
        glBindVertexArray(m.vao);
        glDrawArrays(GL_TRIANGLES, 0, m.count);
        if (triangles) *triangles += m.count / 3;
        ++calls;
    }
    if (blending) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    return calls;
}

void GlMeshPass::EndFrame() {
    // meshes unused for ten seconds at 60 frames per second are dropped
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > 600) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteVertexArrays(1, &it->second.vao);
            it = meshes_.erase(it);
        } else
            ++it;
    }
}

}  // namespace eng::gl
