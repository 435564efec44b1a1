#pragma once
// A sprite drawn in its rectangle, optionally filled only in part (progress bars, timers).
#include <string>

#include "engine/core/JsonFwd.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;        // sprite name; empty draws a plain coloured rectangle
    Type type = Type::Simple;  // template field "imageType"
    // Only for Type::Filled: the drawn part, 0..1 (clamped when set through SetFillAmount).
    float fillAmount = 1.f;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 only
    bool preserveAspect = false;

    void SetFillAmount(float v) { fillAmount = v < 0 ? 0 : (v > 1 ? 1 : v); }
};

// Written by name in templates and scenes.
void to_json(Json& j, const Image::Type& v);
void from_json(const Json& j, Image::Type& v);

void to_json(Json& j, const Image::FillMethod& v);
void from_json(const Json& j, Image::FillMethod& v);

}  // namespace eng
