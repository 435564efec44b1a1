/*
 * Pins down two small contracts. A dictionary wrapper has to read straight from the std::map it
 * was given and refuse each kind of change with an exception, and the layer masks and two other
 * constants have to keep the exact values checked here.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/core/Const.h"
#include "game/core/ReadOnlyDictionary.h"

namespace {

TEST(ReadOnlyDictionary, ReadsPassThroughAndChangesFail) {
    std::map<std::string, int> m{{"a", 1}};
    ReadOnlyDictionary<std::string, int> ro(m);
    m["b"] = 2;  // a view: later changes to the wrapped map show through
    EXPECT_EQ(ro.Count(), 2u);
    EXPECT_EQ(ro["b"], 2);
    EXPECT_TRUE(ro.ContainsKey("a"));
    int v = 0;
    EXPECT_FALSE(ro.TryGetValue("zz", v));
    EXPECT_TRUE(ro.TryGetValue("a", v));
    EXPECT_EQ(v, 1);
    EXPECT_THROW((void)ro["zz"], std::out_of_range);
    auto expectReadOnly = [](auto fn) {
        try {
            fn();
            ADD_FAILURE() << "change accepted";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "This dictionary is read-only");
        }
    };
    expectReadOnly([&] { ro.Add("c", 3); });
    expectReadOnly([&] { ro.Remove("a"); });
    expectReadOnly([&] { ro.Set("a", 5); });
    expectReadOnly([&] { ro.Clear(); });
    // Both entries, a and b, are still there, so none of the refused calls changed the number of
    // entries before throwing.
    EXPECT_EQ(m.size(), 2u);
}

TEST(Const, MasksAreOneBitPerLayer) {
    // The masks are the contract with scene content: layer n is bit n.
    struct Case {
        int mask, layer;
    };
    // Each mask is compared with a value worked out from its layer: Plane on layer 4 must be 1 <<
    // 4 = 16.
    for (Case c :
         {Case{Const::Plane, 4}, Case{Const::Gear, 6}, Case{Const::BirthPlace, 8}, Case{Const::LockArea, 9},
          Case{Const::CutItem, 11}, Case{Const::Trash, 12}, Case{Const::MultipleGear, 13}})
        EXPECT_EQ(c.mask, 1 << c.layer);
    EXPECT_EQ(Const::GearH, -0.18f);
    EXPECT_EQ(Const::E_Gear, "levelprogression");
}

}  // namespace
