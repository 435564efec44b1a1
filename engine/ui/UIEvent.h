#pragma once
// A list of listeners without arguments: button clicks, field edits.
// Listeners added or removed while it is invoked take effect from the next invocation.
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class UIEvent {
  public:
    using Fn = std::function<void(Args...)>;
    // Returns an id for RemoveListener.
    int AddListener(Fn fn) {
        listeners_.emplace_back(nextId_, std::move(fn));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Runs every listener in the order added.
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& [id, fn] : snapshot)
            if (fn) fn(args...);
    }

  private:
    std::vector<std::pair<int, Fn>> listeners_;
    int nextId_ = 1;
};

}  // namespace eng
