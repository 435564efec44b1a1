// Scenario commands for the world around the game: the wall clock, the advertisement answers and
// the disk (`disk full` makes every write of the save database fail until `disk ok`).
#include <cmath>
#include <stdexcept>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/services/Clock.h"
#include "engine/services/PublisherSdk.h"
#include "engine/store/WriteFaultVfs.h"

namespace cog::app {
namespace {

using Command = ScenarioRunner::Command;

constexpr double kMaxClockJump = 1e13;  // about 317,000 years either way

void Install(ScenarioRunner& r) {
    // clock +S / clock -S: moves the local wall clock (offline time reads it).
    r.AddVerb("clock", {[](const Command& c) {
                            ScenarioRunner::Arity(c, 1);
                            const std::string& s = c.args[0];
                            if (s.empty() || (s[0] != '+' && s[0] != '-'))
                                throw std::runtime_error("clock: expects +S or -S");
                            if (std::fabs(ScenarioRunner::Number(c, 0)) > kMaxClockJump)
                                throw std::runtime_error("clock: more than 1e13 seconds");
                        },
                        [](Application& a, const Command& c) {
                            eng::Clock::Of(&a.engine())
                                .Advance(static_cast<int64_t>(std::llround(ScenarioRunner::Number(c, 0))));
                        }});
    // ad watch | close | unavailable: how rewarded videos answer from now on.
    r.AddVerb("ad", {[](const Command& c) {
                         ScenarioRunner::Arity(c, 1);
                         if (!eng::ParseAdMode(c.args[0]))
                             throw std::runtime_error("ad: expects watch, close or unavailable");
                     },
                     [](Application& a, const Command& c) {
                         auto* sdk = a.engine().Get<eng::PublisherSdk>();
                         if (!sdk) throw std::runtime_error("no publisher SDK");
                         sdk->SetMode(*eng::ParseAdMode(c.args[0]));
                     }});
    r.AddVerb("disk",
              {[](const Command& c) {
                   ScenarioRunner::Arity(c, 1);
                   if (c.args[0] != "full" && c.args[0] != "ok")
                       throw std::runtime_error("disk: expects full or ok");
               },
               [](Application&, const Command& c) { eng::WriteFaultVfs::SetFailing(c.args[0] == "full"); }});
}

[[maybe_unused]] const bool installed = ScenarioRunner::AddVerbs(Install);

}  // namespace
}  // namespace cog::app
