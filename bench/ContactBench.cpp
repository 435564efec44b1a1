#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace eng;

namespace {

// Trigger contacts as on a busy board: a wide thin trigger plane under everything, 20 gears
// with a trigger disc each, 8 fixed trigger slots, 150 resting bodies dipping into the plane
// (contacts that stand frame after frame) and a belt: `moving` kinematic boxes and 6 trigger
// boxes without a body sliding along x every frame (contacts looked at again every frame).
// Nothing is dynamic, so Bullet's step costs little and the trigger pass dominates.
struct TriggerBoard {
    Engine e;
    PhysicsWorld* w;
    std::vector<Transform*> belt;
    int enters = 0, exits = 0;

    struct Count : Component {
        TriggerBoard* board = nullptr;
        void OnTriggerEnter(Collider*) override { ++board->enters; }
        void OnTriggerExit(Collider*) override { ++board->exits; }
    };

    GameObject* Box(const char* name, Vec3 at, Vec3 size, bool trigger, bool body,
                    Transform* parent = nullptr) {
        GameObject* go = e.CreateObject(name, parent);
        go->transform()->SetLocalPosition(at);
        auto* c = go->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        if (body) go->AddComponent<Rigidbody>()->SetKinematic(true);
        go->AddComponent<Count>()->board = this;
        return go;
    }

    explicit TriggerBoard(int moving) {
        w = &PhysicsWorld::Of(e);
        w->fixedDeltaTime = 0.02f;
        Box("Plane", {0, -0.28f, 0}, {60, 0.2f, 60}, true, false);
        for (int i = 0; i < 20; ++i) {
            GameObject* g = e.CreateObject("Gear");
            g->transform()->SetLocalPosition({-5.f + (i % 5) * 1.3f, 0, -4.f + (i / 5) * 1.3f});
            g->AddComponent<Rigidbody>()->SetKinematic(true);
            GameObject* t = e.CreateObject("Trigger", g->transform());
            auto* c = t->AddComponent<CylinderCollider>();
            c->isTrigger = true;
            c->radius = 0.7f;
            c->height = 0.1f;
        }
        for (int i = 0; i < 8; ++i) {
            GameObject* s = e.CreateObject("Slot");
            s->transform()->SetLocalPosition({-5.f + i * 1.4f, 0, -7});
            auto* c = s->AddComponent<CylinderCollider>();
            c->isTrigger = true;
            c->height = 0.1f;
        }
        for (int i = 0; i < 150; ++i)
            Box("Pile", {1.f + (i % 10) * 0.5f, -0.2f, 1.f + (i / 10) * 0.4f}, {0.34f, 0.07f, 0.18f}, false,
                true);
        GameObject* group = e.CreateObject("Group");
        group->transform()->SetLocalPosition({-6, 0, -4.2f});
        belt.push_back(group->transform());
        for (int i = 0; i < moving; ++i)
            Box("Sheet", {(i % 20) * 0.6f, -0.2f, (i / 20) * 0.3f}, {0.3f, 0.02f, 0.2f}, false, true,
                group->transform());
        for (int i = 0; i < 6; ++i)
            Box("Item", {i * 2.f, -0.1f, 0.15f}, {0.8f, 0.2f, 0.5f}, true, false, group->transform());
        w->Simulate(0.02f);
    }
    // One physics frame with one step; the belt moves first (back and forth, so contacts begin and end).
    void Frame(int n) {
        belt[0]->SetLocalPositionAxis(0, -6.f + static_cast<float>(n % 200) * 0.01f);
        w->Simulate(0.02f);
    }
};

void BM_TriggerPassBelt(benchmark::State& state) {
    TriggerBoard b(static_cast<int>(state.range(0)));
    int n = 0;
    b.enters = b.exits = 0;
    for (auto _ : state) b.Frame(n++);
    state.counters["hooks/frame"] = static_cast<double>(b.enters + b.exits) / static_cast<double>(n);
}
BENCHMARK(BM_TriggerPassBelt)->Arg(0)->Arg(40)->Arg(100);

}  // namespace
