/*
 * Holds a boost's three actions and runs each through its own method; an empty action is skipped,
 * so a boost may leave some out.
 */
#include "game/progression/BaseBuff.h"

#include <utility>

BaseBuff::BaseBuff(std::string name, float duration, Action startCB, FrameAction updataCB, Action endCB)
    : Name(std::move(name)),
      duration(duration),
      StartCB(std::move(startCB)),
      UpdataCB(std::move(updataCB)),
      EndCB(std::move(endCB)) {}

void BaseBuff::Start() {
    if (StartCB) StartCB();
}

void BaseBuff::Update(float left) {
    if (UpdataCB) UpdataCB(left);
}

void BaseBuff::End() {
    if (EndCB) EndCB();
}
