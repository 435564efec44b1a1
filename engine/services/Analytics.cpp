/*
 * Counts design events, keeps the newest ids in a bounded queue and passes each id to an optional
 * sink.
 */
#include "engine/services/Analytics.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace eng {

Analytics::Analytics(size_t keep) : keep_(keep) {}

void Analytics::DesignEvent(const std::string& id) {
    ++count_;
    Log::Debug("analytics: design event {}", id);
    if (keep_ > 0) {
        recent_.push_back(id);
        while (recent_.size() > keep_) recent_.pop_front();
    }
    // Runs last, so the count and the queue already include the event.
    if (sink_) Engine::Guard("analytics sink", [&] { sink_(id); });
}

bool Analytics::Contains(const std::string& id) const {
    // Sees only ids still kept: with room for 64, the 65th event drops the first.
    return std::find(recent_.begin(), recent_.end(), id) != recent_.end();
}

Json Analytics::State() const {
    Json j;
    j["count"] = count_;
    j["recent"] = Json(std::vector<std::string>(recent_.begin(), recent_.end()));
    return j;
}

}  // namespace eng
