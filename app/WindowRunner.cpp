#include "app/WindowRunner.h"

// GL comes from the engine's GL header; GLFW must not pull in its own
#include "engine/render/gl/GlApi.h"
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <thread>

#include "app/Application.h"
#include "app/ShakenViewport.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceScreen.h"
#include "engine/input/Input.h"
#include "engine/render/AdBreakOverlay.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Offscreen.h"
#include "engine/services/PublisherSdk.h"

namespace cog::app {

namespace {

std::string g_glfwError;

void OnGlfwError(int code, const char* what) {
    g_glfwError = what ? what : "error " + std::to_string(code);
}

bool InitGlfw(std::string* why) {
    static bool ok = false;
    if (ok) return true;
    glfwSetErrorCallback(OnGlfwError);
    ok = glfwInit() == GLFW_TRUE;
    if (!ok && why) *why = g_glfwError.empty() ? "no display" : g_glfwError;
    return ok;
}

std::string KeyName(int key) {
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
        return std::string(1, static_cast<char>('0' + key - GLFW_KEY_0));
    if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9)
        return std::string(1, static_cast<char>('0' + key - GLFW_KEY_KP_0));
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z)
        return std::string(1, static_cast<char>('A' + key - GLFW_KEY_A));
    switch (key) {
        case GLFW_KEY_SPACE:
            return "Space";
        case GLFW_KEY_ESCAPE:
            return "Escape";
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return "Return";
        case GLFW_KEY_BACKSPACE:
            return "Backspace";
        case GLFW_KEY_TAB:
            return "Tab";
        case GLFW_KEY_LEFT:
            return "Left";
        case GLFW_KEY_RIGHT:
            return "Right";
        case GLFW_KEY_UP:
            return "Up";
        case GLFW_KEY_DOWN:
            return "Down";
        default:
            return {};
    }
}

// What the callbacks need; reached through the window's user pointer.
struct WindowState {
    Application* app = nullptr;
    GLFWwindow* window = nullptr;
    eng::gl::Viewport viewport;
    int laidOutW = 0, laidOutH = 0;  // the framebuffer size the game was last laid out for
    bool shotRequested = false;      // F12: write the next frame to a PNG
    int shots = 0;
    int sizeIndex = 0;  // F9 cycles the window through kDebugSizes
    bool held = false;
    bool pressSwallowed = false;  // this press went to the advertisement break, not the game

    eng::Vec2 ToReference(double cx, double cy) const {
        int ww, wh, fw, fh;
        glfwGetWindowSize(window, &ww, &wh);
        glfwGetFramebufferSize(window, &fw, &fh);
        return WindowToReference({cx, cy}, {ww, wh}, {fw, fh},
                                 {viewport.x, viewport.y, viewport.w, viewport.h});
    }
    eng::Vec2 Cursor() const {
        double x, y;
        glfwGetCursorPos(window, &x, &y);
        return ToReference(x, y);
    }
    eng::Input* input() const { return app->engine().Get<eng::Input>(); }
    eng::PublisherSdk* sdk() const { return app->engine().Get<eng::PublisherSdk>(); }
};

WindowState* StateOf(GLFWwindow* w) {
    return static_cast<WindowState*>(glfwGetWindowUserPointer(w));
}

void OnMouseButton(GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    WindowState* s = StateOf(w);
    eng::Vec2 p = s->Cursor();
    if (action == GLFW_PRESS) {
        s->held = true;
        auto* sdk = s->sdk();
        if (sdk && sdk->showing()) {  // the break takes every touch; only its close button acts
            s->pressSwallowed = true;
            if (eng::AdBreakOverlay::HitsClose(p)) sdk->CloseEarly();
            return;
        }
        s->pressSwallowed = false;
        if (auto* in = s->input()) in->FeedPointerDown(p);
    } else if (action == GLFW_RELEASE && s->held) {
        s->held = false;
        if (s->pressSwallowed) return;
        if (auto* in = s->input()) in->FeedPointerUp(p);
    }
}

void OnCursor(GLFWwindow* w, double x, double y) {
    WindowState* s = StateOf(w);
    if (!s->held || s->pressSwallowed) return;
    if (auto* in = s->input()) in->FeedPointerMove(s->ToReference(x, y));
}

// Window sizes F9 steps through: 9:16, 9:19.5, 9:21, then wider and taller than the laid-out range.
constexpr int kDebugSizes[][2] = {{540, 960}, {540, 1170}, {540, 1260}, {720, 960}, {480, 1200}};

void OnKey(GLFWwindow* w, int key, int, int action, int) {
    if (action != GLFW_PRESS) return;
    WindowState* s = StateOf(w);
    // Window keys, not the game's: resize the window, take a picture of it.
    if (key == GLFW_KEY_F9) {
        s->sizeIndex = (s->sizeIndex + 1) % static_cast<int>(std::size(kDebugSizes));
        glfwSetWindowSize(w, kDebugSizes[s->sizeIndex][0], kDebugSizes[s->sizeIndex][1]);
        return;
    }
    if (key == GLFW_KEY_F12) {
        s->shotRequested = true;
        return;
    }
    auto* sdk = s->sdk();
    if (key == GLFW_KEY_ESCAPE && sdk && sdk->showing()) {
        sdk->CloseEarly();
        return;
    }
    std::string name = KeyName(key);
    if (!name.empty())
        if (auto* in = s->input()) in->FeedKey(name);
}

void OnFocus(GLFWwindow* w, int focused) {
    StateOf(w)->app->engine().SetFocus(focused == GLFW_TRUE);
}

void ParseSize(const std::string& size, int& w, int& h) {
    int a = 0, b = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &a, &b) == 2 && a >= 90 && b >= 160) {
        w = a;
        h = b;
    }
}

}  // namespace

eng::Vec2 WindowToReference(eng::Vec2 c, eng::Vec2 win, eng::Vec2 fb, eng::Vec4 vp) {
    float fx = win.x > 0 ? c.x * fb.x / win.x : c.x, fy = win.y > 0 ? c.y * fb.y / win.y : c.y;
    float top = fb.y - (vp.y + vp.w);  // the viewport's top edge, y down
    const eng::Vec2 ref = eng::ReferenceScreen::Size();
    float rx = vp.z > 0 ? (fx - vp.x) / vp.z * ref.x : 0;
    float ry = vp.w > 0 ? (fy - top) / vp.w * ref.y : 0;
    return {std::clamp(rx, 0.f, ref.x), std::clamp(ry, 0.f, ref.y)};
}

bool WindowAvailable(std::string* why) {
    return InitGlfw(why);
}

namespace {

// A portrait window with a current GL 3.3 core context, multisampled where that is cheap; null
// with `error` when none can be had.
GLFWwindow* CreateGameWindow(int width, int height, std::string& error) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, 4);
    GLFWwindow* window = glfwCreateWindow(width, height, "Cogmill", nullptr, nullptr);
    if (!window) {
        glfwWindowHint(GLFW_SAMPLES, 0);
        window = glfwCreateWindow(width, height, "Cogmill", nullptr, nullptr);
    }
    if (!window) {
        error = "cannot open a window: " + g_glfwError;
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    // A software renderer pays dearly for multisampling: start again without it there.
    if (const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        r && (std::strstr(r, "llvmpipe") || std::strstr(r, "softpipe") || std::strstr(r, "swrast"))) {
        GLint samples = 0;
        glGetIntegerv(GL_SAMPLES, &samples);
        if (samples > 0) {
            glfwDestroyWindow(window);
            glfwWindowHint(GLFW_SAMPLES, 0);
            window = glfwCreateWindow(width, height, "Cogmill", nullptr, nullptr);
            if (!window) {
                error = "cannot open a window: " + g_glfwError;
                return nullptr;
            }
            glfwMakeContextCurrent(window);
        }
    }
    glfwSwapInterval(1);
    return window;
}

// The game follows the window's shape: laid out again whenever the framebuffer changes size
// (a minimised window has none and keeps the last layout).
void LayOutForWindow(WindowState& st) {
    int fw, fh;
    glfwGetFramebufferSize(st.window, &fw, &fh);
    if (fw <= 0 || fh <= 0 || (fw == st.laidOutW && fh == st.laidOutH)) return;
    st.laidOutW = fw;
    st.laidOutH = fh;
    st.app->Resize({static_cast<float>(fw), static_cast<float>(fh)});
    const eng::Vec2 ref = eng::ReferenceScreen::Size();
    eng::Log::Info("window framebuffer {}x{}: screen {}x{}", fw, fh, ref.x, ref.y);
}

// The frame just drawn (the whole window, bars included) as cogmill-window-N.png in the data dir.
void SaveWindowPicture(WindowState& st, int fw, int fh) {
    const std::string path =
        st.app->options().dataDir + "/cogmill-window-" + std::to_string(++st.shots) + ".png";
    const bool ok = eng::gl::SaveFramebufferPng(path, fw, fh);
    eng::Log::Info("window picture {}: {}", path, ok ? "written" : "not written");
}

}  // namespace

struct GameWindow::Impl {
    WindowState st;
    std::unique_ptr<eng::gl::GlRenderer> renderer;
};

std::unique_ptr<GameWindow> GameWindow::Open(Application& app, int width, int height, std::string& error) {
    if (!InitGlfw(&error)) {
        error = "cannot open a window: " + error;
        return nullptr;
    }
    GLFWwindow* window = CreateGameWindow(width, height, error);
    if (!window) return nullptr;
    std::unique_ptr<GameWindow> w(new GameWindow);
    w->impl_->st.app = &app;
    w->impl_->st.window = window;
    w->impl_->renderer = std::make_unique<eng::gl::GlRenderer>();
    if (!w->impl_->renderer->Init(&error)) {
        error = "renderer: " + error;
        return nullptr;
    }
    eng::Engine& e = app.engine();
    if (!e.Get<eng::Audio>()) e.Emplace<eng::Audio>();
    glfwSetWindowUserPointer(window, &w->impl_->st);
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetCursorPosCallback(window, OnCursor);
    glfwSetKeyCallback(window, OnKey);
    glfwSetWindowFocusCallback(window, OnFocus);
    eng::Log::Info("window {}x{}: {}", width, height,
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return w;
}

GameWindow::GameWindow() : impl_(std::make_unique<Impl>()) {}

GameWindow::~GameWindow() {
    GLFWwindow* window = impl_->st.window;
    if (!window) return;
    glfwSetWindowUserPointer(window, nullptr);
    impl_->renderer.reset();  // its GL objects go while the context is current
    glfwDestroyWindow(window);
}

bool GameWindow::Frame(float dt) {
    WindowState& st = impl_->st;
    glfwPollEvents();
    if (glfwWindowShouldClose(st.window)) {
        st.app->Quit();  // closing the window is the application quitting: records are saved
        return false;
    }
    LayOutForWindow(st);
    st.app->Frame(dt);
    eng::Engine& e = st.app->engine();
    if (e.quitRequested()) return false;
    if (!st.app->StopReason().empty()) return false;  // the game cannot go on: no endless loading screen
    int fw, fh;
    glfwGetFramebufferSize(st.window, &fw, &fh);
    st.viewport = eng::gl::FitViewport(fw, fh);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    impl_->renderer->Render(e, fw, fh, ShakenViewport(e, st.viewport));
    if (st.shotRequested) {
        st.shotRequested = false;
        SaveWindowPicture(st, fw, fh);
    }
    glfwSwapBuffers(st.window);
    return true;
}

int RunWindow(Application& app, const std::string& size) {
    // half the reference screen chosen at boot; the player may resize it from there
    int width = 540, height = static_cast<int>(
                         std::lround(540.f * eng::ReferenceScreen::Height() / eng::ReferenceScreen::Width()));
    ParseSize(size, width, height);
    std::string error;
    std::unique_ptr<GameWindow> window = GameWindow::Open(app, width, height, error);
    if (!window) {
        std::cerr << "cogmill: " << error << std::endl;
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto frameBudget = std::chrono::microseconds(16667);
    while (true) {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (!window->Frame(std::clamp(dt, 0.f, 0.1f))) break;
        if (const std::string& why = app.engine().sceneError(); !why.empty()) {
            std::cerr << "cogmill: " << why << std::endl;  // no world to show: stop, never wait
            return 1;
        }
        // without vertical sync (a virtual display) keep to about 60 frames a second
        auto spent = Clock::now() - now;
        if (spent < frameBudget - std::chrono::milliseconds(2))
            std::this_thread::sleep_for(frameBudget - spent - std::chrono::milliseconds(1));
    }
    return 0;
}

bool RenderScreenshot(Application& app, const std::string& path, std::string& error) {
    // half the reference screen: 540 x 960 for 9:16, 540 x 1260 for 9:21
    const eng::Vec2 ref = eng::ReferenceScreen::Size();
    const int height = static_cast<int>(std::lround(540.f * ref.y / ref.x));
    return eng::gl::RenderScreenshot(app.engine(), path, 540, height, &error);
}

bool RunBench(Application& app, int frames, std::ostream& out, std::string& error) {
    // as the window draws on a software renderer; COGMILL_MSAA=4 measures multisampling
    int samples = 0;
    if (const char* m = std::getenv("COGMILL_MSAA")) samples = std::atoi(m);
    // COGMILL_BENCH_SIZE=1080x1920 measures another size than the phone-sized 540 x 960
    int w = 540, h = 960;
    if (const char* size = std::getenv("COGMILL_BENCH_SIZE")) {
        char end = 0;
        if (std::sscanf(size, "%dx%d%c", &w, &h, &end) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192) {
            error =
                std::string("COGMILL_BENCH_SIZE must be WIDTHxHEIGHT (16 to 8192 each), got '") + size + "'";
            return false;
        }
    }
    auto r = eng::gl::BenchFrames(app.engine(), frames, w, h, true, samples, &error);
    if (!r) return false;
    out << r->Line() << std::endl;
    return true;
}

}  // namespace cog::app
