// Scenario commands for the world around the game: the wall clock and the advertisement answers.
#include <stdexcept>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/services/Clock.h"
#include "engine/services/PublisherSdk.h"

namespace cog::app {
namespace {

using Command = ScenarioRunner::Command;

void Install(ScenarioRunner& r) {
    // clock +S / clock -S: moves the local wall clock (offline time reads it).
    r.AddVerb("clock", {[](const Command& c) {
                            ScenarioRunner::Arity(c, 1);
                            const std::string& s = c.args[0];
                            if (s.empty() || (s[0] != '+' && s[0] != '-'))
                                throw std::runtime_error("clock: expects +S or -S");
                            ScenarioRunner::Number(c, 0);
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
}

[[maybe_unused]] const bool installed = ScenarioRunner::AddVerbs(Install);

}  // namespace
}  // namespace cog::app
