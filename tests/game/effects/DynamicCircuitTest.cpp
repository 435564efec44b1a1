// The circuit display on a bare engine: lines never share a cell, stay inside the border, never
// outnumber numberOfLines, turn as chanceOfNoTurn says, and give their numbers back when they die.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/services/Random.h"
#include "game/effects/DynamicCircuit.h"
#include "game/effects/DynamicCircuitToggle.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Each test gets its own engine. fx stays null until Make runs and then points at the display made
// last, so ExpectConsistent may only be called after Make.
struct Circuit : ::testing::Test {
    eng::Engine engine;
    DynamicCircuit* fx = nullptr;

    // Seeding before the component is added makes every run draw the same sequence, so a failure
    // can be repeated. The callback runs after the fast defaults below and before the first Tick,
    // so a test's own values win; without a callback the empty function is skipped.
    DynamicCircuit* Make(const std::function<void(DynamicCircuit&)>& set = {}) {
        eng::Random::Of(&engine).Seed(7);
        eng::GameObject* go = engine.CreateObject("Circuit");
        auto* c = go->AddComponent<DynamicCircuit>();
        // a step every frame and a spawn as soon as a line is missing: many lives in few frames
        c->timeBetweenSteps = 0;
        c->lineSpawnDelay = 0;
        if (set) set(*c);
        return fx = c;
    }

    // Every cell of every live line holds that line's number; no other cell holds a number that no
    // live line has; nodes lie inside the border.
    void ExpectConsistent() {
        // Works in two passes: from the lines to the grid, then from the grid back to the lines.
        // The set filled in the first pass is what the second looks marks up in. A failing ASSERT
        // here only leaves this helper, so a caller that loops must ask HasFatalFailure itself.
        std::set<int> numbers;
        for (const DynamicCircuit::CircuitLineData& l : fx->lineList) {
            EXPECT_TRUE(numbers.insert(l.Number).second) << "number " << l.Number << " twice";
            for (const DynamicCircuit::IntPair& p : l.Nodes) {
                // Usable cells run from 1 to 2 * gridWidth - 1, because 0 and 2 * gridWidth are
                // border. A gridWidth of 6 allows X from 1 to 11.
                ASSERT_GT(p.X, 0);
                ASSERT_GT(p.Y, 0);
                ASSERT_LT(p.X, 2 * fx->gridWidth);
                ASSERT_LT(p.Y, 2 * fx->gridHeight);
                ASSERT_EQ(fx->Cell(p.X, p.Y), l.Number)
                    << "line " << l.Number << " lost cell " << p.X << "," << p.Y << "\n"
                    << fx->DebugGrid();
            }
        }
        for (size_t x = 0; x < fx->nodeGraph.size(); ++x)
            for (size_t y = 0; y < fx->nodeGraph[x].size(); ++y) {
                int v = fx->nodeGraph[x][y];
                bool border = x == 0 || y == 0 || x >= 2u * fx->gridWidth || y >= 2u * fx->gridHeight;
                // Compares both ways at once: a border cell that lost its -1 fails, and so does an
                // inner cell that holds -1.
                ASSERT_EQ(v == -1, border) << x << "," << y;
                if (v > 0) {
                    ASSERT_TRUE(numbers.count(v)) << "stale mark " << v << " at " << x << "," << y;
                }
            }
    }
};

}  // namespace

TEST_F(Circuit, TenThousandStepsKeepLinesApartInsideAndWithinTheirNumber) {
    Make();
    int spawned = 0, maxNodes = 0;
    std::set<int> states;
    int lastCount = 0;
    for (int i = 0; i < 10000; ++i) {
        engine.Tick(kFrame);
        ASSERT_LE(static_cast<int>(fx->lineList.size()), fx->numberOfLines);
        // Counts frames in which the list grew. A line that dies and is replaced within one frame
        // leaves the size as it was and goes uncounted, so spawned is a lower bound.
        if (static_cast<int>(fx->lineList.size()) > lastCount) spawned += 1;
        lastCount = static_cast<int>(fx->lineList.size());
        for (const auto& l : fx->lineList) {
            maxNodes = std::max(maxNodes, static_cast<int>(l.Nodes.size()));
            states.insert(static_cast<int>(l.LineState));
        }
        ExpectConsistent();
        // Stops at the first broken frame, whose grid dump is the useful one, instead of repeating
        // the failure for the remaining steps.
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(spawned, 100) << "lines die and are replaced";
    // Node cells alternate with the link cells between them, so n blocks take 2n - 1 cells: 7
    // blocks give 7 nodes and 6 links.
    EXPECT_LE(maxNodes, 2 * (fx->lineLength + fx->trailingBlocks) - 1) << "5 blocks + 2 trailing: 13 nodes";
    EXPECT_EQ(states, (std::set<int>{0, 4, 5, 6})) << "grow, fade, leave, delete; 1-3 are never used";
}

TEST_F(Circuit, ChanceOfNoTurnDecidesBetweenStraightRunsAndTurnsAtEveryStep) {
    struct Case {
        float chance;
        bool straight;  // every segment of a line in its first direction
    };
    for (Case c : {Case{1.f, true}, Case{0.f, false}}) {
        SCOPED_TRACE(c.chance);
        // With a single line, no other line's cells can stand in its way and disturb the
        // comparison.
        Make([&](DynamicCircuit& d) {
            d.chanceOfNoTurn = c.chance;
            d.numberOfLines = 1;
            d.viewWidth = 12;
            d.viewHeight = 12;
        });
        int checked = 0;
        for (int i = 0; i < 3000; ++i) {
            engine.Tick(kFrame);
            for (const auto& l : fx->lineList) {
                // Five cells are the least that hold two whole blocks, since dir(2) reads
                // Nodes[4].
                if (l.Nodes.size() < 5 || l.LineState != DynamicCircuit::LineStateType::Spawning) continue;
                // nodes alternate node and link cells: compare the directions of consecutive blocks
                auto dir = [&](size_t i) {
                    // Two cells apart is one block. A head at (5,3) with Nodes[2] at (5,5) gives
                    // (0,-2).
                    return std::pair{l.Nodes[i].X - l.Nodes[i + 2].X, l.Nodes[i].Y - l.Nodes[i + 2].Y};
                };
                bool sameAsNext = dir(0) == dir(2);
                // Node cells have two odd coordinates. With the head on a link cell, each
                // difference would mix halves of two neighbouring blocks and say nothing about a
                // single turn.
                if (l.Nodes[0].X % 2 && l.Nodes[0].Y % 2) {  // the head is a node: both blocks complete
                    EXPECT_EQ(sameAsNext, c.straight);
                    ++checked;
                }
            }
        }
        // Without this the test would pass even if no line ever got long enough to be compared.
        EXPECT_GT(checked, 20);
        // Both cases share one engine, so the first display is destroyed and a frame run before
        // Make puts the next one in fx.
        engine.Destroy(fx->gameObject());
        engine.Tick(kFrame);
    }
}

TEST_F(Circuit, NumbersAreTheSmallestFreeAndComeBackAfterALineIsDeleted) {
    Make([](DynamicCircuit& d) { d.numberOfLines = 3; });
    for (int i = 0; i < 3; ++i) engine.Tick(kFrame);
    std::set<int> first;
    for (const auto& l : fx->lineList) first.insert(l.Number);
    EXPECT_EQ(first, (std::set<int>{1, 2, 3}));
    EXPECT_NE(fx->transform()->Find("Line 01"), nullptr);
    bool reused = false;
    for (int i = 0; i < 2000 && !reused; ++i) {
        // A number counts as reused when it was absent before the tick and present after it. One
        // freed and handed out again inside the same tick is not noticed, and the loop simply goes
        // on to a later one.
        std::set<int> before;
        for (const auto& l : fx->lineList) before.insert(l.Number);
        engine.Tick(kFrame);
        for (const auto& l : fx->lineList)
            if (!before.count(l.Number) && l.Number <= 3) reused = true;
        for (const auto& l : fx->lineList) EXPECT_LE(l.Number, 3);
    }
    EXPECT_TRUE(reused);
}

TEST_F(Circuit, DrawsItsHeadPairGrowingAndItsCapsAtTheEnds) {
    Make([](DynamicCircuit& d) {
        d.numberOfLines = 1;
        // A step lasts about six frames here, so the first tick shows the line while it is still
        // young.
        d.timeBetweenSteps = 0.1f;
        d.lineNodeDensity = 2;
    });
    engine.Tick(kFrame);
    ASSERT_EQ(fx->lineList.size(), 1u);
    // This reference is read across many ticks, so the loop below ends as soon as the line leaves
    // Spawning, well before it is deleted.
    const auto& l = fx->lineList.front();
    ASSERT_NE(l.Line, nullptr);
    EXPECT_EQ(l.Line->points.size(), 2u * 5 * 2) << "density x length x 2 points";
    EXPECT_TRUE(l.Start->enabled()) << "the start cap shows at once";
    EXPECT_FALSE(l.End->enabled()) << "the end cap waits for the line to stop";
    EXPECT_EQ(l.Start->transform()->localPosition(), fx->Location(l.Nodes.back()));
    for (int i = 0; i < 600 && l.LineState == DynamicCircuit::LineStateType::Spawning; ++i)
        engine.Tick(kFrame);
    ASSERT_NE(l.LineState, DynamicCircuit::LineStateType::Spawning) << "blocked at last";
    EXPECT_TRUE(l.End->enabled()) << "the end cap shows where the line stopped";
    EXPECT_EQ(l.End->transform()->localPosition().x, fx->Location(l.Nodes.front()).x);
}

// There are eight directions. 8 wraps to 0 and -1 to the last one, while -9 lies more than a full
// turn back and yields zero.
TEST_F(Circuit, DirectionsWrapAndOutOfRangeGivesNoOffset) {
    EXPECT_EQ(DynamicCircuit::Offset(0), eng::Vec2(0, -1));
    EXPECT_EQ(DynamicCircuit::Offset(3), eng::Vec2(1, 1));
    EXPECT_EQ(DynamicCircuit::Offset(8), eng::Vec2(0, -1));
    EXPECT_EQ(DynamicCircuit::Offset(-1), eng::Vec2(-1, -1));
    EXPECT_EQ(DynamicCircuit::Offset(-9), eng::Vec2(0, 0));
}

TEST_F(Circuit, ToggleLetsOneDisplayLiveAndTheOthersDieOut) {
    eng::Random::Of(&engine).Seed(3);
    eng::GameObject* root = engine.CreateObject("Displays");
    std::vector<DynamicCircuit*> ds;
    for (const char* n : {"A", "B"}) {
        auto* d = engine.CreateObject(n, root->transform())->AddComponent<DynamicCircuit>();
        d->numberOfLines = 4;
        d->timeBetweenSteps = 0;
        d->lineSpawnDelay = 0;
        ds.push_back(d);
    }
    auto* toggle = root->AddComponent<DynamicCircuitToggle>();
    toggle->displayPaths = {"A", "B"};
    engine.Tick(kFrame);
    toggle->Switch();
    EXPECT_EQ(toggle->currentIndex, 0);
    EXPECT_EQ(ds[0]->numberOfLines, 4);
    // Zero only stops replacement. B's present lines live out their time, which is why 600 frames
    // pass before its list is expected empty.
    EXPECT_EQ(ds[1]->numberOfLines, 0);
    for (int i = 0; i < 600; ++i) engine.Tick(kFrame);
    EXPECT_GT(ds[0]->lineList.size(), 0u);
    EXPECT_EQ(ds[1]->lineList.size(), 0u) << "no replacement once its lines died";
    toggle->Switch();
    toggle->Switch();
    EXPECT_EQ(toggle->currentIndex, 0) << "cyclic";
}
