/*
 * Runs the boosts on a clock that BuffUpdate advances. The time left is derived rather than
 * stored, as duration minus the clock time since startTime, so lengthening a boost only raises its
 * duration. A duration of -1 marks an endless boost, which BuffUpdate does not remove.
 */
#include "game/progression/BuffMgr.h"

#include <algorithm>
#include <typeindex>

BuffMgr& BuffMgr::Inst() {
    static BuffMgr inst;
    return inst;
}

void BuffMgr::Init() {
    GameTime = 0;
    allbuffs.clear();
}

void BuffMgr::AddBuff(std::shared_ptr<BaseBuff> b) {
    if (!b) return;
    const BaseBuff& added = *b;
    BaseBuff* running = GetBuff(typeid(added));
    if (!running || b->canOverlying) {
        b->startTime = GameTime;
        allbuffs.push_back(b);
        b->Start();
        return;
    }
    if (running->duration == -1) return;
    // A boost of 30 started at clock 100 has 10 left at 120; adding another 30 makes the duration
    // 60 and the time left 40.
    running->duration += b->duration;
    running->DurationAdd();
}

BaseBuff* BuffMgr::GetBuff(const std::type_info& t) const {
    for (const auto& b : allbuffs) {
        const BaseBuff& buff = *b;
        if (std::type_index(typeid(buff)) == std::type_index(t)) return b.get();
    }
    return nullptr;
}

BaseBuff* BuffMgr::GetBuff(const std::string& name) const {
    for (const auto& b : allbuffs)
        if (b->Name == name) return b.get();
    return nullptr;
}

float BuffMgr::Left(const BaseBuff& b) const {
    return b.duration == -1 ? -1.f : b.duration - (GameTime - b.startTime);
}

void BuffMgr::BuffUpdate(float deltaTime) {
    GameTime += deltaTime;
    // The actions may add or end boosts: walk a copy, and keep each boost alive while it acts.
    std::vector<std::shared_ptr<BaseBuff>> running = allbuffs;
    for (const auto& b : running) {
        if (std::find(allbuffs.begin(), allbuffs.end(), b) == allbuffs.end()) continue;  // ended meanwhile
        if (b->duration == -1) {
            b->Update(-1);
            continue;
        }
        float left = Left(*b);
        // The last update can pass a negative value, such as -0.02 when 0.01 was left and the
        // frame took 0.03, so frame actions must accept one.
        b->Update(left);
        if (left > 0) continue;
        auto it = std::find(allbuffs.begin(), allbuffs.end(), b);
        if (it == allbuffs.end()) continue;  // its own frame action ended it
        // Removed before End, so a boost of the same class added by the end action starts anew
        // instead of lengthening the finished one.
        allbuffs.erase(it);
        b->End();
    }
}

void BuffMgr::StopAllBuff() {
    std::vector<std::shared_ptr<BaseBuff>> ending;
    // The list is emptied first, so a boost added by an end action lands in the new list and is
    // not ended by this loop.
    ending.swap(allbuffs);
    for (const auto& b : ending) b->End();
}
