/*
 * Sends log lines through spdlog's default logger, which Setup replaces with one that writes to
 * stderr, an optional file and a shared in-memory sink. Capture switches that sink on for its
 * lifetime and reads back what arrived. All captures share the one sink, so a second one clears
 * the lines of the first.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace eng::Log {
namespace {

class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
  public:
    std::vector<std::string> lines;
    bool on = false;

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // Stores the bare message without time or level, copied because the payload is only a
        // view. While `on` is false nothing is kept, so the attached sink does not grow.
        if (on) lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
};

std::shared_ptr<CaptureSink>& captureSink() {
    static auto s = std::make_shared<CaptureSink>();
    return s;
}

}  // namespace

namespace {
spdlog::level::level_enum ToSpd(Level level) {
    switch (level) {
        case Level::Debug:
            return spdlog::level::debug;
        case Level::Info:
            return spdlog::level::info;
        case Level::Warn:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}
}  // namespace

bool Enabled(Level level) {
    return spdlog::default_logger_raw()->should_log(ToSpd(level));
}

void Write(Level level, std::string_view line) {
    spdlog::default_logger_raw()->log(ToSpd(level), spdlog::string_view_t(line.data(), line.size()));
}

void Setup(const std::string& filePath, bool verbose) {
    std::vector<spdlog::sink_ptr> sinks;
    auto err = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    err->set_level(verbose ? spdlog::level::debug : spdlog::level::warn);
    sinks.push_back(err);
    if (!filePath.empty()) {
        try {
            // The false means append, so earlier content of the file survives.
            auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(filePath, false);
            file->set_level(spdlog::level::debug);
            sinks.push_back(file);
        } catch (const spdlog::spdlog_ex&) {
            // no log file; stderr still works
        }
    }
    // Attached to every new logger, so a capture keeps working after Setup replaces the default
    // one.
    sinks.push_back(captureSink());
    auto logger = std::make_shared<spdlog::logger>("cogmill", sinks.begin(), sinks.end());
    // The logger passes everything; each sink then filters by its own level.
    logger->set_level(spdlog::level::debug);
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
}

Capture::Capture() {
    auto& s = captureSink();
    bool found = false;
    for (auto& k : spdlog::default_logger()->sinks())
        if (k == s) found = true;
    // Needed when Setup has not run and the default logger is still spdlog's own.
    if (!found) spdlog::default_logger()->sinks().push_back(s);
    spdlog::default_logger()->set_level(spdlog::level::debug);
    s->lines.clear();
    s->on = true;
}
Capture::~Capture() {
    captureSink()->on = false;
    captureSink()->lines.clear();
}
std::vector<std::string> Capture::lines() const {
    return captureSink()->lines;
}
bool Capture::Contains(const std::string& fragment) const {
    for (auto& l : captureSink()->lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace eng::Log
