/*
 * Follows table text on its way to configuration rows. DataTable splits the text into DataRow
 * objects that remember their line number, and each row hands out its cells from left to right
 * through a cursor, which the row readers of GameConfigurationsHelper move along in field order.
 * Build asks a callback for the text of each table by name. What goes wrong is thrown as a
 * TableError carrying file, line, column and field.
 */
#include <gtest/gtest.h>

#include "game/data/config/DataTable.h"
#include "game/data/config/GameConfigurationsHelper.h"
#include "game/data/config/TableError.h"

TEST(TableText, CommentsAndEmptyLinesAreSkippedAndCellsTrimmedOnlyAtLineEnds) {
    DataTable t("X.tsv", "// ID\tName\tBaseValue\n1\tAnna Bell\t12.5\r\n\n   \n  2\t Bob \t3  \n// tail\n");
    ASSERT_EQ(t.rows().size(), 2u);
    EXPECT_EQ(t.rows()[0].line(), 2);
    EXPECT_EQ(t.rows()[1].line(), 5);
    // Spaces at the two ends of the line are gone, but those around Bob touch tabs inside the line
    // and belong to the cell.
    EXPECT_EQ(t.rows()[1].cells(), (std::vector<std::string>{"2", " Bob ", "3"}));

    AIData a = GameConfigurationsHelper::GetAIData(t.rows()[0]);
    EXPECT_EQ(a.id(), 1);
    EXPECT_EQ(a.name(), "Anna Bell");
    EXPECT_DOUBLE_EQ(a.basevalue(), 12.5);
    EXPECT_EQ(t.rows()[0].m_iPullIndex, 3);
}

TEST(TableText, PullConvertsEachTypeAndAdvancesTheCursor) {
    // A comma splits a cell only when a list is pulled; as a string, the sixth cell stays whole. A
    // space after the comma, as in the eighth, is accepted.
    DataRow row("X.tsv", 1,
                {"-7", "2.5", "1e3", "0", "3", "text, with comma", "1,2,3", "0.5, 1.5", "a,b", ""});
    EXPECT_EQ(row.Pull<int32_t>("i"), -7);
    EXPECT_FLOAT_EQ(row.Pull<float>("f"), 2.5f);
    EXPECT_DOUBLE_EQ(row.Pull<double>("d"), 1000.0);
    EXPECT_FALSE(row.Pull<bool>("b0"));
    EXPECT_TRUE(row.Pull<bool>("b1"));
    EXPECT_EQ(row.Pull<std::string>("s"), "text, with comma");
    EXPECT_EQ(row.Pull<std::vector<int32_t>>("ri"), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(row.Pull<std::vector<float>>("rf"), (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(row.Pull<std::vector<std::string>>("rs"), (std::vector<std::string>{"a", "b"}));
    // An empty cell gives an empty list, not an error, and still uses up its place, so the cursor
    // ends at 10.
    EXPECT_TRUE(row.Pull<std::vector<int32_t>>("empty").empty());
    EXPECT_EQ(row.m_iPullIndex, 10);
}

TEST(TableText, OrderRowReadsRepeatedCellsInFieldOrder) {
    DataTable t("OrderData.tsv", "// header\n4\t1,2,3\t20,41\t0\t5,11\t2\t180.5\t1\n");
    OrderData o = GameConfigurationsHelper::GetOrderData(t.rows()[0]);
    EXPECT_EQ(o.id(), 4);
    EXPECT_EQ(std::vector<int>(o.weight().begin(), o.weight().end()), (std::vector<int>{1, 2, 3}));
    // A cell holding 0 is a list with one zero in it, not an empty list.
    EXPECT_EQ(o.neednum2_size(), 1);
    EXPECT_EQ(o.coinreward(1), 11);
    EXPECT_EQ(o.moneyreward(), 2);
    EXPECT_FLOAT_EQ(o.needtime(), 180.5f);
    EXPECT_EQ(o.needad(), 1);
}

// Each bad cell is reported with file, line, column and the field that was being read.
TEST(TableText, ErrorsNameFileLineColumnAndField) {
    struct Case {
        const char* text;
        int line, column;
        const char* field;
        const char* fragment;
    };
    // Lines and columns count from 1. A missing cell is reported where it should have been, column
    // 3 after two cells, and an extra one at its own column with no field name. The ID 99999999999
    // is made of digits but does not fit 32 bits, and inf is refused although common number
    // parsers accept it.
    const Case cases[] = {
        {"// h\n1\tAnn\tlots\n", 2, 3, "BaseValue", "'lots' is not a number"},
        {"// h\n\n1.5\tAnn\t3\n", 3, 1, "ID", "'1.5' is not an integer"},
        {"1\tAnn\n", 1, 3, "BaseValue", "missing cell"},
        {"1\tAnn\t3\t9\n", 1, 4, "", "extra cell '9'"},
        {"99999999999\tAnn\t3\n", 1, 1, "ID", "not an integer"},
        {"1\tAnn\tinf\n", 1, 3, "BaseValue", "not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // The other tables get empty text and not nullopt, which would mean that the table is
            // missing.
            GameConfigurationsHelper::Build([&](const std::string& name) -> std::optional<std::string> {
                if (name == "AIData") return std::string(c.text);
                return std::string();
            });
            ADD_FAILURE() << "no error";
        } catch (const TableError& e) {
            EXPECT_EQ(e.file(), "AIData.tsv");
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.column(), c.column);
            EXPECT_EQ(e.field(), c.field);
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
            // Matches only at position 0, so the message has to begin with the location.
            EXPECT_EQ(std::string(e.what()).rfind(
                          "AIData.tsv:" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": ", 0),
                      0u)
                << e.what();
        }
    }
}

TEST(TableText, BadPieceOfRepeatedCellNamesTheField) {
    DataTable t("OrderData.tsv", "1\t1,x,3\t20,41\t0\t5,11\t2\t180\t0\n");
    try {
        GameConfigurationsHelper::GetOrderData(t.rows()[0]);
        ADD_FAILURE() << "no error";
    } catch (const TableError& e) {
        // The column counts tab-separated cells, not pieces: x is the second piece of the second
        // cell, and the message names the piece itself.
        EXPECT_EQ(e.column(), 2);
        EXPECT_EQ(e.field(), "Weight");
        EXPECT_NE(std::string(e.what()).find("piece 'x'"), std::string::npos) << e.what();
    }
}

TEST(TableText, MissingTableIsAnErrorNamingIt) {
    try {
        GameConfigurationsHelper::Build([](const std::string& name) -> std::optional<std::string> {
            if (name == "SpeedData") return std::nullopt;
            return std::string();
        });
        ADD_FAILURE() << "no error";
    } catch (const TableError& e) {
        EXPECT_EQ(e.file(), "SpeedData.tsv");
        EXPECT_EQ(e.line(), 0);
    }
}
