#pragma once
// The world map: one card per world (WorldItemCom, found among the panel's descendants in
// hierarchy order) and the close button "Root/Close". Template "UI/MapPanel".
#include <string>
#include <vector>

#include "game/ui/BasePanel.h"

namespace eng {
class Button;
}
class WorldItemCom;

class MapPanel : public BasePanel {
  public:
    // The main panel's map button is shown (while world 2 can be unlocked or is unlocked) only
    // when the game was started with --world-map; otherwise it stays hidden for good.
    static inline bool ButtonEnabled = false;

    eng::Button* CloseBtn = nullptr;           // "Root/Close"
    std::vector<WorldItemCom*> WorldItemComs;  // card i shows world i + 1

    void Awake() override;
    void Init() override;  // card i on the player's world i + 1; cards beyond the worlds hide
    void Close() override;

    void CloseBtnCB();

    // The object paths of the cards the code reads (marks, lock icons, bars), for the state dump.
    static const std::vector<std::string>& NamedPaths();

  private:
    int closeListener_ = 0;
};
