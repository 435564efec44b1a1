#pragma once
// Local stand-in for the store's in-app review client. Both steps are asynchronous, as on the
// phone: RequestReviewFlow() and LaunchReviewFlow() return an operation that completes a few
// frames later (frames, not seconds: it completes while the time scale is 0). Whether a step
// fails, and with which error code, is set by tests. Everything is logged.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class ReviewPrompt : public Subsystem {
  public:
    struct Operation {
        bool done = false;
        bool ok = false;
        int errorCode = 0;  // set when it failed
    };
    using Handle = std::shared_ptr<const Operation>;

    struct Settings {
        int completionFrames = 1;  // frames until an operation completes
        bool failRequest = false;
        bool failLaunch = false;
        int errorCode = -1;  // reported by a failing step
    };

    explicit ReviewPrompt(Engine& e);
    ReviewPrompt(Engine& e, Settings s);
    ~ReviewPrompt() override;
    ReviewPrompt(const ReviewPrompt&) = delete;
    ReviewPrompt& operator=(const ReviewPrompt&) = delete;

    // Asks the store for review information.
    Handle RequestReviewFlow();
    // Shows the prompt with the information a completed request gave (the store decides whether it
    // appears). Fails at once when `info` is not a completed, successful request.
    Handle LaunchReviewFlow(const Handle& info);

    Settings& settings() { return settings_; }
    int requests() const { return requests_; }
    int launches() const { return launches_; }  // successful launches: prompts the store showed

    void OnFrame(Phase phase) override;

  private:
    struct Pending {
        std::shared_ptr<Operation> op;
        uint64_t dueFrame;
        bool fail;
        bool launch;
    };
    Handle Begin(bool fail, bool launch);

    Engine& engine_;
    Settings settings_;
    std::vector<Pending> pending_;
    int requests_ = 0;
    int launches_ = 0;
};

}  // namespace eng
