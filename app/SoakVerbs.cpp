// Scenario command `check [MAXHANDLERS]` for long random runs: stops the run with a reason when a
// balance is NaN, infinite or negative, or when the event bus holds more than MAXHANDLERS
// listeners (default 5000: handlers that pile up are a leak). Also the dump section "bus": the
// number of listeners on the event bus.
#include <cmath>
#include <stdexcept>
#include <string>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Json.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"

namespace cog::app {
namespace {

using Command = ScenarioRunner::Command;

size_t Handlers() {
    size_t n = 0;
    for (size_t e = 0; e < EventsInfo::Count; ++e) n += EvtDispatcher::ListenerCount(static_cast<Events>(e));
    return n;
}

void Balance(const std::string& name, double v) {
    if (!std::isfinite(v) || v < 0) throw std::runtime_error("check: " + name + " is " + std::to_string(v));
}

void Install(ScenarioRunner& r) {
    r.AddVerb("check", {[](const Command& c) {
                            if (c.args.size() > 1) ScenarioRunner::Arity(c, 1);
                            if (!c.args.empty() && ScenarioRunner::Number(c, 0) < 0)
                                throw std::runtime_error("check: negative bound");
                        },
                        [](Application&, const Command& c) {
                            if (const PlayerInfo* p = DataContral::playerData.get()) {
                                Balance("Diamonds", p->Diamonds);
                                Balance("Score", p->Score);
                                Balance("NewHomeMoney", p->NewHomeMoney);
                                for (size_t i = 0; i < p->WorldInfos.size(); ++i) {
                                    const std::string w = "world " + std::to_string(i + 1);
                                    Balance(w + " Money", p->WorldInfos[i].Money);
                                    Balance(w + " Coin", p->WorldInfos[i].Coin);
                                }
                            }
                            const double bound = c.args.empty() ? 5000 : ScenarioRunner::Number(c, 0);
                            if (const size_t n = Handlers(); static_cast<double>(n) > bound)
                                throw std::runtime_error("check: " + std::to_string(n) +
                                                         " listeners on the event bus");
                        }});
}

[[maybe_unused]] const bool installed = ScenarioRunner::AddVerbs(Install);
[[maybe_unused]] const bool registered = [] {
    Application::AddDumpSection("bus", [](Application&) -> eng::Json { return {{"handlers", Handlers()}}; });
    return true;
}();

}  // namespace
}  // namespace cog::app
