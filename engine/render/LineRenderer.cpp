/*
 * Registers the line's fields by name and blends colour and width from the start values to the end
 * values.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Registry.h"

namespace eng {

COG_COMPONENT(LineRenderer) {
    t.Field("points", &LineRenderer::points)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("glow", &LineRenderer::glow)
        .Field("glowAlpha", &LineRenderer::glowAlpha)
        .Field("visible", &LineRenderer::visible);
}

namespace {
// Goes by index, not by distance: point 1 of 5 is at 1/4 however the points are spaced. A single
// point gives 0, which also avoids dividing by zero.
float Fraction(size_t i, size_t n) {
    return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.f;
}
}  // namespace

Color LineRenderer::ColorAt(size_t i) const {
    float f = Fraction(i, points.size());
    auto mix = [f](float a, float b) { return a + (b - a) * f; };
    return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g), mix(startColor.b, endColor.b),
            mix(startColor.a, endColor.a)};
}

float LineRenderer::WidthAt(size_t i) const {
    return startWidth + (endWidth - startWidth) * Fraction(i, points.size());
}

}  // namespace eng
