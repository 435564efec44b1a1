#pragma once
// Gestures of the primary pointer, on top of eng::Input:
//   touch start  - the frame the finger goes down
//   touch        - every frame the finger is down (the press frame included)
//   touch up     - the frame it is lifted
//   simple tap   - lifted within `maxTapDuration` of the press, never farther than `maxTapMovement`
//                  from where it went down
//   double tap   - a tap whose press follows the previous tap's release within `doubleTapInterval`,
//                  within `doubleTapDistance` of it
// Every tap raises exactly one of the two: the second tap of a pair is a double tap instead of a
// simple tap (nothing waits to find out), and a third quick tap starts a new pair.
// A press that begins on UI (Input::pressOverUI) raises no gesture and breaks a pending double tap.
// Gestures are decided in Phase::Input, after Input and its listeners, and follow unscaled time.
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

struct Gesture {
    Vec2 position{0.f};       // the pointer now (reference screen)
    Vec2 startPosition{0.f};  // where the press began
    float duration = 0.f;     // unscaled seconds since the press began
    int tapCount = 0;         // 1 for a simple tap, 2 for a double tap, 0 otherwise
};

class TouchGesture : public Subsystem {
  public:
    // Handlers of one gesture, called in the order they were added.
    class Event {
      public:
        using Handler = std::function<void(const Gesture&)>;
        int Add(Handler h);
        // Skipped, then dropped, once `owner` is destroyed.
        int Add(Component* owner, Handler h);
        void Remove(int id);
        void RemoveAll(const Component* owner);
        void Invoke(const Gesture& g);
        size_t size() const;

      private:
        struct Entry {
            int id;
            Handler handler;
            WeakRef<Component> owner;
            bool owned;
        };
        std::vector<Entry> entries_;
        int nextId_ = 1;
        int depth_ = 0;
    };

    // Needs the engine's Input (made here when missing), so that it runs after it.
    explicit TouchGesture(Engine& e);
    ~TouchGesture() override;
    TouchGesture(const TouchGesture&) = delete;
    TouchGesture& operator=(const TouchGesture&) = delete;
    static TouchGesture& Of(Engine& e);

    float maxTapDuration = 0.4f;     // seconds
    float maxTapMovement = 40.f;     // reference-screen pixels
    float doubleTapInterval = 0.3f;  // seconds from a tap's release to the next press
    float doubleTapDistance = 80.f;  // pixels between the two presses

    Event onTouchStart, onTouch, onTouchUp, onSimpleTap, onDoubleTap;

    bool pressing() const { return pressing_; }
    void OnFrame(Phase phase) override;

  private:
    Engine& engine_;
    bool pressing_ = false;
    bool overUI_ = false;
    double pressTime_ = 0;
    Vec2 startPos_{0.f};
    float maxMove_ = 0.f;
    bool pendingTap_ = false;  // the last press was a simple tap that a next one may pair with
    double lastTapRelease_ = 0;
    Vec2 lastTapPos_{0.f};
};

}  // namespace eng
