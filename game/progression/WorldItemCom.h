#pragma once
// One card of the world map: the world's name, its earning speed, its item unlock progress, the
// current-world mark and, for a locked world, its unlock condition and button. Pressing an
// unlocked other world's card switches to it; the unlock button opens the world and switches.
#include "engine/core/Component.h"

namespace eng {
class Button;
class Image;
class Text;
class Transform;
}  // namespace eng
class WorldModel;

class WorldItemCom : public eng::Component {
  public:
    WorldModel* Model = nullptr;          // the world shown
    eng::Transform* Select = nullptr;     // "Select": the current-world mark
    eng::Transform* Icons = nullptr;      // "Icons": its first child is the lock icon
    eng::Transform* NeedIcons = nullptr;  // "NeedIcons": the unlock condition
    eng::Transform* Progress = nullptr;   // "Progress", with the fill "ProgressValue"
    eng::Text* Name = nullptr;            // "Name" (static)
    eng::Text* EarnSpeed = nullptr;       // "EarnSpeed"
    eng::Button* UnLock = nullptr;        // "UnLock"
    eng::Button* Btn = nullptr;           // on the card's own object
    eng::Image* ProgressValue = nullptr;  // "Progress/ProgressValue"

    void Awake() override;
    void OnDestroy() override;

    // Keeps the world, wires the two buttons, refreshes.
    void Init(WorldModel* model);
    void Refresh();

    // World 1 always; world 2 once world 1 has unlocked its fourth item; any other never.
    static bool CanUnlock(int worldId);
    // The unlock button: opens the world, switches to it, then the analytics event (prefixed
    // with the newly entered world). Nothing while the world cannot be unlocked.
    void UnlockStep();
    // The card itself: switches to the world when it is unlocked.
    void GoStep();

    // Leaves the loaded world for world `id`: boosts end, delayed actions are cancelled, live
    // tasks and money piles are released, the main panel closes, the records are saved, the
    // scene "S" + id loads under the loading panel, the map closes. Nothing for the current
    // world or a number that names no world.
    void ChangeWorldTo(int id);

  private:
    int unlockListener_ = 0;
    int btnListener_ = 0;
};
