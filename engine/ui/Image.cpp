/*
 * Registers the image's fields and converts its two enums to and from names in JSON. The macro's
 * converters sit in a nested namespace, and the plain functions declared in the header forward to
 * them.
 */
#include "engine/ui/Image.h"

#include "engine/core/Json.h"
#include "engine/core/Registry.h"

namespace eng {

namespace image_json {
// The order of the pairs matters: a JSON value that matches none of them converts to the first
// one, so an unknown type loads as Simple and an unknown fill method as Horizontal.
NLOHMANN_JSON_SERIALIZE_ENUM(Image::Type, {{Image::Type::Simple, "Simple"},
                                           {Image::Type::Sliced, "Sliced"},
                                           {Image::Type::Filled, "Filled"}})
NLOHMANN_JSON_SERIALIZE_ENUM(Image::FillMethod, {{Image::FillMethod::Horizontal, "Horizontal"},
                                                 {Image::FillMethod::Vertical, "Vertical"},
                                                 {Image::FillMethod::Radial360, "Radial360"}})
}  // namespace image_json

void to_json(Json& j, const Image::Type& v) {
    image_json::to_json(j, v);
}
void from_json(const Json& j, Image::Type& v) {
    image_json::from_json(j, v);
}
void to_json(Json& j, const Image::FillMethod& v) {
    image_json::to_json(j, v);
}
void from_json(const Json& j, Image::FillMethod& v) {
    image_json::from_json(j, v);
}

COG_COMPONENT(Image) {
    t.Inherits<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component in templates
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace eng
