/*
 * Plays one clip at a time on its object. Play picks the clip and places the playhead, Advance
 * moves it and fires the events it crosses, and Evaluate writes the sampled channels into the
 * value maps, bound component fields and child transforms. Clips are built lazily from the
 * description, and clip_ points into that list, so a rebuild has to find it again. Event handlers
 * run in the middle of Advance and may call back into the animator, which is why state is checked
 * again after each one.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace eng {
namespace {
constexpr long kMaxLoopsPerFrame = 1000;  // a runaway rate stops firing here rather than hang
}

void Animator::LoadClips() {
    // Compares the whole description, so changing clips takes effect at the next call without any
    // explicit reload.
    if (loaded_ && loadedFrom_ == clips) return;
    clips_.clear();
    for (const Json& d : clips) {
        if (d.is_string()) {
            const Json* file = engine().assets().Template(d.get<std::string>());
            if (!file) {
                Log::Error("animator on '{}': clip file '{}' missing", gameObject()->name,
                           d.get<std::string>());
                continue;
            }
            clips_.push_back(AnimationClip::FromJson(*file));
        } else if (d.is_object()) {
            clips_.push_back(AnimationClip::FromJson(d));
        }
    }
    // Clips added in code win over described ones of the same name.
    for (const auto& c : codeClips_) {
        auto same = std::find_if(clips_.begin(), clips_.end(),
                                 [&](const AnimationClip& x) { return x.name == c.name; });
        if (same != clips_.end())
            *same = c;
        else
            clips_.push_back(c);
    }
    loadedFrom_ = clips;
    loaded_ = true;
    // Clearing the list left clip_ dangling, so it is looked up again by name. The playhead stays
    // as it was, and playback stops if the name is gone.
    clip_ = nullptr;
    for (auto& c : clips_)
        if (c.name == current_) clip_ = &c;
    if (!clip_) playing_ = false;
}

// Rebuilds at once, so replacing the clip now playing carries on in the new version from the same
// playhead.
void Animator::AddClip(AnimationClip clip) {
    auto same = std::find_if(codeClips_.begin(), codeClips_.end(),
                             [&](const AnimationClip& x) { return x.name == clip.name; });
    if (same != codeClips_.end())
        *same = std::move(clip);
    else
        codeClips_.push_back(std::move(clip));
    loaded_ = false;
    LoadClips();
}

// The pointer lasts only until the list is next rebuilt, so don't store it.
const AnimationClip* Animator::FindClip(const std::string& name) {
    LoadClips();
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animator::Play(const std::string& name, float normalizedTime) {
    const AnimationClip* c = FindClip(name);
    if (!c) return false;
    clip_ = c;
    current_ = name;
    // A looping clip wraps the start time, 2.25 to 0.25 and -0.25 to 0.75, while a one-shot clip
    // clamps it.
    t_ = c->loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.f, 1.f);
    loops_ = 0;
    playing_ = true;
    // Lets an event lying exactly on the start time fire in the first Advance, which otherwise
    // leaves out its starting point.
    startPending_ = true;
    // Tells a restart of the same clip apart from undisturbed playback, as clip_ alone would look
    // unchanged.
    ++playSerial_;
    values_.clear();
    flags_.clear();
    // Applies the starting pose right away. No events fire until Advance.
    Evaluate(t_);
    return true;
}

void Animator::Stop() {
    playing_ = false;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = parameters.find(name);
    return it == parameters.end() ? 0.f : it->second;
}

float Animator::Value(const std::string& channel) const {
    auto it = values_.find(channel);
    return it == values_.end() ? 0.f : it->second;
}

bool Animator::Flag(const std::string& channel) const {
    auto it = flags_.find(channel);
    return it != flags_.end() && it->second;
}

// A speed parameter that isn't set counts as 1 here, although GetFloat would give 0 for it. A
// negative result plays the clip backwards.
float Animator::playbackRate() const {
    if (speedParameter.empty()) return speed;
    auto it = parameters.find(speedParameter);
    return speed * (it == parameters.end() ? 1.f : it->second);
}

// The owner is held weakly, and Fire drops the handler once the owner is gone. The separate owned
// flag is needed because a null reference could also mean that no owner was given.
int Animator::AddEventHandler(const std::string& event, std::function<void()> fn, Component* owner) {
    handlers_.push_back({nextHandler_, event, std::move(fn), WeakRef<Component>(owner), owner != nullptr});
    return nextHandler_++;
}

// Only empties the function. The entry is erased at the end of a later Fire, so removing a handler
// from inside one doesn't shift the entries being walked.
void Animator::RemoveEventHandler(int id) {
    for (auto& h : handlers_)
        if (h.id == id) h.fn = nullptr;
}

void Animator::RemoveEventHandlers(const Component* owner) {
    for (auto& h : handlers_)
        if (h.owned && h.owner.Get() == owner) h.fn = nullptr;
}

void Animator::Fire(const std::string& event) {
    // The count is taken first, so handlers added during this event wait for the next one.
    size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!handlers_[i].fn || handlers_[i].event != event) continue;
        if (handlers_[i].owned && !handlers_[i].owner.Get()) {
            handlers_[i].fn = nullptr;
            continue;
        }
        // The copy keeps the function alive while it runs, since adding a handler may reallocate
        // the list and removing one empties the original.
        auto fn = handlers_[i].fn;  // a handler may remove itself or add others
        Engine::Guard("animation event", [&] { fn(); });
        if (!IsAlive()) return;
    }
    handlers_.erase(
        std::remove_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return !h.fn; }),
        handlers_.end());
}

// Finds the component field a channel writes to and caches it. The search runs again when the
// target has died or was never found, so a component added later is still picked up.
Animator::Binding& Animator::Bind(const std::string& field) {
    Binding& b = bindings_[field];
    if (b.target.Get() && b.field) return b;
    b = {};
    std::string type, name = field;
    if (size_t dot = field.find('.'); dot != std::string::npos) {
        type = field.substr(0, dot);
        name = field.substr(dot + 1);
    }
    auto& reg = ComponentRegistry::Get();
    for (auto& c : gameObject()->components()) {
        // The animator skips itself, so a channel named speed can't drive its own playback rate.
        if (c->IsDestroying() || c.get() == this) continue;
        const TypeDesc* d = reg.Find(*c);
        if (!d || (!type.empty() && d->name != type)) continue;
        if (const FieldDesc* f = reg.FindField(*d, name)) {
            b.target.Reset(c.get());
            b.field = f;
            break;
        }
    }
    return b;
}

void Animator::Evaluate(float t) {
    if (!clip_) return;
    for (const auto& f : clip_->floats) {
        float v = f.Sample(t);
        values_[f.name] = v;
        if (!f.field.empty())
            if (Binding& b = Bind(f.field); Component* c = b.target.Get()) b.field->set(*c, Json(v));
    }
    for (const auto& f : clip_->flags) {
        bool v = f.Sample(t);
        flags_[f.name] = v;
        if (!f.field.empty())
            if (Binding& b = Bind(f.field); Component* c = b.target.Get()) b.field->set(*c, Json(v));
    }
    for (const auto& tr : clip_->tracks) {
        // Paths are resolved on every call, so renamed or replaced children are followed, and a
        // missing child is skipped.
        Transform* x = tr.path.empty() ? transform() : transform()->Find(tr.path);
        if (!x) continue;
        if (!tr.position.empty()) x->SetLocalPosition(tr.position.Sample(t));
        if (!tr.rotation.empty()) x->SetLocalRotation(EulerDeg(tr.rotation.Sample(t)));
        if (!tr.scale.empty()) x->SetLocalScale(tr.scale.Sample(t));
    }
}

void Animator::Advance(float dt) {
    if (!playing_ || !clip_) return;
    // The step as a share of the clip: 0.1 s at rate 1 in a 2 s clip is 0.05.
    const float dn = dt * playbackRate() / clip_->length;
    // Leaves before startPending_ is cleared, so a clip held at rate 0 still fires its start event
    // once it moves.
    if (dn == 0.f || !std::isfinite(dn)) return;
    const AnimationClip* clip = clip_;
    const uint64_t serial = playSerial_;
    float from = t_, to = t_ + dn;
    bool include = startPending_;
    startPending_ = false;
    if (!clip->loop) to = std::clamp(to, 0.f, 1.f);

    // Events crossed, in the order playback meets them.
    struct Hit {
        float at;  // unwrapped normalised time
        const std::string* name;
    };
    std::vector<Hit> hits;
    if (dn > 0) {
        long k0 = clip->loop ? static_cast<long>(std::floor(from)) : 0;
        long k1 = clip->loop ? std::min(static_cast<long>(std::floor(to)), k0 + kMaxLoopsPerFrame) : 0;
        for (long k = k0; k <= k1; ++k)
            for (const auto& e : clip->events) {
                float u = static_cast<float>(k) + e.t;
                // The range excludes from and includes to, so an event on a frame boundary fires
                // once. Going from 0.9 to 1.2 in a loop, events at 0.95 and 0.1 unwrap to 0.95 and
                // 1.1 and fire in that order.
                if ((u > from || (include && u == from)) && u <= to) hits.push_back({u, &e.name});
            }
    } else {
        long k0 = clip->loop ? static_cast<long>(std::floor(from)) : 0;
        long k1 = clip->loop ? std::max(static_cast<long>(std::floor(to)), k0 - kMaxLoopsPerFrame) : 0;
        for (long k = k0; k >= k1; --k)
            for (auto it = clip->events.rbegin(); it != clip->events.rend(); ++it) {
                float u = static_cast<float>(k) + it->t;
                // The mirror image for backward play: passes and events are walked in reverse, and
                // the landing point is again included.
                if ((u < from || (include && u == from)) && u >= to) hits.push_back({u, &it->name});
            }
    }
    auto wrap = [&](float u) { return clip->loop ? u - std::floor(u) : std::clamp(u, 0.f, 1.f); };
    for (const Hit& h : hits) {
        // Samples at the event's own moment, so the handler sees the channels as they are there
        // and not at the frame's end.
        Evaluate(wrap(h.at));
        Fire(*h.name);
        // A handler may have started another clip, stopped this one or destroyed the object.
        if (!IsAlive() || !playing_ || clip_ != clip || playSerial_ != serial) return;
    }
    if (clip->loop) {
        // Floor also covers backward play: -0.1 gives -1, so loops_ drops by one and the playhead
        // lands on 0.9.
        float whole = std::floor(to);
        loops_ += static_cast<long>(whole);
        t_ = to - whole;
    } else {
        t_ = to;
        // A one-shot clip ends at either end, depending on direction. The Evaluate below still
        // applies its final pose.
        if (to >= 1.f || to <= 0.f) playing_ = false;
    }
    Evaluate(t_);
}

void Animator::OnEnable() {
    AnimatorSystem::Of(engine()).Add(this);
    // An animator disabled in mid-clip still has playing_ set, so enabling it again resumes the
    // clip instead of restarting it.
    if (playOnEnable && !playing_) {
        LoadClips();
        if (!defaultClip.empty())
            Play(defaultClip);
        else if (!clips_.empty())
            Play(clips_.front().name);
    }
}

void Animator::OnDisable() {
    if (auto* s = engine().Get<AnimatorSystem>()) s->Remove(this);
}

COG_COMPONENT(Animator) {
    t.Field("clips", &Animator::clips)
        .Field("defaultClip", &Animator::defaultClip)
        .Field("parameters", &Animator::parameters)
        .Field("speedParameter", &Animator::speedParameter)
        .Field("speed", &Animator::speed)
        .Field("playOnEnable", &Animator::playOnEnable);
}

}  // namespace eng
