/*
 * Registers TextMesh as a component and ties each of its data members to a field name of the same
 * spelling; a new member needs its own line here to become a field.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Registry.h"

namespace eng {

COG_COMPONENT(TextMesh) {
    t.Field("text", &TextMesh::text)
        .Field("color", &TextMesh::color)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("alignX", &TextMesh::alignX)
        .Field("alignY", &TextMesh::alignY)
        .Field("outlineColor", &TextMesh::outlineColor)
        .Field("outlineWidth", &TextMesh::outlineWidth)
        .Field("billboard", &TextMesh::billboard)
        .Field("visible", &TextMesh::visible);
}

}  // namespace eng
