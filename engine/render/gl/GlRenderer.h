#pragma once
// Draws the engine's current state into the bound framebuffer: every camera by depth (meshes,
// then 3D texts, world-space canvases and particles), then the screen-space UI by sorting order.
// Reads the scene only; needs a current GL context for every call.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/ReferenceScreen.h"

namespace eng {
class Engine;
class DrawList;
}  // namespace eng

namespace eng::gl {

// What a draw call drew. Meshes: lit meshes of every camera; Blended: 3D texts and particles;
// Canvases: world-space UI; Screen: the screen-space UI and an ad break over it.
enum class DrawKind { Shadows, Meshes, Blended, Canvases, Lines, Screen, Count };
const char* DrawKindName(DrawKind k);

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    std::array<int, static_cast<size_t>(DrawKind::Count)> calls{};  // drawCalls by kind
    void Count(DrawKind k, int n) {
        drawCalls += n;
        calls[static_cast<size_t>(k)] += n;
    }
};

// A region of the framebuffer in pixels, origin bottom left.
struct Viewport {
    int x = 0, y = 0, w = 0, h = 0;
};

// The largest region of a fbW x fbH framebuffer with the reference screen's aspect, centred.
Viewport FitViewport(int fbW, int fbH, float refW = ReferenceScreen::Width(),
                     float refH = ReferenceScreen::Height());

class GlRenderer {
  public:
    GlRenderer();
    ~GlRenderer();
    bool Init(std::string* error);
    // Clears the whole framebuffer (the bars black) and draws the frame into `vp`.
    FrameStats Render(Engine& e, int fbWidth, int fbHeight, const Viewport& vp);
    // Shadows cost a second pass and a lookup per pixel: on by default only on a GPU (Init decides).
    bool shadows = true;
    // Opaque UI keeps what it covers from being drawn at all (the picture is the same); off draws
    // everything, for comparing pictures.
    bool occlusion = true;
    bool softwareRenderer() const { return software_; }
    const DrawList& lastFrame() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool software_ = false;
};

}  // namespace eng::gl
