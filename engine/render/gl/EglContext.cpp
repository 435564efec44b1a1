/*
 * Create walks from a surfaceless display to a current OpenGL context, stopping at the first step
 * that fails and returning null with the reason. The object it returns owns the context and
 * destroys it in its destructor. Describe reads its strings from the context that is current.
 */
#include "engine/render/gl/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

#include "engine/render/gl/GlApi.h"

namespace eng::gl {

namespace {
// eglGetError hands back the last error and resets it, so this has to run straight after the
// failing call.
std::string EglError(const char* what) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%04x)", what,
                  static_cast<unsigned>(eglGetError()));
    return buf;
}
}  // namespace

std::unique_ptr<EglContext> EglContext::Create(std::string* error) {
    auto fail = [&](std::string msg) -> std::unique_ptr<EglContext> {
        if (error) *error = std::move(msg);
        return nullptr;
    };
    // Without a display this asks for the client extensions, and gives null where EGL cannot
    // answer that.
    const char* exts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!exts || !std::strstr(exts, "EGL_MESA_platform_surfaceless"))
        return fail("EGL has no surfaceless platform (install libegl-dev and libgl1-mesa-dri)");
    auto getDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getDisplay) return fail("eglGetPlatformDisplayEXT is missing");
    EGLDisplay dpy = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY) return fail(EglError("eglGetPlatformDisplayEXT"));
    EGLint major = 0, minor = 0;
    if (!eglInitialize(dpy, &major, &minor)) return fail(EglError("eglInitialize"));
    // Has to come before eglCreateContext, which makes a context for the API bound at that moment;
    // the default is OpenGL ES.
    if (!eglBindAPI(EGL_OPENGL_API)) return fail(EglError("eglBindAPI"));
    const EGLint attribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                              3,
                              EGL_CONTEXT_MINOR_VERSION,
                              3,
                              EGL_CONTEXT_OPENGL_PROFILE_MASK,
                              EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                              EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attribs);
    if (ctx == EGL_NO_CONTEXT) return fail(EglError("eglCreateContext"));
    std::unique_ptr<EglContext> c(new EglContext());
    c->display_ = dpy;
    c->context_ = ctx;
    // The message is built before c goes out of scope, whose destructor then destroys the context.
    if (!c->MakeCurrent()) return fail(EglError("eglMakeCurrent"));
    return c;
}

EglContext::~EglContext() {
    if (context_) {
        // A context that is still current is only marked for deletion, so it is released first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    // the display stays initialised: EGL displays are shared per process and cheap to keep
}

bool EglContext::MakeCurrent() {
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_)) ==
           EGL_TRUE;
}

std::string EglContext::Describe() const {
    auto s = [](GLenum e) {
        const GLubyte* v = glGetString(e);
        return v ? std::string(reinterpret_cast<const char*>(v)) : std::string("?");
    };
    return s(GL_RENDERER) + " | " + s(GL_VERSION);
}

}  // namespace eng::gl
