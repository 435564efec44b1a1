/*
 * Sets up an engine with input and the UI event system, and gives UI tests short calls to build
 * objects, ask what is on top and tap. Img builds on Rect and Btn on Img, so a button always has a
 * graphic to be hit by.
 */
#pragma once
// Small builders for UI tests: an engine with input and the UI event system, canvases and images.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// The members depend on their order: the engine comes first, then Input, then the event system
// installed on that engine.
struct UIFixture : ::testing::Test {
    eng::Engine e;
    eng::Input* input = e.Emplace<eng::Input>(e);
    eng::EventSystem* es = &eng::EventSystem::Install(e);

    // Inside a test this method hides the type of the same name, so template arguments have to be
    // written eng::Canvas. A canvas given a parent sorts on its own, otherwise `order` would have
    // no effect.
    eng::GameObject* Canvas(const char* name, eng::Canvas::RenderMode mode = eng::Canvas::RenderMode::Overlay,
                            int order = 0, eng::Transform* parent = nullptr, bool raycaster = true) {
        eng::GameObject* go = e.CreateObject(name, parent);
        auto* c = go->AddComponent<eng::Canvas>();
        c->renderMode = mode;
        c->sortingOrder = order;
        if (parent) c->overrideSorting = true;
        if (raycaster) go->AddComponent<eng::GraphicRaycaster>();
        return go;
    }
    // A fixed-size rectangle centred `pos` units from the parent's centre (y up).
    eng::GameObject* Rect(const char* name, eng::Transform* parent, eng::Vec2 pos, eng::Vec2 size) {
        eng::GameObject* go = e.CreateObject(name, parent);
        auto* rt = go->AddComponent<eng::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return go;
    }
    eng::GameObject* Img(const char* name, eng::Transform* parent, eng::Vec2 pos, eng::Vec2 size) {
        eng::GameObject* go = Rect(name, parent, pos, size);
        go->AddComponent<eng::Image>();
        return go;
    }
    eng::Button* Btn(const char* name, eng::Transform* parent, eng::Vec2 pos, eng::Vec2 size, int* clicks) {
        eng::GameObject* go = Img(name, parent, pos, size);
        auto* b = go->AddComponent<eng::Button>();
        // The listener keeps the pointer, so the counter has to outlive the button's last click.
        // Null means no counting.
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Returns "-" when nothing is hit, so a miss can be compared like a name.
    std::string TopName(eng::Vec2 screen) {
        auto hits = es->Raycast(screen);
        return hits.empty() ? std::string("-") : hits.front().gameObject->name;
    }
    // A tap: press in one frame, release in the next.
    void Tap(eng::Vec2 down, eng::Vec2 up) {
        // Both events are queued before the first tick; the two ticks then give each its own
        // frame.
        input->FeedPointerDown(down);
        input->FeedPointerUp(up);
        e.Tick(1.f / 60);
        e.Tick(1.f / 60);
    }
    void Tap(eng::Vec2 p) { Tap(p, p); }
};
