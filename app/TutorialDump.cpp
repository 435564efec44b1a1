// The "tutorial" section of the state dump: the running tutorial as the player sees it.
//   {"name": "first" | "home" | "order" | null, "step": 1-based step (0 when none), "of": steps,
//    "banner": text or null, "target": object path or null, "hand": [x, y] or null,
//    "drag": [x1, y1, x2, y2] or null}
// Points are in the 1080 x 1920 reference screen: "hand" is where to tap (for a drag hint, where
// the drag starts), "drag" the hint's start and end.
#include <string>

#include "app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "game/tutorial/TutorialPanel.h"
#include "game/ui/UIRoot.h"

namespace cog::app {
namespace {

std::string PathOf(const eng::GameObject* go) {
    std::string path;
    for (const eng::Transform* t = go->transform(); t; t = t->parent())
        path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
    return path;
}

[[maybe_unused]] const bool registered = [] {
    Application::AddDumpSection("tutorial", [](Application&) -> eng::Json {
        eng::Json j = {{"name", nullptr},   {"step", 0},       {"of", 0},        {"banner", nullptr},
                       {"target", nullptr}, {"hand", nullptr}, {"drag", nullptr}};
        TutorialPanel* p = UIRoot::Inst ? UIRoot::Inst->Get<TutorialPanel>() : nullptr;
        if (!p) return j;
        j["name"] = p->tutorialName;
        j["step"] = p->isPlaying ? p->index + 1 : 0;
        j["of"] = p->tutorials.size();
        if (const std::string* b = p->Banner()) j["banner"] = *b;
        if (const eng::GameObject* t = p->Target()) j["target"] = PathOf(t);
        eng::Vec2 from, to;
        if (p->Drag(from, to)) {
            j["hand"] = {from.x, from.y};
            j["drag"] = {from.x, from.y, to.x, to.y};
        } else if (p->Target() && p->HandShown()) {
            eng::Vec2 h = p->HandScreen();
            j["hand"] = {h.x, h.y};
        }
        return j;
    });
    return true;
}();

}  // namespace
}  // namespace cog::app
