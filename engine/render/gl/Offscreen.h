#pragma once
// Drawing without a display: an EGL surfaceless context and a framebuffer object of a fixed size,
// read back as RGBA pixels or a PNG. Also the screenshot and frame-benchmark entry points the
// command line uses.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/gl/GlRenderer.h"

namespace eng {
class Engine;
}

namespace eng::gl {

class EglContext;

class Offscreen {
  public:
    ~Offscreen();
    // samples > 1: multisampled (smoother edges, slower on a software renderer).
    static std::unique_ptr<Offscreen> Create(int width, int height, int samples, std::string* error);
    FrameStats Render(Engine& e);
    // RGBA8 pixels of the last frame, top row first.
    std::vector<uint8_t> ReadPixels();
    bool SavePng(const std::string& path);
    int width() const { return w_; }
    int height() const { return h_; }
    GlRenderer& renderer() { return renderer_; }
    std::string Describe() const;

  private:
    Offscreen() = default;
    std::unique_ptr<EglContext> ctx_;
    GlRenderer renderer_;
    int w_ = 0, h_ = 0, samples_ = 0;
    unsigned drawFbo_ = 0, resolveFbo_ = 0, colorRb_ = 0, depthRb_ = 0, resolveRb_ = 0;
};

// Draws the current state once at width x height and writes a PNG. False (reason in `error`) when
// no offscreen context can be made or the file cannot be written.
bool RenderScreenshot(Engine& e, const std::string& path, int width = 540, int height = 960,
                      std::string* error = nullptr);

// Writes the bound framebuffer's bottom-left width x height pixels as a PNG (the window's picture).
bool SaveFramebufferPng(const std::string& path, int width, int height);

struct BenchResult {
    int frames = 0;
    double medianMs = 0, p95Ms = 0;  // one whole frame: logic and drawing
    double logicMedianMs = 0, drawMedianMs = 0;
    double drawCalls = 0;                                                    // per frame, averaged
    std::array<double, static_cast<size_t>(DrawKind::Count)> callsByKind{};  // the same, by kind
    int triangles = 0;                                                       // of the last frame
    // "frames: N median_ms=… p95_ms=… logic_median_ms=… draw_median_ms=… draw_calls=… (meshes …)"
    std::string Line() const;
};

// Plays `frames` frames of 1/60 s (unless `tick` is false) and draws each one offscreen, waiting
// for the drawing to finish. Empty when no offscreen context can be made.
std::optional<BenchResult> BenchFrames(Engine& e, int frames, int width = 540, int height = 960,
                                       bool tick = true, int samples = 4, std::string* error = nullptr);

}  // namespace eng::gl
