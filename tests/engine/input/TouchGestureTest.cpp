/*
 * Drives TouchGesture with fed pointer events and checks which gestures come out. Rig feeds a
 * pointer step to Input, then ticks the engine so the step is processed, while its listeners count
 * each kind of gesture. The tests cover the limits of time and distance for single and double
 * taps, presses claimed by UI, a stopped game clock and the removal of listeners.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/TouchGesture.h"

using namespace eng;

namespace {

constexpr float kDt = 1.f / 60;

// Feeds pointer steps and counts the gestures they make.
struct Rig {
    Engine e;
    Input* in;
    TouchGesture* tg;
    int starts = 0, touches = 0, ups = 0, simple = 0, dbl = 0;
    // Simple and double taps share this list, so it shows the order in which they came.
    std::vector<Gesture> taps;
    Rig() {
        in = e.Emplace<Input>(e);
        tg = &TouchGesture::Of(e);
        // The listeners capture this, so a Rig must stay where it was built and not be copied or
        // moved.
        tg->onTouchStart.Add([this](const Gesture&) { ++starts; });
        tg->onTouch.Add([this](const Gesture&) { ++touches; });
        tg->onTouchUp.Add([this](const Gesture&) { ++ups; });
        tg->onSimpleTap.Add([this](const Gesture& g) {
            ++simple;
            taps.push_back(g);
        });
        tg->onDoubleTap.Add([this](const Gesture& g) {
            ++dbl;
            taps.push_back(g);
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Tick(kDt);
    }
    // A press at p held for `frames` frames, moving by `move` on the way, then released.
    void Press(Vec2 p, int frames, Vec2 move = Vec2(0.f)) {
        in->FeedPointerDown(p);
        Frames(1);
        for (int i = 1; i < frames; ++i) {
            // The offset grows evenly and reaches the full move on the last held frame: 5 frames
            // with a move of 120 give 30, 60, 90 and 120.
            in->FeedPointerMove(
                p + move * (static_cast<float>(i) / static_cast<float>(frames - 1 > 0 ? frames - 1 : 1)));
            Frames(1);
        }
        in->FeedPointerUp();
        Frames(1);
    }
};

}  // namespace

TEST(TouchGesture, TapsDragsAndLongPressesByTimeAndDistance) {
    struct Case {
        const char* what;
        int frames;
        Vec2 move;
        int simple;
    } cases[] = {
        {"quick tap", 3, {0, 0}, 1},
        {"tap with a small wobble", 5, {12, -10}, 1},
        {"drag", 5, {120, 0}, 0},
        {"drag that comes back", 6, {200, 0}, 0},
        {"long press", 40, {0, 0}, 0},
        {"press at the time limit", 24, {0, 0}, 1},  // 0.4 s from press to release
    };
    for (const Case& c : cases) {
        Rig r;
        // Press moves one way only, so this path is fed by hand. It is released where it began, so
        // comparing just the two end points would take it for a tap.
        if (std::string(c.what) == "drag that comes back") {
            r.in->FeedPointerDown({500, 900});
            r.Frames(1);
            r.in->FeedPointerMove({700, 900});
            r.Frames(1);
            r.in->FeedPointerMove({500, 900});
            r.Frames(1);
            r.in->FeedPointerUp();
            r.Frames(1);
        } else {
            r.Press({500, 900}, c.frames, c.move);
        }
        EXPECT_EQ(r.simple, c.simple) << c.what;
        EXPECT_EQ(r.dbl, 0) << c.what;
        // Start and up are raised once for drags and long presses too, not for taps alone.
        EXPECT_EQ(r.starts, 1) << c.what;
        EXPECT_EQ(r.ups, 1) << c.what;
    }
}

TEST(TouchGesture, TouchStartOnPressAndTouchEveryHeldFrame) {
    Rig r;
    r.in->FeedPointerDown({100, 100});
    r.Frames(1);
    EXPECT_EQ(r.starts, 1);
    EXPECT_EQ(r.touches, 1);
    // The press frame already raised one touch, so nine more make 10; the release frame adds none.
    r.Frames(9);
    EXPECT_EQ(r.starts, 1);
    EXPECT_EQ(r.touches, 10);
    r.in->FeedPointerUp();
    r.Frames(3);
    EXPECT_EQ(r.touches, 10);
    EXPECT_EQ(r.ups, 1);
}

TEST(TouchGesture, DoubleTapsByIntervalAndDistance) {
    struct Case {
        const char* what;
        int gapFrames;
        Vec2 second;
        int simple, dbl;
    } cases[] = {
        {"two quick taps", 5, {505, 905}, 1, 1},
        {"too slow", 30, {500, 900}, 2, 0},
        {"too far apart", 5, {800, 900}, 2, 0},
    };
    for (const Case& c : cases) {
        Rig r;
        r.Press({500, 900}, 2);
        // With the frame that takes the new press, a gap of 5 puts 6 frames (0.1 s) between
        // release and press, and a gap of 30 puts 31 (about 0.52 s).
        r.Frames(c.gapFrames);
        r.Press(c.second, 2);
        // The second tap of a pair counts as a double tap only, hence 1 and 1 rather than 2 and 1.
        EXPECT_EQ(r.simple, c.simple) << c.what;
        EXPECT_EQ(r.dbl, c.dbl) << c.what;
    }
    // Three quick taps: a simple tap, then the pair, then a new simple tap.
    Rig r;
    for (int i = 0; i < 3; ++i) {
        r.Press({500, 900}, 2);
        r.Frames(3);
    }
    // An assert, because the indexing below needs all three entries.
    ASSERT_EQ(r.taps.size(), 3u);
    EXPECT_EQ(r.taps[0].tapCount, 1);
    EXPECT_EQ(r.taps[1].tapCount, 2);
    EXPECT_EQ(r.taps[2].tapCount, 1);
    // A drag between two taps breaks the pair.
    Rig d;
    d.Press({500, 900}, 2);
    // The last tap comes 5 frames after the first one's release and on the same spot, closer than
    // the pair accepted above, so only the drag can part them.
    d.Press({500, 900}, 3, {150, 0});
    d.Press({500, 900}, 2);
    EXPECT_EQ(d.simple, 2);
    EXPECT_EQ(d.dbl, 0);
}

TEST(TouchGesture, PressesOnUIRaiseNothingAndBreakAPair) {
    Rig r;
    // Stands in for the UI event system: claims presses in the top strip of the screen.
    r.in->AddListener([&](const Input::PointerEvent& ev) {
        // Claimed during the Down event itself; presses at y 100 fall in the strip, those at 900
        // do not.
        if (ev.kind == Input::PointerEvent::Kind::Down && ev.pos.y < 200) r.in->pressOverUI = true;
    });
    r.Press({500, 100}, 2);
    EXPECT_EQ(r.starts + r.touches + r.ups + r.simple + r.dbl, 0);
    r.Press({500, 900}, 2);
    r.Frames(2);
    r.Press({500, 100}, 2);  // on UI, between two board taps
    r.Frames(2);
    r.Press({500, 900}, 2);
    EXPECT_EQ(r.simple, 2);
    EXPECT_EQ(r.dbl, 0);
    EXPECT_EQ(r.starts, 2);
}

TEST(TouchGesture, WorksWhileGameTimeStandsStillAndDropsDeadOwners) {
    Rig r;
    r.e.SetTimeScale(0);
    // A tap must be recognised at time scale 0, so its timing cannot rest on scaled time.
    r.Press({500, 900}, 3);
    EXPECT_EQ(r.simple, 1);
    r.e.SetTimeScale(1);

    GameObject* go = r.e.CreateObject("Listener");
    Component* owner = go->AddComponent<Component>();
    int owned = 0;
    // This listener is tied to a component and goes with it; the next has no owner and is removed
    // by its id.
    r.tg->onSimpleTap.Add(owner, [&](const Gesture&) { ++owned; });
    int id = r.tg->onSimpleTap.Add([&](const Gesture&) { ++owned; });
    // Keeps the next tap from pairing with the one before, which would make it a double tap.
    r.Frames(30);
    r.Press({500, 900}, 2);
    EXPECT_EQ(owned, 2);
    r.tg->onSimpleTap.Remove(id);
    r.e.Destroy(go);
    r.Frames(30);
    r.Press({500, 900}, 2);
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(r.simple, 3);
    // Only Rig's own listener is left: the dead owner's entry is dropped from the list, not just
    // skipped.
    EXPECT_EQ(r.tg->onSimpleTap.size(), 1u);
}
