// The "home" section of the state dump while a home scene is shown (null in a world scene):
//   {"kind": "old"|"new", "parts": [{"id", "lv", "max", "consume", "canUp", "variant"}],
//    "stacks", "stored", "timer" (new home only)}
// "variant" is the index of the part's decoration shown in the scene (-1 when none is).
#include "app/Application.h"
#include "engine/core/Json.h"
#include "game/data/BaseHomeItemModel.h"
#include "game/data/DataContral.h"
#include "game/progression/HomeControl.h"
#include "game/progression/NewHomeControl.h"

namespace cog::app {
namespace {

eng::Json Parts(const BaseHomeControl& home) {
    eng::Json parts = eng::Json::array();
    for (const BaseHomeItemModel* m : home.Items())
        parts.push_back({{"id", m->ID},
                         {"lv", m->LV()},
                         {"max", m->MaxLv()},
                         {"consume", m->Consume()},
                         {"canUp", m->CanUp()},
                         {"variant", home.ShownVariant(m->ID)}});
    return parts;
}

[[maybe_unused]] const bool registered = [] {
    Application::AddDumpSection("home", [](Application&) -> eng::Json {
        if (const HomeControl* old = HomeControl::Inst) return {{"kind", "old"}, {"parts", Parts(*old)}};
        const NewHomeControl* home = NewHomeControl::Inst;
        if (!home) return nullptr;
        const PlayerInfo* p = DataContral::playerData.get();
        return {{"kind", "new"},
                {"parts", Parts(*home)},
                {"stacks", NewHomeControl::Stacks()},
                {"stored", p ? p->NewHomeMoney : 0.f},
                {"timer", p ? p->NewHomeTime : 0}};
    });
    return true;
}();

}  // namespace
}  // namespace cog::app
