#pragma once
// A linked shader program with its uniform locations looked up once by name.
#include <string>
#include <unordered_map>

#include "engine/render/gl/GlApi.h"

namespace eng::gl {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; attribute i of `attributes` is bound to location i. False with a message.
    bool Build(const char* vs, const char* fs, std::initializer_list<const char*> attributes,
               std::string* error);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name);  // -1 when the program has none of that name
    GLuint id() const { return id_; }

  private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace eng::gl
