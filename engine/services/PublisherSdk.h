#pragma once
// Local stand-in for the publisher SDK and its ad mediation layer: start-up notices, remote
// configuration values, rewarded videos and interstitials. A video is a break of a few seconds of
// unscaled time (it runs while the time scale is 0) that the window draws from showing() and that
// the headless script answers through SetMode().
//
// Notices go to every listener in registration order, on the main thread:
//   Loaded, Ready                   after Init(): loaded at the next frame, ready readyDelayFrames later
//   Opened(unit), Closed(unit)      a video or interstitial starts / ends
//   PaidOut                         the rewarded video being shown paid out (before its Closed notice,
//                                   or payoutAfterClose seconds after it)
//   AvailabilityChanged(available)  the mediation layer's notice; raised when availability flips
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/JsonFwd.h"

namespace eng {

enum class AdUnit { RewardedVideo, Interstitial };

// How rewarded videos answer: watched to the end and paid, closed without pay, or none to show.
enum class AdMode { Watch, Close, Unavailable };

const char* ToString(AdUnit u);
const char* ToString(AdMode m);
// "watch", "close", "unavailable"; none for anything else.
std::optional<AdMode> ParseAdMode(std::string_view s);

struct AdNotice {
    enum class Kind { Loaded, Ready, Opened, Closed, PaidOut, AvailabilityChanged } kind;
    AdUnit unit = AdUnit::RewardedVideo;  // Opened, Closed
    bool available = false;               // AvailabilityChanged
    std::string placement;                // Opened, Closed, PaidOut of a rewarded video
};
const char* ToString(AdNotice::Kind k);

class PublisherSdk : public Subsystem {
  public:
    struct Settings {
        AdMode mode = AdMode::Watch;
        float adSeconds = 3;       // unscaled length of a rewarded video
        int readyDelayFrames = 1;  // frames from the loaded to the ready notice; < 0: never ready
        // When set, a watched video's paid-out notice comes this many unscaled seconds after its
        // closed notice (a late server answer) instead of just before it.
        std::optional<float> payoutAfterClose;
        float interstitialSeconds = 3;
        float interstitialEvery = 0;  // unscaled seconds between self-scheduled interstitials; 0: off
        std::map<std::string, std::string> remoteConfig;
    };

    // The state of the unit on screen, for drawing the break and for state dumps.
    struct Showing {
        AdUnit unit = AdUnit::RewardedVideo;
        std::string placement;
        float secondsLeft = 0;  // unscaled seconds until it ends by itself
        bool pays = false;      // watching to the end pays out
    };

    explicit PublisherSdk(Engine& e);
    PublisherSdk(Engine& e, Settings s);
    ~PublisherSdk() override;
    PublisherSdk(const PublisherSdk&) = delete;
    PublisherSdk& operator=(const PublisherSdk&) = delete;

    using Listener = std::function<void(const AdNotice&)>;
    int AddListener(Listener l);
    void RemoveListener(int id);

    // Starts the SDK; a second call is ignored.
    void Init();
    bool initialised() const { return initCalled_; }
    bool ready() const { return ready_; }

    // --- remote configuration ---
    void SetRemoteConfig(const std::string& key, std::string value);
    std::optional<std::string> RemoteConfigValue(const std::string& key) const;
    // The value as a whole number; none when missing or not a number.
    std::optional<int> RemoteConfigInt(const std::string& key) const;

    // --- rewarded videos ---
    bool IsRewardedVideoAvailable() const;
    // Opens a rewarded video for the placement. Ignored (logged) when none is available or a unit
    // is already on screen.
    void ShowRewardedVideo(const std::string& placement);

    // --- interstitials (the SDK schedules these itself; tests open them by hand) ---
    void ShowInterstitial();

    // The player closes what is on screen now: a rewarded video closed early does not pay.
    void CloseEarly();
    const std::optional<Showing>& showing() const { return showing_; }

    // --- how the stand-in answers (script, window, tests) ---
    void SetMode(AdMode m);
    AdMode mode() const { return settings_.mode; }
    void SetAdSeconds(float s) { settings_.adSeconds = s < 0 ? 0 : s; }
    Settings& settings() { return settings_; }

    // The publisher's privacy-policy screen: logged and counted.
    void ShowPrivacyPolicy();
    int privacyPolicyShown() const { return privacyShown_; }

    // Ready flag, mode, availability and the unit on screen, for state dumps.
    Json State() const;

    void OnFrame(Phase phase) override;

  private:
    void Notify(const AdNotice& n);
    void Open(AdUnit unit, const std::string& placement, bool pays, float seconds);
    void Finish(bool watchedToEnd);
    bool Available(AdMode m) const;

    Engine& engine_;
    Settings settings_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
    bool initCalled_ = false;
    bool loaded_ = false;
    bool ready_ = false;
    uint64_t initFrame_ = 0;
    uint64_t loadedFrame_ = 0;
    std::optional<Showing> showing_;
    double endsAt_ = 0;  // unscaled time at which the unit on screen ends
    // A paid-out notice still to come for a closed video.
    std::optional<std::string> latePayoutPlacement_;
    double latePayoutAt_ = 0;
    double nextInterstitialAt_ = 0;
    int privacyShown_ = 0;
};

}  // namespace eng
