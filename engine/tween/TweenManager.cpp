/*
 * Owns the tweens by id and moves the top-level ones forward once a frame, in PostUpdate. cores_
 * holds the tween objects, while roots_ lists the ids driven from here; a tween placed in a
 * sequence leaves roots_ but stays in cores_, and its sequence advances it. Killing just marks a
 * core, and Flush frees the marked ones later, because callbacks may kill or add tweens while a
 * pass is still walking them. Handles carry an id and go through Find, so a dead tween simply
 * reads as null.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

using tween_detail::Core;
using tween_detail::SequenceCore;

// Counts nested passes. A kill from a callback inside OnFrame finds depth_ at 1 and leaves the
// core in place; the outermost Depth flushes on its way out.
struct TweenManager::Depth {
    TweenManager& m;
    explicit Depth(TweenManager& mgr) : m(mgr) { ++m.depth_; }
    ~Depth() {
        if (--m.depth_ == 0 && m.dirty_) m.Flush();
    }
};

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    engine_.AddSubsystem(Phase::PostUpdate, this);
}

TweenManager::~TweenManager() {
    engine_.RemoveSubsystem(this);
}

TweenManager& TweenManager::Of(Engine& engine) {
    if (TweenManager* m = engine.Get<TweenManager>()) return *m;
    return *engine.Emplace<TweenManager>(engine);
}

// weak_from_this needs the manager to be held by a shared_ptr; otherwise the handle would be dead
// from the start.
Tween TweenManager::Add(std::unique_ptr<Core> core) {
    uint64_t id = nextId_++;
    core->id = id;
    cores_[id] = std::move(core);
    roots_.push_back(id);
    return Tween(weak_from_this(), id);
}

Sequence TweenManager::NewSequence() {
    Tween t = Add(std::make_unique<SequenceCore>());
    return Sequence(weak_from_this(), t.id());
}

// Walks up through the parents, so a tween inside a killed sequence, or one whose sequence lost
// its target, also reads as dead.
Core* TweenManager::Find(uint64_t id) const {
    auto it = cores_.find(id);
    if (it == cores_.end()) return nullptr;
    Core* c = it->second.get();
    for (Core* p = c; p; p = p->parent)
        if (p->killed || p->TargetGone()) return nullptr;
    return c;
}

// Checks that a tween can join a sequence and takes it off the frame loop; the caller must then
// Place it, which sets its parent. An endless tween is cut to one loop, as its sequence needs a
// finite length.
bool TweenManager::Adopt(uint64_t id, SequenceCore* into) {
    Core* c = Find(id);
    if (!c || c == into) return false;
    if (c->parent || c->started) {
        Log::Error("tween {} is already playing or in a sequence; not added", id);
        return false;
    }
    if (c->loops < 0) {
        Log::Error("tween {} loops forever; it plays one loop in its sequence", id);
        c->loops = 1;
    }
    roots_.erase(std::remove(roots_.begin(), roots_.end(), id), roots_.end());
    return true;
}

// The callback is stored as onComplete of a zero-length core, which is done as soon as the
// timeline reaches it. When the sequence restarts a loop, the reset clears completed, so it fires
// again.
uint64_t TweenManager::AddCallback(std::function<void()> fn, SequenceCore* into, float at) {
    auto c = std::make_unique<tween_detail::CallbackCore>();
    c->onComplete = std::move(fn);
    Core* raw = c.get();
    uint64_t id = nextId_++;
    c->id = id;
    cores_[id] = std::move(c);
    into->Place(raw, at);
    return id;
}

void TweenManager::MarkKilled(Core* c) {
    c->killed = true;
    dirty_ = true;
    // The items belong to cores_, not to the sequence, so without this they would stay in the map
    // after it is gone.
    if (auto* s = dynamic_cast<SequenceCore*>(c))
        for (auto& item : s->items) MarkKilled(item.core);
}

void TweenManager::KillCore(Core* c, bool complete) {
    if (c->killed) return;
    // The jump is skipped for a completed tween, so OnComplete does not run twice, and for one
    // whose target is gone. With delay 0.25, duration 0.5 and 3 loops it goes to 1.75; an endless
    // tween stops at the end of its current loop.
    if (complete && !c->completed && !c->TargetGone()) {
        Depth d(*this);
        c->AdvanceTo(c->FullDuration(), true);
    }
    MarkKilled(c);
    if (depth_ == 0) Flush();
}

void TweenManager::Kill(uint64_t id, bool complete) {
    if (Core* c = Find(id)) KillCore(c, complete);
}

// Works on a copy of roots_, since completion callbacks may add tweens; those new ones survive the
// call. A sequence is killed whole when one of its live items uses the target, and counts as one.
// A null target matches tweens that have none.
int TweenManager::KillAll(const Object* target, bool complete) {
    std::vector<uint64_t> ids = roots_;
    int n = 0;
    Depth d(*this);
    for (uint64_t id : ids) {
        Core* c = Find(id);
        if (!c || !c->Uses(target)) continue;
        KillCore(c, complete);
        ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    std::vector<uint64_t> ids = roots_;
    int n = 0;
    Depth d(*this);
    for (uint64_t id : ids)
        if (Core* c = Find(id)) {
            KillCore(c, complete);
            ++n;
        }
    return n;
}

bool TweenManager::IsTweening(const Object* target) const {
    for (uint64_t id : roots_)
        if (Core* c = Find(id); c && c->Uses(target)) return true;
    return false;
}

// Counts top-level tweens, paused ones included; a sequence counts once, whatever it holds.
size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (uint64_t id : roots_)
        if (Find(id)) ++n;
    return n;
}

void TweenManager::OnFrame(Phase phase) {
    if (phase != Phase::PostUpdate) return;
    const TimeState& time = engine_.time();
    std::vector<uint64_t> ids = roots_;  // tweens made during this pass start next frame
    Depth d(*this);
    for (uint64_t id : ids) {
        // Looks in cores_ directly because Find hides tweens whose target is gone, and those must
        // be marked here to be freed.
        auto it = cores_.find(id);
        if (it == cores_.end()) continue;
        Core* c = it->second.get();
        // An earlier callback in this pass may have killed this tween or put it in a sequence,
        // which now drives it.
        if (c->killed || c->parent) continue;
        if (c->TargetGone()) {
            MarkKilled(c);  // silently: no callbacks
            continue;
        }
        if (c->paused) continue;
        float dt = c->unscaled ? time.unscaledDeltaTime : time.deltaTime;
        // While game time stands still nothing is applied and OnUpdate stays quiet; unscaled
        // tweens go on.
        if (dt <= 0) continue;
        bool done = c->AdvanceTo(c->elapsed + dt);
        if (done && !c->killed) MarkKilled(c);
    }
}

// Raw pointers to killed cores become invalid here, so it must not run while a pass is still using
// them.
void TweenManager::Flush() {
    dirty_ = false;
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(),
                                [this](uint64_t id) {
                                    auto it = cores_.find(id);
                                    return it == cores_.end() || it->second->killed;
                                }),
                 roots_.end());
    for (auto it = cores_.begin(); it != cores_.end();) {
        if (it->second->killed)
            it = cores_.erase(it);
        else
            ++it;
    }
}

// --- sequence handle ------------------------------------------------------------------------

SequenceCore* Sequence::Seq() const {
    // The cast relies on NewSequence, which pairs this handle type with a SequenceCore.
    return static_cast<SequenceCore*>(GetCore());
}

Core* Sequence::Adopt(const Tween& t) {
    auto m = mgr_.lock();
    SequenceCore* s = Seq();
    if (!m || !s) return nullptr;
    if (s->started) {
        Log::Error("sequence {} is already playing; nothing added", id_);
        return nullptr;
    }
    // Both handles must belong to the same manager, as ids mean nothing in another one.
    if (t.mgr_.lock() != m || !m->Adopt(t.id(), s)) return nullptr;
    return m->Find(t.id());
}

Sequence& Sequence::Append(const Tween& t) {
    SequenceCore* s = Seq();
    if (Core* c = Adopt(t)) {
        // Read before Place extends the duration. After items of 0.6 s and 0.4 s, the second
        // starts at 0.6 and the sequence lasts 1.0; a joined 0.3 s tween then also starts at 0.6
        // and leaves the length at 1.0.
        s->lastStart = s->duration;
        s->Place(c, s->duration);
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    SequenceCore* s = Seq();
    if (Core* c = Adopt(t)) s->Place(c, s->lastStart);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& t) {
    SequenceCore* s = Seq();
    if (Core* c = Adopt(t)) {
        s->lastStart = at;
        s->Place(c, at);
    }
    return *this;
}

// Adds empty time at the end without moving lastStart, so a Join still lines up with the last item
// while an Append comes after the gap.
Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* s = Seq(); s && !s->started) s->duration += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    SequenceCore* s = Seq();
    if (!s || s->started) return *this;
    seconds = std::max(0.f, seconds);
    for (auto& item : s->items) item.at += seconds;
    // Moves along with the items, so a later Join still meets the same one.
    s->lastStart += seconds;
    s->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    SequenceCore* s = Seq();
    auto m = mgr_.lock();
    if (s && m && !s->started && fn) {
        s->lastStart = s->duration;
        m->AddCallback(std::move(fn), s, s->duration);
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    SequenceCore* s = Seq();
    auto m = mgr_.lock();
    // A negative time is raised to 0, the start of the sequence.
    if (s && m && !s->started && fn) m->AddCallback(std::move(fn), s, std::max(0.f, at));
    return *this;
}

}  // namespace eng
