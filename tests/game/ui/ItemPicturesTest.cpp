// The item pictures of the ItemIcons widget, as the new-item, reward and order panels show them:
// every item of both worlds names a picture that the assets have, no two items share one, and the
// panels written from the widget show the same pictures as the widget.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace {

// Follows a slash-separated path down the "children" arrays by "name": "World1/Item3" finds
// World1, then Item3 inside it. A null start or a missing step gives null, and of siblings with
// the same name the last one wins.
const eng::Json* Child(const eng::Json* node, const std::string& path) {
    size_t from = 0;
    while (node && from <= path.size()) {
        size_t slash = path.find('/', from);
        std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        const eng::Json* next = nullptr;
        if (node->contains("children"))
            for (const eng::Json& c : (*node)["children"])
                if (c.value("name", "") == name) next = &c;
        node = next;
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return node;
}

// The first Image component decides. A null node, no Image, or an Image without a sprite all give
// "", so a Child lookup can be passed in unchecked.
std::string SpriteOf(const eng::Json* node) {
    if (node)
        for (const eng::Json& c : (*node)["components"])
            if (c.value("type", "") == "Image") return c.value("sprite", "");
    return "";
}

// Names count from 1, so these are the last numbers as well as the counts; kItems also bounds the
// MoneyPanel cards.
constexpr int kWorlds = 2, kItems = 8;

}  // namespace

TEST(ItemPictures, EveryItemHasItsOwnPictureAndThePanelsShowTheWidgetsPictures) {
    eng::Engine e(COGMILL_BUILD_ASSETS);
    eng::Log::Capture log;
    const eng::Json* icons = e.assets().Template("UI/Widgets/ItemIcons");
    ASSERT_TRUE(icons);
    std::set<std::string> seen;
    for (int w = 1; w <= kWorlds; ++w)
        for (int i = 1; i <= kItems; ++i) {
            const std::string item = "World" + std::to_string(w) + "/Item" + std::to_string(i);
            SCOPED_TRACE(item);
            std::string sprite = SpriteOf(Child(icons, item));
            // Stops the test here, since an empty name would equal the "" of a path missing from a
            // panel and the comparisons below would pass.
            ASSERT_FALSE(sprite.empty());
            EXPECT_TRUE(e.assets().Sprite(sprite)) << sprite << " is no picture of the assets";
            // The set spans both worlds, so a picture reused across worlds fails too.
            EXPECT_TRUE(seen.insert(sprite).second) << sprite << " pictures two items";

            const eng::Json* money = e.assets().Template("UI/MoneyPanel");
            // Each card carries the icons of all 16 items in both sets, which makes 32 comparisons
            // a card.
            for (int card = 1; card <= kItems; ++card)
                for (const char* set : {"Icons", "GreyIcons"}) {
                    std::string path = "Root/Scroll View/Viewport/Content/Item" + std::to_string(card) + "/" +
                                       set + "/" + item;
                    EXPECT_EQ(SpriteOf(Child(money, path)), sprite) << "MoneyPanel " << path;
                }
            EXPECT_EQ(SpriteOf(Child(e.assets().Template("UI/NewMoneyPanel"), "Root/MoneyList/" + item)),
                      sprite)
                << "NewMoneyPanel";
        }
    EXPECT_FALSE(log.Contains("sprites/"));
}
