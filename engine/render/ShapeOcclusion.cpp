#include "engine/render/ShapeOcclusion.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kMinSidePx = 4.f;        // a smaller inside hides too little to look for
constexpr float kMinCutAreaPx = 2048.f;  // a rectangle is cut in pieces only to leave out this much

// A rectangle as ShapeBatch writes it: (x0,y0) (x1,y0) (x1,y1), (x0,y0) (x1,y1) (x0,y1), every vertex
// of one kind, colours and shape.
bool IsRect(const ShapeVertex* v) {
    if (v[0].pos != v[3].pos || v[2].pos != v[4].pos || v[0].uv != v[3].uv || v[2].uv != v[4].uv)
        return false;
    for (int k = 1; k < 6; ++k)
        if (v[k].mode != v[0].mode || v[k].color != v[0].color || v[k].color2 != v[0].color2 ||
            v[k].shape != v[0].shape)
            return false;
    return true;
}

// A rectangle's corners (x0,y0) (x1,y0) (x1,y1) (x0,y1) on screen, when all lie in front of the eye.
struct ScreenRect {
    Vec2 s[4];
    Vec4 box;              // the corners' bounds
    bool between = true;   // all between the near and far planes
    bool upright = false;  // sides along the screen's axes, unforeshortened
};

bool Project(const ShapeVertex* v, const Mat4& viewProj, Vec2 viewportPx, ScreenRect& r) {
    const ShapeVertex* corner[4] = {&v[0], &v[1], &v[2], &v[5]};
    float w[4];
    for (int k = 0; k < 4; ++k) {
        const Vec4 c = viewProj * Vec4(corner[k]->pos, 1.f);
        if (!(c.w > 1e-6f)) return false;
        r.between = r.between && std::abs(c.z) <= c.w;
        w[k] = c.w;
        r.s[k] = (Vec2(c) / c.w * 0.5f + 0.5f) * viewportPx;
    }
    const Vec2 lo = glm::min(glm::min(r.s[0], r.s[1]), glm::min(r.s[2], r.s[3]));
    const Vec2 hi = glm::max(glm::max(r.s[0], r.s[1]), glm::max(r.s[2], r.s[3]));
    r.box = {lo.x, lo.y, hi.x, hi.y};
    const Vec2 e1 = r.s[1] - r.s[0], e2 = r.s[3] - r.s[0];
    constexpr float kTol = 1e-3f;
    bool flat = true;
    for (int k = 1; k < 4; ++k) flat = flat && std::abs(w[k] - w[0]) <= 1e-4f * w[0];
    r.upright = flat && glm::length(r.s[0] + e1 + e2 - r.s[2]) <= 0.05f &&
                ((std::abs(e1.y) <= kTol && std::abs(e2.x) <= kTol) ||
                 (std::abs(e1.x) <= kTol && std::abs(e2.y) <= kTol)) &&
                std::abs(e1.x * e2.y - e1.y * e2.x) > 1e-6f;
    return true;
}

bool Contains(const Vec4& outer, const Vec4& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.z >= inner.z && outer.w >= inner.w;
}

float OverlapArea(const Vec4& a, const Vec4& b) {
    const float w = std::min(a.z, b.z) - std::max(a.x, b.x), h = std::min(a.w, b.w) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0.f;
}

bool HiddenBox(const std::vector<ShapeOcclusion::Inside>& insides, const Vec4& box, float triangle) {
    for (const ShapeOcclusion::Inside& in : insides)
        if (in.before > triangle && Contains(in.box, box)) return true;
    return false;
}

// `a` less `b`: up to four boxes (the bands above and below, the pieces left and right between them).
void Subtract(const Vec4& a, const Vec4& b, std::vector<Vec4>& out) {
    if (OverlapArea(a, b) <= 0) {
        out.push_back(a);
        return;
    }
    auto add = [&](float x0, float y0, float x1, float y1) {
        if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1, y1});
    };
    add(a.x, b.w, a.z, a.w);
    add(a.x, a.y, a.z, b.y);
    const float y0 = std::max(a.y, b.y), y1 = std::min(a.w, b.w);
    add(a.x, y0, b.x, y1);
    add(b.z, y0, a.z, y1);
}

}  // namespace

void ShapeOcclusion::Find(const std::vector<ShapeVertex>& vertices, const Mat4& viewProj, Vec2 viewportPx,
                          std::vector<Inside>& out) {
    for (size_t i = 0; i + 6 <= vertices.size(); i += 3) {
        const ShapeVertex* v = &vertices[i];
        if (!IsRect(v) || v[0].mode != 0.f || (v[0].color >> 24) != 255u || v[0].shape.w != 0.f) continue;
        const Vec2 uv0 = v[0].uv;
        const float du = v[1].uv.x - uv0.x, dv = v[5].uv.y - uv0.y;
        if (v[1].uv.y != uv0.y || v[2].uv.x != v[1].uv.x || v[5].uv.y != v[2].uv.y || v[5].uv.x != uv0.x ||
            du == 0.f || dv == 0.f)
            continue;
        ScreenRect r;
        if (!Project(v, viewProj, viewportPx, r) || !r.between || !r.upright) continue;
        const Vec2 eu = (r.s[1] - r.s[0]) / du, ev = (r.s[3] - r.s[0]) / dv;  // pixels per unit of u, of v
        const float det = eu.x * ev.y - ev.x * eu.y;
        // The cut's distance is measured in shape units and changes by at most one per unit, so per
        // pixel step by at most |perX| along x and |perY| along y: its smoothing (half its change
        // over a pixel) stays within half their sum, and a pixel's centre lies within their sum of any
        // point of the pixel. The margin covers both.
        const Vec2 perX = Vec2(ev.y, -eu.y) / det, perY = Vec2(-ev.x, eu.x) / det;
        const float m = 1.5f * (glm::length(perX) + glm::length(perY));
        const float hx = v[0].shape.x, hy = v[0].shape.y, rad = v[0].shape.z;
        // the quad's own extent (a partial fill covers part of its shape), kept off its edges too
        const float qx0 = std::min(uv0.x, uv0.x + du) + m, qx1 = std::max(uv0.x, uv0.x + du) - m;
        const float qy0 = std::min(uv0.y, uv0.y + dv) + m, qy1 = std::max(uv0.y, uv0.y + dv) - m;
        auto add = [&](float x0, float y0, float x1, float y1) {
            x0 = std::max(x0, qx0), x1 = std::min(x1, qx1), y0 = std::max(y0, qy0), y1 = std::min(y1, qy1);
            if (x1 <= x0 || y1 <= y0) return;
            Vec2 lo(1e30f), hi(-1e30f);
            for (Vec2 uv : {Vec2(x0, y0), Vec2(x1, y1)}) {
                const Vec2 px = r.s[0] + (uv.x - uv0.x) * eu + (uv.y - uv0.y) * ev;
                lo = glm::min(lo, px);
                hi = glm::max(hi, px);
            }
            // whole pixels only, so that cuts along the box never pass through a pixel's samples
            const Vec4 box(std::ceil(lo.x), std::ceil(lo.y), std::floor(hi.x), std::floor(hi.y));
            if (box.z - box.x >= kMinSidePx && box.w - box.y >= kMinSidePx)
                out.push_back({box, static_cast<float>(i / 3)});
        };
        // the cross the corners leave: full height between the corner arcs, full width between them
        add(-hx + rad + m, -hy + m, hx - rad - m, hy - m);
        if (rad > 0) add(-hx + m, -hy + rad + m, hx - m, hy - rad - m);
        i += 3;  // the rectangle's second triangle goes with it
    }
}

size_t ShapeOcclusion::Cut(std::vector<ShapeVertex>& vertices, const Mat4& viewProj, Vec2 viewportPx,
                           const std::vector<Inside>& insides) {
    if (insides.empty() || vertices.empty()) return 0;
    // only the insides not lying wholly in another that hides at least as much
    std::vector<Inside> in;
    for (size_t a = 0; a < insides.size(); ++a) {
        bool redundant = false;
        for (size_t b = 0; b < insides.size() && !redundant; ++b)
            redundant = b != a && insides[b].before >= insides[a].before &&
                        Contains(insides[b].box, insides[a].box) &&
                        (insides[b].box != insides[a].box || insides[b].before != insides[a].before || b < a);
        if (!redundant) in.push_back(insides[a]);
    }
    std::vector<ShapeVertex> out;
    out.reserve(vertices.size());
    std::vector<Vec4> pieces, next;
    size_t left = 0;
    const size_t n = vertices.size() - vertices.size() % 3;
    for (size_t i = 0; i < n;) {
        const ShapeVertex* v = &vertices[i];
        const float t = static_cast<float>(i / 3);
        if (i + 6 <= n && IsRect(v)) {
            ScreenRect r;
            const bool seen = Project(v, viewProj, viewportPx, r);
            if (seen && HiddenBox(in, r.box, t + 1)) {
                left += 2;
                i += 6;
                continue;
            }
            bool cut = false;
            if (seen && r.upright && v[0].mode == 0.f) {
                pieces.assign(1, r.box);
                for (const Inside& o : in) {
                    if (o.before <= t + 1 || OverlapArea(r.box, o.box) < kMinCutAreaPx) continue;
                    next.clear();
                    for (const Vec4& p : pieces) Subtract(p, o.box, next);
                    pieces.swap(next);
                    cut = true;
                }
            }
            if (!cut) {
                out.insert(out.end(), v, v + 6);
            } else {
                // each piece's corners where the rectangle's own mapping puts them
                const Vec2 e1 = r.s[1] - r.s[0], e2 = r.s[3] - r.s[0];
                const bool uAlongX = std::abs(e1.x) > std::abs(e1.y);
                auto at = [&](float x, float y) {
                    const float a = uAlongX ? (x - r.s[0].x) / e1.x : (y - r.s[0].y) / e1.y;
                    const float b = uAlongX ? (y - r.s[0].y) / e2.y : (x - r.s[0].x) / e2.x;
                    ShapeVertex p = v[0];
                    p.pos = v[0].pos + a * (v[1].pos - v[0].pos) + b * (v[5].pos - v[0].pos);
                    p.uv = v[0].uv + a * (v[1].uv - v[0].uv) + b * (v[5].uv - v[0].uv);
                    return p;
                };
                for (const Vec4& p : pieces) {
                    const ShapeVertex q[4] = {at(p.x, p.y), at(p.z, p.y), at(p.z, p.w), at(p.x, p.w)};
                    for (int k : {0, 1, 2, 0, 2, 3}) out.push_back(q[k]);
                }
                if (pieces.empty()) left += 2;
            }
            i += 6;
            continue;
        }
        Vec2 lo(1e30f), hi(-1e30f);
        bool seen = true;
        for (size_t k = i; k < i + 3 && seen; ++k) {
            const Vec4 c = viewProj * Vec4(vertices[k].pos, 1.f);
            seen = c.w > 1e-6f;
            const Vec2 s = (Vec2(c) / c.w * 0.5f + 0.5f) * viewportPx;
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
        if (seen && HiddenBox(in, {lo.x, lo.y, hi.x, hi.y}, t))
            ++left;
        else
            out.insert(out.end(), v, v + 3);
        i += 3;
    }
    vertices.swap(out);
    return left;
}

bool ShapeOcclusion::Hides(const std::vector<Inside>& insides, const Vec4& box) {
    return HiddenBox(insides, box, std::numeric_limits<float>::max());
}

}  // namespace eng
