// Scenario command `press PATH`: a finger tap on the centre of a UI element, through the same hit
// test a real tap meets (whatever covers the element takes the tap). PATH is a path inside the
// topmost open panel that has it ("Buttom/HomeBtn"), "Panel:PATH" inside the named open panel
// ("MainPanel:Buttom/HomeBtn"), or an object path from a scene root ("UIRoot/Root/MainPanel/...").
// Paths may hold spaces ("MoneyPanel:Root/Scroll View/Viewport/Content/Item2/Unlock").
// `type PATH TEXT` sets the text of the input field at PATH (found the same way) as if typed; TEXT
// is the last word, "" for an empty field.
// Also the "panels" section of the state dump: the open panels' class names in stack order.
#include <stdexcept>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Json.h"
#include "engine/core/ReferenceScreen.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGeometry.h"
#include "game/ui/UIRoot.h"

namespace cog::app {
namespace {

using Command = ScenarioRunner::Command;

eng::GameObject* FindElement(eng::Engine& e, const std::string& path) {
    UIRoot* ui = UIRoot::Inst.Get();
    if (size_t colon = path.find(':'); colon != std::string::npos) {
        BasePanel* panel = ui ? ui->FindOpen(path.substr(0, colon)) : nullptr;
        eng::Transform* t = panel ? panel->transform()->Find(path.substr(colon + 1)) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    if (ui) {
        std::vector<std::string> open = ui->OpenPanelNames();
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if (BasePanel* panel = ui->FindOpen(*it))
                if (eng::Transform* t = panel->transform()->Find(path)) return t->gameObject();
    }
    if (eng::GameObject* go = e.Find(path)) return go;
    return e.Find("UIRoot/Root/" + path);
}

// The words from `first` to `last` (exclusive) joined by single spaces.
std::string Join(const Command& c, size_t first, size_t last) {
    std::string s;
    for (size_t i = first; i < last && i < c.args.size(); ++i) s += (i > first ? " " : "") + c.args[i];
    return s;
}

eng::GameObject* FindActive(eng::Engine& e, const std::string& verb, const std::string& path) {
    eng::GameObject* go = FindElement(e, path);
    if (!go) throw std::runtime_error(verb + ": no object '" + path + "'");
    if (!go->activeInHierarchy()) throw std::runtime_error(verb + ": '" + path + "' is not active");
    return go;
}

void Install(ScenarioRunner& r) {
    r.AddVerb("press", {[](const Command& c) {
                            if (c.args.empty()) throw std::runtime_error("press: expects a path");
                        },
                        [](Application& a, const Command& c) {
                            const std::string path = Join(c, 0, c.args.size());
                            eng::GameObject* go = FindActive(a.engine(), "press", path);
                            auto rect = eng::UIGeometry::ScreenRectOf(go->GetComponent<eng::RectTransform>());
                            if (!rect) throw std::runtime_error("press: '" + path + "' is not on a canvas");
                            eng::Vec2 p = rect->center;
                            const eng::Vec2 screen = eng::ReferenceScreen::Size();
                            if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y)
                                throw std::runtime_error("press: '" + path + "' is off the screen");
                            eng::Input* in = a.engine().Get<eng::Input>();
                            if (!in) throw std::runtime_error("no input service");
                            in->FeedPointerDown(p);
                            in->FeedPointerUp(p);
                            for (int i = 0; i < 2; ++i) a.Frame();
                        }});
    r.AddVerb("type", {[](const Command& c) {
                           if (c.args.size() < 2) throw std::runtime_error("type: expects a path and a text");
                       },
                       [](Application& a, const Command& c) {
                           const std::string path = Join(c, 0, c.args.size() - 1);
                           eng::GameObject* go = FindActive(a.engine(), "type", path);
                           auto* field = go->GetComponent<eng::InputField>();
                           if (!field) throw std::runtime_error("type: '" + path + "' is not an input field");
                           const std::string& t = c.args.back();
                           field->SetText(t == "\"\"" ? std::string() : t);
                           field->EndEdit();
                           a.Frame();
                       }});
}

[[maybe_unused]] const bool registered = ScenarioRunner::AddVerbs(Install);

[[maybe_unused]] const bool dumped = [] {
    Application::AddDumpSection("panels", [](Application&) -> eng::Json {
        eng::Json j = eng::Json::array();
        if (UIRoot* root = UIRoot::Inst.Get())
            for (const std::string& n : root->OpenPanelNames()) j.push_back(n);
        return j;
    });
    return true;
}();

}  // namespace
}  // namespace cog::app
