/*
 * Runs the built cfgtool as a separate process and judges it by exit status, printed text and the
 * files it leaves. Tables go through build into a binary and through dump back to JSON, which is
 * compared with the same tables loaded inside the test. Tests that write files do so in a TempDir
 * of their own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/data/config/GameConfigurationsFile.h"
#include "game/data/config/GameConfigurationsHelper.h"

namespace fs = std::filesystem;

namespace {
// The status is what pclose returns, a wait status and not the plain exit code, so the tests only
// compare it with 0. It stays -1 when the pipe cannot be opened.
struct ToolRun {
    int status;
    std::string out;
};
// Captures standard output only; a caller that wants the error text adds 2>&1 to the command.
ToolRun Exec(const std::string& cmd) {
    ToolRun r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // Waits for the child to end. The output is read to its end first, so the child cannot be left
    // blocked on a full pipe.
    r.status = pclose(p);
    return r;
}
std::string Cfgtool() {
    return std::string(COGMILL_BIN_DIR) + "/cfgtool";
}
fs::path SourceTables() {
    return fs::path(COGMILL_SOURCE_ASSETS) / "tables";
}

struct TempDir {
    fs::path path;
    TempDir() {
        // The process id separates test programs running side by side, and the object's address
        // separates instances alive at once in one program.
        path = fs::temp_directory_path() / ("cogmill-cfg-" + std::to_string(getpid()) + "-" +
                                            std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};
}  // namespace

TEST(CfgTool, BuildThenDumpRoundTripsTheRealTables) {
    TempDir tmp;
    fs::path bin = tmp.path / "GameConfigurations.bin";
    ToolRun b = Exec(Cfgtool() + " build " + SourceTables().string() + " " + bin.string() + " 2>&1");
    ASSERT_EQ(b.status, 0) << b.out;
    // Error output is not merged here, since stray text in it would break the JSON parsing below.
    ToolRun d = Exec(Cfgtool() + " dump " + bin.string());
    ASSERT_EQ(d.status, 0) << d.out.substr(0, 500);

    auto dumped = nlohmann::ordered_json::parse(d.out);
    auto expected = GameConfigurationsFile::ToJson(GameConfigurationsHelper::FromDirectory(SourceTables()));
    EXPECT_EQ(dumped, expected);

    // and the dump says what the text says, cell for cell, for one row of each kind
    std::ifstream ai(SourceTables() / "AIData.tsv");
    std::string header, first;
    std::getline(ai, header);
    std::getline(ai, first);
    // Rebuilds the first table line from the dumped row. BaseValue goes through an integer because
    // the dump holds a double and the table writes this one as a whole number.
    EXPECT_EQ(first,
              dumped["m_AIData"][0]["ID"].dump() + "\t" + dumped["m_AIData"][0]["Name"].get<std::string>() +
                  "\t" +
                  std::to_string(static_cast<long long>(dumped["m_AIData"][0]["BaseValue"].get<double>())));
    EXPECT_EQ(dumped["m_OrderData"][0]["Weight"].size(), 8u);

    // the build's own copy is the same file
    std::ifstream built(fs::path(COGMILL_BUILD_ASSETS) / "GameConfigurations.bin", std::ios::binary);
    std::ifstream mine(bin, std::ios::binary);
    std::stringstream a, c;
    a << built.rdbuf();
    c << mine.rdbuf();
    EXPECT_EQ(a.str(), c.str());
}

TEST(CfgTool, BadCellFailsWithLocationAndLeavesNoOutput) {
    TempDir tmp;
    fs::path tables = tmp.path / "tables";
    fs::copy(SourceTables(), tables);
    {
        std::ofstream f(tables / "IncomeData.tsv", std::ios::trunc);
        f << "// Lv\tValue\tConsume\n0\t10\t100\n1\t1x\t120\n";
    }
    fs::path bin = tmp.path / "out.bin";
    ToolRun b = Exec(Cfgtool() + " build " + tables.string() + " " + bin.string() + " 2>&1");
    EXPECT_NE(b.status, 0);
    EXPECT_NE(b.out.find("IncomeData.tsv:3:2: field Value: '1x' is not a number"), std::string::npos)
        << b.out;
    // A partial output left behind could be taken for a finished one.
    EXPECT_FALSE(fs::exists(bin));

    // The good table is put back first, so the next failure can come only from the missing
    // OrderData.tsv.
    fs::copy_file(SourceTables() / "IncomeData.tsv", tables / "IncomeData.tsv",
                  fs::copy_options::overwrite_existing);
    fs::remove(tables / "OrderData.tsv");
    b = Exec(Cfgtool() + " build " + tables.string() + " " + bin.string() + " 2>&1");
    EXPECT_NE(b.status, 0);
    EXPECT_NE(b.out.find("OrderData.tsv"), std::string::npos) << b.out;
}

TEST(CfgTool, DumpOfGarbageFailsAndUsageIsReported) {
    TempDir tmp;
    fs::path junk = tmp.path / "junk.bin";
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // the tool reads them.
    std::ofstream(junk, std::ios::binary) << "\x0f\x01\x02";
    ToolRun d = Exec(Cfgtool() + " dump " + junk.string() + " 2>&1");
    EXPECT_NE(d.status, 0);
    EXPECT_NE(d.out.find("not a valid"), std::string::npos) << d.out;
    EXPECT_NE(Exec(Cfgtool() + " frobnicate 2>&1").status, 0);
}
