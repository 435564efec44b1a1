#include "engine/render/ShapeDrawPlan.h"

#include <algorithm>
#include <limits>

namespace eng {

namespace {
bool IsGlyph(const ShapeVertex& v) {
    return v.mode >= 0.5f;
}
}  // namespace

void ShapeDrawPlan::Build(const ShapeBatch& batch, const Mat4& viewProj) {
    runs_.clear();
    vertices_.clear();
    draws_.clear();
    const std::vector<ShapeVertex>& in = batch.vertices;
    const float inf = std::numeric_limits<float>::infinity();
    // runs of whole triangles of one kind, with their boxes on screen
    for (size_t i = 0; i + 2 < in.size(); i += 3) {
        const bool glyphs = IsGlyph(in[i]);
        if (runs_.empty() || runs_.back().glyphs != glyphs)
            runs_.push_back({i, 0, glyphs, Vec2(inf), Vec2(-inf), 0});
        Run& r = runs_.back();
        r.count += 3;
        for (size_t k = i; k < i + 3; ++k) {
            Vec4 c = viewProj * Vec4(in[k].pos, 1.f);
            if (c.w <= 1e-6f) {  // behind the eye: anywhere on screen
                r.min = Vec2(-inf);
                r.max = Vec2(inf);
            } else {
                Vec2 p = Vec2(c) / c.w;
                r.min = glm::min(r.min, p);
                r.max = glm::max(r.max, p);
            }
        }
    }
    if (runs_.empty()) return;
    // a run's layer: after every overlapping earlier run of the other kind, with those of its own kind
    for (size_t i = 0; i < runs_.size(); ++i) {
        Run& r = runs_[i];
        for (size_t j = 0; j < i; ++j) {
            const Run& o = runs_[j];
            const int need = o.layer + (o.glyphs != r.glyphs ? 1 : 0);
            if (need <= r.layer) continue;
            // touching boxes count as overlapping: an edge pixel may belong to both
            if (o.min.x <= r.max.x && r.min.x <= o.max.x && o.min.y <= r.max.y && r.min.y <= o.max.y)
                r.layer = need;
        }
    }
    // draws by layer, shapes before glyphs within one (runs of a layer and of two kinds never
    // overlap), the runs of each draw in batch order
    order_.resize(runs_.size());
    for (size_t i = 0; i < runs_.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(), [this](size_t a, size_t b) {
        const Run &x = runs_[a], &y = runs_[b];
        return x.layer != y.layer ? x.layer < y.layer : x.glyphs < y.glyphs;
    });
    vertices_.reserve(in.size());
    int lastLayer = -1;
    for (size_t i : order_) {
        const Run& r = runs_[i];
        if (draws_.empty() || draws_.back().glyphs != r.glyphs || lastLayer != r.layer)
            draws_.push_back({r.glyphs, vertices_.size(), 0});
        lastLayer = r.layer;
        vertices_.insert(vertices_.end(), in.begin() + static_cast<long>(r.first),
                         in.begin() + static_cast<long>(r.first + r.count));
        draws_.back().count += r.count;
    }
}

}  // namespace eng
