/*
 * Grows branching-free circuit lines over a grid, then fades and removes them. Update spawns
 * lines, advances their states by timed steps and has Draw lay out their points. The lines share
 * nodeGraph, where -1 is border, 0 is free and a positive value is the Number of the line holding
 * the cell. A growing line alternates between choosing a segment and reaching its end node; when
 * no direction is open, EndLine makes it Fading or Leaving. Expire then eats it from the tail
 * until it is Deleting, and Delete clears its remaining marks.
 */
#include "game/effects/DynamicCircuit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/LineRenderer.h"
#include "engine/services/Random.h"

// Registers the settings; run-time state such as lineList and nodeGraph is not among them.
COG_COMPONENT(DynamicCircuit) {
    t.Field("headLight", &DynamicCircuit::headLight)
        .Field("lineWidth", &DynamicCircuit::lineWidth)
        .Field("drawDoubleSided", &DynamicCircuit::drawDoubleSided)
        .Field("radiusOfLineEndObject", &DynamicCircuit::radiusOfLineEndObject)
        .Field("numberOfLines", &DynamicCircuit::numberOfLines)
        .Field("chanceOfNoTurn", &DynamicCircuit::chanceOfNoTurn)
        .Field("lineLength", &DynamicCircuit::lineLength)
        .Field("trailingBlocks", &DynamicCircuit::trailingBlocks)
        .Field("colorRotation", &DynamicCircuit::colorRotation)
        .Field("lineNodeDensity", &DynamicCircuit::lineNodeDensity)
        .Field("lineSpawnDelay", &DynamicCircuit::lineSpawnDelay)
        .Field("timeBetweenSteps", &DynamicCircuit::timeBetweenSteps)
        .Field("viewWidth", &DynamicCircuit::viewWidth)
        .Field("viewHeight", &DynamicCircuit::viewHeight)
        .Field("glow", &DynamicCircuit::glow);
}

namespace {

using State = DynamicCircuit::LineStateType;

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
// Rounds down, so negative input also lands in 0 to 1: -0.25 gives 0.75.
float Frac(float v) {
    return v - std::floor(v);
}
// t is not clamped here; the callers pass it through Clamp01 first.
eng::Vec3 Lerp(const eng::Vec3& a, const eng::Vec3& b, float t) {
    return a + (b - a) * t;
}
eng::Color Lerp(const eng::Color& a, const eng::Color& b, float t) {
    auto m = [t](float x, float y) { return x + (y - x) * t; };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// The rim offset of a cap for a line leaving it in direction d: R along the direction, with the
// grid's y turned upwards.
eng::Vec2 Rim(int d, float r) {
    eng::Vec2 o = DynamicCircuit::Offset(d);
    // The divisor is |x| + |y|: with r = 2, direction 2 gives (2, 0) and direction 1 gives (1, 1).
    float n = std::abs(o.x) + std::abs(o.y);
    // Offset returns zero for a direction it rejects; this avoids dividing by it.
    if (n == 0) return eng::Vec2(0.f);
    return {r * o.x / n, -r * o.y / n};
}

// A dot is a line with a single point at its own origin and width 1, so its size comes from the
// object's scale and its place from the object's position. That lets EndLine move a cap through
// its transform alone.
eng::LineRenderer* Dot(eng::Engine& e, eng::Transform* parent, const char* name, eng::Vec3 at, float scale,
                       float glow) {
    eng::GameObject* go = e.CreateObject(name, parent);
    go->layer = parent->gameObject()->layer;
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(eng::Vec3(scale));
    auto* r = go->AddComponent<eng::LineRenderer>();
    r->points = {eng::Vec3(0.f)};
    r->startWidth = r->endWidth = 1.f;
    r->glow = glow;
    return r;
}

}  // namespace

// --- grid ------------------------------------------------------------------------------------------

eng::Vec2 DynamicCircuit::Offset(int d) {
    // Directions advance by 45 degrees, with grid y pointing down: 0 is (0, -1) and 2 is (1, 0).
    // Hence d + 1 and d + 7, modulo 8, are the two neighbours of d.
    static const eng::Vec2 offsets[8] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                         {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
    // -1 becomes 7; anything below -8 is still negative and is rejected, while 8 and above wrap
    // round.
    if (d < 0) d += 8;
    if (d < 0) {
        eng::Log::Error("Direction is out of range! ({})", d);
        return eng::Vec2(0.f);
    }
    return offsets[d % 8];
}

// Outside the grid reads as border, so callers can probe a neighbour without a bounds check.
int DynamicCircuit::Cell(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(nodeGraph.size())) return -1;
    const std::vector<int>& col = nodeGraph[x];
    return y < static_cast<int>(col.size()) ? col[y] : -1;
}

void DynamicCircuit::SetCell(int x, int y, int v) {
    // Also drops coordinates outside the grid, which Cell reports as -1.
    if (Cell(x, y) < 0) return;  // the border stays
    nodeGraph[x][y] = v;
}

std::string DynamicCircuit::DebugGrid() const {
    std::string out;
    const int w = static_cast<int>(nodeGraph.size());
    const int h = w ? static_cast<int>(nodeGraph[0].size()) : 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int v = nodeGraph[x][y];
            if (x) out += ' ';
            // Both forms take three characters, "-01" and " 07", so columns line up for numbers
            // below 100.
            out += v < 0 ? fmt::format("{:03}", v) : fmt::format(" {:02}", v);
        }
        out += '\n';
    }
    return out;
}

// Update calls this just before a spawn, so a changed view size takes effect with the next spawn,
// not at once.
void DynamicCircuit::EnsureGrid() {
    viewWidth = std::max(viewWidth, 1);
    viewHeight = std::max(viewHeight, 1);
    if (!nodeGraph.empty() && gridWidth == viewWidth && gridHeight == viewHeight) return;
    // Built anew, or rebuilt for a changed view: marks of live lines that still fit are kept.
    std::vector<std::vector<int>> old = std::move(nodeGraph);
    // A view width of 3 gives columns 0 to 6: 0 and 6 are border, 1, 3 and 5 hold nodes, and 2 and
    // 4 hold the links between them.
    const int w = 2 * viewWidth + 1, h = 2 * viewHeight + 1;
    nodeGraph.assign(w, std::vector<int>(h, 0));
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            bool border = x == 0 || y == 0 || x >= 2 * viewWidth || y >= 2 * viewHeight;
            int kept =
                x < static_cast<int>(old.size()) && y < static_cast<int>(old[x].size()) ? old[x][y] : 0;
            // When the view grows, old border cells fall inside; the -1 becomes 0 so that lines
            // can use them.
            nodeGraph[x][y] = border ? -1 : std::max(kept, 0);
        }
    gridWidth = viewWidth;
    gridHeight = viewHeight;
}

eng::Vec3 DynamicCircuit::Location(const IntPair& p) const {
    const eng::Vec3 s = transform()->localScale();
    // Grid y runs down and local y up, hence the minus. Uses the size the grid was built with,
    // since the view settings may have changed since. The offset is added after scaling and is not
    // scaled itself.
    return {(p.X - gridWidth * 0.5f) * s.x + p.Offset.x, -(p.Y - gridHeight * 0.5f) * s.y + p.Offset.y, 0.f};
}

float DynamicCircuit::Now() const {
    return static_cast<float>(engine().time().time);
}

// --- life --------------------------------------------------------------------------------------------

void DynamicCircuit::Start() {
    random.Seed(eng::Random::Of(&engine()).seed() ^ 0x9e3779b9u);
    lineList.clear();
    // SpawnLine takes colours in pairs, so at least two must exist; the fallback fades to zero
    // alpha.
    if (colorRotation.size() < 2) colorRotation = {{0.5f, 0.5f, 1, 1}, {0, 0, 1, 0}};
}

void DynamicCircuit::OnDestroy() {
    lineList.clear();  // the line objects are children: they go with this object
}

void DynamicCircuit::Update() {
    const float now = Now();
    // At most one spawn per frame. The time is noted even when SpawnLine finds no free cell, so
    // the next try waits for the delay too.
    if (static_cast<int>(lineList.size()) < numberOfLines && now >= lastLineSpawnTime + lineSpawnDelay) {
        EnsureGrid();
        SpawnLine();
        lastLineSpawnTime = now;
    }
    const float dt = engine().deltaTime();
    for (auto it = lineList.begin(); it != lineList.end();) {
        CircuitLineData& line = *it;
        if (line.LineState == State::Deleting) {
            // Must come before the erase: it needs the record's Number and Object.
            Delete(line);
            lineList.erase(it);
            it = lineList.begin();  // the pass starts again from the first line
            continue;
        }
        lineNodeDensity = std::max(lineNodeDensity, 1);
        // One segment is two node pairs, node to link and link to node, with lineNodeDensity
        // points per pair: density 2 and length 5 give 20 points.
        const int n = lineNodeDensity * std::max(lineLength, 0) * 2;
        if (line.NumSegments != n) {
            line.NumSegments = n;
            if (line.Line) line.Line->points.assign(static_cast<size_t>(n), eng::Vec3(0.f));
        }
        // StepStartTime is reset by the step functions, so one step is taken here however long the
        // frame was.
        if (now - line.StepStartTime > timeBetweenSteps) {
            if (line.LineState == State::Leaving)
                Expire(line);
            else if (line.LineState == State::Fading)
                Age(line);
            else
                Progress(line);
        }
        AgeCap(line.Start, line.StartAge, line, dt);
        AgeCap(line.End, line.EndAge, line, dt);
        // Draw reads the first two nodes, so a line with fewer is left as it is.
        if (line.Nodes.size() >= 2) Draw(line, now);
        ++it;
    }
}

// --- lines -------------------------------------------------------------------------------------------

void DynamicCircuit::SpawnLine() {
    eng::Random& rnd = random;
    // Ten random cells are tried; if all are taken, no line appears this time.
    for (int attempt = 0; attempt < 10; ++attempt) {
        int dir = rnd.Range(0, 7);
        int x = 2 * rnd.Range(1, gridWidth) - 1;
        int y = 2 * rnd.Range(1, gridHeight) - 1;
        if (Cell(x, y) > 0 || Cell(x, y) < 0) continue;
        int number = 1;
        // Finds the lowest number not in use: with 1, 2 and 4 taken it stops at 3. Counting starts
        // at 1 because 0 marks a free cell. Reuse works because Delete wipes a number's marks
        // before its line leaves the list.
        for (bool used = true; used; ++number) {
            used = false;
            for (const CircuitLineData& l : lineList) used |= l.Number == number;
            if (!used) break;
        }

        CircuitLineData line;
        line.Direction = dir;
        line.Number = number;
        IntPair first{x, y, eng::Vec2(0.f), true};
        line.Nodes.push_front(first);
        SetCell(x, y, number);

        eng::GameObject* go = engine().CreateObject(fmt::format("Line {:02}", number), transform());
        go->layer = gameObject()->layer;
        // Node locations are already scaled: the line's own space is the effect's parent space.
        const eng::Vec3 s = transform()->localScale();
        // A scale of 2 is countered by 0.5; a zero axis has no inverse and gets 1.
        go->transform()->SetLocalScale({s.x ? 1 / s.x : 1.f, s.y ? 1 / s.y : 1.f, s.z ? 1 / s.z : 1.f});
        line.Object = go;
        line.Line = go->AddComponent<eng::LineRenderer>();
        line.Line->startWidth = lineWidth.x;
        line.Line->endWidth = lineWidth.y;
        line.Line->glow = glow;
        line.Line->points.clear();

        const eng::Vec3 at = Location(first);
        line.Start = Dot(engine(), go->transform(), "Start", at, 2 * radiusOfLineEndObject, glow);
        line.End = Dot(engine(), go->transform(), "End", at, 2 * radiusOfLineEndObject, glow);
        // Stays hidden, and so does not age, until EndLine places it.
        line.End->SetEnabled(false);
        if (!headLight.empty())
            if (eng::GameObject* h = engine().Instantiate(headLight, go->transform())) {
                h->name = "Head Light";
                h->layer = go->layer;
                h->transform()->SetLocalPosition(at);
                h->transform()->SetLocalScale(eng::Vec3(1.f));
                h->SetActive(true);
                line.LineHead = h;
            }

        // Colours are used two at a time: with five, the pairs are 0-1 and 2-3, then index 4 lacks
        // a partner and the choice returns to 0.
        if (static_cast<int>(colorRotation.size()) < currentColorIndex + 2) currentColorIndex = 0;
        line.StartColor = colorRotation[currentColorIndex];
        line.EndColor = colorRotation[currentColorIndex + 1];
        line.Line->startColor = line.StartColor;
        line.Line->endColor = line.EndColor;
        line.Start->startColor = line.Start->endColor = line.StartColor;
        if (eng::GameObject* h = line.LineHead.Get())
            if (auto* r = h->GetComponent<eng::LineRenderer>()) r->startColor = r->endColor = line.StartColor;
        currentColorIndex += 2;

        line.StepStartTime = Now();
        lineList.push_back(std::move(line));
        // Works on the stored record, as the local one has been moved from. It may end the line at
        // once if no neighbour is free.
        SelectSegment(lineList.back(), true, true);
        return;
    }
}

// Both the link cell and the node beyond must be free: from (3, 3) in direction 2 these are (4, 3)
// and (5, 3). With lookAhead, the new node must also have a way on, straight or one turn to either
// side; the nested calls pass false, so the search stops there.
bool DynamicCircuit::TestDirection(eng::Vec2 at, int d, bool lookAhead) const {
    eng::Vec2 o = Offset(d);
    int lx = static_cast<int>(at.x + o.x), ly = static_cast<int>(at.y + o.y);
    if (Cell(lx, ly) != 0) return false;
    int nx = static_cast<int>(at.x + 2 * o.x), ny = static_cast<int>(at.y + 2 * o.y);
    if (Cell(nx, ny) != 0) return false;
    if (!lookAhead) return true;
    eng::Vec2 next(nx, ny);
    return TestDirection(next, d, false) || TestDirection(next, (d + 1) % 8, false) ||
           TestDirection(next, (d + 7) % 8, false);
}

void DynamicCircuit::SelectSegment(CircuitLineData& line, bool firstSegment, bool firstPass) {
    eng::Random& rnd = random;
    const float c = Clamp01(chanceOfNoTurn);
    chanceOfNoTurn = c;
    // A chance of 0 rules out going straight and a chance of 1 rules out turning.
    bool straight = c != 0, turnUp = c != 1, turnDown = c != 1;
    const eng::Vec2 head(line.Nodes.front().X, line.Nodes.front().Y);
    while (straight || turnUp || turnDown) {
        // With c = 0.6, a roll from -0.6 to 0.6 goes straight, one below turns to d + 1 and one
        // above to d + 7. A blocked choice is struck out, and losing a turn also cuts its half of
        // the range, until something fits or nothing is left.
        float r = rnd.Range(turnUp ? -1.f : 0.f, turnDown ? 1.f : 0.f);
        if (straight && std::abs(r) <= c) {
            if (TestDirection(head, line.Direction, firstPass)) return StartSegment(line, firstSegment);
            straight = false;
        } else if (r < 0) {
            int d = (line.Direction + 1) % 8;
            if (TestDirection(head, d, firstPass)) {
                line.Direction = d;
                return StartSegment(line, firstSegment);
            }
            turnUp = false;
        } else {
            int d = (line.Direction + 7) % 8;
            if (TestDirection(head, d, firstPass)) {
                line.Direction = d;
                return StartSegment(line, firstSegment);
            }
            turnDown = false;
        }
    }
    // The second pass drops the look-ahead and accepts a dead end before giving up.
    if (firstPass) return SelectSegment(line, firstSegment, false);
    // A line without a single segment has nothing to draw; its caps still show.
    if (firstSegment && line.Line) line.Line->visible = false;
    EndLine(line);
}

void DynamicCircuit::StartSegment(CircuitLineData& line, bool offset) {
    const eng::Vec2 o = Offset(line.Direction);
    const IntPair h = line.Nodes.front();
    const int dx = static_cast<int>(o.x), dy = static_cast<int>(o.y);
    // Both cells are claimed now, though the far node joins the line a step later, so no other
    // line can take it meanwhile. The link mark also stops diagonals from crossing: (1, 1) to (3,
    // 3) and (3, 1) to (1, 3) both need (2, 2).
    SetCell(h.X + dx, h.Y + dy, line.Number);
    SetCell(h.X + 2 * dx, h.Y + 2 * dy, line.Number);
    IntPair link{h.X + dx, h.Y + dy, eng::Vec2(0.f), false};
    // Moves the first link by the start cap's rim offset; later segments have none.
    if (offset) link.Offset = Rim(line.Direction, radiusOfLineEndObject);
    line.Nodes.push_front(link);
    line.QueuedNode = IntPair{h.X + 2 * dx, h.Y + 2 * dy, eng::Vec2(0.f), false};
    line.StepStartTime = Now();
    Trim(line);
}

// Length 5 with 2 trailing blocks keeps 13 nodes. At least one node remains, which the calls to
// Nodes.front() rely on.
void DynamicCircuit::Trim(CircuitLineData& line) {
    lineLength = std::max(lineLength, 0);
    trailingBlocks = std::max(trailingBlocks, 0);
    // Trimmed nodes keep their grid marks until the line is deleted.
    const size_t keep = static_cast<size_t>(std::max(2 * (lineLength + trailingBlocks) - 1, 1));
    while (line.Nodes.size() > keep) line.Nodes.pop_back();
}

// Takes turns: one step brings in the queued node, the next picks a new segment and queues its
// end.
void DynamicCircuit::Progress(CircuitLineData& line) {
    if (line.QueuedNode) {
        line.Nodes.push_front(*line.QueuedNode);
        line.QueuedNode.reset();
        Trim(line);
    } else {
        SelectSegment(line, false, true);
    }
    // Needed when SelectSegment ended the line, since EndLine does not restart the step clock.
    line.StepStartTime = Now();
}

void DynamicCircuit::EndLine(CircuitLineData& line) {
    if (line.End) {
        // Placed before Draw shifts the head node's offset, so the cap sits on the node's centre.
        line.End->transform()->SetLocalPosition(Location(line.Nodes.front()));
        line.End->SetEnabled(true);
        line.EndAge = 0;
    }
    // A line shorter than its full drawn length first goes through Fading, where Age makes up the
    // difference.
    line.LineState = static_cast<int>(line.Nodes.size()) >= 2 * lineLength ? State::Leaving : State::Fading;
}

void DynamicCircuit::Age(CircuitLineData& line) {
    line.LineDecay += 1;
    line.StepStartTime = Now();
    // With lineLength 5 and 7 nodes, the fourth step makes 7 + 4 = 11, above 10, and the line
    // starts Leaving.
    if (static_cast<int>(line.Nodes.size()) + line.LineDecay > 2 * lineLength)
        line.LineState = State::Leaving;
}

// Removes one tail node per step and frees its cell at once, so new lines can use it while this
// one is still leaving. The last node stays; the Deleting state tells Update to drop the line.
void DynamicCircuit::Expire(CircuitLineData& line) {
    if (line.Nodes.size() < 2) {
        line.LineState = State::Deleting;
        return;
    }
    const IntPair& tail = line.Nodes.back();
    SetCell(tail.X, tail.Y, 0);
    line.Nodes.pop_back();
    line.LineDecay += 1;
    line.StepStartTime = Now();
}

void DynamicCircuit::Delete(CircuitLineData& line) {
    if (eng::GameObject* go = line.Object.Get()) engine().Destroy(go);
    // Sweeps the whole grid by number because trimmed nodes are no longer in Nodes but still hold
    // their marks.
    for (std::vector<int>& col : nodeGraph)
        for (int& v : col)
            if (v == line.Number) v = 0;
}

void DynamicCircuit::AgeCap(eng::LineRenderer* cap, float& age, const CircuitLineData& line, float dt) {
    if (!cap || !cap->enabled()) return;
    age += dt;
    // With steps of 0.05 s and length 10 a cap fades over 3 s; a zero span gives ratio 1 and hides
    // it at once.
    const float span = 6 * timeBetweenSteps * static_cast<float>(lineLength);
    const float ratio = span > 0 ? age / span : 1.f;
    cap->startColor = cap->endColor = Lerp(line.StartColor, line.EndColor, Clamp01(ratio));
    if (ratio >= 1) cap->SetEnabled(false);
}

void DynamicCircuit::Draw(CircuitLineData& line, float now) {
    if (!line.Line) return;
    std::vector<eng::Vec3>& pts = line.Line->points;
    const int n = static_cast<int>(pts.size());
    // Update keeps this at 1 or more, so the divisions by d below hold.
    const int d = lineNodeDensity;
    const float p = timeBetweenSteps > 0 ? (now - line.StepStartTime) / timeBetweenSteps : 1.f;
    // How far the points have moved within one sub-interval: with d = 4 and p = 0.3, p * d is 1.2
    // and f is 0.2.
    const float f = Clamp01(Frac(p * d));
    int written = 0;
    // Fills points from a, the end nearer the head, towards b. Point k slides from (k + 1)/d to
    // k/d as f grows: with d = 4 and f = 0.2, k = 1 sits at 0.45. Skipped points are closed up, so
    // the next pair starts at the returned index.
    auto fillPair = [&](const IntPair& a, const IntPair& b, int start, int skip) {
        const eng::Vec3 la = Location(a), lb = Location(b);
        for (int k = skip; k < d && start + k < n; ++k) {
            eng::Vec3 u = Lerp(la, lb, Clamp01(static_cast<float>(k + 1) / d));
            eng::Vec3 v = Lerp(la, lb, Clamp01(static_cast<float>(k) / d));
            int index = start + k - skip;
            if (index >= 0 && index < n) pts[index] = Lerp(u, v, f);
            written = std::max(written, index + 1);
        }
        return start + d - skip;
    };

    size_t pair = 0;  // the pair (Nodes[pair], Nodes[pair + 1]) to fill next
    int index = 0;
    if (line.LineState == State::Spawning) {
        // Uncovers the newest pair bit by bit: at p = 0.3 and d = 4, skip is 3 and one point is
        // drawn near Nodes[1]; at p = 1 nothing is skipped and the line reaches Nodes[0].
        int skip = std::clamp(d - static_cast<int>(std::floor(p * d)), 0, d);
        index = fillPair(line.Nodes[0], line.Nodes[1], 0, skip);
        pair = 1;
        if (eng::GameObject* h = line.LineHead.Get())
            h->transform()->SetLocalPosition(
                Lerp(Location(line.Nodes[1]), Location(line.Nodes[0]), Clamp01(Frac(p))));
    } else {
        IntPair& head = line.Nodes.front();
        // Pulls the line's end back from the cap's centre. Set afresh each time, not added, so
        // repeated draws do not shift it further.
        head.Offset = -Rim(line.Direction, radiusOfLineEndObject);
        // Gathers the leading points on the head so the rest appears to flow into it: d = 4, p =
        // 0.3 and LineDecay 2 give 2 + 8 + 1 = 11 points.
        const int collapsed = std::min(n, static_cast<int>(std::ceil(p * d)) + line.LineDecay * d + 1);
        for (int i = 0; i < collapsed; ++i) pts[i] = Location(head);
        index = written = collapsed;
        // The head light marks growth, so it goes once the line has stopped growing.
        if (eng::GameObject* h = line.LineHead.Get()) engine().Destroy(h);
    }
    for (; index < n && pair + 1 < line.Nodes.size(); ++pair)
        index = fillPair(line.Nodes[pair], line.Nodes[pair + 1], index, 0);
    // Points left over when the nodes run out are stacked on the last node reached, so none keep
    // an old position.
    const eng::Vec3 last = Location(line.Nodes[std::min(pair, line.Nodes.size() - 1)]);
    for (int i = std::max(written, 0); i < n; ++i) pts[i] = last;
}
