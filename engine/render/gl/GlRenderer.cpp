#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/AdBreakOverlay.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ShapeBatch.h"
#include "engine/render/ShapeOcclusion.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UiPainter.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlLines.h"
#include "engine/render/gl/GlMeshPass.h"
#include "engine/render/gl/GlShapePass.h"
#include "engine/scene/Camera.h"
#include "engine/services/PublisherSdk.h"

namespace eng::gl {

namespace {
inline bool InMask(int layer, int mask) {
    return layer < 0 || layer > 31 || (mask & (1 << layer)) != 0;
}
}  // namespace

const char* DrawKindName(DrawKind k) {
    static const char* kNames[] = {"shadows", "meshes", "blended", "canvases", "lines", "screen"};
    size_t i = static_cast<size_t>(k);
    return i < std::size(kNames) ? kNames[i] : "?";
}

Viewport FitViewport(int fbW, int fbH, float refW, float refH) {
    if (fbW <= 0 || fbH <= 0) return {};
    float scale = std::min(static_cast<float>(fbW) / refW, static_cast<float>(fbH) / refH);
    int w = std::max(1, static_cast<int>(std::lround(refW * scale)));
    int h = std::max(1, static_cast<int>(std::lround(refH * scale)));
    return {(fbW - w) / 2, (fbH - h) / 2, w, h};
}

struct GlRenderer::Impl {
    // The UI seen through one camera (or the screen), as one batch drawn in one go, with the insides
    // of its opaque rectangles (none while occlusion is off).
    struct Layer {
        ShapeBatch shapes;
        std::vector<ShapeOcclusion::Inside> insides;
    };
    DrawList list;
    GlMeshPass meshes;
    GlShapePass shapes;
    ShapeBatch batch, lines;
    std::vector<UiBatch> ui;
    std::vector<Layer> layers;                            // one per camera of the list, then the screen
    std::vector<ShapeOcclusion::Inside> hidden, withOwn;  // see HiddenAfter, WithOwn
    Vec2 viewportPx{0.f};
    std::shared_ptr<Font> font;

    static Mat4 ScreenProjection() {
        const Vec2 ref = ReferenceScreen::Size();
        return glm::ortho(0.f, ref.x, 0.f, ref.y, -10000.f, 10000.f);
    }

    // Every layer's UI before anything is drawn, since what a later layer paints opaque hides what
    // earlier ones would draw there.
    void GatherLayers(bool occlusion) {
        const size_t n = list.cameras.size();
        layers.resize(n + 1);
        for (size_t k = 0; k <= n; ++k) {
            const Camera* cam = k < n ? list.cameras[k] : nullptr;
            Layer& layer = layers[k];
            std::vector<ShapeVertex>& v = layer.shapes.vertices;
            v.clear();
            for (const UiBatch& b : ui)
                if (b.camera == cam) v.insert(v.end(), b.shapes.vertices.begin(), b.shapes.vertices.end());
            layer.insides.clear();
            if (occlusion && !v.empty())
                ShapeOcclusion::Find(v,
                                     cam ? cam->ProjectionMatrix() * cam->ViewMatrix() : ScreenProjection(),
                                     viewportPx, layer.insides);
        }
    }

    // What the layers after layer k hide.
    void HiddenAfter(size_t k) {
        hidden.clear();
        for (size_t j = k + 1; j < layers.size(); ++j)
            for (ShapeOcclusion::Inside in : layers[j].insides) {
                in.before = ShapeOcclusion::kAll;
                hidden.push_back(in);
            }
    }

    // `hidden` and layer k's own insides; `allOfIt`: they hide everything handed to Cut with them.
    const std::vector<ShapeOcclusion::Inside>& WithOwn(size_t k, bool allOfIt) {
        withOwn = hidden;
        for (ShapeOcclusion::Inside in : layers[k].insides) {
            if (allOfIt) in.before = ShapeOcclusion::kAll;
            withOwn.push_back(in);
        }
        return withOwn;
    }

    bool HasMeshes(const Camera& cam) const {
        return std::any_of(list.meshes.begin(), list.meshes.end(),
                           [&](const DrawItem& d) { return InMask(d.layer, cam.cullingMask); });
    }

    void AddTexts(const Camera& cam) {
        if (!font) return;
        Quat camRot = cam.transform()->rotation();
        const float bake = font->bakeSize();
        for (const TextItem& t : list.texts) {
            if (!InMask(t.layer, cam.cullingMask)) continue;
            const TextMesh& tm = *t.text;
            TextStyle st;
            st.fontSize = bake;
            st.color = tm.color;
            st.alignX = tm.alignX;
            st.alignY = tm.alignY;
            st.wrap = false;
            TextLayoutResult layout = TextLayout::Layout(*font, tm.text, st, {0, 0});
            Mat4 world = t.world;
            if (tm.billboard) {
                Vec3 pos(world[3]);
                Vec3 scale(glm::length(Vec3(world[0])), glm::length(Vec3(world[1])),
                           glm::length(Vec3(world[2])));
                world = glm::scale(glm::translate(Mat4(1.f), pos) * glm::mat4_cast(camRot), scale);
            }
            float s = tm.fontSize / bake;
            batch.transform = glm::scale(world, Vec3(s, -s, s));  // layout y runs down, the text's up
            batch.Glyphs(layout, {0, 0}, 1.f, tm.outlineColor, tm.outlineWidth, font->sdfSpread(), bake);
        }
        batch.transform = Mat4(1.f);
    }

    // Clears the framebuffer (the bars black), renders the shadow map, then clears the viewport when
    // no camera will.
    void BeginFrame(int fbWidth, int fbHeight, const Viewport& vp, bool shadows, FrameStats& stats) {
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, fbWidth, fbHeight);
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stats.Count(DrawKind::Shadows, meshes.Shadows(list, shadows));
        glViewport(vp.x, vp.y, vp.w, vp.h);
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, vp.y, vp.w, vp.h);
        if (list.cameras.empty()) {
            glClearColor(0.12f, 0.13f, 0.15f, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    }

    // Camera k: its clear, the meshes, then blended over them the 3D texts and particles, the
    // canvases seen through it (behind what stands in front of them) and the lines; none of it
    // where later layers paint opaque.
    void DrawCamera(size_t k, FrameStats& stats) {
        const Camera& cam = *list.cameras[k];
        if (cam.clearColor) {
            const Color& bg = cam.backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        const Mat4 view = cam.ViewMatrix(), proj = cam.ProjectionMatrix(), viewProj = proj * view;
        HiddenAfter(k);
        const int meshDraws = meshes.Draw(list, view, proj, cam.transform()->position(), cam.cullingMask,
                                          &stats.triangles, hidden, viewportPx);
        stats.Count(DrawKind::Meshes, meshDraws);
        // with no mesh drawn the depth buffer is clear and would hide nothing: no test, no reads
        const bool depthTested = meshDraws > 0;
        // Without meshes the camera paints in order, so its own opaque UI hides what it paints
        // before (with meshes in depth, an earlier piece may stand in front of a later one).
        const bool inOrder = !HasMeshes(cam);
        batch.Clear();
        AddTexts(cam);
        AddParticles(cam);
        // the texts and particles come before all of the camera's canvases
        ShapeOcclusion::Cut(batch.vertices, viewProj, viewportPx, inOrder ? WithOwn(k, true) : hidden);
        DrawBlended(batch, viewProj, depthTested, DrawKind::Blended, stats);
        ShapeBatch& canvases = layers[k].shapes;
        ShapeOcclusion::Cut(canvases.vertices, viewProj, viewportPx, inOrder ? WithOwn(k, false) : hidden);
        DrawBlended(canvases, viewProj, depthTested, DrawKind::Canvases, stats);
        stats.Count(DrawKind::Lines, DrawLines(list, cam, viewProj, shapes, lines, hidden, viewportPx));
    }

    // The screen overlay (world x, y are reference-screen points with y up) and an open ad break.
    void DrawScreen(Engine& e, FrameStats& stats) {
        const Vec2 ref = ReferenceScreen::Size();
        const Mat4 screen = ScreenProjection();
        Layer& own = layers.back();
        ShapeOcclusion::Cut(own.shapes.vertices, screen, viewportPx, own.insides);
        DrawBlended(own.shapes, screen, false, DrawKind::Screen, stats);
        if (auto* sdk = e.Get<PublisherSdk>(); sdk && sdk->showing()) {
            batch.Clear();
            batch.transform = glm::scale(glm::translate(Mat4(1.f), Vec3(0, ref.y, 0)), Vec3(1, -1, 1));
            float total = sdk->showing()->unit == AdUnit::RewardedVideo ? sdk->settings().adSeconds
                                                                        : sdk->settings().interstitialSeconds;
            AdBreakOverlay::Paint(*sdk->showing(), total, font.get(), batch);
            batch.transform = Mat4(1.f);
            DrawBlended(batch, screen, false, DrawKind::Screen, stats);
        }
    }

    // Flat shapes alpha-blended over what is drawn: depth-tested against the scene without writing
    // depth, or over everything.
    void DrawBlended(const ShapeBatch& b, const Mat4& viewProj, bool depthTested, DrawKind kind,
                     FrameStats& stats) {
        if (b.vertices.empty()) return;
        if (depthTested) {
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        shapes.SyncAtlas(font.get());
        stats.Count(kind, shapes.Draw(b, viewProj));
        stats.triangles += static_cast<int>(b.vertices.size() / 3);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    void AddParticles(const Camera& cam) {
        Quat r = cam.transform()->rotation();
        Vec3 right = r * Vec3(1, 0, 0), up = r * Vec3(0, 1, 0);
        for (const ParticleItem& p : list.particles) {
            if (!InMask(p.layer, cam.cullingMask)) continue;
            bool round = p.burst->shape != "square";
            for (const auto& part : p.burst->particles()) {
                Color c;
                float size;
                p.burst->Sample(part, c, size);
                batch.Sprite(part.position, right, up, size, c, round);
            }
        }
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

const DrawList& GlRenderer::lastFrame() const {
    return impl_->list;
}

bool GlRenderer::Init(std::string* error) {
    if (!impl_->meshes.Init(error) || !impl_->shapes.Init(error)) return false;
    impl_->font = Font::Default();
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    software_ = r && (std::strstr(r, "llvmpipe") || std::strstr(r, "softpipe") || std::strstr(r, "swrast"));
    shadows = !software_;
    return true;
}

FrameStats GlRenderer::Render(Engine& e, int fbWidth, int fbHeight, const Viewport& vp) {
    Impl& m = *impl_;
    FrameStats stats;
    m.list.Collect(e);
    UiPainter::Paint(e, m.font.get(), m.ui);
    m.viewportPx = Vec2(static_cast<float>(vp.w), static_cast<float>(vp.h));
    m.GatherLayers(occlusion);
    m.BeginFrame(fbWidth, fbHeight, vp, shadows, stats);
    for (size_t k = 0; k < m.list.cameras.size(); ++k) m.DrawCamera(k, stats);
    m.DrawScreen(e, stats);
    glDisable(GL_SCISSOR_TEST);
    m.meshes.EndFrame();
    return stats;
}

}  // namespace eng::gl
