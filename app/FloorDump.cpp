// The dump section "floor": the board as a scenario sees it. Screen points are [x, y] in the
// 1080 x 1920 reference screen, world positions [x, y, z]. null while no world scene is loaded.
// "itemIndex" / "currentItemIndex": the current world's highest unlocked and processed item.
#include "app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "game/data/DataContral.h"
#include "game/floor/BaseGear.h"
#include "game/floor/BirthPlace.h"
#include "game/floor/GameContral.h"
#include "game/floor/LockArea.h"
#include "game/floor/MultipleGear.h"
#include "game/machines/BaseMachine.h"
#include "game/machines/CuttingMachine.h"
#include "game/machines/SmashMachine.h"

namespace cog::app {
namespace {

// Projects a world position with the main camera and drops the depth. Without a camera the value
// is null, so the rest of the section can still be dumped.
eng::Json Screen(const eng::Vec3& world) {
    eng::Camera* cam = eng::Camera::main;
    if (!cam) return nullptr;
    eng::Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Builds the whole section from the live GameContral instance on each call and caches nothing, so
// the values are those of the moment of the dump.
eng::Json Dump(Application&) {
    GameContral* gc = GameContral::Inst;
    if (!gc) return nullptr;
    eng::Json f;

    eng::Json gears = eng::Json::array();
    for (BaseGear* g : gc->Gears) {
        // Read once, so "pos" and "screen" describe the same position.
        eng::Vec3 p = g->transform()->position();
        gears.push_back({{"name", g->gameObject()->name},
                         {"lv", g->LV},
                         {"pos", p},
                         {"screen", Screen(p)},
                         {"onSlot", g->IsConnect},
                         {"active", g->IsActive()},
                         {"fx", g->FX},
                         {"multiple", g->CurrentMultiple}});
    }
    f["gears"] = std::move(gears);

    eng::Json slots = eng::Json::array();
    for (BirthPlace* b : gc->birthPlaces) {
        // An empty slot gives null. A filled one gives the gear's object name, the same text as
        // "name" in the gears list, so a scenario can look the gear up there.
        BaseGear* held = b->currentGear.Get();
        slots.push_back({{"screen", Screen(b->transform()->position())},
                         {"gear", held ? eng::Json(held->gameObject()->name) : eng::Json(nullptr)}});
    }
    f["slots"] = std::move(slots);

    // The key is written in both cases, so a reader can test it for null without first checking
    // that it exists.
    if (BaseGear* d = gc->DefaultGear)
        f["driveGear"] = {{"screen", Screen(d->transform()->position())}, {"active", d->IsActive()}};
    else
        f["driveGear"] = nullptr;

    eng::Json multipliers = eng::Json::array();
    for (MultipleGear* m : gc->MultipleGears)
        multipliers.push_back({{"screen", Screen(m->transform()->position())},
                               {"unlocked", m->IsUnlock()},
                               {"active", m->IsActive()},
                               {"multiple", m->Multiple()}});
    f["multipliers"] = std::move(multipliers);

    eng::Json areas = eng::Json::array();
    for (LockArea* a : gc->LockAreas) {
        // The way an area opens decides which button is reported: the ad button when IsADUnlock is
        // set, the plain unlock button otherwise. If that button is absent, "button" is null while
        // the area's other values are still listed.
        eng::Transform* btn = a->IsADUnlock ? (a->ADBtn ? a->ADBtn->transform() : nullptr)
                                            : (a->UnlockBtn ? a->UnlockBtn->transform() : nullptr);
        areas.push_back({{"button", btn ? Screen(btn->position()) : eng::Json(nullptr)},
                         {"open", a->IsUnlock()},
                         {"price", a->Num},
                         {"ad", a->IsADUnlock}});
    }
    f["lockAreas"] = std::move(areas);

    f["gearPower"] = gc->GearPower;
    f["basePower"] = gc->BasePower;
    f["finalPower"] = gc->FinalPower();
    f["gearSpeed"] = gc->GearSpeed;
    f["creatPowerTime"] = gc->CreatPowerTime;
    if (BaseMachine* m = gc->Machine) {
        // CuttingNum is read through the concrete machine type, so both casts are tried and the
        // one that matches supplies the number. If neither matches, the number is 0.
        auto* cutting = dynamic_cast<CuttingMachine*>(m);
        auto* smashing = dynamic_cast<SmashMachine*>(m);
        f["machine"] = {{"kind", cutting ? "cutting" : "smashing"},
                        {"speed", m->Speed},
                        {"selectIndex", m->SelectIndex},
                        {"cuttingNum", cutting    ? cutting->CuttingNum
                                       : smashing ? smashing->CuttingNum
                                                  : 0}};
    } else {
        f["machine"] = nullptr;
    }
    f["moneyPiles"] = gc->MoneyPiles.size();
    // This number comes from the current world's record, whereas "moneyPiles" above is the size of
    // the controller's list. Without a current world it is 0.
    f["moneyPileNum"] = DataContral::CurrentWorldInfo() ? DataContral::CurrentWorldInfo()->MoneyPileNum : 0;
    f["earningSpeed"] = gc->EarningSpeed();
    f["ready"] = gc->IsReady;
    // Unlike the keys above, these two are left out entirely when there is no current world, so a
    // reader has to check that they exist.
    if (const WorldInfo* w = DataContral::CurrentWorldInfo()) {
        f["itemIndex"] = w->ItemIndex;                // highest unlocked item
        f["currentItemIndex"] = w->CurrentItemIndex;  // the item the machine processes
    }
    return f;
}

// The constant exists for the side effect of its initialiser, which registers the section during
// static initialisation. Dump already has the signature AddDumpSection takes, so no lambda is
// needed around it.
[[maybe_unused]] const bool registered = [] {
    Application::AddDumpSection("floor", Dump);
    return true;
}();

}  // namespace
}  // namespace cog::app
