#pragma once
// Vertices of flat things - rounded rectangles, partial fills, text glyphs, particle sprites - that
// the backend draws in one pass with one shader: shapes are cut by a rounded-rectangle distance in
// the fragment shader, glyphs read the font's distance atlas. Batch coordinates are pixels with y
// down; `transform` carries them into the target space (the screen, or a canvas in the scene).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct TextLayoutResult;

struct ShapeVertex {
    Vec3 pos;
    Vec2 uv;          // shapes: position relative to the shape's centre, px; glyphs: atlas coordinates
    uint32_t color;   // RGBA8
    uint32_t color2;  // glyphs: outline colour
    Vec4 shape;       // shapes: half width, half height, corner radius, edge softness; glyphs: outline edge
    float mode;       // 0 shape, 1 glyph
};

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial = 2 };

class ShapeBatch {
  public:
    Mat4 transform{1.f};
    std::vector<ShapeVertex> vertices;

    static uint32_t Pack(const Color& c);
    void Clear() { vertices.clear(); }

    // rect = (x, y, width, height), top left origin. Softness blurs the edge by that many pixels.
    void RoundRect(Vec4 rect, float radius, const Color& color, float softness = 0);
    // The part of a rounded rectangle that a fill amount (0..1) uncovers. Horizontal fills from the
    // left (origin 0) or right (1); vertical from the bottom (0) or top (1); radial turns from
    // origin 0 bottom, 1 right, 2 top, 3 left, clockwise or not.
    void FilledRect(Vec4 rect, float radius, const Color& color, FillMethod method, float amount,
                    int origin = 0, bool clockwise = true);
    // Glyphs of a laid-out text, offset by `topLeft`. outlineWidth: fraction of each glyph's em size.
    // `sdfSpread` and `bakeSize` come from the font the text was laid out with.
    void Glyphs(const TextLayoutResult& layout, Vec2 topLeft, float alpha, const Color& outline,
                float outlineWidth, float sdfSpread, float bakeSize);
    // A filled polygon, fanned from `centre` over the closed `ring` (star-shaped around the centre).
    void Fan(Vec2 centre, const std::vector<Vec2>& ring, const Color& color);
    // A camera-facing particle sprite in target space (not moved by `transform`).
    void Sprite(const Vec3& centre, const Vec3& right, const Vec3& up, float size, const Color& color,
                bool round);

  private:
    void Push(const Vec2& p, const Vec2& uv, uint32_t c, uint32_t c2, const Vec4& shape, float mode);
};

}  // namespace eng
