// The "ads" section of the state dump: the stand-in publisher SDK's mode, availability and the
// unit on screen with its countdown, and the latest analytics design events.
#include "app/Application.h"
#include "engine/core/Json.h"
#include "engine/services/Analytics.h"
#include "engine/services/PublisherSdk.h"

namespace cog::app {
namespace {

[[maybe_unused]] const bool registered = [] {
    Application::AddDumpSection("ads", [](Application& a) -> eng::Json {
        eng::Json j = nullptr;
        if (eng::PublisherSdk* sdk = a.engine().Get<eng::PublisherSdk>()) j = sdk->State();
        if (eng::Analytics* an = a.engine().Get<eng::Analytics>()) j["analytics"] = an->State();
        return j;
    });
    return true;
}();

}  // namespace
}  // namespace cog::app
