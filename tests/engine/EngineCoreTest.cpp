/*
 * Pins down the engine rules that game code leans on: the order of component hooks, routines tied
 * to scaled time and to their owner, trees built from templates, camera projection, destruction of
 * whole trees and component lookup by class. Each test makes its own Engine and moves it on by
 * calling Tick with a fixed step, so no real time is involved. Most of the order checks work
 * through a probe component that writes its hooks into a log shared by several objects, which the
 * test compares as a whole.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

using namespace eng;

namespace {
// Writes "name:Hook" to the log at each hook. Without a log it stays silent, so hooks that run
// before the test sets `log` leave no trace.
struct Probe : Component {
    std::vector<std::string>* log = nullptr;
    int value = 0;
    void Awake() override {
        if (log) log->push_back(gameObject()->name + ":Awake");
    }
    void OnEnable() override {
        if (log) log->push_back(gameObject()->name + ":OnEnable");
    }
    void OnDisable() override {
        if (log) log->push_back(gameObject()->name + ":OnDisable");
    }
    void Start() override {
        if (log) log->push_back(gameObject()->name + ":Start");
    }
    void Update() override {
        if (log) log->push_back(gameObject()->name + ":Update");
        if (onUpdate) onUpdate();
    }
    // Runs inside Update after the log entry, so a test can change the scene in the middle of an
    // update pass.
    std::function<void()> onUpdate;
    void OnDestroy() override {
        if (log) log->push_back(gameObject()->name + ":OnDestroy");
    }
};
}  // namespace
// Registration lets template JSON name the type and set `value`.
COG_COMPONENT(Probe) {
    t.Field("value", &Probe::value);
}

TEST(EngineCore, LifecycleHooksRunInOrder) {
    Engine e;
    std::vector<std::string> log;
    GameObject* go = e.CreateObject("A");
    auto* p = go->AddComponent<Probe>();
    // OnEnable ran inside AddComponent too, so neither hook is in the expected list. Start waits
    // for the first tick and is seen.
    p->log = &log;  // Awake ran before the log was attached
    e.Tick(1.f / 60);
    e.Tick(1.f / 60);
    go->SetActive(false);
    e.Tick(1.f / 60);
    // Find no longer returns the object right after Destroy, before another tick. It was already
    // inactive, so no second OnDisable comes before OnDestroy.
    e.Destroy(go);
    EXPECT_EQ(e.Find("A"), nullptr);
    e.Tick(1.f / 60);
    std::vector<std::string> want{"A:Start", "A:Update", "A:Update", "A:OnDisable", "A:OnDestroy"};
    EXPECT_EQ(log, want);
}

// Updates run in the order the components were added, also for one that starts frames after the
// others; one destroyed by an earlier Update in the same frame is not updated.
TEST(EngineCore, UpdatesKeepTheOrderComponentsWereAddedInWhenTheyStartLate) {
    Engine e;
    std::vector<std::string> log;
    Probe* probes[3] = {};
    GameObject* objects[3] = {};
    const char* names[3] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        objects[i] = e.CreateObject(names[i]);
        // Deactivated before the component is added, so Awake is put off until activation. By then
        // the log is attached, and B:Awake does show up.
        if (i == 1) objects[i]->SetActive(false);  // B wakes later
        probes[i] = objects[i]->AddComponent<Probe>();
        probes[i]->log = &log;
    }
    e.Tick(1.f / 60);
    // The Start calls of the tick all come before its first Update.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Start", "C:Start", "A:Update", "C:Update"}));
    log.clear();
    objects[1]->SetActive(true);
    e.Tick(1.f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"B:Awake", "B:OnEnable", "B:Start", "A:Update", "B:Update",
                                             "C:Update"}));
    log.clear();
    // A's Update destroys C at once: C's last hooks land between the updates of A and B, and C
    // gets no Update although it was due in this pass.
    probes[0]->onUpdate = [&] { e.DestroyImmediate(objects[2]); };
    e.Tick(1.f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"A:Update", "C:OnDisable", "C:OnDestroy", "B:Update"}));
}

TEST(EngineCore, RoutinesFollowScaledTimeAndDieWithOwner) {
    Engine e;
    GameObject* go = e.CreateObject("Host");
    auto* p = go->AddComponent<Probe>();
    int fired = 0;
    // The counter is passed as a parameter and not captured: parameters are kept in the
    // coroutine's frame, while captures live in the lambda object, which a suspended routine can
    // outlive.
    auto r = [](int* f) -> Routine {
        co_await Wait::Seconds(1);
        ++*f;
    };
    p->StartRoutine(r(&fired));
    e.SetTimeScale(0);
    // 120 ticks are 2 s of real steps, twice the wait, but at scale 0 none of it counts.
    for (int i = 0; i < 120; ++i) e.Tick(1.f / 60);
    EXPECT_EQ(fired, 0);
    e.SetTimeScale(1);
    // One second is 60 ticks; the extra one leaves room for rounding in the summed steps.
    for (int i = 0; i < 61; ++i) e.Tick(1.f / 60);
    EXPECT_EQ(fired, 1);

    p->StartRoutine(r(&fired));
    // Switching the object on again does not resume the routine: 2 s pass below and the count
    // stays at 1.
    go->SetActive(false);  // deactivation stops the object's routines
    go->SetActive(true);
    for (int i = 0; i < 120; ++i) e.Tick(1.f / 60);
    EXPECT_EQ(fired, 1);
}

TEST(EngineCore, TemplatesBuildTreesAndFindByPath) {
    Engine e;
    e.assets().RegisterTemplate("T/Box", Json::parse(R"({"name":"Box","children":[
        {"name":"Buttom","children":[{"name":"Num","active":false,
           "components":[{"type":"Probe","value":7}]}]}]})"));
    GameObject* go = e.Instantiate("T/Box");
    ASSERT_NE(go, nullptr);
    // Find by path also reaches inactive objects; Num is switched off in the template.
    Transform* num = go->transform()->Find("Buttom/Num");
    ASSERT_NE(num, nullptr);
    EXPECT_FALSE(num->gameObject()->activeInHierarchy());
    EXPECT_EQ(num->gameObject()->GetComponent<Probe>()->value, 7);
    // A clone carries over the components' field values, here the 7 from the template.
    GameObject* copy = e.Clone(go);
    EXPECT_EQ(copy->transform()->Find("Buttom/Num")->gameObject()->GetComponent<Probe>()->value, 7);
    // A template without a name of its own is named after its file, not after the one it builds on.
    e.assets().RegisterTemplate("T/Plain", Json::parse(R"({"template":"T/Box","layer":3})"));
    GameObject* plain = e.Instantiate("T/Plain");
    EXPECT_EQ(plain->name, "Plain");
    EXPECT_EQ(plain->layer, 3);
    EXPECT_NE(plain->transform()->Find("Buttom/Num"), nullptr);
}

#include "engine/scene/Camera.h"

TEST(EngineCore, CameraProjectsScreenPointsBothWays) {
    Engine e;
    GameObject* go = e.CreateObject("Main Camera");
    go->transform()->SetLocalPosition({0, 10, 0});
    go->transform()->SetLocalEulerAngles({90, 0, 0});  // looking straight down
    auto* cam = go->AddComponent<Camera>();
    EXPECT_EQ(Camera::main, cam);
    // The camera sits 10 above the origin and looks down at it, so the origin falls on the middle
    // of the 1080 x 1920 screen, and z is the distance of 10.
    Vec3 s = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 540, 1e-3);
    EXPECT_NEAR(s.y, 960, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-3);
    Vec3 p{1.5f, 0, -2.f};
    Vec3 sp = cam->WorldToScreenPoint(p);
    Ray r = cam->ScreenPointToRay({sp.x, sp.y});
    // The ray meets the ground where origin.y + t * direction.y = 0. The test point lies on that
    // plane, so its x and z must come back.
    float t = -r.origin.y / r.direction.y;
    Vec3 hit = r.GetPoint(t);
    EXPECT_NEAR(hit.x, p.x, 1e-3);
    EXPECT_NEAR(hit.z, p.z, 1e-3);
}

namespace {
// Holds a raw pointer to a child's component and reads it when destroyed, as panels do.
struct ChildReader : Component {
    Probe* child = nullptr;
    int* seen = nullptr;
    void OnDestroy() override {
        if (child && seen) *seen = child->value;
    }
};
}  // namespace
COG_COMPONENT(ChildReader) {}

TEST(EngineCore, DestroyingATreeRunsEveryHookBeforeFreeingAny) {
    Engine e;
    GameObject* parent = e.CreateObject("Panel");
    GameObject* kid = e.CreateObject("Button", parent->transform());
    auto* probe = kid->AddComponent<Probe>();
    probe->value = 42;
    // Starts at 0, so 42 can only come from the parent's OnDestroy reading a child that is still
    // alive.
    int seen = 0;
    auto* reader = parent->AddComponent<ChildReader>();
    reader->child = probe;
    reader->seen = &seen;
    e.Destroy(parent);
    e.Tick(1.f / 60);  // under ASan a freed child here is a use-after-free
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(e.Find("Panel"), nullptr);
}

namespace {
// Not a component itself, yet GetComponent can be asked for it. The virtual destructor makes it
// polymorphic, which a cast across from the component part needs.
struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
struct Noise {
    virtual ~Noise() = default;
    double pad[3] = {};
};
// The listener part sits behind another base: it starts away from the component part.
struct Speaker : Component, Noise, Listener {};
struct LoudSpeaker : Speaker {};
struct Mute : Component {};
}  // namespace

TEST(EngineCore, ComponentLookupFindsBasesAndSideBasesOfEachClassEveryTime) {
    Engine e;
    GameObject* a = e.CreateObject("A");
    GameObject* b = e.CreateObject("B");
    auto* loud = a->AddComponent<LoudSpeaker>();
    auto* plain = b->AddComponent<Speaker>();
    b->AddComponent<Mute>();
    // Asked twice: the second answer comes from what the first one learnt about the class.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a->GetComponent<Speaker>(), loud);
        EXPECT_EQ(a->GetComponent<Listener>(), static_cast<Listener*>(loud));
        // The two addresses differ, so a lookup that handed back the component's own address as a
        // Listener would be wrong.
        EXPECT_NE(static_cast<void*>(a->GetComponent<Listener>()), static_cast<void*>(loud));
        EXPECT_EQ(b->GetComponent<Listener>(), static_cast<Listener*>(plain));
        // Lookup goes from a class to its bases, not the other way: a plain Speaker is no
        // LoudSpeaker.
        EXPECT_EQ(b->GetComponent<LoudSpeaker>(), nullptr);
        EXPECT_EQ(a->GetComponent<Mute>(), nullptr);
        EXPECT_NE(b->GetComponent<Mute>(), nullptr);
        std::vector<Listener*> all;
        // Results are appended, so two calls fill one list, and the object asked is itself
        // searched along with its children.
        a->GetComponentsInChildren<Listener>(all);
        b->GetComponentsInChildren<Listener>(all);
        EXPECT_EQ(all, (std::vector<Listener*>{loud, plain}));
    }
    // Writing through the found pointer and reading through the component proves that both are the
    // same object.
    a->GetComponent<Listener>()->heard = 3;
    EXPECT_EQ(loud->heard, 3);
    // The id belongs to the class: a derived class has its own, and two objects of one class share
    // it.
    EXPECT_NE(loud->classId(), plain->classId());
    EXPECT_EQ(plain->classId(), e.CreateObject("C")->AddComponent<Speaker>()->classId());
}
