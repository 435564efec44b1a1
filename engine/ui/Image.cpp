#include "engine/ui/Image.h"

#include "engine/core/Registry.h"

namespace eng {

COG_COMPONENT(Image) {
    t.Inherits<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        // "type" also names the component in a template: this is the name templates can set
        .Field("imageType", &Image::type)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace eng
