#pragma once
// Debug and error lines: stderr and, once a data dir is known, a log file in it.
#include <spdlog/spdlog.h>

#include <string>
#include <vector>

namespace eng::Log {

// Routes lines to stderr plus `filePath` (when not empty). Safe to call again.
void Setup(const std::string& filePath, bool verbose);

template <class... Args>
void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    spdlog::debug(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    spdlog::info(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    spdlog::warn(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    spdlog::error(fmt, std::forward<Args>(args)...);
}

// Lines written since the last call, for tests that check exact debug and error lines.
struct Capture {
    Capture();
    ~Capture();
    std::vector<std::string> lines() const;
    bool Contains(const std::string& fragment) const;
};

}  // namespace eng::Log
