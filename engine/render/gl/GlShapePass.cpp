/*
 * Draws batches of coloured shapes and text glyphs from one vertex buffer with two shader
 * programs. Init must succeed first, with a current GL context: it builds the programs, records
 * the vertex layout and makes the atlas texture. SyncAtlas then copies a font's atlas into that
 * texture, and Draw lets the plan split a batch into runs of one kind, uploads the plan's vertices
 * and issues one GL call for each run. The GL objects are kept between frames and deleted with the
 * pass.
 */
#include "engine/render/gl/GlShapePass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Font.h"

namespace eng::gl {

namespace {
// Shared by both programs, so one vertex layout serves either. For shapes aUv is the pixel offset
// from the centre and aShape holds half width, half height, corner radius and edge softness: at
// half size 50 x 20 and radius 10, offset (50, 0) gives q = (10, -10) and a distance of 0, right
// on the edge. For glyphs aUv is an atlas coordinate.
const char* kVs = R"(
in vec3 aPos;
in vec2 aUv;
in vec4 aColor;
in vec4 aColor2;
in vec4 aShape;
in float aMode;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec4 vColor2;
out vec4 vShape;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vColor2 = aColor2;
    vShape = aShape;
    vMode = aMode;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
// Two fragment programs, shapes and glyphs: a software renderer would run both halves of a
// shared one for every pixel.
const char* kShapeFs = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vColor2;
in vec4 vShape;
in float vMode;
out vec4 fragColor;
void main() {
    // signed distance to a rounded rectangle, in the shape's pixels (< 0 inside)
    vec2 q = abs(vUv) - vShape.xy + vec2(vShape.z);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    float w = max(fwidth(d) * 0.5, max(vShape.w, 1e-4));
    float a = 1.0 - smoothstep(-w, w, d);
    fragColor = vec4(vColor.rgb, vColor.a * a);
    if (fragColor.a <= 0.003) discard;
}
)";
// The atlas is a distance field with the glyph's edge at 0.5; w follows the screen-space change of
// d, so the edge stays about equally soft at any text size. vShape.x sets how far the outline
// reaches: 0.3 colours the values from 0.3 to 0.5 with vColor2, while 0.5 or more means no
// outline.
const char* kGlyphFs = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vColor2;
in vec4 vShape;
in float vMode;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-4);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float edge = vShape.x;
    float line = edge < 0.5 ? smoothstep(edge - w, edge + w, d) : 0.0;
    vec4 c = mix(vColor2, vColor, fill);
    float a = max(fill * vColor.a, line * vColor2.a);
    fragColor = vec4(c.rgb, a);
    if (fragColor.a <= 0.003) discard;
}
)";
// Listed in the order of the locations 0 to 5 that Init sets up; the two must change together.
const std::initializer_list<const char*> kAttributes = {"aPos",    "aUv",    "aColor",
                                                        "aColor2", "aShape", "aMode"};
}  // namespace

// Needs the context that made the objects to be current. Zero names mean Init did not get as far
// as making them.
GlShapePass::~GlShapePass() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (atlas_) glDeleteTextures(1, &atlas_);
}

bool GlShapePass::Init(std::string* error) {
    if (!shapes_.Build(kVs, kShapeFs, kAttributes, error) ||
        !glyphs_.Build(kVs, kGlyphFs, kAttributes, error))
        return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(ShapeVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ShapeVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ShapeVertex, uv)));
    glEnableVertexAttribArray(2);
    // Colours are stored as bytes and normalised on the way in, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(ShapeVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(ShapeVertex, color2)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ShapeVertex, shape)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ShapeVertex, mode)));
    // The vertex array now remembers the layout and the source buffer, so Draw only has to bind
    // it.
    glBindVertexArray(0);

    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // A single texel of 0 keeps the texture usable before the first SyncAtlas; 0 is below the 0.5
    // edge, so glyphs get no fill.
    const uint8_t blank = 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
    // There are no mipmaps, and GL's default minifying filter would need them for the texture to
    // be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void GlShapePass::SyncAtlas(Font* font) {
    // The version is compared as well as the pointer, because the same font can change its atlas.
    // A null font leaves the texture as it is.
    if (!font || (font == atlasFont_ && font->version() == atlasVersion_)) return;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Rows are one byte per texel without padding; with GL's default alignment of 4, a 510 wide
    // atlas would be read as rows of 512 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->atlasWidth(), font->atlasHeight(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font->atlas().data());
    atlasFont_ = font;
    atlasVersion_ = font->version();
}

int GlShapePass::Draw(const ShapeBatch& batch, const Mat4& viewProj) {
    if (batch.vertices.empty()) return 0;
    // The ranges in the plan's draws index the plan's own vertices, not the batch's, so those are
    // what gets uploaded.
    plan_.Build(batch, viewProj);
    const std::vector<ShapeVertex>& vertices = plan_.vertices();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices.size() * sizeof(ShapeVertex);
    if (bytes > capacity_) {
        // Twice the need is reserved so a slowly growing batch does not reallocate each time: 100
        // KB arriving at a 60 KB buffer makes it 200 KB.
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    GlProgram* bound = nullptr;
    for (const ShapeDrawPlan::Draw& d : plan_.draws()) {
        GlProgram& p = d.glyphs ? glyphs_ : shapes_;
        // Uniforms belong to a program, so the matrix is set again at each switch, and runs that
        // share a program skip it.
        if (bound != &p) {
            p.Use();
            glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
            if (d.glyphs) {
                glUniform1i(p.Uniform("uAtlas"), 0);
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, atlas_);
            }
            bound = &p;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
    }
    glBindVertexArray(0);
    return static_cast<int>(plan_.draws().size());
}

}  // namespace eng::gl
