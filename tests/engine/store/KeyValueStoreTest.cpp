#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/WriteFaultVfs.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "cogmill-store-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() { fs::remove_all(path); }
    std::string db() const { return KeyValueStore::FileIn(path.string()); }
};

void PutRaw(KeyValueStore& s, const std::string& key, const std::string& text) {
    auto st = s.db().Prepare("INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2);");
    st.Bind(1, key).Bind(2, text).Run();
}
}  // namespace

TEST(KeyValueStore, RoundTripsDocumentsAcrossReopenInWalMode) {
    TempDir dir;
    Json doc = {{"Money", 100.5}, {"List", {1, 2, 3}}, {"Nested", {{"Flag", true}, {"None", nullptr}}}};
    const std::string oddKey = "it's\"; DROP TABLE kv; --";
    {
        KeyValueStore s(dir.db());
        EXPECT_EQ(s.db().JournalMode(), "wal");
        EXPECT_FALSE(s.Has("PlayerInfo"));
        EXPECT_FALSE(s.Get("PlayerInfo").has_value());
        EXPECT_EQ(s.Get("PlayerInfo", Json{{"d", 1}}), (Json{{"d", 1}}));
        s.Set("PlayerInfo", doc);
        s.Set(oddKey, Json("v"));
        s.Set("PlayerInfo", doc);  // replacing keeps one row
        EXPECT_TRUE(fs::exists(dir.db() + "-wal"));
    }
    KeyValueStore s(dir.db());
    EXPECT_TRUE(s.Has("PlayerInfo"));
    EXPECT_EQ(s.Get("PlayerInfo"), doc);
    EXPECT_EQ(s.Get(oddKey), Json("v"));
    auto n = s.db().Prepare("SELECT COUNT(*) FROM kv;");
    ASSERT_TRUE(n.Step());
    EXPECT_EQ(n.Int(0), 2);
}

TEST(KeyValueStore, UnreadableDocumentIsKeptAsideNeverOverwritten) {
    TempDir dir;
    KeyValueStore s(dir.db());
    s.SetTimeSource([] { return int64_t{1700000000}; });
    PutRaw(s, "PlayerInfo", "{\"Money\": 1");
    Log::Capture cap;
    EXPECT_FALSE(s.Get("PlayerInfo").has_value());
    EXPECT_TRUE(cap.Contains("PlayerInfo"));
    EXPECT_FALSE(s.Has("PlayerInfo"));  // the key now reads as missing, so defaults take over

    s.Set("PlayerInfo", Json{{"Money", 100}});  // a fresh save does not touch the bad copy
    PutRaw(s, "GameData", "not json");
    EXPECT_FALSE(s.Get("GameData").has_value());
    s.Quarantine("PlayerInfo", "does not fit the record");

    auto q = s.Quarantined();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].key, "PlayerInfo");
    EXPECT_EQ(q[0].value, "{\"Money\": 1");
    EXPECT_EQ(q[0].when, 1700000000);
    EXPECT_EQ(q[1].key, "GameData");
    EXPECT_EQ(q[1].value, "not json");
    EXPECT_EQ(q[2].value, "{\"Money\":100}");
    EXPECT_EQ(q[2].reason, "does not fit the record");
    EXPECT_FALSE(s.Has("PlayerInfo"));
}

TEST(KeyValueStore, FailingSetManyLeavesEveryOldValue) {
    TempDir dir;
    KeyValueStore s(dir.db());
    s.SetMany({{"A", Json(1)}, {"B", Json(1)}});
    // The second document cannot be written (its text is not UTF-8) after the first one was.
    EXPECT_ANY_THROW(s.SetMany({{"A", Json(2)}, {"B", Json(std::string("\xff\xfe"))}, {"C", Json(2)}}));
    EXPECT_EQ(s.Get("A"), Json(1));
    EXPECT_EQ(s.Get("B"), Json(1));
    EXPECT_FALSE(s.Has("C"));
    s.SetMany({{"A", Json(3)}, {"B", Json(3)}});  // the store stays usable
    EXPECT_EQ(s.Get("B"), Json(3));
}

// A process killed in the middle of its saves leaves one whole save: never A from one, B from another.
TEST(KeyValueStore, KilledWriterLeavesAWholeSave) {
    TempDir dir;
    { KeyValueStore init(dir.db()); }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        KeyValueStore s(dir.db());
        Json big = Json::array();
        for (int i = 0; i < 2000; ++i) big.push_back(i * 0.5);
        for (int n = 1;; ++n) {
            s.SetMany({{"A", Json{{"n", n}, {"pad", big}}}, {"B", Json{{"n", n}, {"pad", big}}}});
            if (n == 1) (void)!write(ready[1], "x", 1);
        }
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    usleep(30000);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(ready[0]);
    close(ready[1]);

    KeyValueStore s(dir.db());
    auto a = s.Get("A"), b = s.Get("B");
    ASSERT_TRUE(a && b);
    EXPECT_GE((*a)["n"].get<int>(), 1);
    EXPECT_EQ((*a)["n"], (*b)["n"]);
    EXPECT_TRUE(s.Quarantined().empty());
}

TEST(KeyValueStore, EventsAppendInOrder) {
    TempDir dir;
    KeyValueStore s(dir.db());
    s.AppendEvent("world1:upgrade:speed");
    s.AppendEvent("tutorial:newbietutorial");
    EXPECT_EQ(s.Events(), (std::vector<std::string>{"world1:upgrade:speed", "tutorial:newbietutorial"}));
}

TEST(KeyValueStore, UnopenableFileThrows) {
    EXPECT_THROW(KeyValueStore("/nonexistent-dir/for/sure/cogmill.db"), DatabaseError);
}

// No JSON reader holds 1e309: the document reads with such numbers as null (the fields then take
// their defaults), strings that only look like them untouched, and a copy of the text is kept aside.
TEST(KeyValueStore, NumberTooLargeForADoubleReadsAsNullAndTheTextIsKeptAside) {
    TempDir dir;
    KeyValueStore s(dir.db());
    const std::string text =
        R"({"A": 1e309, "B": [1, -2E+400, 3], "C": "1e309", "D": 2.5, "E": {"F": 1e999}})";
    PutRaw(s, "PlayerInfo", text);
    std::optional<Json> doc = s.Get("PlayerInfo");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(*doc,
              Json::parse(R"({"A": null, "B": [1, null, 3], "C": "1e309", "D": 2.5, "E": {"F": null}})"));
    EXPECT_TRUE(s.Has("PlayerInfo")) << "left in place: the next save replaces it";
    auto q = s.Quarantined();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].value, text);
    EXPECT_NE(q[0].reason.find("overflow"), std::string::npos) << q[0].reason;
}

// A record far larger than any save is refused unread, and set aside whole; writing one fails.
TEST(KeyValueStore, ImplausiblyLargeRecordIsRefused) {
    TempDir dir;
    KeyValueStore s(dir.db());
    const std::string huge = "{\"Pad\": \"" + std::string(KeyValueStore::MaxRecordBytes, 'x') + "\"}";
    PutRaw(s, "PlayerInfo", huge);
    Log::Capture cap;
    EXPECT_FALSE(s.Get("PlayerInfo").has_value());
    EXPECT_TRUE(cap.Contains("implausibly large"));
    EXPECT_FALSE(s.Has("PlayerInfo"));
    auto q = s.Quarantined();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].value.size(), huge.size());

    s.Set("GameData", Json{{"GameTime", 1}});
    EXPECT_THROW(s.Set("GameData", Json{{"Pad", std::string(KeyValueStore::MaxRecordBytes, 'y')}}),
                 DatabaseError);
    EXPECT_EQ(s.Get("GameData"), (Json{{"GameTime", 1}})) << "the old value stays";
}

// A file that opens but is no database: the constructor throws, and the handle it opened is closed.
TEST(KeyValueStore, FailedOpenLeavesNoHandleOpen) {
    TempDir dir;
    { KeyValueStore warm(dir.db()); }  // SQLite's own one-time allocations happen here
    const std::string notADatabase = (dir.path / "junk.db").string();
    {
        std::FILE* f = std::fopen(notADatabase.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string junk(8192, 'J');
        std::fwrite(junk.data(), 1, junk.size(), f);
        std::fclose(f);
    }
    const sqlite3_int64 before = sqlite3_memory_used();
    for (int i = 0; i < 3; ++i) EXPECT_THROW(KeyValueStore s(notADatabase), DatabaseError);
    EXPECT_EQ(sqlite3_memory_used(), before) << "every failed open closed its connection";
}

// While the disk refuses writes, a write fails and leaves the old value; afterwards all works.
TEST(KeyValueStore, WritesFailWhileTheDiskIsFullAndWorkAfterwards) {
    TempDir dir;
    KeyValueStore s(dir.db());
    s.Set("A", Json(1));
    WriteFaultVfs::SetFailing(true);
    EXPECT_THROW(s.Set("A", Json(2)), DatabaseError);
    EXPECT_EQ(s.Get("A"), Json(1)) << "reads still work";
    EXPECT_THROW(KeyValueStore((dir.path / "new.db").string()), DatabaseError) << "no new file either";
    WriteFaultVfs::SetFailing(false);
    s.Set("A", Json(3));
    EXPECT_EQ(s.Get("A"), Json(3));
}

// The browser build copies the file to lasting storage from this hook: it must fire for every
// committed record write and never for one that rolled back.
TEST(KeyValueStore, CommitHookFollowsCommittedRecordWritesOnly) {
    TempDir dir;
    KeyValueStore s(dir.db());
    int commits = 0;
    s.SetOnCommit([&] { ++commits; });
    s.Set("A", Json(1));
    EXPECT_EQ(commits, 1);
    s.SetMany({{"A", Json(2)}, {"B", Json(2)}});
    EXPECT_EQ(commits, 2) << "one transaction, one call";
    EXPECT_ANY_THROW(s.SetMany({{"A", Json(3)}, {"B", Json(std::string("\xff"))}}));
    EXPECT_EQ(commits, 2) << "a rolled-back write is not a save";
    PutRaw(s, "Bad", "{not json");
    EXPECT_FALSE(s.Get("Bad").has_value());  // moved to the quarantine: the kv table changed
    EXPECT_EQ(commits, 3);
    s.AppendEvent("e");
    EXPECT_EQ(commits, 3) << "events ride along with the next save";
}
