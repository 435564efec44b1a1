#pragma once
// Debug and error lines: stderr and, once a data dir is known, a log file in it.
// Only fmt's core is included here: every unit logs, and the logger itself is heavy to compile.
#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

namespace eng::Log {

enum class Level { Debug, Info, Warn, Error };

// Routes lines to stderr plus `filePath` (when not empty). Safe to call again.
void Setup(const std::string& filePath, bool verbose);

// Whether a line of that level goes anywhere; checked before the line is formatted.
bool Enabled(Level level);
void Write(Level level, std::string_view line);

template <class... Args>
void Debug(fmt::format_string<Args...> fmt, Args&&... args) {
    if (Enabled(Level::Debug)) Write(Level::Debug, fmt::format(fmt, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> fmt, Args&&... args) {
    if (Enabled(Level::Info)) Write(Level::Info, fmt::format(fmt, std::forward<Args>(args)...));
}
template <class... Args>
void Warn(fmt::format_string<Args...> fmt, Args&&... args) {
    if (Enabled(Level::Warn)) Write(Level::Warn, fmt::format(fmt, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> fmt, Args&&... args) {
    if (Enabled(Level::Error)) Write(Level::Error, fmt::format(fmt, std::forward<Args>(args)...));
}

// Lines written since the last call, for tests that check exact debug and error lines.
struct Capture {
    Capture();
    ~Capture();
    std::vector<std::string> lines() const;
    bool Contains(const std::string& fragment) const;
};

}  // namespace eng::Log
