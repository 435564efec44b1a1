#pragma once
// A curve through points: a polyline, or a Catmull-Rom curve that passes through every point.
// Positions can be asked by parameter (0..1, each segment an equal share) or by distance along the
// curve (arc length, measured on `samplesPerSegment` chords per segment; exact for a polyline).
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class SplineCurve {
  public:
    enum class Mode { Linear, CatmullRom };

    SplineCurve() = default;
    SplineCurve(std::vector<Vec3> points, Mode mode = Mode::CatmullRom, bool closed = false,
                int samplesPerSegment = 24);

    const std::vector<Vec3>& points() const { return points_; }
    Mode mode() const { return mode_; }
    bool closed() const { return closed_; }
    int segmentCount() const;
    float length() const { return lengths_.empty() ? 0.f : lengths_.back(); }

    Vec3 Evaluate(float t) const;  // t clamped to [0, 1] (wrapped when closed)
    Vec3 Tangent(float t) const;   // unit; zero for a curve with no extent
    // Distance clamped to [0, length] (wrapped when closed).
    float ParameterAtDistance(float d) const;
    Vec3 PointAtDistance(float d) const { return Evaluate(ParameterAtDistance(d)); }
    Vec3 TangentAtDistance(float d) const { return Tangent(ParameterAtDistance(d)); }

  private:
    Vec3 SegmentPoint(int seg, float u) const;
    Vec3 Point(int i) const;  // with the end handling of the mode
    std::vector<Vec3> points_;
    Mode mode_ = Mode::CatmullRom;
    bool closed_ = false;
    int samples_ = 24;
    std::vector<float> lengths_;  // cumulative arc length at each sample, samples_ per segment
};

}  // namespace eng
