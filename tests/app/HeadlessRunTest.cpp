// The cogmill binary as a new player starts it: a first run creates the records, a second run in
// the same data dir continues from them; a run that cannot boot says why and fails.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Json.h"
#include "tests/support/TestDirs.h"

namespace {

struct RunResult {
    int status = -1;
    std::vector<eng::Json> dumps;
    std::string out;
};

RunResult RunCogmill(const std::string& args, const std::string& script, const std::string& dir) {
    std::string scriptPath = dir + "/scenario.txt";
    std::ofstream(scriptPath) << script;
    std::string cmd = std::string(COGMILL_BIN_DIR) + "/cogmill --headless --script " + scriptPath + " " +
                      args + " 2>" + dir + "/stderr.txt";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    size_t start = 0;
    while (start < r.out.size()) {
        size_t nl = r.out.find('\n', start);
        std::string line = r.out.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line[0] == '{') r.dumps.push_back(eng::Json::parse(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return r;
}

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
    std::filesystem::copy(COGMILL_BUILD_ASSETS, assets, std::filesystem::copy_options::recursive);
    std::filesystem::remove(assets + "/GameConfigurations.bin");
    RunResult broken = RunCogmill(data + " --assets " + assets, "wait 2\ndump\n", dir.path());
    EXPECT_NE(broken.status, 0);
    std::string err = Slurp(dir.path() + "/stderr.txt");
    EXPECT_NE(err.find("GameConfigurations.bin"), std::string::npos) << err;
}

}  // namespace
