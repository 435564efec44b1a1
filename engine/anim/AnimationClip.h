#pragma once
// An animation clip as data. Every time in a clip is normalised: 0 is the start of the clip, 1 its
// end; `length` says how many seconds that is at playback rate 1.
//
//   { "name": "Play", "length": 2, "loop": true,
//     "events": [ {"t": 0.4, "name": "End"}, {"t": 0.45, "name": "StartCut"} ],
//     "floats": [ {"name": "Value", "keys": [[0.45, 0], [0.9, 1]], "field": "Value"} ],
//     "flags":  [ {"name": "IsMove", "spans": [[0, 0.4]], "field": "IsMove"} ],
//     "tracks": [ {"path": "Knife", "position": [[0, 0, 1, 0], [0.6, 0, 0.2, 0]],
//                  "rotation": [[0, 0, 0, 0], [1, 0, 360, 0]], "scale": [[0, 1, 1, 1]]} ] }
//
// floats: channels sampled linearly between keys [t, value] ("step": true holds each key instead);
//         before the first key the first value holds, after the last key the last.
// flags:  channels true inside any span [from, to) of the loop.
// tracks: a child's local position, rotation (Euler degrees, interpolated per angle, so a key of
//         360 turns a full circle) and scale, by slash path below the animated object ("" = itself).
// "field" (optional) writes the channel into the registered field of that name on the first
// component of the animated object that has one ("Type.field" picks the component type).
#include <string>
#include <vector>

#include "engine/core/JsonFwd.h"
#include "engine/core/Math.h"

namespace eng {

class AnimationClip {
  public:
    struct FloatCurve {
        std::string name;
        std::vector<std::pair<float, float>> keys;  // (t, value), sorted by t
        bool step = false;
        std::string field;
        float Sample(float t) const;
    };
    struct Flag {
        std::string name;
        std::vector<std::pair<float, float>> spans;  // [from, to)
        std::string field;
        bool Sample(float t) const;
    };
    struct Event {
        float t = 0;
        std::string name;
    };
    struct VecKeys {
        std::vector<std::pair<float, Vec3>> keys;  // sorted by t
        bool empty() const { return keys.empty(); }
        Vec3 Sample(float t) const;
    };
    struct Track {
        std::string path;
        VecKeys position, rotation, scale;
    };

    std::string name;
    float length = 1.f;  // seconds at rate 1
    bool loop = true;
    std::vector<Event> events;  // sorted by t
    std::vector<FloatCurve> floats;
    std::vector<Flag> flags;
    std::vector<Track> tracks;

    // Reads the description above; out-of-range times are clamped to [0, 1], keys and events sorted.
    static AnimationClip FromJson(const Json& j);
};

}  // namespace eng
