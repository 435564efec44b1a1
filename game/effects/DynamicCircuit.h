#pragma once
// A decorative display of glowing traces that grow across an invisible grid like a circuit board:
// each line turns by 45 degrees at random, never crosses another, has a round cap where it started
// and where it stopped, then fades and retracts; a new line is spawned elsewhere. Nothing reads it.
//
// The grid has (2 viewWidth + 1) x (2 viewHeight + 1) cells: cells with both coordinates odd are
// nodes, the cells between two neighbouring nodes (straight or diagonal) are links; a cell holds -1
// (border), 0 (free) or the number of the line that occupies it, so two links that would cross
// need the same cell. Lines, caps and the head glow are drawn with eng::LineRenderer children.
#include <deque>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/services/Random.h"

namespace eng {
class GameObject;
class LineRenderer;
}  // namespace eng

class DynamicCircuit : public eng::Component {
  public:
    enum class LineStateType { Spawning = 0, Growing, Running, Blocked, Fading, Leaving, Deleting };

    struct IntPair {
        int X = 0, Y = 0;
        eng::Vec2 Offset{0.f};  // added after scaling
        bool SpawnPoint = false;
    };

    struct CircuitLineData {
        eng::WeakRef<eng::GameObject> Object;  // "Line NN"
        eng::LineRenderer* Line = nullptr;
        eng::LineRenderer* Start = nullptr;  // end caps, on children "Start" and "End"
        eng::LineRenderer* End = nullptr;
        eng::WeakRef<eng::GameObject> LineHead;  // the head glow, or none
        float StartAge = 0, EndAge = 0;
        int Direction = 0;  // 0..7, see Offset()
        float StepStartTime = 0;
        int NumSegments = 0;  // renderer point count
        int Number = 0;       // grid mark, >= 1
        LineStateType LineState = LineStateType::Spawning;
        std::deque<IntPair> Nodes;  // head first
        std::optional<IntPair> QueuedNode;
        int LineDecay = 1;
        eng::Color StartColor, EndColor;
    };

    // --- authored ---
    std::string headLight;            // template of the glow that rides on each head; empty: none
    eng::Vec2 lineWidth{0.1f, 0.1f};  // at the head and at the far end
    bool drawDoubleSided = false;     // caps are camera-facing dots: seen from both sides either way
    float radiusOfLineEndObject = 1;
    int numberOfLines = 5;                  // lines alive at once
    float chanceOfNoTurn = 0.5f;            // clamped to [0, 1]
    int lineLength = 5;                     // grid blocks drawn
    int trailingBlocks = 2;                 // extra blocks kept (and occupied) behind
    std::vector<eng::Color> colorRotation;  // used in pairs: head colour, tail colour
    int lineNodeDensity = 1;                // renderer points per half block
    float lineSpawnDelay = 2;               // seconds
    float timeBetweenSteps = 0.1f;          // seconds per half block
    int viewWidth = 6, viewHeight = 4;      // grid size in blocks
    float glow = 1.5f;                      // halo of lines and caps (eng::LineRenderer::glow)

    // --- run-time state ---
    std::list<CircuitLineData> lineList;
    float lastLineSpawnTime = 0;
    std::vector<std::vector<int>> nodeGraph;  // [x][y]
    int currentColorIndex = 0;
    int gridWidth = 0, gridHeight = 0;  // the view size the grid was built for
    // Its own draws, seeded from the run's seed when it starts: a decoration must not shift the
    // game's random stream (same seed, same game, with or without the effect on screen).
    eng::Random random;

    // Offset of direction d: (0,-1) (1,-1) (1,0) (1,1) (0,1) (-1,1) (-1,0) (-1,-1) for 0..7; wraps
    // modulo 8; a value still negative after adding 8 logs an error and gives (0, 0).
    static eng::Vec2 Offset(int d);
    // The cell, -1 outside the grid.
    int Cell(int x, int y) const;
    // The grid row by row, each cell "00" (negative) or " 00", separated by a blank.
    std::string DebugGrid() const;
    // Where a grid position lies in the effect's parent space.
    eng::Vec3 Location(const IntPair& p) const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void EnsureGrid();
    void SpawnLine();
    bool TestDirection(eng::Vec2 at, int d, bool lookAhead) const;
    void SelectSegment(CircuitLineData& line, bool firstSegment, bool firstPass);
    void StartSegment(CircuitLineData& line, bool offset);
    void Progress(CircuitLineData& line);
    void EndLine(CircuitLineData& line);
    void Age(CircuitLineData& line);
    void Expire(CircuitLineData& line);
    void AgeCap(eng::LineRenderer* cap, float& age, const CircuitLineData& line, float dt);
    void Draw(CircuitLineData& line, float now);
    void Trim(CircuitLineData& line);
    void SetCell(int x, int y, int v);
    void Delete(CircuitLineData& line);
    float Now() const;
};
