#pragma once
// Pointer and key input, one finger. The window or the headless runner feeds events; they are
// applied at the start of the next frame (Phase::Input), so every component of a frame sees the
// same state. Screen points are in the reference screen (ReferenceScreen, origin top left).
#include <deque>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace eng {

class Input : public Subsystem {
  public:
    explicit Input(Engine& e);
    ~Input() override;

    // --- feeding (window / runner) ---
    void FeedPointerDown(Vec2 p);
    void FeedPointerMove(Vec2 p);
    void FeedPointerUp();
    void FeedPointerUp(Vec2 p);
    void FeedKey(const std::string& name);  // a press and release within one frame

    // --- reading (components) ---
    bool pointerHeld() const { return held_; }           // the primary pointer is down this frame
    bool pointerDown() const { return downThisFrame_; }  // went down this frame
    bool pointerUp() const { return upThisFrame_; }      // was released this frame
    Vec2 pointerPosition() const { return pos_; }
    Vec2 pointerDownPosition() const { return downPos_; }
    bool GetKeyDown(const std::string& name) const { return keysDown_.count(name) != 0; }

    // Listeners run in Phase::Input after the state is applied, in registration order.
    // The UI event system registers first so it can claim a press ("over UI").
    struct PointerEvent {
        enum class Kind { Down, Move, Up } kind;
        Vec2 pos;
    };
    using Listener = std::function<void(const PointerEvent&)>;
    int AddListener(Listener l);
    int AddListenerFirst(Listener l);  // runs before every listener added so far
    void RemoveListener(int id);

    // True while the current press started on a UI element (set by the UI event system).
    bool pressOverUI = false;

    void OnFrame(Phase phase) override;

  private:
    struct Queued {
        enum class Kind { Down, Move, Up, Key } kind;
        Vec2 pos;
        std::string key;
    };
    Engine& engine_;
    std::deque<Queued> queue_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
    bool held_ = false, downThisFrame_ = false, upThisFrame_ = false;
    Vec2 pos_{0.f}, downPos_{0.f};
    std::unordered_set<std::string> keysDown_;
};

}  // namespace eng
