// The "ui" section of the state dump: for every open panel (by class name), each widget below it
// by its path under the panel: objects carrying a text or a button, and the objects the panel's
// code names (markers, bars, groups).
//   {"text": shown characters, "active": visible in the hierarchy, "interactable": button state,
//    "fill": fill amount of a filled image}
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Application.h"
#include "engine/core/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/MapPanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MoneyPanel.h"
#include "game/ui/UIRoot.h"

namespace cog::app {
namespace {

// The paths a panel class reads by name, beyond its texts and buttons.
const std::map<std::string, std::function<const std::vector<std::string>&()>>& NamedPaths() {
    static const std::map<std::string, std::function<const std::vector<std::string>&()>> m = {
        {"MainPanel", &MainPanel::NamedPaths},
        {"MoneyPanel", &MoneyPanel::NamedPaths},
        {"MapPanel", &MapPanel::NamedPaths},
    };
    return m;
}

eng::Json Entry(const eng::GameObject* go) {
    eng::Json j;
    j["active"] = go->activeInHierarchy();
    if (const auto* t = go->GetComponent<eng::Text>()) j["text"] = t->PlainText();
    if (const auto* b = go->GetComponent<eng::Button>()) j["interactable"] = b->interactable;
    if (const auto* img = go->GetComponent<eng::Image>(); img && img->type == eng::Image::Type::Filled)
        j["fill"] = img->fillAmount;
    return j;
}

void Walk(const eng::Transform* t, const std::string& prefix, const std::set<std::string>& named,
          eng::Json& out) {
    for (const eng::Transform* c : t->children()) {
        const eng::GameObject* go = c->gameObject();
        std::string path = prefix.empty() ? go->name : prefix + "/" + go->name;
        if (go->GetComponent<eng::Text>() || go->GetComponent<eng::Button>() || named.count(path))
            out[path] = Entry(go);
        Walk(c, path, named, out);
    }
}

eng::Json DumpPanel(BasePanel* panel) {
    std::set<std::string> named;
    if (auto it = NamedPaths().find(panel->className()); it != NamedPaths().end())
        named.insert(it->second().begin(), it->second().end());
    eng::Json out = eng::Json::object();
    Walk(panel->transform(), "", named, out);
    return out;
}

[[maybe_unused]] const bool dumped = [] {
    Application::AddDumpSection("ui", [](Application&) -> eng::Json {
        eng::Json j = eng::Json::object();
        UIRoot* root = UIRoot::Inst.Get();
        if (!root) return j;
        for (const std::string& name : root->OpenPanelNames())
            if (BasePanel* p = root->FindOpen(name); p && !j.contains(name)) j[name] = DumpPanel(p);
        return j;
    });
    return true;
}();

}  // namespace
}  // namespace cog::app
