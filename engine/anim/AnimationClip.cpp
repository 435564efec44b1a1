/*
 * Turns a clip's JSON into clamped, sorted key lists and answers what a channel holds at a
 * normalised time. FromJson does all the clamping and sorting once, and the key sampling relies on
 * it: its search is binary, so a clip filled in by code must have its keys in time order already.
 * Float curves and vector keys share one sampling template, while flags test their spans one by
 * one.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/Json.h"

namespace eng {
namespace {

float Clamp01(float t) {
    return std::clamp(t, 0.f, 1.f);
}

template <class V>
V SampleKeys(const std::vector<std::pair<float, V>>& keys, float t, bool step) {
    if (keys.empty()) return V{};
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    // Finds the first key later than t. The two returns above guarantee that such a key exists and
    // has one before it. With keys (0.45, 0) and (0.9, 1), t = 0.6 gives a = 0.15 / 0.45 and so a
    // value of about 0.33.
    auto hi =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const auto& k) { return x < k.first; });
    auto lo = hi - 1;
    if (step) return lo->second;
    float span = hi->first - lo->first;
    float a = span > 0 ? (t - lo->first) / span : 1.f;
    return lo->second + (hi->second - lo->second) * a;
}

// The sort is stable, so keys sharing a time keep their written order. Two such keys between
// others make a jump, and the later one holds from that time on.
template <class V>
void SortKeys(std::vector<std::pair<float, V>>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

// A missing name gives empty keys, which Animator::Evaluate takes as leaving that part of the
// transform alone.
AnimationClip::VecKeys ReadVecKeys(const Json& j, const char* name) {
    AnimationClip::VecKeys out;
    if (auto it = j.find(name); it != j.end())
        for (const Json& k : *it)
            out.keys.emplace_back(Clamp01(k.at(0).get<float>()),
                                  Vec3(k.at(1).get<float>(), k.at(2).get<float>(), k.at(3).get<float>()));
    SortKeys(out.keys);
    return out;
}

}  // namespace

float AnimationClip::FloatCurve::Sample(float t) const {
    return SampleKeys(keys, t, step);
}

// The end is exclusive, so spans [0, 0.4) and [0.4, 0.6) meet without a gap or an overlap.
bool AnimationClip::Flag::Sample(float t) const {
    for (auto& [from, to] : spans)
        if (t >= from && (t < to || (to >= 1.f && t >= 1.f))) return true;  // a span to 1 holds at the end
    return false;
}

Vec3 AnimationClip::VecKeys::Sample(float t) const {
    return SampleKeys(keys, t, false);
}

AnimationClip AnimationClip::FromJson(const Json& j) {
    AnimationClip c;
    c.name = j.value("name", "");
    // Animator::Advance divides by the length, so zero or a negative value is raised to 0.0001 s.
    c.length = std::max(j.value("length", 1.f), 1e-4f);
    c.loop = j.value("loop", true);
    for (const Json& e : j.value("events", Json::array()))
        c.events.push_back({Clamp01(e.value("t", 0.f)), e.value("name", "")});
    std::stable_sort(c.events.begin(), c.events.end(),
                     [](const Event& a, const Event& b) { return a.t < b.t; });
    for (const Json& f : j.value("floats", Json::array())) {
        FloatCurve fc;
        fc.name = f.value("name", "");
        fc.step = f.value("step", false);
        fc.field = f.value("field", "");
        for (const Json& k : f.value("keys", Json::array()))
            fc.keys.emplace_back(Clamp01(k.at(0).get<float>()), k.at(1).get<float>());
        SortKeys(fc.keys);
        c.floats.push_back(std::move(fc));
    }
    for (const Json& f : j.value("flags", Json::array())) {
        Flag fl;
        fl.name = f.value("name", "");
        fl.field = f.value("field", "");
        for (const Json& s : f.value("spans", Json::array()))
            fl.spans.emplace_back(Clamp01(s.at(0).get<float>()), Clamp01(s.at(1).get<float>()));
        c.flags.push_back(std::move(fl));
    }
    for (const Json& t : j.value("tracks", Json::array())) {
        Track tr;
        tr.path = t.value("path", "");
        tr.position = ReadVecKeys(t, "position");
        tr.rotation = ReadVecKeys(t, "rotation");
        tr.scale = ReadVecKeys(t, "scale");
        c.tracks.push_back(std::move(tr));
    }
    return c;
}

}  // namespace eng
