#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace eng;

namespace {

// A board: a plane, 8 slots and 32 gears (kinematic bodies with a trigger disc on a child).
struct Board {
    Engine e;
    PhysicsWorld* w;
    std::vector<GameObject*> gears;
    Board() {
        w = &PhysicsWorld::Of(e);
        GameObject* plane = e.CreateObject("Plane");
        plane->layer = 4;
        plane->AddComponent<BoxCollider>()->size = {12, 0.1f, 16};
        for (int i = 0; i < 8; ++i) {
            GameObject* s = e.CreateObject("Slot");
            s->layer = 8;
            s->transform()->SetLocalPosition({-5.f + i * 1.4f, 0, -7});
            s->AddComponent<CylinderCollider>()->height = 0.1f;
        }
        for (int i = 0; i < 32; ++i) {
            GameObject* g = e.CreateObject("Gear");
            g->transform()->SetLocalPosition({-5.f + (i % 8) * 1.3f, 0, -4.f + (i / 8) * 1.3f});
            g->AddComponent<Rigidbody>()->SetKinematic(true);
            GameObject* t = e.CreateObject("Trigger", g->transform());
            t->layer = 6;
            auto* c = t->AddComponent<CylinderCollider>();
            c->isTrigger = true;
            c->radius = 0.7f;
            c->height = 0.1f;
            gears.push_back(g);
        }
        w->SyncTransforms();
    }
};

void BM_OverlapSphere40(benchmark::State& state) {
    Board b;
    size_t n = 0;
    for (auto _ : state) {
        auto found = b.w->OverlapSphere({-2.4f, 0, -1.4f}, 0.7f, LayerMask(6));
        n += found.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(n) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere40);

// The same query after one gear moved, as during a drag.
void BM_OverlapSphereAfterMove(benchmark::State& state) {
    Board b;
    float x = 0;
    for (auto _ : state) {
        x = x > 1 ? 0 : x + 0.01f;
        b.gears[9]->transform()->SetLocalPositionAxis(0, -3.7f + x);
        benchmark::DoNotOptimize(b.w->OverlapSphere(b.gears[9]->transform()->position(), 0.7f, LayerMask(6)));
    }
}
BENCHMARK(BM_OverlapSphereAfterMove);

void BM_Raycast(benchmark::State& state) {
    Board b;
    for (auto _ : state)
        benchmark::DoNotOptimize(b.w->Raycast({-2.4f, 10, -1.4f}, {0, -1, 0}, 100, LayerMask(6)));
}
BENCHMARK(BM_Raycast);

void BM_PhysicsFrame(benchmark::State& state) {
    Board b;
    for (auto _ : state) b.w->Simulate(1.f / 60);
}
BENCHMARK(BM_PhysicsFrame);

// Money piles: 150 small dynamic bodies dropped on a floor.
std::unique_ptr<Board> PileBoard(bool firm = false) {
    auto b = std::make_unique<Board>();
    GameObject* floor = b->e.CreateObject("Floor");
    floor->transform()->SetLocalPosition({0, -0.6f, 0});
    floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
    for (int i = 0; i < 150; ++i) {
        GameObject* m = b->e.CreateObject("MoneyPile");
        m->transform()->SetLocalPosition(
            {4.f + (i % 5) * 0.3f, 0.5f + (i / 5) * 0.25f, 4.f + (i % 7) * 0.1f});
        m->AddComponent<BoxCollider>()->size = {0.25f, 0.1f, 0.25f};
        m->AddComponent<Rigidbody>()->firmSleep = firm;
    }
    b->w->SyncTransforms();
    return b;
}

// One frame while they fall and tumble (a fresh pile every 90 frames).
void BM_PhysicsFrame150PilesFalling(benchmark::State& state) {
    std::unique_ptr<Board> b;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 90 == 0) {
            state.PauseTiming();
            b = PileBoard();
            state.ResumeTiming();
        }
        b->w->Simulate(1.f / 60);
    }
}
BENCHMARK(BM_PhysicsFrame150PilesFalling);

// One frame once they have come to rest.
// Arg 1: firm sleepers, as the game's money piles.
void BM_PhysicsFrame150PilesResting(benchmark::State& state) {
    auto b = PileBoard(state.range(0) != 0);
    for (int i = 0; i < 900; ++i) b->w->Simulate(1.f / 60);
    for (auto _ : state) b->w->Simulate(1.f / 60);
    std::vector<Rigidbody*> bodies;
    for (GameObject* r : b->e.Roots())
        if (auto* rb = r->GetComponent<Rigidbody>(); rb && !rb->isKinematic()) bodies.push_back(rb);
    int asleep = 0;
    float fastest = 0;
    for (Rigidbody* rb : bodies) {
        asleep += rb->IsSleeping() ? 1 : 0;
        fastest = std::max(fastest, glm::length(rb->velocity()));
    }
    state.counters["fastest"] = fastest;
    state.counters["piles"] = static_cast<double>(bodies.size());
    state.counters["asleep"] = asleep;
}
BENCHMARK(BM_PhysicsFrame150PilesResting)->Arg(0)->Arg(1);

}  // namespace

namespace {
// The board query with 150 resting money piles in the scene (every query syncs them all).
void BM_OverlapSphereWith150Piles(benchmark::State& state) {
    auto b = PileBoard();
    for (int i = 0; i < 600; ++i) b->w->Simulate(1.f / 60);
    for (auto _ : state) benchmark::DoNotOptimize(b->w->OverlapSphere({-2.4f, 0, -1.4f}, 0.7f, LayerMask(6)));
}
BENCHMARK(BM_OverlapSphereWith150Piles);
}  // namespace

namespace {
// A belt like the cutting machine's: a group carried along x every frame, under it 10 items (a
// trigger box each) with 8 sheets on a child (a body and a box each), next to 150 resting piles.
// Arg 0: the sheets are kinematic (carried, teleported each frame); 1: released, resting on the belt.
struct Belt {
    std::unique_ptr<Board> board = PileBoard(true);
    GameObject* group = nullptr;
    explicit Belt(bool released) {
        Engine& e = board->e;
        GameObject* machine = e.CreateObject("Machine");
        machine->transform()->SetLocalPosition({-2, 0.3f, 5});
        group = e.CreateObject("Group", machine->transform());
        GameObject* belt = e.CreateObject("BeltTop", machine->transform());
        belt->transform()->SetLocalPosition({0, -0.05f, 0});
        belt->AddComponent<BoxCollider>()->size = {12, 0.1f, 1};
        for (int i = 0; i < 10; ++i) {
            GameObject* item = e.CreateObject("Item", group->transform());
            item->transform()->SetLocalPosition({-5.f + i * 0.7f, 0, 0});
            auto* trigger = item->AddComponent<BoxCollider>();
            trigger->isTrigger = true;
            trigger->size = {0.5f, 0.5f, 0.6f};
            trigger->center = {0, 0.25f, 0};
            GameObject* show = e.CreateObject("Show", item->transform());
            for (int k = 0; k < 8; ++k) {
                GameObject* sheet = e.CreateObject("Sheet", show->transform());
                sheet->transform()->SetLocalPosition({0, 0.03f + k * 0.0625f, 0});
                sheet->AddComponent<Rigidbody>()->SetKinematic(!released);
                sheet->AddComponent<BoxCollider>()->size = {0.48f, 0.056f, 0.6f};
            }
        }
        for (int i = 0; i < 600; ++i) board->w->Simulate(1.f / 60);  // piles and sheets at rest
    }
};

// The sync before a step with the group one frame further along.
void BM_SyncCarriedBelt(benchmark::State& state) {
    Belt b(state.range(0) != 0);
    Transform* g = b.group->transform();
    float x = 0;
    for (auto _ : state) {
        x = x > 0.5f ? 0.f : x + 0.002f;
        g->SetLocalPositionAxis(0, x);
        b.board->w->SyncTransforms();
    }
    state.counters["bodies"] = static_cast<double>(b.board->w->bodyCount());
}
BENCHMARK(BM_SyncCarriedBelt)->Arg(0)->Arg(1);

// Whole physics frames of cut-off pieces riding a belt as the machine's row advances: a group
// moved along x every frame, 10 stacks of 8 sheets under it on a layer that ignores itself (the
// game's loose pieces), a static belt top under them. Arg 0: the sheets kinematic; 1: released
// (they fell onto the belt while carried, fall asleep there and are carried asleep); 2: released
// and woken every frame, as every carried body was before carried bodies could sleep.
void BM_PhysicsFrameCarriedPieces(benchmark::State& state) {
    constexpr int kPieces = 14;
    Engine e;
    PhysicsWorld& w = PhysicsWorld::Of(e);
    w.IgnoreLayerCollision(kPieces, kPieces);
    GameObject* belt = e.CreateObject("BeltTop");
    belt->transform()->SetLocalPosition({0, -0.05f, 0});
    belt->AddComponent<BoxCollider>()->size = {14, 0.1f, 1};
    Transform* group = e.CreateObject("Group")->transform();
    std::vector<Rigidbody*> sheets;
    for (int i = 0; i < 10; ++i) {
        GameObject* item = e.CreateObject("Item", group);
        item->transform()->SetLocalPosition({-6.f + static_cast<float>(i) * 0.7f, 0, 0});
        for (int k = 0; k < 8; ++k) {
            GameObject* sheet = e.CreateObject("Sheet", item->transform());
            sheet->layer = kPieces;
            sheet->transform()->SetLocalPosition({0, 0.03f + static_cast<float>(k) * 0.0625f, 0});
            auto* rb = sheet->AddComponent<Rigidbody>();
            rb->mass = 0.05f;
            rb->sleepDelay = 0.5f;
            rb->SetKinematic(state.range(0) == 0);
            sheet->AddComponent<BoxCollider>()->size = {0.48f, 0.056f, 0.6f};
            sheets.push_back(rb);
        }
    }
    float x = 0;
    auto frame = [&] {
        if (state.range(0) == 2)
            for (Rigidbody* rb : sheets) rb->WakeUp();
        x = x > 3.f ? 0.f : x + 0.004f;
        group->SetLocalPositionAxis(0, x);
        w.Simulate(1.f / 60);
    };
    for (int i = 0; i < 180; ++i) frame();  // they fall and settle as they ride
    for (auto _ : state) frame();
    int asleep = 0;
    for (Rigidbody* rb : sheets) asleep += rb->IsSleeping() ? 1 : 0;
    state.counters["asleep"] = asleep;
    state.counters["sheets"] = static_cast<double>(sheets.size());
}
BENCHMARK(BM_PhysicsFrameCarriedPieces)->Arg(0)->Arg(1)->Arg(2);

// The same scene with nothing moved since the last sync (a query's sync, a frame at rest).
void BM_SyncAtRest(benchmark::State& state) {
    Belt b(false);
    for (auto _ : state) b.board->w->SyncTransforms();
}
BENCHMARK(BM_SyncAtRest);
}  // namespace
