// Turning a screen of UI images into shape vertices (UiPainter::Paint, done every drawn frame): the
// same 120 images drawn as a plain rounded rectangle, a built-in shape, or a picture from the
// assets' sprite files, so a picture's cost beside a built-in shape shows.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/render/UiPainter.h"

using namespace eng;

namespace {

const char* const kSprites[] = {"Rounded", "Star", "Gear", "Log", "Geode"};

void PaintImages(benchmark::State& state) {
    const std::string sprite = kSprites[state.range(0)];
    Engine e(COGMILL_BUILD_ASSETS);
    Json kids = Json::array();
    for (int i = 0; i < 120; ++i)
        kids.push_back({{"name", "I" + std::to_string(i)},
                        {"components",
                         {{{"type", "RectTransform"},
                           {"anchoredPosition", {(i % 10) * 100 - 450, (i / 10) * 150 - 800}},
                           {"sizeDelta", {96, 96}}},
                          {{"type", "Image"}, {"sprite", sprite}, {"color", "#C08040"}}}}});
    e.assets().RegisterTemplate("Bench/Images",
                                {{"name", "C"}, {"components", {{{"type", "Canvas"}}}}, {"children", kids}});
    if (!e.Instantiate("Bench/Images")) {
        state.SkipWithError("no canvas");
        return;
    }
    std::vector<UiBatch> out;
    size_t vertices = 0;
    for (auto _ : state) {
        UiPainter::Paint(e, nullptr, out);
        vertices = out.empty() ? 0 : out[0].shapes.vertices.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(sprite + ", " + std::to_string(vertices) + " vertices");
}

}  // namespace

BENCHMARK(PaintImages)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
