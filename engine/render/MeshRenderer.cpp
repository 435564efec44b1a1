/*
 * Exposes a mesh's description and material settings as named properties, and picks the base
 * colour to shade. The shape parameters all land in one nested description, while the material
 * settings are plain members of the component. Setting a property only stores the value; no mesh
 * is built or invalidated here. The inactive tint is worked out when the colour is asked for, so
 * the stored colour survives being switched off and on again.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Json.h"
#include "engine/core/Registry.h"

namespace eng {

COG_COMPONENT(MeshRenderer) {
    // The shape parameters sit one level down in desc, which a pointer to a MeshRenderer member
    // can't reach, so each gets a getter and a setter. The settings from color onwards are direct
    // members and can go through Field.
    t.Property(
         "mesh", [](const MeshRenderer& m) { return Json(m.desc.mesh); },
         [](MeshRenderer& m, const Json& j) { m.desc.mesh = j.get<std::string>(); })
        .Property(
            "size", [](const MeshRenderer& m) { return Json(m.desc.size); },
            [](MeshRenderer& m, const Json& j) { m.desc.size = j.get<Vec3>(); })
        .Property(
            "radius", [](const MeshRenderer& m) { return Json(m.desc.radius); },
            [](MeshRenderer& m, const Json& j) { m.desc.radius = j.get<float>(); })
        .Property(
            "innerRadius", [](const MeshRenderer& m) { return Json(m.desc.innerRadius); },
            [](MeshRenderer& m, const Json& j) { m.desc.innerRadius = j.get<float>(); })
        .Property(
            "height", [](const MeshRenderer& m) { return Json(m.desc.height); },
            [](MeshRenderer& m, const Json& j) { m.desc.height = j.get<float>(); })
        .Property(
            "teeth", [](const MeshRenderer& m) { return Json(m.desc.teeth); },
            [](MeshRenderer& m, const Json& j) { m.desc.teeth = j.get<int>(); })
        .Property(
            "toothDepth", [](const MeshRenderer& m) { return Json(m.desc.toothDepth); },
            [](MeshRenderer& m, const Json& j) { m.desc.toothDepth = j.get<float>(); })
        .Property(
            "segments", [](const MeshRenderer& m) { return Json(m.desc.segments); },
            [](MeshRenderer& m, const Json& j) { m.desc.segments = j.get<int>(); })
        .Property(
            "tubeRadius", [](const MeshRenderer& m) { return Json(m.desc.tubeRadius); },
            [](MeshRenderer& m, const Json& j) { m.desc.tubeRadius = j.get<float>(); })
        .Property(
            "tubeSegments", [](const MeshRenderer& m) { return Json(m.desc.tubeSegments); },
            [](MeshRenderer& m, const Json& j) { m.desc.tubeSegments = j.get<int>(); })
        .Property(
            "points", [](const MeshRenderer& m) { return Json(m.desc.points); },
            [](MeshRenderer& m, const Json& j) { m.desc.points = j.get<std::vector<Vec3>>(); })
        .Property(
            "offset", [](const MeshRenderer& m) { return Json(m.desc.offset); },
            [](MeshRenderer& m, const Json& j) { m.desc.offset = j.get<Vec3>(); })
        .Field("color", &MeshRenderer::color)
        .Field("emission", &MeshRenderer::emission)
        .Field("inactive", &MeshRenderer::inactive)
        .Field("visible", &MeshRenderer::visible)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("stripes", &MeshRenderer::stripes)
        .Field("stripeColor", &MeshRenderer::stripeColor)
        .Field("textureOffset", &MeshRenderer::textureOffset);
}

Color MeshRenderer::ShadedColor() const {
    if (!inactive) return color;
    // Alpha still comes from color, so a translucent part keeps its translucency: color (1, 0, 0,
    // 0.5) gives (0.55, 0.56, 0.58, 0.5).
    return {kInactiveTint.r, kInactiveTint.g, kInactiveTint.b, color.a};
}

}  // namespace eng
