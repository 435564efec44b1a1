#pragma once
// OpenGL 3.3 core entry points, used only in the subset GLES 3 / WebGL 2 also has (no geometry
// shaders, no glPolygonMode, no fixed function). The desktop build links libOpenGL directly.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>

namespace eng::gl {
// Prepended to every shader; the browser build swaps in "#version 300 es" with a precision line.
inline constexpr const char* kGlslHeader = "#version 330 core\n";
}  // namespace eng::gl
