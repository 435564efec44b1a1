#pragma once
// The utility singleton: delayed actions on game time that survive scene loads, weighted random
// choice, list parsing, child activation and small vector operations.
#include <functional>
#include <map>
#include <queue>
#include <stack>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/core/MonoSingleton.h"

class ToolManager : public MonoSingleton<ToolManager> {
  public:
    // --- delayed actions (hosted here, so they outlive scene loads) ---
    // Calls a after `time` seconds of game time (stands still while the time scale is 0).
    void DoAction(float time, std::function<void()> a);
    // Calls a in the next frame.
    void DoAction(std::function<void()> a);
    // Cancels every pending delayed action and every other routine hosted here.
    void StopAllActions();
    // Destroys o after `time` seconds of game time (unless it is gone by then).
    void DestroyObj(float time, eng::GameObject* o);
    void DestroyObj(float time, eng::Component* o);

    // The point of the UI plane that covers the scene point coinPos (the UI root's conversion).
    static eng::Vec3 GetUIPos(eng::Vec3 coinPos);

    // --- child activation ---
    // Children with index below startIndex get !isActive, the others isActive.
    static void SetAllChildActiveState(bool isActive, eng::Transform* parent, int startIndex);
    // Children whose index is listed get !isActive, the others isActive.
    static void SetAllChildActiveState(eng::Transform* parent, bool isActive, const std::vector<int>& values);

    // --- random choice (the engine's seeded source) ---
    // One weighted draw; -1 when no weight is positive. Writes the debug line "r--index".
    static int GetIndexByWeight(const std::vector<int>& weights);
    // num draws without replacement, in drawing order; each drawn weight is set to 0 in place.
    // Stops early when no positive weight is left.
    static std::vector<int> GetIndexByWeight(int num, std::vector<int>& weights);
    // r in 1..100 against the running sum of truncated percentages; -1 if none reaches r.
    static int GetIndexByProbability(const std::vector<float>& probabilities);
    // True with probability p percent (p clamped to 0..100).
    static bool Probability(int p);
    // `sum` distinct integers from [min, max) in drawing order. Asking for more than the range
    // holds writes an error line and returns the whole range, shuffled.
    static std::vector<int> getRandoms(int sum, int min, int max);

    // --- text to lists (decimal point '.'; a piece that is not a number throws std::invalid_argument) ---
    static void GetListByStr(std::vector<float>& list, const std::string& s, char c);
    static std::vector<float> GetListFloatByStr(const std::string& s, char c);
    static void GetListByStr(std::vector<int>& list, const std::string& s, char c);
    // As GetListByStr for integers, skipping empty pieces.
    static std::vector<int> GetListIntByStr(const std::string& s, char c);
    template <class T1, class T2>
    static void ChangeListType(std::vector<T1>& list1, const std::vector<T2>& list2) {
        for (const T2& v : list2) list1.push_back(static_cast<T1>(v));
    }

    // --- components of children, in child order (null where a child lacks T) ---
    template <class T>
    static void AddChildrenToList(std::vector<T*>& list, eng::Transform* parent) {
        if (!parent) return;
        for (eng::Transform* c : parent->children()) list.push_back(c->gameObject()->GetComponent<T>());
    }
    template <class T>
    static void AddChildrenToArray(std::vector<T*>& array, eng::Transform* parent) {
        array.clear();
        AddChildrenToList<T>(array, parent);
    }
    template <class T>
    static void AddChildrenToStack(std::stack<T*>& stack, eng::Transform* parent) {
        if (!parent) return;
        for (eng::Transform* c : parent->children()) stack.push(c->gameObject()->GetComponent<T>());
    }
    template <class T>
    static void AddChildrenToQueue(std::queue<T*>& queue, eng::Transform* parent) {
        if (!parent) return;
        for (eng::Transform* c : parent->children()) queue.push(c->gameObject()->GetComponent<T>());
    }
    // Keys start at 1 (child index + 1).
    template <class T>
    static void AddChildrenToDictionary(std::map<int, T*>& map, eng::Transform* parent) {
        if (!parent) return;
        for (int i = 0; i < parent->childCount(); ++i)
            map.insert_or_assign(i + 1, parent->GetChild(i)->gameObject()->GetComponent<T>());
    }

    // --- small vector operations ---
    static float DistanceXZ(const eng::Vec3& v1, const eng::Vec3& v2);
    static bool InOffsetRange(float x1, float x2, float offset);
    // (distance start -> path[0] + the path's segment lengths) / speed; 0 for an empty path.
    static float GetMoveTime(const eng::Vec3& start, float speed, const std::vector<eng::Vec3>& path);
    static float GetMoveTime(const eng::Vec3& start, const eng::Vec3& end, float speed);
    // Index of the first largest / smallest element; -1 with fewer than 2 elements or all equal.
    static int GetMaxValue(const std::vector<int>& values) { return Extreme(values, true); }
    static int GetMaxValue(const std::vector<float>& values) { return Extreme(values, true); }
    static int GetMaxValue(const std::vector<long long>& values) { return Extreme(values, true); }
    static int GetMinValue(const std::vector<int>& values) { return Extreme(values, false); }
    static int GetMinValue(const std::vector<float>& values) { return Extreme(values, false); }

    static void SetLocalScaleX(eng::Transform* t, float v) { t->SetLocalScaleAxis(0, v); }
    static void SetLocalScaleY(eng::Transform* t, float v) { t->SetLocalScaleAxis(1, v); }
    static void SetLocalScaleZ(eng::Transform* t, float v) { t->SetLocalScaleAxis(2, v); }
    static void SetLocalPositionX(eng::Transform* t, float v) { t->SetLocalPositionAxis(0, v); }
    static void SetLocalPositionY(eng::Transform* t, float v) { t->SetLocalPositionAxis(1, v); }
    static void SetLocalPositionZ(eng::Transform* t, float v) { t->SetLocalPositionAxis(2, v); }
    static void SetPositionX(eng::Transform* t, float v);
    static void SetPositionY(eng::Transform* t, float v);
    static void SetPositionZ(eng::Transform* t, float v);

  private:
    template <class T>
    static int Extreme(const std::vector<T>& v, bool largest) {
        if (v.size() < 2) return -1;
        std::size_t best = 0;
        bool allEqual = true;
        for (std::size_t i = 1; i < v.size(); ++i) {
            if (v[i] != v[0]) allEqual = false;
            if (largest ? v[i] > v[best] : v[i] < v[best]) best = i;
        }
        return allEqual ? -1 : static_cast<int>(best);
    }
};
