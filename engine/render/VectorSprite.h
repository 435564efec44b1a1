#pragma once
// A flat picture made of a few filled shapes in a unit square (x right, y down, 0..1), drawn into a
// ShapeBatch in the centred square of whatever rectangle shows it. Sprites are content: one JSON
// file each under assets/sprites/, `{"shapes": [ ... ]}`, painted in order, later on top. A shape is
// one of
//   {"rect": [x, y, w, h], "radius": r, "rotate": deg}    a rounded rectangle (radius, rotation optional)
//   {"circle": [cx, cy, r]}
//   {"ellipse": [cx, cy, rx, ry], "rotate": deg}
//   {"poly": [[x, y], ...], "centre": [x, y]}             filled; it must be star-shaped around its
//                                                         centre (default: the mean of its points)
//   {"line": [[x, y], ...], "width": w, "round": true}    a stroke through the points (round: disc
//                                                         joints and ends)
//   {"arc": [cx, cy, r], "width": w, "from": deg, "to": deg}   a stroke along a circle; degrees turn
//                                                         clockwise on screen from the right
// and is filled by "fill": "base" (the default: the graphic's colour), "dark" or "light" (a shade of
// it, `"amount"` of the way to black or white: 0.45 unless given) or a fixed "#RRGGBB[AA]" (its
// alpha times the graphic's). Lengths are fractions of the square's side.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/JsonFwd.h"
#include "engine/core/Math.h"

namespace eng {

class ShapeBatch;

class VectorSprite {
  public:
    // The sprite `desc` describes, or nullopt with `error` naming the faulty entry ("shapes[2]
    // (poly): ...").
    static std::optional<VectorSprite> Parse(const Json& desc, std::string& error);

    // Draws into `batch` (pixels, y down) in the centred square of a w x h rectangle at the origin.
    void Paint(ShapeBatch& batch, float w, float h, const Color& base) const;

    size_t partCount() const { return parts_.size(); }

  private:
    struct Fill {
        enum class Kind { Base, Dark, Light, Fixed } kind = Kind::Base;
        float amount = 0;
        Color fixed;
        Color Of(const Color& base) const;
    };
    // Every shape is kept as what the batch draws: a rounded rectangle or a fan (unit square).
    struct Part {
        Fill fill;
        bool isRect = false;
        Vec4 rect{0.f};  // x, y, w, h
        float radius = 0;
        Vec2 centre{0.f};
        std::vector<Vec2> ring;
    };
    std::vector<Part> parts_;
};

}  // namespace eng
