#pragma once
// Local stand-in for the analytics SDK: design events by identifier ("world1:upgrade:speed").
// Each event is logged, handed to the sink (the app stores them) and kept among the last few in
// memory for tests and state dumps.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/core/JsonFwd.h"

namespace eng {

class Analytics {
  public:
    explicit Analytics(size_t keep = 64);

    void DesignEvent(const std::string& id);

    // Receives every event; a sink that throws is logged and the event still counts.
    void SetSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

    const std::deque<std::string>& recent() const { return recent_; }  // oldest first
    uint64_t count() const { return count_; }                          // events since start
    bool Contains(const std::string& id) const;

    // {"count": n, "recent": [...]}
    Json State() const;

  private:
    size_t keep_;
    std::deque<std::string> recent_;
    uint64_t count_ = 0;
    std::function<void(const std::string&)> sink_;
};

}  // namespace eng
