/*
 * Each enable starts a timed wait that ends by handing the object to Music::RemoveMusic, or does
 * nothing once Music::Inst is null.
 */
#include "game/core/MusicDestroySelf.h"

#include "engine/core/Registry.h"
#include "game/core/Music.h"

COG_COMPONENT(MusicDestroySelf) {
    t.Field("Time", &MusicDestroySelf::Time);
}

namespace {
eng::Routine ReturnAfter(double seconds, eng::Transform* self) {
    co_await eng::Wait::Seconds(seconds);
    if (Music::Inst) Music::RemoveMusic(self);
}
}  // namespace

void MusicDestroySelf::OnEnable() {
    StartRoutine(ReturnAfter(Time, transform()));
}
