#include "app/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace cog::app {
namespace {
std::map<std::string, std::function<eng::Json(Application&)>>& DumpSections() {
    static std::map<std::string, std::function<eng::Json(Application&)>> s;
    return s;
}
}  // namespace

std::string DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/cogmill";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/cogmill";
    return ".cogmill";
}

std::string DefaultAssetsDir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0 ? argv0 : ".", ec);
    return (exe.parent_path().parent_path() / "assets").string();
}

struct Application::Services {
    std::shared_ptr<eng::Input> input;
};

Application::Application(Options opts) : opts_(std::move(opts)), services_(std::make_unique<Services>()) {}

Application::~Application() {
    // Game statics hold pointers into the engine: the engine goes last, after them.
    engine_.reset();
}

bool Application::Boot(std::string& error) {
    if (opts_.dataDir.empty()) opts_.dataDir = DefaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(opts_.dataDir, ec);
    if (ec || !std::filesystem::is_directory(opts_.dataDir)) {
        error = "cannot use data dir " + opts_.dataDir + ": " + ec.message();
        return false;
    }
    eng::Log::Setup(opts_.dataDir + "/cogmill.log", opts_.verbose);
    engine_ = std::make_unique<eng::Engine>(opts_.assetsDir);
    services_->input = std::make_shared<eng::Input>(*engine_);
    engine_->Provide<eng::Input>(services_->input);
    engine_->targetFrameRate = 60;
    return true;
}

void Application::Frame(float dt) { engine_->Tick(dt); }

std::string Application::StopReason() const { return {}; }

void Application::AddDumpSection(const std::string& name, std::function<eng::Json(Application&)> fn) {
    DumpSections()[name] = std::move(fn);
}

eng::Json Application::Dump() {
    eng::Json d;
    d["scene"] = engine_->sceneName();
    d["time"] = {{"game", engine_->time().time}, {"scale", engine_->timeScale()}};
    for (auto& [name, fn] : DumpSections()) d[name] = fn(*this);
    return d;
}

void Application::Quit() {
    if (!engine_->quitRequested()) engine_->Quit();
}

}  // namespace cog::app
