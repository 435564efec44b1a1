#pragma once
// OpenGL 3.3 core entry points, used only in the subset GLES 3 / WebGL 2 also has (no geometry
// shaders, no glPolygonMode, no fixed function). The desktop build links libOpenGL directly;
// the browser build gets WebGL 2 through emscripten's GLES 3 header.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif

namespace eng::gl {
// Prepended to every shader: the same sources compile as GLSL 3.30 and as GLSL ES 3.00.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr const char* kGlslHeader = "#version 330 core\n";
#endif
}  // namespace eng::gl
