#pragma once
// Draws ShapeBatch vertices: rounded rectangles, fills, glyphs from the font atlas, sprites; shapes
// and glyphs by their own programs, in the few draws a ShapeDrawPlan finds.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/ShapeBatch.h"
#include "engine/render/ShapeDrawPlan.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"

namespace eng {
class Font;
}

namespace eng::gl {

class GlShapePass {
  public:
    ~GlShapePass();
    bool Init(std::string* error);
    // Uploads the font's atlas when it changed since the last call.
    void SyncAtlas(Font* font);
    // The whole batch, as drawing it in its order would look (nothing when it is empty). Returns the
    // draw calls made.
    int Draw(const ShapeBatch& batch, const Mat4& viewProj);

  private:
    GlProgram shapes_, glyphs_;
    ShapeDrawPlan plan_;
    GLuint vao_ = 0, vbo_ = 0, atlas_ = 0;
    size_t capacity_ = 0;
    const Font* atlasFont_ = nullptr;
    uint64_t atlasVersion_ = ~0ull;
};

}  // namespace eng::gl
