/*
 * Feeds script text straight to the parser without booting a game, checking the commands it yields
 * and the exact error it reports for a bad line.
 */
#include <gtest/gtest.h>

#include "app/ScenarioRunner.h"

using cog::app::ScenarioRunner;

TEST(ScenarioRunner, ParsesCommentsBlankLinesAndArguments) {
    ScenarioRunner r;
    std::string err;
    // The frames line ends in \r\n, so the carriage return must not spoil its count.
    ASSERT_TRUE(r.Parse("# boot\n\nwait 1.5  # settle\nframes 3\r\nfocus lost\ndump\nquit\n", err)) << err;
    ASSERT_EQ(r.commands().size(), 5u);
    EXPECT_EQ(r.commands()[0].line, 3);
    EXPECT_EQ(r.commands()[0].args, std::vector<std::string>{"1.5"});
    EXPECT_EQ(r.commands()[1].name, "frames");
}

TEST(ScenarioRunner, RejectsBadLinesWithTheirNumber) {
    // Rows whose first line is valid show that the number names the failing line, counted from 1.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait 1\njump 3\n", "line 2: unknown command 'jump'"},
        {"wait\n", "line 1: wait: expects 1 argument(s), got 0"},
        {"dump\nwait x\n", "line 2: wait: not a number 'x'"},
        {"wait -1\n", "line 1: wait: negative time"},
        {"frames 2.5\n", "line 1: frames: not a count"},
        {"focus sideways\n", "line 1: focus: expects lost or gained"},
        {"dump now\n", "line 1: dump: expects 0 argument(s), got 1"},
        // values without bounds used to freeze or wrap
        {"wait 1e7\n", "line 1: wait: more than 1000000 seconds"},
        {"frames 4294967296\n", "line 1: frames: more than 100000000"},
        {"drag 100 100 200 200 1e9\n", "line 1: drag: more than 60 seconds"},
        {"clock +1e300\n", "line 1: clock: more than 1e13 seconds"},
        {"wait nan\n", "line 1: wait: not a number 'nan'"},
        {"disk melted\n", "line 1: disk: expects full or ok"},
        {"check -1\n", "line 1: check: negative bound"},
    };
    for (const Case& c : cases) {
        // A new runner and message for each row keep an earlier failure from satisfying this one.
        ScenarioRunner r;
        std::string err;
        EXPECT_FALSE(r.Parse(c.text, err)) << c.text;
        EXPECT_EQ(err, c.error) << c.text;
    }
}
