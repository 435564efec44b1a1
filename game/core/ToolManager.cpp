/*
 * Helpers shared across the game, mostly static functions without state. The delayed actions are
 * the exception: they run as routines on the singleton, and both DestroyObj overloads go through
 * DoAction, so StopAllActions drops pending destructions too. The random helpers draw from the
 * current engine's generator, and the list parsers share one split, trim and parse path.
 */
#include "game/core/ToolManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Registry.h"
#include "engine/services/Random.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(ToolManager) {}

namespace {

eng::Random& Rng() {
    return eng::Random::Of(eng::Engine::Current());
}

// The action is taken by value so that the coroutine frame owns it for the whole wait.
eng::Routine CallAfterSeconds(double seconds, std::function<void()> a) {
    co_await eng::Wait::Seconds(seconds);
    a();
}

eng::Routine CallNextFrame(std::function<void()> a) {
    co_await eng::Wait::Frame();
    a();
}

// Keeps empty pieces: "1,,2" gives "1", "" and "2", and an empty text gives one empty piece. The
// pieces are views into s, so its text must outlive them.
std::vector<std::string_view> Split(std::string_view s, char c) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t at = s.find(c, start);
        out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

// The casts matter because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Ignores surrounding blanks and one leading plus, so " +5 " reads as 5. A piece with nothing left
// throws, and the message quotes it untrimmed.
template <class T>
T ParseWhole(std::string_view piece) {
    std::string_view p = Trim(piece);
    if (!p.empty() && p.front() == '+') p.remove_prefix(1);
    T v{};
    if (p.empty() || !eng::ParseWholeNumber(p, v))
        throw std::invalid_argument("not a number: '" + std::string(piece) + "'");
    return v;
}

}  // namespace

// --- delayed actions ----------------------------------------------------------------------

void ToolManager::DoAction(float time, std::function<void()> a) {
    // Calling an empty std::function would throw when the wait ends, so it is dropped here.
    if (!a) return;
    StartRoutine(CallAfterSeconds(time, std::move(a)));
}

void ToolManager::DoAction(std::function<void()> a) {
    if (!a) return;
    StartRoutine(CallNextFrame(std::move(a)));
}

void ToolManager::StopAllActions() {
    StopAllRoutines();
}

void ToolManager::DestroyObj(float time, eng::GameObject* o) {
    if (!o) return;
    // A weak reference, because the object may be destroyed by other code during the wait.
    eng::WeakRef<eng::GameObject> ref(o);
    DoAction(time, [ref] {
        if (eng::GameObject* g = ref.Get()) g->engine().Destroy(g);
    });
}

void ToolManager::DestroyObj(float time, eng::Component* o) {
    if (!o) return;
    eng::WeakRef<eng::Component> ref(o);
    DoAction(time, [ref] {
        if (eng::Component* c = ref.Get()) c->engine().Destroy(c);
    });
}

eng::Vec3 ToolManager::GetUIPos(eng::Vec3 coinPos) {
    return UIRoot::GetUIPos(coinPos);
}

// --- child activation ---------------------------------------------------------------------

void ToolManager::SetAllChildActiveState(bool isActive, eng::Transform* parent, int startIndex) {
    if (!parent) return;
    // Loops over a copy of the child list, so a SetActive that changes the hierarchy cannot upset
    // the iteration. With four children, startIndex 1 and isActive true, child 0 goes off and 1 to
    // 3 go on.
    std::vector<eng::Transform*> kids = parent->children();
    for (size_t i = 0; i < kids.size(); ++i)
        kids[i]->gameObject()->SetActive(static_cast<int>(i) < startIndex ? !isActive : isActive);
}

// Listed indices that match no child are ignored, and duplicates change nothing.
void ToolManager::SetAllChildActiveState(eng::Transform* parent, bool isActive,
                                         const std::vector<int>& values) {
    if (!parent) return;
    std::vector<eng::Transform*> kids = parent->children();
    for (size_t i = 0; i < kids.size(); ++i) {
        bool listed = std::find(values.begin(), values.end(), static_cast<int>(i)) != values.end();
        kids[i]->gameObject()->SetActive(listed ? !isActive : isActive);
    }
}

// --- random choice ------------------------------------------------------------------------

int ToolManager::GetIndexByWeight(const std::vector<int>& weights) {
    // Summed in 64 bits so that large int weights do not overflow.
    long long sum = 0;
    for (int w : weights) sum += w;
    // r in 1..sum; an empty range yields 1, which no entry can take.
    long long r = sum >= 1 ? std::uniform_int_distribution<long long>(1, sum)(Rng().generator()) : 1;
    int result = -1;
    long long t = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Entry i owns the values t + 1 to t + weights[i]. With weights 2, 0, 3, r = 1 or 2 picks
        // index 0 and 3 to 5 pick index 2; a zero weight owns nothing and is never drawn.
        if (t < r && t + weights[i] >= r) {
            result = static_cast<int>(i);
            break;
        }
        t += weights[i];
    }
    eng::Log::Debug("{}--{}", r, result);
    return result;
}

// Setting a drawn weight to 0 keeps it from being drawn again. Asking for 3 from weights 2, 0, 3
// returns indices 0 and 2 in either order, then stops. The caller's weights stay changed.
std::vector<int> ToolManager::GetIndexByWeight(int num, std::vector<int>& weights) {
    std::vector<int> out;
    int n = std::min<int>(num, static_cast<int>(weights.size()));
    for (int k = 0; k < n; ++k) {
        int i = GetIndexByWeight(weights);
        if (i < 0) break;  // nothing positive left
        out.push_back(i);
        weights[static_cast<size_t>(i)] = 0;
    }
    return out;
}

int ToolManager::GetIndexByProbability(const std::vector<float>& probabilities) {
    int r = Rng().Range(1, 101);
    int result = -1;
    int sum = 0;
    for (size_t i = 0; i < probabilities.size(); ++i) {
        int before = sum;
        // Each share is cut to a whole percent by itself, so 0.125 counts as 12. With 0.25 and 0.5
        // the sums are 25 and 75: r up to 25 picks index 0, 26 to 75 picks 1, and above 75 the
        // result stays -1.
        sum += static_cast<int>(probabilities[i] * 100);
        if (before < r && sum >= r) {
            result = static_cast<int>(i);
            break;
        }
    }
    eng::Log::Debug("{}--{}", r, result);
    return result;
}

bool ToolManager::Probability(int p) {
    p = std::clamp(p, 0, 100);
    // The draw is 0 to 99, so p = 0 never passes, p = 100 always does, and p = 30 passes on 0 to
    // 29.
    return Rng().Range(0, 100) < p;
}

std::vector<int> ToolManager::getRandoms(int sum, int min, int max) {
    if (sum > max - min) eng::Log::Error("参数不对！");
    std::vector<int> pool;
    for (int v = min; v < max; ++v) pool.push_back(v);
    std::vector<int> out;
    // Removing each drawn value from the pool keeps the results distinct. The empty test ends the
    // loop when too many are asked for: 5 from [0, 3) gives 3 values.
    while (static_cast<int>(out.size()) < sum && !pool.empty()) {
        int i = Rng().Range(0, static_cast<int>(pool.size()));
        out.push_back(pool[static_cast<size_t>(i)]);
        pool.erase(pool.begin() + i);
    }
    return out;
}

// --- text to lists ------------------------------------------------------------------------

void ToolManager::GetListByStr(std::vector<float>& list, const std::string& s, char c) {
    list = GetListFloatByStr(s, c);
}

std::vector<float> ToolManager::GetListFloatByStr(const std::string& s, char c) {
    std::vector<float> out;
    for (std::string_view piece : Split(s, c)) out.push_back(ParseWhole<float>(piece));
    return out;
}

void ToolManager::GetListByStr(std::vector<int>& list, const std::string& s, char c) {
    // Parsed into a local first, so a bad piece throws before the caller's list is touched. An
    // empty piece counts as bad here, and so does an empty text.
    std::vector<int> out;
    for (std::string_view piece : Split(s, c)) out.push_back(ParseWhole<int>(piece));
    list = std::move(out);
}

// Only pieces of length zero are skipped: "1,,2" gives 1 and 2 and an empty text gives an empty
// list, but a piece of blanks still throws.
std::vector<int> ToolManager::GetListIntByStr(const std::string& s, char c) {
    std::vector<int> out;
    for (std::string_view piece : Split(s, c))
        if (!piece.empty()) out.push_back(ParseWhole<int>(piece));
    return out;
}

// --- small vector operations --------------------------------------------------------------

float ToolManager::DistanceXZ(const eng::Vec3& v1, const eng::Vec3& v2) {
    // Height is ignored: (0, 9, 0) and (3, 0, 4) are 5 apart.
    return std::hypot(v1.x - v2.x, v1.z - v2.z);
}

bool ToolManager::InOffsetRange(float x1, float x2, float offset) {
    // The limit itself counts as in range.
    return std::fabs(x1 - x2) <= offset;
}

// From the origin through (3, 0, 0) to (3, 0, 4) at speed 2 takes (3 + 4) / 2 = 3.5. The speed
// must not be 0.
float ToolManager::GetMoveTime(const eng::Vec3& start, float speed, const std::vector<eng::Vec3>& path) {
    if (path.empty()) return 0;
    float d = glm::distance(start, path[0]);
    for (size_t i = 1; i < path.size(); ++i) d += glm::distance(path[i - 1], path[i]);
    return d / speed;
}

float ToolManager::GetMoveTime(const eng::Vec3& start, const eng::Vec3& end, float speed) {
    return glm::distance(start, end) / speed;
}

void ToolManager::SetPositionX(eng::Transform* t, float v) {
    // The position is read whole and written back, so the other two axes keep their values; the Y
    // and Z versions work alike.
    eng::Vec3 p = t->position();
    p.x = v;
    t->SetPosition(p);
}
void ToolManager::SetPositionY(eng::Transform* t, float v) {
    eng::Vec3 p = t->position();
    p.y = v;
    t->SetPosition(p);
}
void ToolManager::SetPositionZ(eng::Transform* t, float v) {
    eng::Vec3 p = t->position();
    p.z = v;
    t->SetPosition(p);
}
