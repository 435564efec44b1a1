/*
 * Plays the part of an ad provider: start-up, rewarded videos and interstitials advance with the
 * engine's frames and unscaled time, and listeners hear of each step through notices. Init only
 * notes the current frame; OnFrame, registered for the input phase, then does the loading, ends
 * the ad on screen, makes late payouts and starts periodic interstitials. Both show methods go
 * through Open and both ways of ending through Finish, with showing_ holding the one ad on screen.
 * Listeners run in the middle of these steps and may call back, so state is changed before a
 * notice goes out.
 */
#include "engine/services/PublisherSdk.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
// Frame times are summed in double from float steps; a hair of slack keeps "3 s" at 180 frames.
constexpr double kSlack = 1e-6;
}  // namespace

const char* ToString(AdUnit u) {
    return u == AdUnit::RewardedVideo ? "rewarded" : "interstitial";
}

const char* ToString(AdMode m) {
    switch (m) {
        case AdMode::Watch:
            return "watch";
        case AdMode::Close:
            return "close";
        case AdMode::Unavailable:
            return "unavailable";
    }
    return "?";
}

// Accepts exactly the words ToString gives for the modes, in lower case; anything else yields
// nothing.
std::optional<AdMode> ParseAdMode(std::string_view s) {
    if (s == "watch") return AdMode::Watch;
    if (s == "close") return AdMode::Close;
    if (s == "unavailable") return AdMode::Unavailable;
    return std::nullopt;
}

const char* ToString(AdNotice::Kind k) {
    switch (k) {
        case AdNotice::Kind::Loaded:
            return "loaded";
        case AdNotice::Kind::Ready:
            return "ready";
        case AdNotice::Kind::Opened:
            return "opened";
        case AdNotice::Kind::Closed:
            return "closed";
        case AdNotice::Kind::PaidOut:
            return "paid out";
        case AdNotice::Kind::AvailabilityChanged:
            return "availability changed";
    }
    return "?";
}

PublisherSdk::PublisherSdk(Engine& e) : PublisherSdk(e, Settings{}) {}

PublisherSdk::PublisherSdk(Engine& e, Settings s) : engine_(e), settings_(std::move(s)) {
    // The engine now refers to this object, so the destructor has to take it out again and the
    // engine must outlive it.
    engine_.AddSubsystem(Phase::Input, this);
}

PublisherSdk::~PublisherSdk() {
    engine_.RemoveSubsystem(this);
}

int PublisherSdk::AddListener(Listener l) {
    listeners_.emplace_back(nextId_, std::move(l));
    // Ids are not reused, so removing with an old id cannot hit a newer listener.
    return nextId_++;
}

void PublisherSdk::RemoveListener(int id) {
    // Emptied, not erased: Notify may be walking the list by index, and erasing would shift the
    // entries it has yet to reach. OnFrame drops the empty ones later.
    for (auto& [i, l] : listeners_)
        if (i == id) l = nullptr;
}

void PublisherSdk::Notify(const AdNotice& n) {
    size_t count = listeners_.size();  // listeners added by a listener hear the next notice
    for (size_t i = 0; i < count; ++i) {
        Listener l = listeners_[i].second;  // a copy: the listener may remove itself
        // An entry emptied earlier in this same notice is skipped. The loop uses indices because a
        // listener that adds another can make the vector move.
        if (l) Engine::Guard("ad notice", [&] { l(n); });
    }
}

void PublisherSdk::Init() {
    if (initCalled_) {
        Log::Debug("publisher sdk: init ignored, already started");
        return;
    }
    initCalled_ = true;
    // OnFrame waits for a later frame than this one, so a listener added right after Init still
    // hears the loaded notice.
    initFrame_ = engine_.time().frameCount;
    Log::Debug("publisher sdk: init");
}

void PublisherSdk::SetRemoteConfig(const std::string& key, std::string value) {
    settings_.remoteConfig[key] = std::move(value);
}

std::optional<std::string> PublisherSdk::RemoteConfigValue(const std::string& key) const {
    auto it = settings_.remoteConfig.find(key);
    if (it == settings_.remoteConfig.end()) return std::nullopt;
    return it->second;
}

std::optional<int> PublisherSdk::RemoteConfigInt(const std::string& key) const {
    auto v = RemoteConfigValue(key);
    if (!v || v->empty()) return std::nullopt;
    int out = 0;
    const char* end = v->data() + v->size();
    auto [ptr, ec] = std::from_chars(v->data(), end, out);
    // The whole text has to be a number: "12" gives 12, while "12s" stops before the end and gives
    // nothing, as does a value too large for an int.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return out;
}

bool PublisherSdk::Available(AdMode m) const {
    return ready_ && m != AdMode::Unavailable;
}

bool PublisherSdk::IsRewardedVideoAvailable() const {
    return Available(settings_.mode);
}

void PublisherSdk::ShowRewardedVideo(const std::string& placement) {
    if (!IsRewardedVideoAvailable()) {
        Log::Debug("publisher sdk: no rewarded video to show for '{}'", placement);
        return;
    }
    if (showing_) {
        Log::Debug("publisher sdk: '{}' not shown, a {} is on screen", placement, ToString(showing_->unit));
        return;
    }
    // Any other mode that gets this far still opens the video and lets it run, but without a
    // payout at the end.
    Open(AdUnit::RewardedVideo, placement, settings_.mode == AdMode::Watch, settings_.adSeconds);
}

void PublisherSdk::ShowInterstitial() {
    // The mode is not consulted, as it governs rewarded videos only.
    if (!ready_ || showing_) {
        Log::Debug("publisher sdk: interstitial not shown");
        return;
    }
    Open(AdUnit::Interstitial, "", false, settings_.interstitialSeconds);
}

void PublisherSdk::Open(AdUnit unit, const std::string& placement, bool pays, float seconds) {
    // Set before the opened notice, so a listener that tries to show another ad from there is
    // turned down.
    showing_ = Showing{unit, placement, seconds, pays};
    endsAt_ = engine_.time().unscaledTime + seconds;
    Log::Debug("publisher sdk: {} opened '{}' ({} s, {})", ToString(unit), placement, seconds,
               pays ? "pays when watched" : "no payout");
    Notify({AdNotice::Kind::Opened, unit, false, placement});
}

void PublisherSdk::CloseEarly() {
    if (!showing_) return;
    Log::Debug("publisher sdk: {} closed early", ToString(showing_->unit));
    Finish(false);
}

// Requires an ad on screen; both callers check that first.
void PublisherSdk::Finish(bool watchedToEnd) {
    // A copy, because the notices need these values after the reset and a listener may already
    // open the next ad.
    Showing s = *showing_;
    showing_.reset();  // listeners of the closed notice see nothing on screen
    double now = engine_.time().unscaledTime;
    if (s.unit == AdUnit::RewardedVideo && watchedToEnd && s.pays) {
        // Without a delay the payout notice precedes the closed one. With a delay of 2 the closed
        // notice goes out now and OnFrame pays once 2 seconds have passed.
        if (settings_.payoutAfterClose) {
            latePayoutPlacement_ = s.placement;
            latePayoutAt_ = now + *settings_.payoutAfterClose;
        } else {
            Log::Debug("publisher sdk: rewarded video '{}' paid out", s.placement);
            Notify({AdNotice::Kind::PaidOut, s.unit, false, s.placement});
        }
    }
    Log::Debug("publisher sdk: {} closed '{}'", ToString(s.unit), s.placement);
    Notify({AdNotice::Kind::Closed, s.unit, false, s.placement});
    // Any ad that ends restarts the wait, rewarded videos included: with an interval of 30,
    // closing at 100 puts the next interstitial at 130.
    if (settings_.interstitialEvery > 0) nextInterstitialAt_ = now + settings_.interstitialEvery;
}

void PublisherSdk::SetMode(AdMode m) {
    bool before = Available(settings_.mode);
    settings_.mode = m;
    bool after = Available(m);
    Log::Debug("publisher sdk: rewarded videos now '{}'", ToString(m));
    // Compares availability, not modes: going from watch to close sends nothing, going from watch
    // to unavailable sends false. Before the ready step neither counts as available, so nothing is
    // sent.
    if (before != after) Notify({AdNotice::Kind::AvailabilityChanged, AdUnit::RewardedVideo, after, ""});
}

void PublisherSdk::ShowPrivacyPolicy() {
    ++privacyShown_;
    Log::Debug("publisher sdk: privacy policy shown");
}

void PublisherSdk::OnFrame(Phase) {
    const TimeState& t = engine_.time();
    // With Init in frame 10, loading happens in frame 11 at the earliest; a ready delay of 3 then
    // gives frame 14, and a delay of 0 the same frame 11. A negative delay means it never becomes
    // ready.
    if (initCalled_ && !loaded_ && t.frameCount > initFrame_) {
        loaded_ = true;
        loadedFrame_ = t.frameCount;
        Log::Debug("publisher sdk: loaded");
        Notify({AdNotice::Kind::Loaded, AdUnit::RewardedVideo, false, ""});
    }
    if (loaded_ && !ready_ && settings_.readyDelayFrames >= 0 &&
        t.frameCount >= loadedFrame_ + static_cast<uint64_t>(settings_.readyDelayFrames)) {
        ready_ = true;
        // The first interstitial waits a full interval from here.
        nextInterstitialAt_ = t.unscaledTime + settings_.interstitialEvery;
        Log::Debug("publisher sdk: ready");
        Notify({AdNotice::Kind::Ready, AdUnit::RewardedVideo, false, ""});
        // The mediation layer announces its first loaded video.
        if (Available(settings_.mode))
            Notify({AdNotice::Kind::AvailabilityChanged, AdUnit::RewardedVideo, true, ""});
    }
    // Comes before the late payout check, so a payout delay of 0 is still paid in the frame the ad
    // ends.
    if (showing_ && t.unscaledTime + kSlack >= endsAt_) Finish(true);
    if (latePayoutPlacement_ && t.unscaledTime + kSlack >= latePayoutAt_) {
        std::string placement = std::move(*latePayoutPlacement_);
        // Cleared before the notice, so the payout is no longer pending while listeners run.
        latePayoutPlacement_.reset();
        Log::Debug("publisher sdk: rewarded video '{}' paid out after closing", placement);
        Notify({AdNotice::Kind::PaidOut, AdUnit::RewardedVideo, false, placement});
    }
    // If an ad ended above, Finish has already moved the next time on, so an interstitial does not
    // follow it at once.
    if (ready_ && !showing_ && settings_.interstitialEvery > 0 &&
        t.unscaledTime + kSlack >= nextInterstitialAt_)
        ShowInterstitial();
    // Done after the closing and opening above, so the value State reports belongs to the ad now
    // on screen.
    if (showing_) showing_->secondsLeft = static_cast<float>(std::max(0.0, endsAt_ - t.unscaledTime));

    // Drop removed listeners outside of any delivery.
    std::erase_if(listeners_, [](auto& p) { return !p.second; });
}

Json PublisherSdk::State() const {
    Json j;
    j["ready"] = ready_;
    j["mode"] = ToString(settings_.mode);
    j["available"] = IsRewardedVideoAvailable();
    if (showing_) {
        j["showing"] = {{"unit", ToString(showing_->unit)},
                        {"placement", showing_->placement},
                        {"secondsLeft", showing_->secondsLeft},
                        {"pays", showing_->pays}};
    } else {
        j["showing"] = nullptr;
    }
    return j;
}

}  // namespace eng
