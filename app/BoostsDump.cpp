// The "boosts" section of the state dump: every running boost with its seconds left (-1 endless).
#include "app/Application.h"
#include "engine/core/Json.h"
#include "game/progression/BuffMgr.h"

namespace cog::app {
namespace {

[[maybe_unused]] const bool registered = [] {
    Application::AddDumpSection("boosts", [](Application&) -> eng::Json {
        eng::Json list = eng::Json::array();
        const BuffMgr& mgr = BuffMgr::Inst();
        for (const auto& b : mgr.allbuffs) list.push_back({{"name", b->Name}, {"left", mgr.Left(*b)}});
        return list;
    });
    return true;
}();

}  // namespace
}  // namespace cog::app
