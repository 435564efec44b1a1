/*
 * Keeps one process-wide size behind static accessors and works out a layout size from a
 * framebuffer's aspect.
 */
#include "engine/core/ReferenceScreen.h"

#include <algorithm>

namespace eng {
namespace {
// plain floats: constant-initialised, so readable from other units' static initialisers
float g_width = 1.f;
float g_height = 1.f;
}  // namespace

Vec2 ReferenceScreen::Size() {
    return {g_width, g_height};
}

float ReferenceScreen::Width() {
    return g_width;
}

float ReferenceScreen::Height() {
    return g_height;
}

void ReferenceScreen::Set(Vec2 size) {
    // Written as negated tests so that NaN is refused too.
    if (!(size.x > 0.f) || !(size.y > 0.f)) return;
    g_width = size.x;
    g_height = size.y;
}

Vec2 ReferenceScreen::Fit(Vec2 framebuffer, float width, float minHeight, float maxHeight) {
    if (!(framebuffer.x > 0.f) || !(framebuffer.y > 0.f)) return {width, minHeight};
    // With width 720, a 1080 by 1920 framebuffer asks for 720 * 1920 / 1080 = 1280.
    return {width, std::clamp(width * framebuffer.y / framebuffer.x, minHeight, maxHeight)};
}

}  // namespace eng
