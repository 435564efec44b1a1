#pragma once
// An OpenGL 3.3 core context without any display or window: EGL on Mesa's surfaceless platform.
// Drawing goes into framebuffer objects.
#include <memory>
#include <string>

namespace eng::gl {

class EglContext {
  public:
    ~EglContext();
    // Null (with the reason in `error`) when EGL or a fitting driver is missing.
    static std::unique_ptr<EglContext> Create(std::string* error);
    bool MakeCurrent();
    // "llvmpipe (LLVM 15.0.6, 256 bits) | 4.5 (Core Profile) Mesa 22.3.6"
    std::string Describe() const;

  private:
    EglContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace eng::gl
