/*
 * Turns a vertex and a fragment source into one linked program and caches its uniform locations.
 * Build stops at the first stage that fails, leaving that stage's log in `error` when given.
 * Uniform queries the linked program, so Build must succeed first.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

namespace eng::gl {

namespace {
GLuint Compile(GLenum type, const char* src, std::string* error) {
    GLuint s = glCreateShader(type);
    // GL joins the strings in order, so the header precedes every source; null lengths mean both
    // are null-terminated.
    const char* parts[] = {kGlslHeader, src};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The extra byte keeps the log a valid empty string when len is 0.
        std::vector<char> log(static_cast<size_t>(len) + 1);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        if (error)
            *error =
                std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* vsSrc, const char* fsSrc, std::initializer_list<const char*> attributes,
                      std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vsSrc, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fsSrc, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    GLuint loc = 0;
    // Bindings take effect only at link, so they precede it; the first name gets 0, the second 1.
    for (const char* a : attributes) glBindAttribLocation(id_, loc++, a);
    glLinkProgram(id_);
    // Attached shaders are only flagged here and go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len) + 1);
        glGetProgramInfoLog(id_, len, nullptr, log.data());
        if (error) *error = std::string("link: ") + log.data();
        glDeleteProgram(id_);
        // Zero stops the destructor deleting it again.
        id_ = 0;
        return false;
    }
    return true;
}

GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A -1 is cached too, so absent names are looked up once.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace eng::gl
