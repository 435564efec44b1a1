#pragma once
// The factory controller of a world scene: rebuilds the board from the world record, walks the
// gear chain from the drive gear, turns it into power and gear speed, lets taps accelerate the
// machine, computes the income figures, keeps the money piles and writes the board back.
// Reached by every board object as GameContral::Inst while the world scene is loaded.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class BaseGear;
class BirthPlace;
class MultipleGear;
class BaseMachine;
class LockArea;
class Line;

class GameContral : public eng::Component {
  public:
    // --- authored ---
    std::vector<std::string> GearModels;                          // template of level L at index L - 1
    eng::Color HideMat{0.55f, 0.56f, 0.58f, 1.f};                 // grey of inactive gears
    std::vector<eng::Color> PlaneMats, BoardMats, WireframeMats;  // board skins by upgrade rank

    // --- state ---
    bool IsReady = false;  // start-up finished
    static GameContral* Inst;
    BaseMachine* Machine = nullptr;            // under the child "Machine"
    std::vector<BirthPlace*> birthPlaces;      // hierarchy order: decides which free slot a new gear takes
    BaseGear* DefaultGear = nullptr;           // the drive gear shown
    std::vector<BaseGear*> Gears;              // every ordinary gear on the board; owned here
    std::deque<eng::Transform*> MoneyPiles;    // oldest first
    std::vector<LockArea*> LockAreas;          // below the scene object "WorldCanvas"
    std::vector<MultipleGear*> MultipleGears;  // below the child "MultipleGears"
    float BasePower = 0;                       // machine cycle time in seconds; 0 without gear power
    eng::Transform* Trash = nullptr;
    float GearPower = 0;  // tweened toward PowerValue
    float finalPower = 0;
    float PowerValue = 0;              // gear power of the last chain walk
    std::vector<Line*> ElectricLines;  // below the child "Lines"
    eng::Transform* SpawnBlueEffect = nullptr;
    eng::Transform* GroundSlamBlueEffect = nullptr;
    eng::Transform* ElectricEffect = nullptr;
    bool IsRestoreOver = false;      // saving waits for it
    bool HasAccelerateBuff = false;  // an acceleration tween runs
    int GearNum = 0;                 // running count of created gears, the new gear's object name
    float GearSpeed = 0;             // degrees per second of turning gears
    float CreatPowerTime = 0;        // seconds between two payouts of a gear
    float GearSpeedBuff = 0;
    float CreatPowerTimeBuff = 0;
    float TimeValue = 0;  // seconds since the last electric marker
    float CreatElectricTime = 1;
    eng::Transform* Pig = nullptr;          // where money objects land
    std::array<float, 16> GearSpeedList{};  // power contribution by gear level: i * 0.01
    eng::Transform* TutorialArrow = nullptr;
    eng::Transform* ClickHand = nullptr;
    eng::Transform* DoubleEffect = nullptr;
    eng::Transform* AD = nullptr;  // cross-promotion canvas
    bool IsShowAD = false;

    // 15 in remote A/B group 1, else 10.
    int MaxGearLV() const;

    // --- start-up and chain walk ---
    void Init();
    void RefreshAllGearState(bool isInit);
    void ChackActiveState(BaseGear* gear, bool fx);
    void RefreshGearMultiple(BaseGear* gear, float multiple);

    // --- power and speed ---
    void RefreshBasePower();
    void RefreshGearSpeed();
    void RefreshCreatPowerTime();
    float FinalPower() const { return finalPower; }
    void SetFinalPower(float value);
    void StartAccelerate(bool needEffect);

    // --- income ---
    float OnceCuttingProfit();  // money per processed item
    float GearProfit();         // sum of the gears' payouts
    float EarningSpeed();       // money per minute; stored in the world record
    // The loaded world's figure, or outside a world scene the one saved with the current world.
    static float CurrentEarningSpeed();

    // --- money objects ---
    void CreatMoneyPile(bool isInit);
    void ReleaseAllMoneyPiles();

    // --- gears ---
    void AddGear(int lv);        // on the first free slot; nothing without one
    bool HasEmptyPlace() const;  // false while a gear is dragged
    eng::Transform* CreatGrea(int lv, eng::Vec3 position);
    void DestroyGrea(BaseGear* gear);
    void ForgetGear(BaseGear* gear);  // a gear destroyed by other means (the scene's teardown)

    // --- skins ---
    void SelectDefaultGear(int index);
    void RefreshPlanesMat();
    void RefreshBoardsMat();

    // --- effects ---
    void ShowEffect(eng::Vec3 position);
    void ShowMagerEffect(eng::Vec3 position);
    void ShowVibrate(long milliseconds, int amplitude);

    // --- persistence ---
    void RestoreData();
    void Save();
    // Before the scene is left (a world switch, a home): the board as it stands now and its last
    // earning figure go into its own record, which otherwise gets them once a second.
    void SaveBeforeLeaving();
    // Still the current world: after a switch (until the scene goes) the records are another
    // world's, and nothing of this board may be written into them.
    bool InItsWorld() const;

    // --- hooks ---
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void On_SimpleTap();  // any simple or double tap on the board

  private:
    void FindLockAreas();
    void OnTimeChange();  // once a second: copy the board into the world record
    void OnTouchStart();  // hides the cross-promotion canvas shortly after a touch
    eng::Routine RestoreMoneyPiles();
    eng::Routine AdoptRestoredGears();
    eng::Tween tweener;           // the running acceleration tween
    bool gearsTornDown_ = false;  // the scene's teardown took gears before this component
    int worldId_ = 0;             // the world the board was built from
};
