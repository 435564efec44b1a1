// The game in a browser page (WebAssembly). The page (web/index.html) mounts the save folder from
// the browser's storage before main runs, and copies it back after every save; this file plays
// the game one animation frame at a time on the page's canvas. One finger is the mouse: the first
// touch presses, drags and releases; a second finger is ignored.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "app/Application.h"
#include "app/ShakenViewport.h"
#include "engine/audio/Audio.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceScreen.h"
#include "engine/input/Input.h"
#include "engine/render/AdBreakOverlay.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/services/PublisherSdk.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameSupport.h"
#include "game/data/DataContral.h"

namespace cog::app {
namespace {

constexpr const char* kCanvas = "#canvas";

struct Page {
    std::unique_ptr<Application> app;
    std::unique_ptr<eng::gl::GlRenderer> renderer;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
    eng::gl::Viewport viewport;
    int fbW = 0, fbH = 0;
    double cssW = 0, cssH = 0;
    double last = 0;
    bool firstFrame = true;
    // pointer: one finger or the mouse
    bool held = false;
    bool pressSwallowed = false;  // this press went to the advertisement break, not the game
    long finger = -1;             // the touch that acts as the mouse; -1 none
    // frame figures for the page's ?stats line: smoothed interval and cost, milliseconds
    double intervalMs = 0, costMs = 0;
    std::string dump;
};

Page* g_page = nullptr;

// Canvas point (CSS pixels, y down) to the reference screen, through the letterboxed viewport.
eng::Vec2 ToReference(const Page& p, double cx, double cy) {
    if (p.cssW <= 0 || p.cssH <= 0 || p.viewport.w <= 0 || p.viewport.h <= 0) return {0, 0};
    double fx = cx * p.fbW / p.cssW, fy = cy * p.fbH / p.cssH;
    double top = p.fbH - (p.viewport.y + p.viewport.h);
    const eng::Vec2 ref = eng::ReferenceScreen::Size();
    float rx = static_cast<float>((fx - p.viewport.x) / p.viewport.w * ref.x);
    float ry = static_cast<float>((fy - top) / p.viewport.h * ref.y);
    return {std::clamp(rx, 0.f, ref.x), std::clamp(ry, 0.f, ref.y)};
}

// Browsers keep sound off until the player touches the page: the audio device opens then.
void StartSound(Page& p) {
    eng::Engine& e = p.app->engine();
    if (!e.Get<eng::Audio>()) e.Emplace<eng::Audio>();
}

void Press(Page& p, eng::Vec2 at) {
    StartSound(p);
    p.held = true;
    eng::Engine& e = p.app->engine();
    auto* sdk = e.Get<eng::PublisherSdk>();
    if (sdk && sdk->showing()) {  // the break takes every touch; only its close button acts
        p.pressSwallowed = true;
        if (eng::AdBreakOverlay::HitsClose(at)) sdk->CloseEarly();
        return;
    }
    p.pressSwallowed = false;
    if (auto* in = e.Get<eng::Input>()) in->FeedPointerDown(at);
}

void Move(Page& p, eng::Vec2 at) {
    if (!p.held || p.pressSwallowed) return;
    if (auto* in = p.app->engine().Get<eng::Input>()) in->FeedPointerMove(at);
}

void Release(Page& p, eng::Vec2 at) {
    if (!p.held) return;
    p.held = false;
    if (p.pressSwallowed) return;
    if (auto* in = p.app->engine().Get<eng::Input>()) in->FeedPointerUp(at);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* ev, void* ud) {
    Page& p = *static_cast<Page*>(ud);
    for (int i = 0; i < ev->numTouches; ++i) {
        const EmscriptenTouchPoint& t = ev->touches[i];
        if (!t.isChanged) continue;
        eng::Vec2 at = ToReference(p, t.clientX, t.clientY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (p.finger != -1) continue;  // a second finger
            p.finger = t.identifier;
            Press(p, at);
        } else if (t.identifier == p.finger) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                Move(p, at);
            } else {  // end or cancel: the finger is gone
                p.finger = -1;
                Release(p, at);
            }
        }
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* ev, void* ud) {
    Page& p = *static_cast<Page*>(ud);
    if (ev->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (p.finger != -1) return EM_TRUE;  // a finger is down: it is the pointer
    eng::Vec2 at = ToReference(p, ev->clientX, ev->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
        Press(p, at);
    else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
        Move(p, at);
    else
        Release(p, at);
    return EM_TRUE;
}

std::string KeyName(const char* key) {
    std::string k = key;
    if (k.size() == 1 && k[0] >= '0' && k[0] <= '9') return k;
    if (k.size() == 1 && std::isalpha(static_cast<unsigned char>(k[0])))
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(k[0]))));
    if (k == " ") return "Space";
    if (k == "Enter") return "Return";
    if (k == "ArrowLeft") return "Left";
    if (k == "ArrowRight") return "Right";
    if (k == "ArrowUp") return "Up";
    if (k == "ArrowDown") return "Down";
    if (k == "Escape" || k == "Backspace" || k == "Tab") return k;
    return {};
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* ev, void* ud) {
    Page& p = *static_cast<Page*>(ud);
    if (ev->repeat) return EM_FALSE;
    eng::Engine& e = p.app->engine();
    std::string name = KeyName(ev->key);
    auto* sdk = e.Get<eng::PublisherSdk>();
    if (name == "Escape" && sdk && sdk->showing()) {
        sdk->CloseEarly();
        return EM_TRUE;
    }
    if (name.empty()) return EM_FALSE;
    if (auto* in = e.Get<eng::Input>()) in->FeedKey(name);
    return EM_TRUE;
}

// The canvas fills the page; its drawing buffer follows the CSS size times the pixel ratio, and the
// game lays itself out on a screen of the canvas's shape (9:16 to 9:21, letterboxed beyond).
void FitCanvas(Page& p) {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    double dpr = emscripten_get_device_pixel_ratio();
    int fw = std::max(1, static_cast<int>(std::lround(w * dpr)));
    int fh = std::max(1, static_cast<int>(std::lround(h * dpr)));
    if (fw != p.fbW || fh != p.fbH) {
        emscripten_set_canvas_element_size(kCanvas, fw, fh);
        p.app->Resize({static_cast<float>(fw), static_cast<float>(fh)});
    }
    p.cssW = w;
    p.cssH = h;
    p.fbW = fw;
    p.fbH = fh;
    p.viewport = eng::gl::FitViewport(fw, fh);
}

void Frame(void* ud) {
    Page& p = *static_cast<Page*>(ud);
    double now = emscripten_get_now();
    float dt = static_cast<float>((now - p.last) / 1000.0);
    if (!p.firstFrame) p.intervalMs += ((now - p.last) - p.intervalMs) * 0.1;
    p.last = now;
    eng::Engine& e = p.app->engine();
    p.app->Frame(std::clamp(dt, 0.f, 0.1f));

    FitCanvas(p);
    eng::gl::Viewport vp = ShakenViewport(e, p.viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    p.renderer->Render(e, p.fbW, p.fbH, vp);
    p.costMs += ((emscripten_get_now() - now) - p.costMs) * 0.1;
    if (p.firstFrame) {
        p.firstFrame = false;
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }
}

bool CreateContext(Page& p, std::string& error) {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    a.alpha = EM_FALSE;
    a.depth = EM_TRUE;
    a.antialias = EM_TRUE;
    a.preserveDrawingBuffer = EM_TRUE;  // screenshots of the page read the last frame
    p.gl = emscripten_webgl_create_context(kCanvas, &a);
    if (p.gl <= 0) {
        a.antialias = EM_FALSE;
        p.gl = emscripten_webgl_create_context(kCanvas, &a);
    }
    if (p.gl <= 0) {
        error = "this browser gives no WebGL 2";
        return false;
    }
    emscripten_webgl_make_context_current(p.gl);
    return true;
}

int Fail(const std::string& why) {
    eng::Log::Error("cogmill: {}", why);
    EM_ASM(
        {
            if (Module.onFatal) Module.onFatal(UTF8ToString($0));
        },
        why.c_str());
    return 1;
}

}  // namespace
}  // namespace cog::app

using cog::app::g_page;

extern "C" {

// The state as one JSON line, as the scenario's `dump` prints it (the page's tests read it).
EMSCRIPTEN_KEEPALIVE const char* cogmill_dump() {
    if (!g_page || !g_page->app) return "null";
    g_page->dump = g_page->app->Dump().dump();
    return g_page->dump.c_str();
}

// The page gained (1) or lost (0) the player: tab hidden, phone locked, page left.
EMSCRIPTEN_KEEPALIVE void cogmill_focus(int focused) {
    if (g_page && g_page->app) g_page->app->engine().SetFocus(focused != 0);
}

// The page's copy of the save folder to the browser's storage ended: worked (1) or not, and why.
// A failed copy is a failed save: the player sees the warning and the game keeps retrying.
EMSCRIPTEN_KEEPALIVE void cogmill_save_copied(int ok, const char* why) {
    DataContral::SetCopyError(ok ? std::string() : std::string(why && *why ? why : "unknown error"));
    if (GameSupport* support = GameSupport::Inst.Get()) support->RefreshSaveWarning();
}

// The reference screen the game is laid out on (the page maps its points to the canvas).
EMSCRIPTEN_KEEPALIVE double cogmill_reference_width() {
    return eng::ReferenceScreen::Width();
}
EMSCRIPTEN_KEEPALIVE double cogmill_reference_height() {
    return eng::ReferenceScreen::Height();
}

EMSCRIPTEN_KEEPALIVE double cogmill_frame_interval_ms() {
    return g_page ? g_page->intervalMs : 0;
}
EMSCRIPTEN_KEEPALIVE double cogmill_frame_cost_ms() {
    return g_page ? g_page->costMs : 0;
}
}

int main() {
    using namespace cog::app;
    Options opts;
    opts.dataDir = "/save";  // mounted from the browser's storage by the page
    opts.logFile = "/tmp/cogmill.log";
    opts.assetsDir = "/assets";
    g_page = new Page();  // lives as long as the page
    Page& p = *g_page;
    std::string error;
    if (!CreateContext(p, error)) return Fail(error);
    p.renderer = std::make_unique<eng::gl::GlRenderer>();
    if (!p.renderer->Init(&error)) return Fail("renderer: " + error);
    p.app = std::make_unique<Application>(opts);
    if (!p.app->Boot(error)) return Fail(error);
    if (auto* store = p.app->engine().Get<eng::KeyValueStore>())
        store->SetOnCommit([] {
            EM_ASM({
                if (Module.onSaved) Module.onSaved();
            });
        });

    emscripten_set_touchstart_callback(kCanvas, &p, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, &p, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, &p, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, &p, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, &p, EM_FALSE, OnMouse);
    // moves and releases outside the canvas still belong to the drag
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &p, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &p, EM_FALSE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &p, EM_FALSE, OnKey);

    FitCanvas(p);
    eng::Log::Info("page {}x{} css, {}x{} pixels", p.cssW, p.cssH, p.fbW, p.fbH);
    p.last = emscripten_get_now();
    emscripten_set_main_loop_arg(Frame, &p, 0, 0);  // one frame per animation frame of the page
    return 0;
}
