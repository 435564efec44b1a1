#pragma once
// The three guided tutorials: the first start (buy a gear, let it produce, tap to speed up, buy a
// second gear, merge), the home (visit the home and upgrade something there) and the order (take
// the first order, unlock a new item). Each opens a tutorial panel with its steps; its finish
// reveals the main-panel buttons that were hidden while it was due. Whether each is still due is
// saved in PlayerInfo (ShowNewPlayerTutorial, ShowHomeTutorial, ShowOrderTutorial).
class PlayerInfo;
class TutorialPanel;

class TutorialManager {
  public:
    // A tutorial is running. Every script returns at once while it is set; its trigger asks again
    // later. Not saved. Read through IsShowTutorial(), which also lets go of it when the overlay
    // was closed by other means, so no tutorial is refused for ever.
    static inline bool hasShow = false;

    // Called by the factory controller once the world is ready, when ShowNewPlayerTutorial is set
    // (the caller clears the flag right after).
    static void GameFirstStartTutorial();
    // Called by MainPanel::SetMoney: money above 500 with ShowHomeTutorial set.
    static void ShowHomeTutorial();
    // Called by MainPanel::SetMoney: money above 350 with ShowOrderTutorial set.
    static void ShowOrderTutorial();
    static bool IsShowTutorial();
    // Closes the tutorial panel (both arguments are ignored).
    static void OnFinish(TutorialPanel* pnl, bool close);

    // Saves made before the tutorials existed have progress but every flag still set: progress
    // already made marks its tutorial done. A gear on any board or a gear purchase -> first start;
    // a home level bought (old or new home) -> home; an order ever taken in any world -> order.
    // Returns whether a flag changed.
    static bool SettleFlagsFromProgress(PlayerInfo& p);
};
