// The cogmill binary as a new player starts it: a first run creates the records, a second run in
// the same data dir continues from them; a run that cannot boot says why and fails.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/Application.h"
#include "engine/core/Json.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/TestDirs.h"

namespace {

// What one run of the binary left behind. status stays -1 if the process could not be started or
// did not exit normally, so it matches none of the expected exit codes; dumps holds the parsed
// dump lines in printed order.
struct RunResult {
    int status = -1;
    std::vector<eng::Json> dumps;
    std::string out;
};

// Writes the script to a file, runs the binary through the shell and waits for its end. stdout
// comes back in the result and stderr goes to stderr.txt in dir. Both files are overwritten by the
// next run with the same dir, so read stderr before starting another.
RunResult RunCogmill(const std::string& args, const std::string& script, const std::string& dir) {
    std::string scriptPath = dir + "/scenario.txt";
    // The temporary stream closes at the end of this statement, so the script is completely on
    // disk before the process starts.
    std::ofstream(scriptPath) << script;
    std::string cmd = std::string(COGMILL_BIN_DIR) + "/cogmill --headless --script " + scriptPath + " " +
                      args + " 2>" + dir + "/stderr.txt";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    // Called only after stdout was read to its end; waiting earlier could hang on a child blocked
    // by a full pipe.
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    size_t start = 0;
    while (start < r.out.size()) {
        size_t nl = r.out.find('\n', start);
        std::string line = r.out.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // A dump is recognised by its opening brace and must fit on one line; other output is
        // skipped here but stays in out.
        if (!line.empty() && line[0] == '{') r.dumps.push_back(eng::Json::parse(line));
        // Checked after the line was handled, so a last line without a newline still counts.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return r;
}

// Gives an empty string for a file that cannot be opened, so a search for an expected message then
// fails the test.
std::string Slurp(const std::string& path) {
    std::ifstream f(path);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(HeadlessRun, SecondRunContinuesFromTheRecordsOfTheFirst) {
    cog::test::TempDir dir("headless");
    std::string data = "--data-dir " + dir.path() + "/data";
    RunResult first = RunCogmill(data, "wait 4\ndump\nquit\n", dir.path());
    ASSERT_EQ(first.status, 0) << Slurp(dir.path() + "/stderr.txt");
    ASSERT_EQ(first.dumps.size(), 1u);
    const eng::Json& d1 = first.dumps[0];
    EXPECT_EQ(d1["scene"], "S1");
    EXPECT_EQ(d1["time"]["scale"], 1.0);
    EXPECT_EQ(d1["records"]["PlayerInfo"]["CurrentWorldId"], 1);
    EXPECT_EQ(d1["records"]["PlayerInfo"]["WorldInfos"].size(), 2u);
    ASSERT_TRUE(d1["records"]["GameData"].contains("GameTime")) << first.out.substr(0, 400);
    int t1 = d1["records"]["GameData"]["GameTime"].get<int>();
    EXPECT_GE(t1, 2);
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/data/cogmill.db"));

    RunResult second = RunCogmill(data, "frames 3\ndump\n", dir.path());
    ASSERT_EQ(second.status, 0) << Slurp(dir.path() + "/stderr.txt");
    ASSERT_EQ(second.dumps.size(), 1u);
    // Three frames are too few to count up to t1, which is at least 2, so an equal value must come
    // from the first run's record.
    EXPECT_EQ(second.dumps[0]["records"]["GameData"]["GameTime"].get<int>(), t1);
}

TEST(HeadlessRun, BadScriptsAndBrokenAssetsFailWithAReason) {
    cog::test::TempDir dir("headless");
    std::string data = "--data-dir " + dir.path() + "/data";
    RunResult bad = RunCogmill(data, "wait 1\nfly away\n", dir.path());
    EXPECT_NE(bad.status, 0);
    EXPECT_TRUE(bad.dumps.empty()) << "nothing plays when a line is malformed";
    EXPECT_NE(Slurp(dir.path() + "/stderr.txt").find("line 2: unknown command 'fly'"), std::string::npos);

    std::string assets = dir.path() + "/assets";
    // Works on a copy, as the next step deletes a file that other tests need in the build's
    // assets.
    std::filesystem::copy(COGMILL_BUILD_ASSETS, assets, std::filesystem::copy_options::recursive);
    std::filesystem::remove(assets + "/GameConfigurations.bin");
    RunResult broken = RunCogmill(data + " --assets " + assets, "wait 2\ndump\n", dir.path());
    EXPECT_NE(broken.status, 0);
    std::string err = Slurp(dir.path() + "/stderr.txt");
    EXPECT_NE(err.find("GameConfigurations.bin"), std::string::npos) << err;
}

// Bad input is told apart from a game that failed: exit code 2, with the reason on stderr.
TEST(HeadlessRun, BadInputExitsWithTwoAndAByteOrderMarkIsAccepted) {
    cog::test::TempDir dir("headless");
    const std::string data = "--data-dir " + dir.path() + "/data";
    struct Case {
        std::string args, script, error;
    };
    // The first five rows have a bad option with a good script, the last three good options with a
    // bad script. 4294967296 is 2^32, one more than an unsigned 32-bit count can hold.
    const Case cases[] = {
        {"--ad-seconds nan", "wait 1\n", "--ad-seconds"},
        {"--ad-seconds -1", "wait 1\n", "--ad-seconds"},
        {"--ad-seconds 1e9", "wait 1\n", "--ad-seconds"},
        {"--bench-frames -5", "wait 1\n", "--bench-frames"},
        {"--seed many", "wait 1\n", "--seed"},
        {"", "frames 4294967296\n", "line 1: frames"},
        {"", "wait 1\nfly away\n", "line 2: unknown command"},
        {"", "tap 540 2400\n", "line 1: tap: point outside the 1080 x 1920 screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " / " + c.script);
        RunResult r = RunCogmill(data + " " + c.args, c.script, dir.path());
        EXPECT_EQ(r.status, 2);
        const std::string err = Slurp(dir.path() + "/stderr.txt");
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
    }
    // The three bytes are the UTF-8 byte order mark. The hex escape ends at "w" because that is no
    // hex digit; a script starting with a to f would be swallowed into it.
    RunResult bom = RunCogmill(data, "\xEF\xBB\xBFwait 1\ndump\n", dir.path());
    EXPECT_EQ(bom.status, 0) << Slurp(dir.path() + "/stderr.txt");
    EXPECT_EQ(bom.dumps.size(), 1u);
    // the same point is on a taller screen
    RunResult tall = RunCogmill(data + " --screen-height 2520", "tap 540 2400\n", dir.path());
    EXPECT_EQ(tall.status, 0) << Slurp(dir.path() + "/stderr.txt");
}

// A stored number too large for a double used to leave the game on the loading screen for good.
TEST(HeadlessRun, RecordWithANumberTooLargeLoadsAndThePlayerKeepsTheRest) {
    cog::test::TempDir dir("headless");
    const std::string data = "--data-dir " + dir.path() + "/data";
    // A normal run first, so that there is a valid record to damage.
    ASSERT_EQ(RunCogmill(data, "wait 2\nquit\n", dir.path()).status, 0);
    {
        // The enclosing block closes this store before the next run opens the same data directory.
        eng::KeyValueStore s(eng::KeyValueStore::FileIn(dir.path() + "/data"));
        eng::Json p = *s.Get("PlayerInfo");
        // A recognisable amount, to show later that the rest of the record survived.
        p["WorldInfos"][0]["Money"] = 777;
        std::string text = p.dump();
        // Relies on the dump having no space after the colon and on a new save having no diamonds;
        // the assertion below catches a change in either.
        const std::string diamonds = "\"Diamonds\":0";
        ASSERT_NE(text.find(diamonds), std::string::npos);
        text.replace(text.find(diamonds), diamonds.size(), "\"Diamonds\":1e309");
        // Written as raw text by SQL because a Json number could not carry it: the largest double
        // is about 1.8e308.
        auto st = s.db().Prepare("UPDATE kv SET value = ?1 WHERE key = 'PlayerInfo';");
        st.Bind(1, text).Run();
    }
    RunResult r = RunCogmill(data, "wait 3\ndump\n", dir.path());
    ASSERT_EQ(r.status, 0) << Slurp(dir.path() + "/stderr.txt");
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_EQ(r.dumps[0]["scene"], "S1") << "past the loading screen";
    EXPECT_EQ(r.dumps[0]["records"]["PlayerInfo"]["Diamonds"], 0);
    // At least 777 rather than exactly, as the game runs for three seconds and may earn.
    EXPECT_GE(r.dumps[0]["records"]["PlayerInfo"]["WorldInfos"][0]["Money"].get<float>(), 777.f);
    EXPECT_NE(Slurp(dir.path() + "/stderr.txt").find("1e309"), std::string::npos) << "reported";
}

// A full disk: the player is told, the game keeps trying, and a run that ends with progress it
// could not save fails. Once the disk has room again the next try saves and the warning goes.
TEST(HeadlessRun, FullDiskIsToldRetriedAndFailsTheRunWhileProgressIsUnsaved) {
    cog::test::TempDir dir("headless");
    const std::string data = "--data-dir " + dir.path() + "/data";
    // Losing focus makes the game save, which fails on the full disk. The six seconds after that
    // leave time for retries, and the disk is still full when the script ends.
    RunResult full =
        RunCogmill(data, "wait 3\ndisk full\nfocus lost\nfocus gained\nwait 6\ndump\n", dir.path());
    EXPECT_EQ(full.status, 1);
    const std::string err = Slurp(dir.path() + "/stderr.txt");
    EXPECT_NE(err.find("saving failed"), std::string::npos) << err;
    EXPECT_NE(err.find("could not be saved"), std::string::npos) << err;
    ASSERT_EQ(full.dumps.size(), 1u);
    EXPECT_EQ(full.dumps[0]["save"]["failing"], true);
    EXPECT_EQ(full.dumps[0]["save"]["warning"], true) << "\"Progress cannot be saved\" is on screen";
    EXPECT_NE(Slurp(dir.path() + "/data/cogmill.log").find("saving failed"), std::string::npos)
        << "and logged";

    // Same start, but the disk gets room again after the first dump. By the second dump a retry
    // has saved, so the warning is gone and the run ends with 0.
    RunResult healed =
        RunCogmill(data, "wait 3\ndisk full\nfocus lost\nwait 1\ndump\ndisk ok\nwait 6\ndump\n", dir.path());
    EXPECT_EQ(healed.status, 0) << Slurp(dir.path() + "/stderr.txt");
    ASSERT_EQ(healed.dumps.size(), 2u);
    EXPECT_EQ(healed.dumps[0]["save"]["warning"], true);
    EXPECT_EQ(healed.dumps[1]["save"]["failing"], false) << "retried without waiting for the autosave";
    EXPECT_EQ(healed.dumps[1]["save"]["warning"], false);
}

// One game per data directory: the second one is refused with a clear reason, the first goes on.
TEST(HeadlessRun, SecondGameOnTheSameDataDirIsRefused) {
    cog::test::TempDir dir("headless");
    // Stays alive to the end of the test and so holds the data directory against both attempts
    // below.
    cog::app::Application first(cog::test::HeadlessOptions(dir.path()));
    std::string err;
    ASSERT_TRUE(first.Boot(err)) << err;
    {
        cog::app::Application second(cog::test::HeadlessOptions(dir.path()));
        EXPECT_FALSE(second.Boot(err));
        EXPECT_NE(err.find("another Cogmill is already running"), std::string::npos) << err;
    }
    // The script and stderr files of the refused process go here, apart from the directory the
    // first game is using.
    cog::test::TempDir other("headless");
    RunResult r = RunCogmill("--data-dir " + dir.path(), "wait 1\n", other.path());
    // 1 and not 2, as the options and the script are fine and it is the boot that fails.
    EXPECT_EQ(r.status, 1) << "a second process too";
    EXPECT_NE(Slurp(other.path() + "/stderr.txt").find("another Cogmill is already running"),
              std::string::npos);
}

}  // namespace
