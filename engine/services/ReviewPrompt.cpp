/*
 * Plays a two-step request and launch exchange on frame counts. Begin() queues an operation with
 * the frame it falls due, and OnFrame() later fills in the result through the same shared object
 * the caller holds read-only. Callers therefore poll their handle, and a launch needs the handle
 * of a finished, successful request.
 */
#include "engine/services/ReviewPrompt.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

ReviewPrompt::ReviewPrompt(Engine& e) : ReviewPrompt(e, Settings{}) {}

ReviewPrompt::ReviewPrompt(Engine& e, Settings s) : engine_(e), settings_(s) {
    engine_.AddSubsystem(Phase::Input, this);
}

ReviewPrompt::~ReviewPrompt() {
    engine_.RemoveSubsystem(this);
}

ReviewPrompt::Handle ReviewPrompt::Begin(bool fail, bool launch) {
    auto op = std::make_shared<Operation>();
    // At least one frame always passes: at frame 100 a setting of 0 or below gives 101.
    uint64_t due = engine_.time().frameCount + static_cast<uint64_t>(std::max(1, settings_.completionFrames));
    pending_.push_back({op, due, fail, launch});
    return op;
}

ReviewPrompt::Handle ReviewPrompt::RequestReviewFlow() {
    ++requests_;
    Log::Debug("review prompt: review information requested");
    return Begin(settings_.failRequest, false);
}

ReviewPrompt::Handle ReviewPrompt::LaunchReviewFlow(const Handle& info) {
    if (!info || !info->done || !info->ok) {
        Log::Debug("review prompt: launch without review information");
        // This failure is returned already done and never enters pending_, so OnFrame() does not
        // touch it.
        auto op = std::make_shared<Operation>();
        op->done = true;
        op->errorCode = settings_.errorCode;
        return op;
    }
    Log::Debug("review prompt: review flow launched");
    return Begin(settings_.failLaunch, true);
}

void ReviewPrompt::OnFrame(Phase) {
    uint64_t frame = engine_.time().frameCount;
    for (Pending& p : pending_) {
        if (frame < p.dueFrame) continue;
        p.op->done = true;
        p.op->ok = !p.fail;
        p.op->errorCode = p.fail ? settings_.errorCode : 0;
        if (p.op->ok && p.launch) ++launches_;
        Log::Debug("review prompt: {} {}", p.launch ? "review flow" : "review information",
                   p.op->ok ? "completed" : "failed");
    }
    // Removal waits until the loop is over, since erasing inside it would invalidate the
    // iteration.
    std::erase_if(pending_, [](const Pending& p) { return p.op->done; });
}

}  // namespace eng
