/*
 * Carries one run of the game from an empty data path to a loaded scene, then to its dump and
 * teardown. Boot locks the data directory, opens the log and the store, builds the engine with its
 * services, and only then loads scene S0. Part of the game's state lives in statics, which are
 * cleared both in Boot and in the destructor, so two Applications must not be live at once. Frame,
 * Dump and Quit use the engine unchecked and need a Boot that got as far as creating it.
 */
#include "app/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceScreen.h"
#include "engine/input/Input.h"
#include "engine/services/Analytics.h"
#include "engine/services/Clock.h"
#include "engine/services/PublisherSdk.h"
#include "engine/services/Random.h"
#include "engine/services/ReviewPrompt.h"
#include "engine/services/Vibration.h"
#include "engine/store/DirLock.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/progression/MapPanel.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/MainPanel.h"

namespace cog::app {
namespace {
// Dump sections register from static initialisers in several source files, whose order is not
// fixed. A function-local static is built on the first call, so the map exists whichever file
// comes first.
std::map<std::string, std::function<eng::Json(Application&)>>& DumpSections() {
    static std::map<std::string, std::function<eng::Json(Application&)>> s;
    return s;
}
}  // namespace

// A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives /data/cogmill; with
// neither variable the result is relative to the working directory.
std::string DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/cogmill";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/cogmill";
    return ".cogmill";
}

std::string DefaultAssetsDir(const char* argv0) {
    std::error_code ec;
    // On Linux this link names the running binary whatever argv[0] says. Going up twice turns
    // /opt/cogmill/bin/cogmill into /opt/cogmill/assets. If the link cannot be resolved, argv0 is
    // taken relative to the working directory.
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0 ? argv0 : ".", ec);
    return (exe.parent_path().parent_path() / "assets").string();
}

// Members are destroyed in reverse order, so `store` has to stay below `lock`: the directory is
// given up only after this owner has let go of the store.
struct Application::Services {
    eng::DirLock lock;  // one game per data directory; released last
    std::shared_ptr<eng::KeyValueStore> store;
};

Application::Application(Options opts) : opts_(std::move(opts)), services_(std::make_unique<Services>()) {}

Application::~Application() {
    // The game's statics point into this run: clear them, then the engine, then the store.
    EvtDispatcher::RemoveAllListener();
    DataContral::Reset();
    // Reset by hand because services_ is declared after engine_ and would otherwise be destroyed
    // before it.
    engine_.reset();
    services_.reset();
}

bool Application::Boot(std::string& error) {
    if (opts_.dataDir.empty()) opts_.dataDir = DefaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(opts_.dataDir, ec);
    if (ec || !std::filesystem::is_directory(opts_.dataDir)) {
        error = "cannot use data dir " + opts_.dataDir + ": " + ec.message();
        return false;
    }
    std::string lockError;
    if (!services_->lock.Acquire(opts_.dataDir, "cogmill.lock", lockError)) {
        // Checked before the log opens: the running game owns the log file as well.
        error = "another Cogmill is already running on the data directory " + opts_.dataDir +
                " (quit it first, or pass another --data-dir): " + lockError;
        return false;
    }
    eng::Log::Setup(opts_.logFile.empty() ? opts_.dataDir + "/cogmill.log" : opts_.logFile, opts_.verbose);
    try {
        // A throwing constructor becomes an ordinary boot failure, so the caller has just the one
        // error path.
        services_->store = std::make_shared<eng::KeyValueStore>(eng::KeyValueStore::FileIn(opts_.dataDir));
    } catch (const std::exception& e) {
        error = std::string("cannot open the save database: ") + e.what();
        return false;
    }
    // Drops what an earlier Application in this process may have left, before the new engine
    // exists.
    EvtDispatcher::RemoveAllListener();
    DataContral::Reset();
    // Before any camera or canvas exists: they all measure against it.
    eng::ReferenceScreen::Set(BootScreen(opts_));
    MainPanel::tutorialsInstalled = opts_.tutorials;
    TutorialManager::hasShow = false;
    engine_ = std::make_unique<eng::Engine>(opts_.assetsDir);
    engine_->Provide<eng::KeyValueStore>(services_->store);
    engine_->Provide<eng::Input>(std::make_shared<eng::Input>(*engine_));
    eng::EventSystem::Install(*engine_);
    // Seeded before the scene loads, so numbers drawn from this source during loading already
    // follow --seed.
    eng::Random::Of(engine_.get()).Seed(opts_.seed);

    eng::PublisherSdk::Settings ads;
    ads.mode = opts_.adsOff ? eng::AdMode::Unavailable : eng::AdMode::Watch;
    ads.adSeconds = opts_.adSeconds;
    // Remote values are passed as text: --ab 1 becomes "1".
    ads.remoteConfig["Progression2"] = std::to_string(opts_.ab);
    engine_->Provide<eng::PublisherSdk>(std::make_shared<eng::PublisherSdk>(*engine_, ads));
    auto* analytics = engine_->Emplace<eng::Analytics>();
    eng::Engine* e = engine_.get();
    // The captured engine pointer is raw and valid only until engine_ is reset, so the store must
    // not be asked for the time after that.
    services_->store->SetTimeSource([e] { return eng::Clock::Of(e).UnixNow(); });
    // The sink holds the store weakly so that analytics does not keep it open. An event arriving
    // once the store is gone is dropped.
    std::weak_ptr<eng::KeyValueStore> store = services_->store;
    analytics->SetSink([store](const std::string& id) {
        if (auto s = store.lock()) s->AppendEvent(id);
    });
    engine_->Provide<eng::ReviewPrompt>(std::make_shared<eng::ReviewPrompt>(*engine_));
    engine_->Provide<eng::Vibration>(std::make_shared<eng::Vibration>(*engine_));

    // Placed after the services are provided and before S0 loads, so scene code starts with the
    // engine and the store already handed over.
    DataContral::Setup(engine_.get(), services_->store.get());
    MapPanel::ButtonEnabled = opts_.worldMap;
    engine_->targetFrameRate = 60;
    if (!engine_->LoadSceneImmediate("S0")) {
        error = "the start scene S0 is missing from " + opts_.assetsDir;
        return false;
    }
    return true;
}

void Application::Frame(float dt) {
    engine_->Tick(dt);
}

// Static, so the headless runner can ask for the size before an Application exists. A height of 0
// gives 1080 x 1920, and 2520 gives 1080 x 2520.
eng::Vec2 Application::BootScreen(const Options& opts) {
    return {Const::ScreenWidth, opts.screenHeight > 0 ? opts.screenHeight : Const::ScreenHeight};
}

eng::Vec2 Application::ScreenFor(eng::Vec2 framebuffer) {
    return eng::ReferenceScreen::Fit(framebuffer, Const::ScreenWidth, Const::ScreenHeight,
                                     Const::MaxScreenHeight);
}

void Application::Resize(eng::Vec2 framebuffer) {
    // A resize that comes before Boot has made the engine is ignored.
    if (engine_) engine_->SetScreenSize(ScreenFor(framebuffer));
}

// A data error takes precedence over a scene error. The engine test allows the call before Boot.
std::string Application::StopReason() const {
    if (const std::string& e = DataContral::LastError(); !e.empty()) return e;
    return engine_ ? engine_->sceneError() : std::string();
}

std::string Application::UnsavedProgress() const {
    const std::string& why = DataContral::SaveError();
    return why.empty() ? std::string() : "progress since the last good save could not be saved: " + why;
}

void Application::AddDumpSection(const std::string& name, std::function<eng::Json(Application&)> fn) {
    // Registering a name twice keeps the later function.
    DumpSections()[name] = std::move(fn);
}

eng::Json Application::Dump() {
    eng::Json d;
    d["scene"] = engine_->sceneName();
    d["time"] = {{"game", engine_->time().time}, {"scale", engine_->timeScale()}};
    // Made an object explicitly, so with neither holder loaded "records" is {} and not null.
    eng::Json records = eng::Json::object();
    if (DataContral::playerData) records["PlayerInfo"] = DataContral::playerData->ToJson();
    if (DataContral::gameData) records["GameData"] = DataContral::gameData->ToJson();
    d["records"] = std::move(records);
    // The map is sorted, so sections run in name order. They are written after the built-in keys,
    // so a section called "scene", "time" or "records" would replace that key.
    for (auto& [name, fn] : DumpSections()) d[name] = fn(*this);
    return d;
}

void Application::Quit() {
    // A script may already have asked to quit, and the request is not repeated.
    if (!engine_->quitRequested()) engine_->Quit();
}

}  // namespace cog::app
