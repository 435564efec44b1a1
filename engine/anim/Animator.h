#pragma once
// Plays animation clips (AnimationClip) on its object: one clip at a time, at
// `speed` x the float parameter named by `speedParameter` ("Speed"; a negative rate plays backwards,
// 0 stands still). Frames follow the engine's scaled time: animators advance once per frame in
// Phase::PostUpdate (after the Update()s and routines), in the order they were enabled.
//
// Events fire once each time playback passes their time, in time order, also when one frame spans
// several loops; the first frame after Play() includes events at the starting time itself. Before a
// handler runs, the channels show the clip at the event's time. Handlers are registered by event
// name on the animator; handlers tied to a component are skipped once it is destroyed.
//
// `clips` holds clip descriptions (the AnimationClip format) or names of such files under the
// templates folder ("Clips/MachinePlay"). A looping clip plays on enable when `playOnEnable` is set.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"

namespace eng {

struct FieldDesc;

class Animator : public Component {
  public:
    Json clips = Json::array();
    std::string defaultClip;  // empty: the first clip
    std::map<std::string, float> parameters;
    std::string speedParameter = "Speed";  // empty: no parameter scales playback
    float speed = 1.f;
    bool playOnEnable = true;

    void AddClip(AnimationClip clip);
    const AnimationClip* FindClip(const std::string& name);
    // Starts `clip` at a normalised time; false (and nothing changes) when there is no such clip.
    bool Play(const std::string& clip, float normalizedTime = 0.f);
    void Stop();

    void SetFloat(const std::string& name, float v) { parameters[name] = v; }
    float GetFloat(const std::string& name) const;  // 0 when unset
    void SetBool(const std::string& name, bool v) { parameters[name] = v ? 1.f : 0.f; }
    bool GetBool(const std::string& name) const { return GetFloat(name) != 0.f; }

    // Channels of the playing clip now: float curves and flags (0 / false when unknown).
    float Value(const std::string& channel) const;
    bool Flag(const std::string& channel) const;

    const std::string& currentClip() const { return current_; }
    bool isPlaying() const { return playing_; }
    float normalizedTime() const { return t_; }  // within the current loop, 0..1
    long loops() const { return loops_; }        // whole loops completed (negative going backwards)
    float playbackRate() const;

    int AddEventHandler(const std::string& event, std::function<void()> fn, Component* owner = nullptr);
    void RemoveEventHandler(int id);
    void RemoveEventHandlers(const Component* owner);

    // One frame of `dt` scaled seconds (the animator system calls it).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Handler {
        int id;
        std::string event;
        std::function<void()> fn;
        WeakRef<Component> owner;
        bool owned;
    };
    struct Binding {
        WeakRef<Component> target;
        const FieldDesc* field = nullptr;
    };
    void LoadClips();
    void Evaluate(float t);
    void Fire(const std::string& event);
    Binding& Bind(const std::string& field);

    std::vector<AnimationClip> clips_;  // described ones, then those added in code
    std::vector<AnimationClip> codeClips_;
    Json loadedFrom_;
    bool loaded_ = false;
    std::string current_;
    const AnimationClip* clip_ = nullptr;
    float t_ = 0.f;
    long loops_ = 0;
    bool playing_ = false;
    bool startPending_ = false;
    uint64_t playSerial_ = 0;  // bumped by every Play()
    std::map<std::string, float> values_;
    std::map<std::string, bool> flags_;
    std::map<std::string, Binding> bindings_;
    std::vector<Handler> handlers_;
    int nextHandler_ = 1;
};

}  // namespace eng
