#pragma once
// An editable single-line text. A click focuses it (EventSystem); typed text goes to the
// focused field. The value is shown by the Text child at `textPath`; the child at
// `placeholderPath` is shown only while the value is empty.
#include <string>

#include "engine/core/JsonFwd.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class InputField : public PointerHandler {
  public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit
    bool interactable = true;
    std::string textPath = "Text";
    std::string placeholderPath = "Placeholder";

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Keeps what the content type allows, cut to the limit; notifies when the value changed.
    void SetText(const std::string& s);
    void SetTextWithoutNotify(const std::string& s);
    // Typing at the end of the value (focused or not).
    void Append(const std::string& chars);
    void Backspace();
    bool isFocused() const;
    // Ends editing: unfocuses and runs onEndEdit with the value.
    void EndEdit();

    void Awake() override { Refresh(); }
    void OnPointerClick(const PointerEventData&) override;
    void OnDisable() override;

  private:
    std::string Filter(const std::string& s) const;
    void Refresh();
    std::string text_;
};

// Written by name in templates and scenes.
void to_json(Json& j, const InputField::ContentType& v);
void from_json(const Json& j, InputField::ContentType& v);

}  // namespace eng
