/*
 * Renders engine frames without a window into a framebuffer that may be multisampled, resolves
 * them into a plain one and reads that back as RGBA bytes or a PNG. Create sets up the context,
 * then the framebuffers, then the renderer, and returns an object only when all of them worked.
 * Render has to come before ReadPixels or SavePng, since those read the resolved copy. The
 * screenshot and benchmark functions each build an Offscreen for a single run, while
 * SaveFramebufferPng reads the framebuffer bound in the caller's own context.
 */
#include "engine/render/gl/Offscreen.h"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/render/gl/EglContext.h"
#include "engine/render/gl/GlApi.h"

namespace eng::gl {

Offscreen::~Offscreen() {
    if (!ctx_) return;
    // Another context may be current by now, and the names below mean something only in this one.
    ctx_->MakeCurrent();
    GLuint fbos[] = {drawFbo_, resolveFbo_};
    GLuint rbs[] = {colorRb_, depthRb_, resolveRb_};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, rbs);
    // members go in reverse order: the renderer's GL objects while the context is still current
}

std::unique_ptr<Offscreen> Offscreen::Create(int width, int height, int samples, std::string* error) {
    auto ctx = EglContext::Create(error);
    if (!ctx) return nullptr;
    std::unique_ptr<Offscreen> o(new Offscreen());
    o->ctx_ = std::move(ctx);
    o->w_ = width;
    o->h_ = height;
    GLint maxSamples = 0;
    // GL is used from here on without a MakeCurrent, so EglContext::Create has to leave its
    // context current.
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request beyond the driver's limit is lowered rather than refused: 16 with a limit of 8
    // becomes 8, and a negative count becomes 0.
    o->samples_ = std::clamp(samples, 0, static_cast<int>(maxSamples));
    // Zero samples gives ordinary storage, which is what a count of 1 is taken to mean.
    if (o->samples_ == 1) o->samples_ = 0;

    GLuint ids[3];
    glGenRenderbuffers(3, ids);
    o->colorRb_ = ids[0];
    o->depthRb_ = ids[1];
    o->resolveRb_ = ids[2];
    GLuint fbos[2];
    glGenFramebuffers(2, fbos);
    o->drawFbo_ = fbos[0];
    o->resolveFbo_ = fbos[1];

    glBindRenderbuffer(GL_RENDERBUFFER, o->colorRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, o->samples_, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, o->depthRb_);
    // Depth takes the same sample count as colour; attachments that differ in it make the
    // framebuffer incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, o->samples_, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, o->drawFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, o->colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, o->depthRb_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "offscreen framebuffer incomplete";
        // Leaving early destroys the half-built object, and its destructor frees the names
        // generated above.
        return nullptr;
    }
    // glReadPixels cannot read a multisampled framebuffer, so a single-sample copy of the colour
    // is kept for it.
    glBindRenderbuffer(GL_RENDERBUFFER, o->resolveRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, o->resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, o->resolveRb_);
    if (!o->renderer_.Init(error)) return nullptr;
    return o;
}

std::string Offscreen::Describe() const {
    return ctx_ ? ctx_->Describe() : std::string();
}

FrameStats Offscreen::Render(Engine& e) {
    ctx_->MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    FrameStats s = renderer_.Render(e, w_, h_, FitViewport(w_, h_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // The blit merges the samples of each pixel. GL requires equal source and destination
    // rectangles for a multisampled source, so no scaling can be done here.
    glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return s;
}

std::vector<uint8_t> Offscreen::ReadPixels() {
    ctx_->MakeCurrent();
    std::vector<uint8_t> px(static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    // The vector has no room for row padding, so packing is set to tight whatever was in force
    // before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom up
    const size_t row = static_cast<size_t>(w_) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in through one spare row; at a height of 5 it swaps 0 with 4 and
    // 1 with 3, and row 2 stays in place.
    for (int y = 0; y < h_ / 2; ++y) {
        uint8_t* a = px.data() + static_cast<size_t>(y) * row;
        uint8_t* b = px.data() + static_cast<size_t>(h_ - 1 - y) * row;
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    return px;
}

bool Offscreen::SavePng(const std::string& path) {
    auto px = ReadPixels();
    return stbi_write_png(path.c_str(), w_, h_, 4, px.data(), w_ * 4) != 0;
}

bool SaveFramebufferPng(const std::string& path, int width, int height) {
    // Checked before the casts below, where a negative size would turn into a huge one.
    if (width <= 0 || height <= 0) return false;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> px(row * static_cast<size_t>(height)), flipped(px.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    for (int y = 0; y < height; ++y)  // GL rows run bottom up
        std::copy_n(px.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    flipped.data() + static_cast<size_t>(y) * row);
    return stbi_write_png(path.c_str(), width, height, 4, flipped.data(), width * 4) != 0;
}

bool RenderScreenshot(Engine& e, const std::string& path, int width, int height, std::string* error) {
    auto o = Offscreen::Create(width, height, 4, error);
    if (!o) return false;
    // Has to follow Create, whose renderer Init picks its own value for this.
    o->renderer().shadows = true;  // one frame: the best picture, whatever it costs
    o->Render(e);
    if (!o->SavePng(path)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

std::string BenchResult::Line() const {
    char buf[256];
    std::snprintf(
        buf, sizeof buf,
        "frames: %d median_ms=%.3f p95_ms=%.3f logic_median_ms=%.3f draw_median_ms=%.3f draw_calls=%.0f",
        frames, medianMs, p95Ms, logicMedianMs, drawMedianMs, drawCalls);
    std::string line = buf;
    // the kinds that drew anything, so a count that grows shows where
    const char* sep = " (";
    for (size_t k = 0; k < callsByKind.size(); ++k) {
        if (callsByKind[k] <= 0) continue;
        // The first kind opens the bracket and later ones follow a comma, as in " (a 3.0, b
        // 12.5)".
        std::snprintf(buf, sizeof buf, "%s%s %.1f", sep, DrawKindName(static_cast<DrawKind>(k)),
                      callsByKind[k]);
        line += buf;
        sep = ", ";
    }
    // The separator doubles as a flag: it is still " (" when no kind was printed, and then there
    // is no bracket to close.
    if (sep[0] == ',') line += ")";
    line += " triangles=" + std::to_string(triangles);
    return line;
}

namespace {
// Takes the values by copy so sorting leaves the caller's order alone, and picks the nearest
// measured value instead of interpolating. With 100 values, 0.95 gives 94.05 + 0.5, cut to index
// 94. No values give 0.
double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(
        std::clamp(q * static_cast<double>(v.size() - 1) + 0.5, 0.0, static_cast<double>(v.size() - 1)));
    return v[i];
}
}  // namespace

std::optional<BenchResult> BenchFrames(Engine& e, int frames, int width, int height, bool tick, int samples,
                                       std::string* error) {
    auto o = Offscreen::Create(width, height, samples, error);
    if (!o) return std::nullopt;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::vector<double> total, logic, draw;
    BenchResult r;
    // A negative count becomes 0; the loop is then skipped and the times and averages come out as
    // 0.
    r.frames = std::max(0, frames);
    double calls = 0;
    // one frame first so meshes and the font atlas are on the GPU before timing
    o->Render(e);
    glFinish();
    for (int i = 0; i < r.frames; ++i) {
        auto t0 = Clock::now();
        // The step is fixed however long the frame really took, so slow drawing does not change
        // how much time is played.
        if (tick) e.Tick(1.f / 60.f);
        auto t1 = Clock::now();
        FrameStats s = o->Render(e);
        // Waits until the drawing is done; without it t2 would mark only the moment the commands
        // were handed over.
        glFinish();
        auto t2 = Clock::now();
        logic.push_back(ms(t1 - t0));
        draw.push_back(ms(t2 - t1));
        total.push_back(ms(t2 - t0));
        calls += s.drawCalls;
        for (size_t k = 0; k < s.calls.size(); ++k) r.callsByKind[k] += s.calls[k];
        r.triangles = s.triangles;
    }
    // The quantiles are taken separately for each series, so the logic and draw medians need not
    // add up to the median of whole frames.
    r.medianMs = Quantile(total, 0.5);
    r.p95Ms = Quantile(total, 0.95);
    r.logicMedianMs = Quantile(logic, 0.5);
    r.drawMedianMs = Quantile(draw, 0.5);
    r.drawCalls = r.frames > 0 ? calls / r.frames : 0;
    // Up to here the entries are sums over the run; this makes them averages per frame.
    for (double& k : r.callsByKind) k = r.frames > 0 ? k / r.frames : 0;
    return r;
}

}  // namespace eng::gl
