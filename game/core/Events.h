#pragma once
// What the subsystems tell each other through the event bus. The numeric values stay inside the
// process (never saved, sent or shown); only the names and their order matter.
#include <cstddef>
#include <string_view>

// One row of names per line; the formatter would make a staircase of it.
// clang-format off
#define COG_EVENTS(X)                                                                                  \
    X(None) X(RecordEvent) X(OnSceneInit) X(OnAppPause) X(OnAppAwake) X(OnAppQuit) X(OnMeshChange)    \
    X(OnPassingSecond) X(OnTouchStart) X(OnTouch) X(OnTouchEnd) X(OnTutorial) X(OnTutorialFinish)     \
    X(OnRefreshTaskUI) X(OnRefreshTaskTime) X(OnCoinAnim) X(OnNewActivateSkin) X(OnGearActive)        \
    X(OnGearMerge) X(OnAccelerate) X(OnRankingListUpdate) X(OnBackMainPanel) X(OnTaskFinish)          \
    X(OnTaskGetReward) X(OnMoneyChange) X(OnCoinChange) X(OnDiamondsChange) X(OnCamDistanceChange)    \
    X(OnLvAdd) X(OnTimeChange) X(OnItemCreat) X(OnOrderItemNumChange) X(OnOrderTimeChange)            \
    X(OnEnterHome) X(OnHomeItemLvUp) X(OnClickAccelerate) X(OnOrderFinish) X(OnUpIncome) X(OnUpSpeed) \
    X(OnUnlockNewItem) X(HomeMoneyUpdata) X(OnFinishRewardVideo) X(OnRewardADStateChange)            \
    X(ChangeLanguage)
// clang-format on

enum class Events : int {
#define COG_EVENT_VALUE(name) name,
    COG_EVENTS(COG_EVENT_VALUE)
#undef COG_EVENT_VALUE
};

namespace EventsInfo {
#define COG_EVENT_COUNT(name) +1
inline constexpr std::size_t Count = 0 COG_EVENTS(COG_EVENT_COUNT);
#undef COG_EVENT_COUNT

// The identifier as written in code ("OnMoneyChange"); "?" for a value outside the enumeration.
constexpr std::string_view Name(Events e) {
    constexpr std::string_view names[] = {
#define COG_EVENT_NAME(name) #name,
        COG_EVENTS(COG_EVENT_NAME)
#undef COG_EVENT_NAME
    };
    auto i = static_cast<std::size_t>(e);
    return i < Count ? names[i] : std::string_view("?");
}
}  // namespace EventsInfo
