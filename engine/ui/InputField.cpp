/*
 * Keeps a filtered text value and mirrors it into the child objects that show it. Every change of
 * the value passes through SetTextWithoutNotify(), which filters and refreshes; SetText() adds the
 * change event on top, and loading skips it. The field stores no focus of its own: it asks the
 * EventSystem, and starts or ends an edit through it.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace eng {

namespace inputfield_json {
NLOHMANN_JSON_SERIALIZE_ENUM(InputField::ContentType,
                             {{InputField::ContentType::Standard, "Standard"},
                              {InputField::ContentType::IntegerNumber, "IntegerNumber"},
                              {InputField::ContentType::DecimalNumber, "DecimalNumber"}})
}  // namespace inputfield_json

void to_json(Json& j, const InputField::ContentType& v) {
    inputfield_json::to_json(j, v);
}
void from_json(const Json& j, InputField::ContentType& v) {
    inputfield_json::from_json(j, v);
}

COG_COMPONENT(InputField) {
    t.Property(
         "text", [](const InputField& f) { return Json(f.text()); },
         [](InputField& f, const Json& j) { f.SetTextWithoutNotify(j.get<std::string>()); })
        .Field("contentType", &InputField::contentType)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("interactable", &InputField::interactable)
        .Field("textPath", &InputField::textPath)
        .Field("placeholderPath", &InputField::placeholderPath);
}

// Each character is judged against what has been kept so far, so a minus passes only at the start
// and a second dot is dropped: as a DecimalNumber, "1-2.5.7" becomes "12.57". Dropped characters
// do not count towards the limit.
std::string InputField::Filter(const std::string& s) const {
    std::string out;
    bool dot = false;
    for (char ch : s) {
        if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
        // std::isdigit is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        auto c = static_cast<unsigned char>(ch);
        switch (contentType) {
            case ContentType::Standard:
                if (c == '\n' || c == '\r') continue;  // single line
                break;
            case ContentType::IntegerNumber:
                if (!std::isdigit(c) && !(c == '-' && out.empty())) continue;
                break;
            case ContentType::DecimalNumber:
                if (c == '.' && !dot) {
                    dot = true;
                    // Leaves only the switch, so the dot is still appended below; continue would
                    // drop it.
                    break;
                }
                if (!std::isdigit(c) && !(c == '-' && out.empty())) continue;
                break;
        }
        out.push_back(ch);
    }
    return out;
}

void InputField::Refresh() {
    // Text set before the component has an object is kept in text_ and shown by the Refresh() in
    // Awake().
    if (!gameObject()) return;
    if (Transform* t = transform()->Find(textPath))
        if (auto* txt = t->gameObject()->GetComponent<Text>()) txt->text = text_;
    if (!placeholderPath.empty())
        if (Transform* t = transform()->Find(placeholderPath)) t->gameObject()->SetActive(text_.empty());
}

void InputField::SetTextWithoutNotify(const std::string& s) {
    text_ = Filter(s);
    Refresh();
}

void InputField::SetText(const std::string& s) {
    std::string before = text_;
    SetTextWithoutNotify(s);
    // Compares the filtered values, so typing "x" into an IntegerNumber field that holds "12"
    // fires nothing.
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Append(const std::string& chars) {
    SetText(text_ + chars);
}

void InputField::Backspace() {
    if (!text_.empty()) SetText(text_.substr(0, text_.size() - 1));
}

bool InputField::isFocused() const {
    EventSystem* es = gameObject() ? engine().Get<EventSystem>() : nullptr;
    return es && es->focusedField() == this;
}

void InputField::EndEdit() {
    // Unfocusing calls back here once the field no longer has the focus.
    if (EventSystem* es = engine().Get<EventSystem>(); es && es->focusedField() == this) {
        es->SetFocusedField(nullptr);
        return;
    }
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (!interactable || !isActiveAndEnabled()) return;
    if (EventSystem* es = engine().Get<EventSystem>()) es->SetFocusedField(this);
}

void InputField::OnDisable() {
    // The test matters because EndEdit() on an unfocused field still runs onEndEdit, which would
    // then fire at every disable.
    if (isFocused()) EndEdit();
}

}  // namespace eng
