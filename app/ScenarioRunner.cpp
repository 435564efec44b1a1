/*
 * Turns scenario text into commands and plays them against the application. The constructor fills
 * the verb table, Parse looks up each line there and lets the verb check its arguments, and Run
 * then calls the verbs in file order. Errors travel as exceptions up to Parse or Run, which turn
 * them into a text with the line number. Run belongs after a Parse that returned true, since a
 * failed Parse keeps the commands read before the bad line.
 */
#include "app/ScenarioRunner.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"

namespace cog::app {
namespace {

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Runs frames until `seconds` of unscaled time have passed (frames still run while the time
// scale is 0); stops early when the game cannot go on.
bool RunFor(Application& app, double seconds) {
    // The small slack absorbs rounding: sixty steps of 1/60 may sum to just under 1, which would
    // otherwise cost a 61st frame. A wait of 0 runs no frame.
    const double end = app.engine().time().unscaledTime + seconds - 1e-9;
    while (app.engine().time().unscaledTime < end) {
        app.Frame();
        if (!app.StopReason().empty() || app.engine().quitRequested()) return false;
    }
    return true;
}

// A function-local static, because static initialisers of other files push into it in an
// unspecified order; it is built at the first call, whichever file comes first.
std::vector<std::function<void(ScenarioRunner&)>>& VerbSets() {
    static std::vector<std::function<void(ScenarioRunner&)>> sets;
    return sets;
}

}  // namespace

bool ScenarioRunner::AddVerbs(std::function<void(ScenarioRunner&)> install) {
    VerbSets().push_back(std::move(install));
    return true;
}

double ScenarioRunner::Number(const Command& c, size_t i) {
    if (i >= c.args.size()) throw std::runtime_error(c.name + ": missing argument");
    const std::string& s = c.args[i];
    double v = 0;
    // from_chars takes a minus but no leading plus, so the plus is skipped here.
    auto [p, ec] = std::from_chars(s.data() + (s[0] == '+' ? 1 : 0), s.data() + s.size(), v);
    // Rejects trailing characters, as in "5s", and the "inf" and "nan" that from_chars accepts, so
    // the verbs' range checks never meet a NaN.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
        throw std::runtime_error(c.name + ": not a number '" + s + "'");
    return v;
}

void ScenarioRunner::Arity(const Command& c, size_t n) {
    if (c.args.size() != n)
        throw std::runtime_error(c.name + ": expects " + std::to_string(n) + " argument(s), got " +
                                 std::to_string(c.args.size()));
}

ScenarioRunner::ScenarioRunner() {
    AddVerb("wait", {[](const Command& c) {
                         Arity(c, 1);
                         const double s = Number(c, 0);
                         if (s < 0) throw std::runtime_error("wait: negative time");
                         if (s > MaxWaitSeconds)
                             throw std::runtime_error("wait: more than " +
                                                      std::to_string(int(MaxWaitSeconds)) + " seconds");
                     },
                     [](Application& a, const Command& c) { RunFor(a, Number(c, 0)); }});
    AddVerb("frames", {[](const Command& c) {
                           Arity(c, 1);
                           double n = Number(c, 0);
                           if (n < 0 || n != std::floor(n)) throw std::runtime_error("frames: not a count");
                           if (n > MaxFrames)
                               throw std::runtime_error("frames: more than " + std::to_string(MaxFrames));
                       },
                       [](Application& a, const Command& c) {
                           // The cast fits: the check has limited the count to a whole number from
                           // 0 to 100,000,000.
                           for (int i = 0, n = static_cast<int>(Number(c, 0)); i < n; ++i) {
                               a.Frame();
                               if (!a.StopReason().empty() || a.engine().quitRequested()) break;
                           }
                       }});
    AddVerb("dump", {[](const Command& c) { Arity(c, 0); },
                     [](Application& a, const Command&) { std::cout << a.Dump().dump() << std::endl; }});
    AddVerb("focus", {[](const Command& c) {
                          Arity(c, 1);
                          if (c.args[0] != "lost" && c.args[0] != "gained")
                              throw std::runtime_error("focus: expects lost or gained");
                      },
                      [](Application& a, const Command& c) { a.engine().SetFocus(c.args[0] == "gained"); }});
    AddVerb("quit",
            {[](const Command& c) { Arity(c, 0); }, [](Application& a, const Command&) { a.Quit(); }});
    // Runs after the built-in verbs, so an installed verb of the same name replaces the built-in
    // one.
    for (auto& install : VerbSets()) install(*this);
}

void ScenarioRunner::AddVerb(const std::string& name, Verb v) {
    verbs_[name] = std::move(v);
}

bool ScenarioRunner::Parse(const std::string& text, std::string& error) {
    commands_.clear();
    // A resize check moves screen_ while lines are parsed, so each parse starts over from the boot
    // screen.
    screen_ = bootScreen_;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Cuts at the first '#' even inside a word: "press A#1" becomes "press A".
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::string line = Trim(raw);
        if (line.empty()) continue;
        Command c;
        c.line = lineNo;
        std::istringstream words(line);
        words >> c.name;
        for (std::string w; words >> w;) c.args.push_back(w);
        auto it = verbs_.find(c.name);
        if (it == verbs_.end()) {
            error = "line " + std::to_string(lineNo) + ": unknown command '" + c.name + "'";
            return false;
        }
        try {
            // Checks run in line order, so one may rely on what earlier lines left in the runner,
            // such as the parsed screen size.
            if (it->second.check) it->second.check(c);
        } catch (const std::exception& e) {
            error = "line " + std::to_string(lineNo) + ": " + e.what();
            return false;
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

bool ScenarioRunner::Run(Application& app, std::string& error) {
    for (const Command& c : commands_) {
        try {
            verbs_.at(c.name).run(app, c);
        } catch (const std::exception& e) {
            error = "line " + std::to_string(c.line) + ": " + e.what();
            return false;
        }
        // The wait and frames verbs just return when the game stops; the reason is picked up here,
        // ahead of the quit test, so a stop fails the run while a plain quit ends it as a success.
        if (std::string why = app.StopReason(); !why.empty()) {
            error = why;
            return false;
        }
        if (app.engine().quitRequested()) break;
    }
    return true;
}

}  // namespace cog::app
