/*
 * Checks how an InputField filters its value and how focus starts and ends an edit. The first test
 * sets text directly on a field without a canvas; the second goes through taps, so it needs a
 * raycastable image under the field, and records the change and end-of-edit events.
 */
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace eng;

using InputFieldTest = UIFixture;

// A minus is kept only in front and just the first dot survives, so "-1.5.2x" becomes "-1.52". The
// limit cuts what is left: "12345.6" with limit 4 gives "1234".
TEST_F(InputFieldTest, ContentTypeAndLimitFilterTheValue) {
    GameObject* go = e.CreateObject("F");
    auto* f = go->AddComponent<InputField>();
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* in;
        const char* want;
    } cases[] = {
        {InputField::ContentType::Standard, 0, "hello\nworld", "helloworld"},
        {InputField::ContentType::Standard, 3, "hello", "hel"},
        {InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
        {InputField::ContentType::DecimalNumber, 0, "-1.5.2x", "-1.52"},
        {InputField::ContentType::DecimalNumber, 4, "12345.6", "1234"},
    };
    for (const Case& c : cases) {
        f->contentType = c.type;
        f->characterLimit = c.limit;
        f->SetText(c.in);
        EXPECT_EQ(f->text(), c.want) << c.in;
    }
}

TEST_F(InputFieldTest, ClickFocusesAndPressingElsewhereEndsTheEdit) {
    GameObject* c = Canvas("C");
    GameObject* go = Img("Money", c->transform(), {0, 0}, {300, 80});
    auto* f = go->AddComponent<InputField>();
    GameObject* label = Rect("Text", go->transform(), {0, 0}, {300, 80});
    auto* shown = label->AddComponent<Text>();
    GameObject* ph = Rect("Placeholder", go->transform(), {0, 0}, {300, 80});
    ph->AddComponent<Text>();
    std::vector<std::string> changed, ended;
    f->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
    f->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

    Tap({540, 960});
    EXPECT_TRUE(f->isFocused());
    f->Append("12");
    f->Append("5");
    f->Backspace();
    EXPECT_EQ(shown->text, "12");
    EXPECT_FALSE(ph->activeSelf());
    // The field covers screen x 390..690 and y 920..1000, so this press misses it and ends the
    // edit.
    Tap({10, 10});
    EXPECT_FALSE(f->isFocused());
    // One event per edit, Backspace included, while onEndEdit fires once with the final value.
    EXPECT_EQ(changed, (std::vector<std::string>{"12", "125", "12"}));
    EXPECT_EQ(ended, std::vector<std::string>{"12"});
    f->SetText("");
    EXPECT_TRUE(ph->activeSelf());
}
