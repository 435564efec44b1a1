// Drawing a busy board offscreen at 540 x 960: about what a late game shows (forty gears, slots
// with labels, tiles, the machine, electric lines, a screen full of UI).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/Offscreen.h"
#include "engine/scene/Camera.h"

using namespace eng;

namespace {

// The mesh name doubles as the object's name. The component is returned so that callers can fill
// in the rest of desc, since only the mesh kind, colour and position are set here.
MeshRenderer* Mesh(Engine& e, Transform* parent, const char* mesh, Vec3 pos, unsigned rgb) {
    GameObject* go = e.CreateObject(mesh, parent);
    go->transform()->SetLocalPosition(pos);
    auto* m = go->AddComponent<MeshRenderer>();
    m->desc.mesh = mesh;
    m->color = Color::FromHex(rgb);
    return m;
}

// Builds the whole scene in code from fixed numbers, with nothing random, so that two runs draw
// the same board and their times can be compared. Tiles hang off the board, while gears, slots and
// the machine are objects of their own with coordinates in the same space.
void BuildBoard(Engine& e) {
    GameObject* cam = e.CreateObject("Main Camera");
    cam->transform()->SetLocalPosition({0, 11, -8.5f});
    cam->transform()->SetLocalEulerAngles({55, 0, 0});
    cam->AddComponent<Camera>()->fieldOfView = 50;
    GameObject* sun = e.CreateObject("Sun");
    sun->transform()->SetLocalEulerAngles({55, -30, 0});
    sun->AddComponent<Light>();
    Transform* board = e.CreateObject("Board")->transform();
    {
        // The ground and the 48 tiles on it have castShadows off, so the benchmark's shadow
        // argument weighs the gears, slots, machine and lines instead.
        MeshRenderer* b = Mesh(e, board, "box", {0, -0.15f, 0}, 0x37474F);
        b->desc.size = {8.4f, 0.3f, 12.4f};
        b->castShadows = false;
    }
    for (int z = 0; z < 8; ++z)
        for (int x = 0; x < 6; ++x) {
            // Tiles are 1.3 wide on a 1.4 pitch, which leaves a gap of 0.1. Six columns run from x
            // = -3.5 to 3.5, and the parity of x + z picks between two greens like a chessboard.
            MeshRenderer* t = Mesh(e, board, "box", {-3.5f + 1.4f * x, 0.01f, -5.2f + 1.4f * z},
                                   (x + z) % 2 ? 0x66BB6A : 0x5AAE5E);
            t->desc.size = {1.3f, 0.04f, 1.3f};
            t->castShadows = false;
        }
    const unsigned levels[] = {0xEF5350, 0xFFA726, 0xFFEE58, 0x9CCC65,
                               0x26C6DA, 0x42A5F5, 0x7E57C2, 0xEC407A};
    // Five gears to a row and eight rows: gear 7 has column 2 and row 1, so it stands at x = 0, z
    // = -3.75.
    for (int i = 0; i < 40; ++i) {
        Transform* g = e.CreateObject("Gear")->transform();
        g->SetLocalPosition(
            {-3.2f + 1.6f * static_cast<float>(i % 5), 0.12f, -5.f + 1.25f * static_cast<float>(i / 5)});
        MeshRenderer* body = Mesh(e, g, "gear", {0, 0, 0}, levels[i % 8]);
        // Teeth, radius and colour all follow i % 8, so the 40 gears come in eight different
        // shapes, five of each, from 10 teeth at radius 0.55 to 17 teeth at 0.69.
        body->desc.teeth = 10 + (i % 8);
        body->desc.radius = 0.55f + 0.02f * static_cast<float>(i % 8);
        body->desc.height = 0.22f;
        body->desc.innerRadius = 0.12f;
        // The hub is taller than the gear body and raised by 0.06, so it stands out above the
        // gear's face.
        MeshRenderer* hub = Mesh(e, g, "cylinder", {0, 0.06f, 0}, 0xECEFF1);
        hub->desc.radius = 0.16f;
        hub->desc.height = 0.26f;
        hub->desc.segments = 12;
    }
    // Two rows of six slots, at z = 5.2 and 6.3, beyond the last gear row at 3.75.
    for (int i = 0; i < 12; ++i) {
        Transform* s = e.CreateObject("Slot")->transform();
        s->SetLocalPosition(
            {-3.f + 1.2f * static_cast<float>(i % 6), 0.03f, 5.2f + 1.1f * static_cast<float>(i / 6)});
        MeshRenderer* ring = Mesh(e, s, "ring", {0, 0, 0}, 0xB0BEC5);
        ring->desc.radius = 0.5f;
        ring->desc.innerRadius = 0.42f;
        ring->desc.height = 0.05f;
        GameObject* lv = e.CreateObject("LV", s);
        lv->transform()->SetLocalPosition({0, 0.06f, -0.62f});
        lv->transform()->SetLocalEulerAngles({90, 0, 0});
        auto* t = lv->AddComponent<TextMesh>();
        // Labels run from LV.1 to LV.9 and then start again, so the last three slots repeat LV.1
        // to LV.3.
        t->text = "LV." + std::to_string(1 + i % 9);
        t->fontSize = 0.28f;
    }
    Transform* machine = e.CreateObject("Machine")->transform();
    machine->SetLocalPosition({0, 0, 7.6f});
    Mesh(e, machine, "box", {0, 0.4f, 0}, 0x546E7A)->desc.size = {6, 0.8f, 1.6f};
    MeshRenderer* belt = Mesh(e, machine, "box", {0, 0.82f, 0}, 0x263238);
    belt->desc.size = {6, 0.05f, 1.0f};
    belt->stripes = 4;
    belt->stripeColor = Color::FromHex(0x37474F);
    Mesh(e, machine, "wedge", {0, 1.6f, 0}, 0xCFD8DC)->desc.size = {1.4f, 0.6f, 0.12f};
    // Eight boxes 0.45 wide on a 0.5 pitch, from x = -2.6 to 0.9 along the belt.
    for (int i = 0; i < 8; ++i)
        Mesh(e, machine, "box", {-2.6f + 0.5f * i, 1.f, 0}, 0xD7A86E)->desc.size = {0.45f, 0.3f, 0.8f};
    // The three lines start at x = -3, 0 and 3 and draw together to -1, 0 and 1 at the machine's
    // end.
    for (int l = 0; l < 3; ++l) {
        MeshRenderer* line = Mesh(e, nullptr, "tube", {0, 0, 0}, 0x455A64);
        line->desc.points = {
            {-3.f + 3.f * l, 0.05f, 5.f}, {-2.5f + 2.5f * l, 0.05f, 6.f}, {-1.f + l, 0.05f, 6.8f}};
        line->desc.tubeRadius = 0.05f;
        // Each line gets eight glowing beads in a straight row, 0.1 in x and 0.2 in z apart,
        // ending at z = 6.4.
        for (int k = 0; k < 8; ++k) {
            MeshRenderer* m =
                Mesh(e, nullptr, "sphere", {-3.f + 3.f * l + 0.1f * k, 0.1f, 5.f + 0.2f * k}, 0x101010);
            m->desc.radius = 0.08f;
            m->desc.segments = 8;
            m->emission = Color::FromHex(0x40E0FF);
        }
    }
    // a main-panel-like screen: bars, buttons and counters
    std::string hud = R"({"name":"HUD","components":[{"type":"Canvas"}],"children":[)";
    for (int i = 0; i < 14; ++i) {
        // Six buttons to a row, x from -400 to 400, rows 120 apart from y = 860 down. The third
        // row holds only the last two.
        float x = -400.f + 160.f * static_cast<float>(i % 6), y = 860.f - 120.f * static_cast<float>(i / 6);
        // The comma goes before each entry but the first, as JSON allows none after the last.
        if (i) hud += ",";
        hud += R"({"name":"B","components":[{"type":"RectTransform","anchoredPosition":[)" +
               std::to_string(x) + "," + std::to_string(y) +
               R"(],"sizeDelta":[150,100]},{"type":"Image","sprite":"Rounded","color":"#1E88E5"},
               {"type":"Button"}],"children":[{"name":"T","components":[{"type":"RectTransform","sizeDelta":[150,100]},
               {"type":"Text","text":"<color=#FFD54F>1.2K</color>","fontSize":40}]}]})";
    }
    hud += "]}";
    e.assets().RegisterTemplate("Bench/HUD", Json::parse(hud));
    e.Instantiate("Bench/HUD");
    // The benchmark's only tick. The timed loop just renders, so each pass draws the same still
    // scene and no update cost is counted.
    e.Tick(1.f / 60);
}

void DrawBusyBoard(benchmark::State& state) {
    Engine e;
    BuildBoard(e);
    std::string err;
    auto off = gl::Offscreen::Create(540, 960, static_cast<int>(state.range(1)), &err);
    if (!off) {
        state.SkipWithError(("no offscreen GL context: " + err).c_str());
        return;
    }
    off->renderer().shadows = state.range(0) != 0;
    // One untimed draw first, so that work done only on the first frame stays out of the
    // measurement.
    gl::FrameStats s = off->Render(e);
    // GL calls may return before the drawing is done. Waiting here keeps the first draw from
    // running on into the timed loop, and the same call inside the loop makes each pass include
    // its own drawing.
    glFinish();
    for (auto _ : state) {
        s = off->Render(e);
        glFinish();
    }
    // COGMILL_BENCH_PNG=out.png keeps a picture of what was measured
    if (const char* png = std::getenv("COGMILL_BENCH_PNG")) off->SavePng(png);
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
}

}  // namespace

// arguments: shadows on/off, multisampling
BENCHMARK(DrawBusyBoard)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
