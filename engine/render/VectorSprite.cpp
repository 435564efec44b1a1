/*
 * Parse turns a JSON description into a list of parts, and Paint replays that list into a
 * ShapeBatch at whatever size is asked for. Parse handles one shape at a time: the helpers below
 * check its values and throw Bad on the first fault, which Parse catches to add the shape's index
 * and give up on the whole sprite. What passes is stored as a rounded rectangle or as a fan around
 * a centre, together with its fill. Colours stay relative to the base colour until Paint resolves
 * them.
 */
#include "engine/render/VectorSprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Json.h"
#include "engine/render/ShapeBatch.h"
#include "engine/ui/RichText.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265f;
// Curves are cut into chords that stray at most kSagPx from the curve on a picture kDetailPx wide
// (the largest a panel shows): a disc filling the square gets 40, a small ring about 10.
constexpr float kDetailPx = 320.f, kSagPx = 0.5f;

int Segments(float radius, float turnRad) {
    float r = std::max(radius, 1e-3f) * kDetailPx;
    float step = 2 * std::acos(std::max(-1.f, 1 - kSagPx / r));
    return std::clamp(static_cast<int>(std::ceil(std::abs(turnRad) / step)), 2, 64);
}

// A parse failure: what is wrong with the entry at hand.
struct Bad {
    std::string what;
};

// Rejects null as well, which is how Parse makes width, from and to compulsory: it passes a null
// Json for a missing key.
float Number(const Json& v, const char* what) {
    if (!v.is_number()) throw Bad{fmt::format("'{}' must be a number", what)};
    float f = v.get<float>();
    if (!std::isfinite(f)) throw Bad{fmt::format("'{}' must be finite", what)};
    return f;
}

std::vector<float> Numbers(const Json& v, const char* what, size_t n) {
    if (!v.is_array() || v.size() != n) throw Bad{fmt::format("'{}' needs {} numbers", what, n)};
    std::vector<float> out;
    for (const Json& x : v) out.push_back(Number(x, what));
    return out;
}

Vec2 Point(const Json& v, const char* what) {
    auto p = Numbers(v, what, 2);
    return {p[0], p[1]};
}

std::vector<Vec2> Points(const Json& v, const char* what, size_t least) {
    if (!v.is_array() || v.size() < least)
        throw Bad{fmt::format("'{}' needs at least {} [x, y] points", what, least)};
    std::vector<Vec2> out;
    for (const Json& p : v) out.push_back(Point(p, what));
    return out;
}

// Only a missing key gives the fallback; a value of the wrong type still throws through Number.
float Optional(const Json& s, const char* key, float fallback) {
    auto it = s.find(key);
    return it == s.end() ? fallback : Number(*it, key);
}

// With y pointing down, a positive angle turns clockwise on screen: (1, 0) turned by 90 about the
// origin becomes (0, 1), which is below it.
Vec2 Rotated(Vec2 p, Vec2 about, float deg) {
    float a = deg * kPi / 180.f, c = std::cos(a), s = std::sin(a);
    Vec2 d = p - about;
    return about + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

// The fan from `centre` covers the polygon only when every triangle turns the same way.
bool StarShaped(Vec2 centre, const std::vector<Vec2>& ring) {
    // Either winding passes, and products within 1e-6 of zero count for neither side, so a centre
    // lying on an edge is accepted. Around (0.5, 0.5) the corners of the unit square all give 0.5
    // with the same sign.
    bool pos = false, neg = false;
    for (size_t i = 0; i < ring.size(); ++i) {
        Vec2 a = ring[i] - centre, b = ring[(i + 1) % ring.size()] - centre;
        float cross = a.x * b.y - a.y * b.x;
        if (cross > 1e-6f) pos = true;
        if (cross < -1e-6f) neg = true;
    }
    return !(pos && neg);
}

// Needs at least one point, or it divides by zero; Parse passes a list that Points has checked for
// three.
Vec2 Mean(const std::vector<Vec2>& pts) {
    Vec2 m(0.f);
    for (Vec2 p : pts) m += p;
    return m / static_cast<float>(pts.size());
}

}  // namespace

// Dark and Light keep the base alpha and Fixed multiplies by it, so a sprite fades with its
// graphic. With amount 0.45 a channel of 0.8 becomes 0.44 in Dark and 0.89 in Light.
Color VectorSprite::Fill::Of(const Color& base) const {
    switch (kind) {
        case Kind::Base:
            return base;
        case Kind::Dark:
            return {base.r * (1 - amount), base.g * (1 - amount), base.b * (1 - amount), base.a};
        case Kind::Light:
            return {base.r + (1 - base.r) * amount, base.g + (1 - base.g) * amount,
                    base.b + (1 - base.b) * amount, base.a};
        case Kind::Fixed:
            return {fixed.r, fixed.g, fixed.b, fixed.a * base.a};
    }
    return base;
}

std::optional<VectorSprite> VectorSprite::Parse(const Json& desc, std::string& error) {
    if (!desc.is_object() || !desc.contains("shapes") || !desc["shapes"].is_array()) {
        error = "a sprite is an object with a \"shapes\" array";
        return std::nullopt;
    }
    VectorSprite out;
    const Json& shapes = desc["shapes"];
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Json& s = shapes[i];
        const char* kinds[] = {"rect", "circle", "ellipse", "poly", "line", "arc"};
        std::string kind;
        // A shape that is no object leaves kind empty, so the check below throws before any key is
        // looked up in it.
        if (s.is_object())
            for (const char* k : kinds)
                if (s.contains(k)) kind = kind.empty() ? k : "two kinds";
        try {
            if (kind.empty() || kind == "two kinds")
                throw Bad{"a shape needs exactly one of rect, circle, ellipse, poly, line, arc"};
            Fill fill;
            if (auto f = s.find("fill"); f != s.end()) {
                if (!f->is_string()) throw Bad{"'fill' must be base, dark, light or #RRGGBB[AA]"};
                std::string v = f->get<std::string>();
                if (v == "base") {
                    fill.kind = Fill::Kind::Base;
                } else if (v == "dark" || v == "light") {
                    fill.kind = v == "dark" ? Fill::Kind::Dark : Fill::Kind::Light;
                    fill.amount = Optional(s, "amount", 0.45f);
                    if (fill.amount < 0 || fill.amount > 1) throw Bad{"'amount' must lie in 0..1"};
                } else if (!v.empty() && v[0] == '#' && RichText::ParseColor(v, &fill.fixed)) {
                    fill.kind = Fill::Kind::Fixed;
                } else {
                    throw Bad{fmt::format("'fill' \"{}\" is none of base, dark, light, #RRGGBB[AA]", v)};
                }
            }
            auto part = [&](Part p) {
                p.fill = fill;
                out.parts_.push_back(std::move(p));
            };
            auto fan = [&](Vec2 centre, std::vector<Vec2> ring) {
                Part p;
                p.centre = centre;
                p.ring = std::move(ring);
                part(std::move(p));
            };
            // A disc is a square whose corner radius is half its side: centre (0.5, 0.5) and r
            // 0.25 give the rectangle (0.25, 0.25, 0.5, 0.5) with radius 0.25.
            auto disc = [&](Vec2 c, float r) {
                Part p;
                p.isRect = true;
                p.rect = {c.x - r, c.y - r, 2 * r, 2 * r};
                p.radius = r;
                part(std::move(p));
            };
            auto positive = [](float v, const char* what) {
                if (v <= 0) throw Bad{fmt::format("'{}' must be above 0", what)};
            };
            if (kind == "rect") {
                auto r = Numbers(s["rect"], "rect", 4);
                positive(r[2], "rect width");
                positive(r[3], "rect height");
                // An oversized radius is cut to half the short side, not refused: a 0.6 x 0.2
                // rectangle given 0.5 gets 0.1. The clamp also keeps the half extents below from
                // turning negative.
                float radius = std::clamp(Optional(s, "radius", 0.f), 0.f, std::min(r[2], r[3]) * 0.5f);
                float rot = Optional(s, "rotate", 0.f);
                if (rot == 0) {
                    Part p;
                    p.isRect = true;
                    p.rect = {r[0], r[1], r[2], r[3]};
                    p.radius = radius;
                    part(std::move(p));
                } else {
                    // turned about its centre: a polygon with its corners rounded in a few steps
                    Vec2 c(r[0] + r[2] * 0.5f, r[1] + r[3] * 0.5f);
                    Vec2 half(r[2] * 0.5f - radius, r[3] * 0.5f - radius);
                    std::vector<Vec2> ring;
                    const Vec2 corners[4] = {
                        {half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
                    // Corner k sweeps from k * 90 to (k + 1) * 90 degrees around its own arc
                    // centre, in the order of the corners array, so the ring runs once around. A
                    // rounded rectangle gets 4 x 7 points, a sharp one 4.
                    for (int k = 0; k < 4; ++k)
                        for (int j = 0; j <= (radius > 0 ? 6 : 0); ++j) {
                            float a = (static_cast<float>(k) + static_cast<float>(j) / 6.f) * kPi * 0.5f;
                            ring.push_back(
                                Rotated(c + corners[k] + Vec2(std::cos(a), std::sin(a)) * radius, c, rot));
                        }
                    fan(c, std::move(ring));
                }
            } else if (kind == "circle") {
                auto c = Numbers(s["circle"], "circle", 3);
                positive(c[2], "circle radius");
                disc({c[0], c[1]}, c[2]);
            } else if (kind == "ellipse") {
                auto e = Numbers(s["ellipse"], "ellipse", 4);
                positive(e[2], "ellipse x radius");
                positive(e[3], "ellipse y radius");
                float rot = Optional(s, "rotate", 0.f);
                Vec2 c(e[0], e[1]);
                std::vector<Vec2> ring;
                const int steps = std::max(8, Segments(std::max(e[2], e[3]), 2 * kPi));
                for (int k = 0; k < steps; ++k) {
                    float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(steps);
                    ring.push_back(Rotated(c + Vec2(std::cos(a) * e[2], std::sin(a) * e[3]), c, rot));
                }
                fan(c, std::move(ring));
            } else if (kind == "poly") {
                std::vector<Vec2> ring = Points(s["poly"], "poly", 3);
                Vec2 c = s.contains("centre") ? Point(s["centre"], "centre") : Mean(ring);
                if (!StarShaped(c, ring))
                    throw Bad{
                        "the polygon is not star-shaped around its centre: give a 'centre' or split it"};
                fan(c, std::move(ring));
            } else if (kind == "line") {
                std::vector<Vec2> pts = Points(s["line"], "line", 2);
                float w = Number(s.value("width", Json()), "width");
                positive(w, "width");
                bool round = s.value("round", false);
                for (size_t k = 0; k + 1 < pts.size(); ++k) {
                    Vec2 d = pts[k + 1] - pts[k];
                    float len = std::sqrt(d.x * d.x + d.y * d.y);
                    // A repeated point has no direction and would divide by zero. Its disc is
                    // still drawn when round is set, so two equal points give a dot.
                    if (len <= 0) continue;
                    Vec2 n = Vec2(-d.y, d.x) / len * (w * 0.5f);
                    fan((pts[k] + pts[k + 1]) * 0.5f,
                        {pts[k] + n, pts[k + 1] + n, pts[k + 1] - n, pts[k] - n});
                }
                if (round)
                    for (Vec2 p : pts) disc(p, w * 0.5f);
            } else {  // arc
                auto a = Numbers(s["arc"], "arc", 3);
                positive(a[2], "arc radius");
                float w = Number(s.value("width", Json()), "width");
                positive(w, "width");
                float from = Number(s.value("from", Json()), "from"),
                      to = Number(s.value("to", Json()), "to");
                if (from == to) throw Bad{"'from' and 'to' must differ"};
                Vec2 c(a[0], a[1]);
                // A width over twice the radius would push the inner edge through the centre; held
                // at 0, the stroke becomes a solid sector instead. Radius 0.3 and width 0.1 give
                // 0.25 and 0.35, and a quarter turn then takes 9 quads.
                float r0 = std::max(0.f, a[2] - w * 0.5f), r1 = a[2] + w * 0.5f;
                const int steps = Segments(r1, (to - from) * kPi / 180.f);
                // One quad per step, because a curved band is in general not star-shaped around
                // any single point. Step k ends on the angle where step k + 1 starts, so the quads
                // join without a gap.
                for (int k = 0; k < steps; ++k) {
                    float t0 = (from + (to - from) * static_cast<float>(k) / steps) * kPi / 180.f;
                    float t1 = (from + (to - from) * static_cast<float>(k + 1) / steps) * kPi / 180.f;
                    Vec2 d0(std::cos(t0), std::sin(t0)), d1(std::cos(t1), std::sin(t1));
                    Vec2 q[4] = {c + d0 * r0, c + d0 * r1, c + d1 * r1, c + d1 * r0};
                    fan((q[0] + q[1] + q[2] + q[3]) * 0.25f, {q[0], q[1], q[2], q[3]});
                }
            }
        } catch (const Bad& b) {
            error = fmt::format("shapes[{}]{}: {}", i,
                                kind.empty() || kind == "two kinds" ? "" : " (" + kind + ")", b.what);
            return std::nullopt;
        } catch (const Json::exception& e) {
            error = fmt::format("shapes[{}]: {}", i, e.what());
            return std::nullopt;
        }
    }
    return out;
}

// The short side scales the unit square and o centres it: at 200 x 100, s is 100 and o is (50, 0),
// so the unit point (0.5, 0.5) lands on (100, 50).
void VectorSprite::Paint(ShapeBatch& b, float w, float h, const Color& base) const {
    const float s = std::min(w, h);
    const Vec2 o((w - s) * 0.5f, (h - s) * 0.5f);
    std::vector<Vec2> ring;
    for (const Part& p : parts_) {
        Color c = p.fill.Of(base);
        if (c.a <= 0.001f) continue;
        if (p.isRect) {
            b.RoundRect({o.x + p.rect.x * s, o.y + p.rect.y * s, p.rect.z * s, p.rect.w * s}, p.radius * s,
                        c);
            continue;
        }
        ring.clear();
        for (Vec2 q : p.ring) ring.push_back(o + q * s);
        b.Fan(o + p.centre * s, ring, c);
    }
}

}  // namespace eng
