/*
 * Turns a list of points into a curve that can be read by parameter or by distance. The
 * constructor walks the curve once and stores running chord lengths; ParameterAtDistance searches
 * that table for the parameter that Evaluate and Tangent take.
 */
#include "engine/anim/SplineCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {

// closed_ reads the member points_, which is declared first and so already filled. Two points or
// fewer cannot form a loop and stay open.
SplineCurve::SplineCurve(std::vector<Vec3> points, Mode mode, bool closed, int samplesPerSegment)
    : points_(std::move(points)), mode_(mode), closed_(closed && points_.size() > 2) {
    samples_ = mode_ == Mode::Linear ? 1 : std::max(samplesPerSegment, 1);
    int segs = segmentCount();
    lengths_.assign(1, 0.f);
    Vec3 prev = points_.empty() ? Vec3(0.f) : SegmentPoint(0, 0.f);
    for (int s = 0; s < segs; ++s)
        for (int k = 1; k <= samples_; ++k) {
            Vec3 p = SegmentPoint(s, static_cast<float>(k) / static_cast<float>(samples_));
            lengths_.push_back(lengths_.back() + glm::length(p - prev));
            prev = p;
        }
}

int SplineCurve::segmentCount() const {
    int n = static_cast<int>(points_.size());
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

Vec3 SplineCurve::Point(int i) const {
    int n = static_cast<int>(points_.size());
    // The second modulo handles negative indexes: with 4 points, -1 gives 3.
    if (closed_) return points_[static_cast<size_t>(((i % n) + n) % n)];
    if (i < 0) return 2.f * points_[0] - points_[1];  // mirrored, so the curve leaves the end straight
    if (i >= n) return 2.f * points_[static_cast<size_t>(n - 1)] - points_[static_cast<size_t>(n - 2)];
    return points_[static_cast<size_t>(i)];
}

Vec3 SplineCurve::SegmentPoint(int s, float u) const {
    if (points_.size() == 1) return points_[0];
    Vec3 p1 = Point(s), p2 = Point(s + 1);
    if (mode_ == Mode::Linear) return p1 + (p2 - p1) * u;
    Vec3 p0 = Point(s - 1), p3 = Point(s + 2);
    float u2 = u * u, u3 = u2 * u;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * u3);
}

Vec3 SplineCurve::Evaluate(float t) const {
    if (points_.empty()) return Vec3(0.f);
    int segs = segmentCount();
    if (segs == 0) return points_[0];
    t = closed_ ? t - std::floor(t) : std::clamp(t, 0.f, 1.f);
    float x = t * static_cast<float>(segs);
    // At t = 1, x equals segs; the last segment is then used with u = 1 instead of one past the
    // end.
    int s = std::min(static_cast<int>(x), segs - 1);
    return SegmentPoint(s, x - static_cast<float>(s));
}

Vec3 SplineCurve::Tangent(float t) const {
    int segs = segmentCount();
    if (segs == 0) return Vec3(0.f);
    // A central difference over a thousandth of a segment to either side. On an open curve the
    // clamping makes it one-sided at the ends.
    const float h = 1e-3f / static_cast<float>(segs);
    float a = closed_ ? t - h : std::clamp(t - h, 0.f, 1.f);
    float b = closed_ ? t + h : std::clamp(t + h, 0.f, 1.f);
    Vec3 d = Evaluate(b) - Evaluate(a);
    float l = glm::length(d);
    return l > 0 ? d / l : Vec3(0.f);
}

float SplineCurve::ParameterAtDistance(float d) const {
    float total = length();
    int segs = segmentCount();
    if (segs == 0 || total <= 0) return 0.f;
    d = closed_ ? d - std::floor(d / total) * total : std::clamp(d, 0.f, total);
    // Finds the chord that holds d and interpolates in it. For a polyline with lengths {0, 3, 5},
    // d = 4 lies halfway along the second chord, so sample is 1.5 and the result 1.5 / 2 = 0.75.
    auto hi = std::lower_bound(lengths_.begin(), lengths_.end(), d);
    if (hi == lengths_.begin()) return 0.f;
    if (hi == lengths_.end()) return 1.f;
    size_t i = static_cast<size_t>(hi - lengths_.begin());
    float l0 = lengths_[i - 1], l1 = lengths_[i];
    float a = l1 > l0 ? (d - l0) / (l1 - l0) : 0.f;
    float sample = static_cast<float>(i - 1) + a;  // in chords
    return sample / static_cast<float>(segs * samples_);
}

}  // namespace eng
