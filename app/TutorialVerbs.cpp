// Scenario command `tutorials off | on`: whether the guided tutorials run from now on, as the
// command line's --no-tutorials says for a whole run. Put first in a script about something else:
// off, a new save shows every button at once and no overlay stands over the board.
#include <stdexcept>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "game/ui/MainPanel.h"

namespace cog::app {
namespace {

using Command = ScenarioRunner::Command;

void Install(ScenarioRunner& r) {
    r.AddVerb("tutorials",
              {[](const Command& c) {
                   ScenarioRunner::Arity(c, 1);
                   if (c.args[0] != "on" && c.args[0] != "off")
                       throw std::runtime_error("tutorials: expects on or off");
               },
               [](Application&, const Command& c) { MainPanel::tutorialsInstalled = c.args[0] == "on"; }});
}

[[maybe_unused]] const bool installed = ScenarioRunner::AddVerbs(Install);

}  // namespace
}  // namespace cog::app
