// Several game minutes of play through the scenario runner must end in the very state recorded in
// tests/data/long-play.dump.json: work on speed (layout, lookups, physics, drawing) must not
// change what the game does. A change that means to change play records the file again:
//   COGMILL_RECORD_LONG_PLAY=1 build/bin/cogmill-tests --gtest_filter='LongPlayGuard.*'
// and says why in its commit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/services/Clock.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataContral.h"
#include "game/data/PlayerInfo.h"
#include "tests/support/TestDirs.h"

using cog::app::Application;
using cog::app::ScenarioRunner;

namespace {

const std::string kData = std::string(COGMILL_TEST_DATA) + "/";

std::string ReadFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Where two dumps differ, as "path: recorded -> now" lines (the first few).
void Differences(const eng::Json& want, const eng::Json& got, const std::string& at,
                 std::vector<std::string>& out) {
    if (out.size() >= 12) return;
    if (want.type() == got.type() && want.is_object()) {
        for (auto it = want.begin(); it != want.end(); ++it)
            Differences(it.value(), got.contains(it.key()) ? got[it.key()] : eng::Json(), at + "/" + it.key(),
                        out);
        for (auto it = got.begin(); it != got.end(); ++it)
            if (!want.contains(it.key()))
                out.push_back(at + "/" + it.key() + ": (none) -> " + it.value().dump());
        return;
    }
    if (want.type() == got.type() && want.is_array() && want.size() == got.size()) {
        for (size_t i = 0; i < want.size(); ++i)
            Differences(want[i], got[i], at + "/" + std::to_string(i), out);
        return;
    }
    if (want != got)
        out.push_back(at + ": " + want.dump().substr(0, 200) + " -> " + got.dump().substr(0, 200));
}

// Where the frame left every active UI rectangle: the lower-left and upper-right corners in world
// space, by path, read without laying anything out.
void Layout(eng::GameObject* go, const std::string& path, eng::Json& out) {
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    if (auto* rt = go->GetComponent<eng::RectTransform>()) {
        eng::UIRect r = rt->rect();
        const eng::Transform* t = go->transform();
        out[path] = {t->TransformPoint({r.min.x, r.min.y, 0}), t->TransformPoint({r.max().x, r.max().y, 0})};
    }
    for (int i = 0; i < go->transform()->childCount(); ++i) {
        eng::GameObject* c = go->transform()->GetChild(i)->gameObject();
        Layout(c, path + "/" + std::to_string(i) + ":" + c->name, out);
    }
}

TEST(LongPlayGuard, TheSameScenarioEndsInTheRecordedState) {
    // Wall-clock dates go into the save: one fixed instant in one time zone.
    setenv("TZ", "UTC", 1);
    tzset();
    cog::test::TempDir dir{"longplay"};
    Application app(cog::test::HeadlessOptions(dir.path()));
    std::string err;
    ASSERT_TRUE(app.Boot(err)) << err;
    eng::Clock::Of(&app.engine()).SetFixed(1797422400);  // 2026-12-16 12:00 UTC
    for (int i = 0; i < 120 && !DataContral::playerData; ++i) app.Frame();
    ASSERT_TRUE(DataContral::playerData);
    // Tutorials are their own scripts' business: this player has seen them all.
    PlayerInfo& p = *DataContral::playerData;
    p.ShowNewPlayerTutorial = p.ShowHomeTutorial = p.ShowOrderTutorial = false;
    p.IsFristOrder = false;

    ScenarioRunner runner;
    ASSERT_TRUE(runner.Parse(ReadFile(kData + "long-play.txt"), err)) << err;
    ASSERT_TRUE(runner.Run(app, err)) << err;
    eng::Json now = app.Dump();
    eng::Json layout = eng::Json::object();
    for (eng::GameObject* r : app.engine().Roots()) Layout(r, r->name, layout);
    now["layout"] = std::move(layout);

    if (std::getenv("COGMILL_RECORD_LONG_PLAY")) {
        std::ofstream(kData + "long-play.dump.json") << now.dump(1) << "\n";
        GTEST_SKIP() << "recorded " << kData << "long-play.dump.json";
    }
    const std::string recorded = ReadFile(kData + "long-play.dump.json");
    ASSERT_FALSE(recorded.empty()) << "no recorded dump at " << kData;
    const eng::Json want = eng::Json::parse(recorded);
    std::vector<std::string> diffs;
    Differences(want, now, "", diffs);
    std::string report;
    for (const std::string& d : diffs) report += "\n  " + d;
    EXPECT_TRUE(diffs.empty()) << "the final state differs from the recorded one:" << report;
}

}  // namespace
