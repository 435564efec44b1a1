/*
 * Runs the gear board of one world: restores and saves its gears, works out which of them turn,
 * and derives power, speed, payout interval and earnings from that. Awake collects the scene
 * objects, Init restores the record and hooks up taps, ticks and saves, and a callback one second
 * later does the first chain walk and sets IsReady. RefreshAllGearState spreads from the drive
 * gear, and its sum moves GearPower, which switches BasePower on or off. Taps raise finalPower and
 * two buffs, which Update drains again. GearSpeed and CreatPowerTime are derived, so a changed
 * buff needs their Refresh methods.
 */
#include "game/floor/GameContral.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/input/TouchGesture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/Camera.h"
#include "engine/services/Random.h"
#include "engine/services/Vibration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/Music.h"
#include "game/core/ToolManager.h"
#include "game/core/VFX.h"
#include "game/data/DataContral.h"
#include "game/data/config/GameConfigurations.pb.h"
#include "game/floor/BaseGear.h"
#include "game/floor/BirthPlace.h"
#include "game/floor/CameraControl.h"
#include "game/floor/Line.h"
#include "game/floor/LockArea.h"
#include "game/floor/MultipleGear.h"
#include "game/floor/WorldCanvas.h"
#include "game/machines/BaseMachine.h"
#include "game/platform/SDKManager.h"
#include "game/progression/BuffMgr.h"
#include "game/progression/ClickBuff.h"
#include "game/progression/DoubleBuff.h"
#include "game/progression/OfflineControl.h"
#include "game/progression/TaskContral.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

namespace {
MainPanel* OpenMainPanel() {
    return UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr;
}
}  // namespace

GameContral* GameContral::Inst = nullptr;

COG_COMPONENT(GameContral) {
    t.Field("GearModels", &GameContral::GearModels)
        .Field("HideMat", &GameContral::HideMat)
        .Field("PlaneMats", &GameContral::PlaneMats)
        .Field("BoardMats", &GameContral::BoardMats)
        .Field("WireframeMats", &GameContral::WireframeMats);
}

namespace {

eng::Transform* FindChild(eng::Transform* root, const char* path) {
    return root ? root->Find(path) : nullptr;
}

void Hide(eng::Transform* t) {
    if (t) t->gameObject()->SetActive(false);
}

WorldModel* World() {
    return DataContral::CurrentWorld();
}

// A one-shot burst plays again from the start; a running effect is left running.
void PlayEffect(eng::Transform* fx, bool restart) {
    if (!fx) return;
    if (!fx->gameObject()->activeSelf()) {
        fx->gameObject()->SetActive(true);  // bursts play when enabled
        return;
    }
    std::vector<eng::ParticleBurst*> bursts;
    fx->gameObject()->GetComponentsInChildren<eng::ParticleBurst>(bursts, true);
    for (eng::ParticleBurst* b : bursts)
        if (restart || !b->playing()) b->Play();
}

void StopEffect(eng::Transform* fx) {
    if (fx) fx->gameObject()->SetActive(false);
}

void SetMaterials(eng::Transform* root, const eng::Color* material) {
    // An empty skin list arrives here as null, and the renderers then keep the colours they have.
    if (!root || !material) return;
    std::vector<eng::MeshRenderer*> rs;
    root->gameObject()->GetComponentsInChildren<eng::MeshRenderer>(rs, true);
    for (eng::MeshRenderer* r : rs) r->color = *material;
}

// Entry `index` of a skin list, the last one past its end; none for an empty list.
const eng::Color* Pick(const std::vector<eng::Color>& list, int index) {
    if (list.empty()) return nullptr;
    return &list[std::clamp(index, 0, static_cast<int>(list.size()) - 1)];
}

}  // namespace

namespace {
bool ABGroup(int value) {
    return SDKManager::Inst && SDKManager::Inst->CompareABValue(value);
}
}  // namespace

// Compares with the world id taken in Awake. The current id can change while this scene still
// exists, and everything written to the current record has to stop from then on. Without player
// data the answer is true.
bool GameContral::InItsWorld() const {
    return !DataContral::playerData || DataContral::playerData->CurrentWorldId == worldId_;
}

int GameContral::MaxGearLV() const {
    return ABGroup(1) ? 15 : 10;
}

// --- start-up -----------------------------------------------------------------------------------

void GameContral::Awake() {
    Inst = this;
    worldId_ = DataContral::playerData ? DataContral::playerData->CurrentWorldId : 0;
    // The lambda reads Inst at each call instead of capturing this, so it stays valid after the
    // controller is gone and then reports false.
    UIRoot::factoryExists = [] { return GameContral::Inst != nullptr; };
    IsReady = IsRestoreOver = HasAccelerateBuff = false;
    GearNum = 0;
    // Indexed by gear level: a level 5 gear adds 0.05 to the power sum.
    for (size_t i = 0; i < GearSpeedList.size(); ++i) GearSpeedList[i] = static_cast<float>(i) * 0.01f;

    eng::Transform* root = transform();
    if (eng::Transform* m = FindChild(root, "Machine"))
        Machine = m->gameObject()->GetComponentInChildren<BaseMachine>(true);
    birthPlaces.clear();
    root->gameObject()->GetComponentsInChildren<BirthPlace>(birthPlaces, true);
    SpawnBlueEffect = FindChild(root, "SpawnBlue");
    GroundSlamBlueEffect = FindChild(root, "GroundSlamBlue");
    ElectricEffect = FindChild(root, "Electric");
    ElectricLines.clear();
    if (eng::Transform* lines = FindChild(root, "Lines"))
        lines->gameObject()->GetComponentsInChildren<Line>(ElectricLines, true);
    Pig = FindChild(root, "Pig");
    FindLockAreas();
    MultipleGears.clear();
    if (eng::Transform* mg = FindChild(root, "MultipleGears"))
        mg->gameObject()->GetComponentsInChildren<MultipleGear>(MultipleGears, true);
    Gears.clear();
    MoneyPiles.clear();

    TutorialArrow = FindChild(root, "TutorialArrow");
    ClickHand = FindChild(root, "ClickHand");
    Trash = FindChild(root, "Trash");
    DoubleEffect = FindChild(root, "DoubleEffect");
    AD = FindChild(root, "AD");
    Hide(TutorialArrow);
    Hide(ClickHand);
    Hide(Trash);
    Hide(DoubleEffect);
    Hide(AD);
    IsShowAD = false;
}

void GameContral::Start() {
    Init();
}

void GameContral::FindLockAreas() {
    LockAreas.clear();
    if (eng::GameObject* wc = engine().Find("WorldCanvas"))
        wc->GetComponentsInChildren<LockArea>(LockAreas, true);
}

void GameContral::Init() {
    // The world canvas may come after the board in the scene: look again now that all exist.
    if (LockAreas.empty()) FindLockAreas();
    eng::TouchGesture& gestures = eng::TouchGesture::Of(engine());
    gestures.onSimpleTap.Add(this, [this](const eng::Gesture&) { On_SimpleTap(); });
    // Double taps share the handler of single taps, so quick tapping accelerates as well.
    gestures.onDoubleTap.Add(this, [this](const eng::Gesture&) { On_SimpleTap(); });
    WorldModel* world = World();
    SelectDefaultGear(world ? world->Speed.Rank() : 0);
    for (MultipleGear* m : MultipleGears) m->Init();
    CreatElectricTime = 1;
    for (Line* l : ElectricLines) l->Init();
    for (LockArea* a : LockAreas) a->Init();
    RestoreData();
    StartRoutine(RestoreMoneyPiles());
    EvtDispatcher::AddListener(Events::OnTimeChange, {this, &GameContral::OnTimeChange});
    EvtDispatcher::AddListener(Events::OnTouchStart, {this, &GameContral::OnTouchStart});
    // Every save holds the floor as it is at that moment, not as of the last one-second tick.
    eng::WeakRef<GameContral> self(this);
    // The hook can outlive this controller, hence the weak reference. Once the teardown has begun
    // to take gears away the list is incomplete, and saving it would lose gears from the record.
    DataContral::BeforeSave = [self] {
        if (GameContral* g = self.Get(); g && !g->gearsTornDown_) g->Save();
    };
    RefreshGearSpeed();
    RefreshCreatPowerTime();
    RefreshPlanesMat();
    RefreshBoardsMat();

    // One second leaves room for the 0.1 second wait in AdoptRestoredGears, so the birth places
    // have run their check before the first chain walk.
    ToolManager::inst()->DoAction(1.f, [self] {
        GameContral* gc = self.Get();
        if (!gc) return;  // the world was left within the first second
        // A save from before the tutorials: progress it already has marks its tutorial done.
        if (DataContral::playerData) TutorialManager::SettleFlagsFromProgress(*DataContral::playerData);
        if (UIRoot::Inst) UIRoot::Inst->Add<MainPanel>();
        gc->RefreshAllGearState(true);
        if (gc->Machine) gc->Machine->Init();
        if (TaskContral::Inst) TaskContral::Inst->Init();
        if (PlayerInfo* p = DataContral::playerData.get();
            p && p->ShowNewPlayerTutorial && MainPanel::tutorialsInstalled) {
            TutorialManager::GameFirstStartTutorial();
            // Cleared only after the tutorial was started. If the tutorials are not installed the
            // flag stays set for a later start.
            p->ShowNewPlayerTutorial = false;
        }
        if (OfflineControl::Inst) OfflineControl::Inst->Init();
        if (WorldCanvas::Inst) WorldCanvas::Inst->Init();
        // Boosts outlive the scene: the fresh scene shows their hand, countdown and effect again.
        if (BaseBuff* click = BuffMgr::Inst().GetBuff<ClickBuff>()) click->Start();
        if (BaseBuff* twice = BuffMgr::Inst().GetBuff<DoubleBuff>()) twice->Start();
        gc->IsReady = true;
    });
}

// Shows exactly one drive gear variant; with 4 children a rank of 6 shows the last one, index 3.
// It does not walk the chain itself, so after a change at run time the other gears need
// RefreshAllGearState to follow the new drive gear.
void GameContral::SelectDefaultGear(int index) {
    eng::Transform* gears = FindChild(transform(), "DefaultGears");
    if (!gears || gears->childCount() == 0) return;
    index = std::clamp(index, 0, gears->childCount() - 1);
    for (int i = 0; i < gears->childCount(); ++i) gears->GetChild(i)->gameObject()->SetActive(i == index);
    DefaultGear = gears->GetChild(index)->gameObject()->GetComponent<BaseGear>();
    if (!DefaultGear) return;
    DefaultGear->Init();
    DefaultGear->SetIsActive(true);
}

void GameContral::RestoreData() {
    WorldInfo* info = DataContral::CurrentWorldInfo();
    if (info) {
        // Positions and levels are two parallel lists. If their lengths differ, the surplus
        // entries have no partner and are left out.
        size_t n = std::min(info->GearPoss.size(), info->GearLvs.size());
        for (size_t i = 0; i < n; ++i) CreatGrea(info->GearLvs[i], info->GearPoss[i]);
    }
    StartRoutine(AdoptRestoredGears());
}

eng::Routine GameContral::AdoptRestoredGears() {
    co_await eng::Wait::Seconds(0.1);
    for (BirthPlace* b : birthPlaces) b->InitChack();
    // This opens Save, so it comes after every birth place has run its check.
    IsRestoreOver = true;
}

eng::Routine GameContral::RestoreMoneyPiles() {
    WorldInfo* info = DataContral::CurrentWorldInfo();
    // The count is taken now: piles the machine drops meanwhile are counted by themselves.
    int n = info ? std::clamp(info->MoneyPileNum, 0, Const::MaxMoneyPileNum) : 0;
    // Passing true keeps CreatMoneyPile from counting these piles a second time. The pause spreads
    // the spawning over several frames: 10 piles take about 0.2 seconds.
    for (int i = 0; i < n; ++i) {
        CreatMoneyPile(true);
        co_await eng::Wait::Seconds(0.02);
    }
}

// --- chain walk ---------------------------------------------------------------------------------

void GameContral::RefreshAllGearState(bool isInit) {
    // The order matters: the activity flags and multiples are reset first, then the multiplier
    // gears spread their bonus, then the drive gear spreads its motion. The walk passes over gears
    // that are already active, so flags left from the last refresh would cut the chain short.
    PowerValue = 0;
    for (BaseGear* g : Gears) {
        g->SetIsActive(g->IsConnect);
        g->CurrentMultiple = 0;
    }
    for (MultipleGear* m : MultipleGears) {
        if (!m->IsUnlock()) continue;
        m->SetIsActive(m->IsConnect);
        // Cleared before each multiplier gear, since the flag means "already reached by this one".
        // A gear linked to multipliers of 2 and 3 therefore gets each once and ends with a
        // CurrentMultiple of 5.
        for (BaseGear* g : Gears) g->HasAddMultiple = false;
        RefreshGearMultiple(m, m->Multiple());
    }
    if (DefaultGear) {
        // Activated before the walk, so that its neighbours do not reach back to it and count it
        // as a driven gear.
        DefaultGear->SetIsActive(true);
        ChackActiveState(DefaultGear, true);
    }
    // At start-up the power is set at once, so the code that follows in the start callback already
    // sees the final BasePower instead of a value still being eased in.
    if (isInit) {
        GearPower = PowerValue;
        RefreshBasePower();
        return;
    }
    // Not killed by a later refresh: two close refreshes both drive GearPower, the later one last.
    eng::Tweens::To(
        engine(), [this] { return GearPower; },
        [this](const float& v) {
            GearPower = v;
            RefreshBasePower();
        },
        PowerValue, 0.1f)
        .SetEase(eng::Ease::Linear)
        .SetTarget(this);
}

void GameContral::ChackActiveState(BaseGear* gear, bool fx) {
    std::vector<BaseGear*> reached;
    for (BaseGear* g : BaseGear::GearsAround(gear, gear->transform()->position(), gear->Radius))
        if (!g->IsActive() && std::find(reached.begin(), reached.end(), g) == reached.end())
            reached.push_back(g);
    for (BaseGear* g : reached) {
        g->SetIsActive(true);
        g->FX = fx;
        PowerValue += GearSpeedList[std::clamp(g->LV, 0, static_cast<int>(GearSpeedList.size()) - 1)];
    }
    for (BaseGear* g : reached) ChackActiveState(g, !fx);
}

// Spreads one multiplier over all gears linked to it, whether they turn or not. Drive and
// multiplier gears take no bonus and do not pass it on, so a chain joined only through one of them
// ends there. HasAddMultiple is set at once, which prevents double bonuses and endless recursion
// in loops; the caller must clear it beforehand.
void GameContral::RefreshGearMultiple(BaseGear* gear, float multiple) {
    std::vector<BaseGear*> reached;
    for (BaseGear* g : BaseGear::GearsAround(gear, gear->transform()->position(), gear->Radius))
        if (!g->HasAddMultiple && !g->IsDefultGear && !g->IsMultipleGear) {
            g->CurrentMultiple += multiple;
            g->HasAddMultiple = true;
            reached.push_back(g);
        }
    for (BaseGear* g : reached) RefreshGearMultiple(g, multiple);
}

// --- power and speed ----------------------------------------------------------------------------

void GameContral::RefreshBasePower() {
    WorldModel* world = World();
    // GearPower works only as a switch here: any value other than 0 gives the full speed value.
    // While it eases down to 0, BasePower therefore holds until the tween reaches the end.
    BasePower = GearPower == 0 || !world ? 0.f : world->Speed.Value();
    if (Machine) Machine->RefreshCuttingSpeed();
    if (WorldCanvas::Inst) WorldCanvas::Inst->RefreshPowerUI(BasePower, FinalPower());
    if (BasePower != 0)
        PlayEffect(ElectricEffect, false);
    else
        StopEffect(ElectricEffect);
}

void GameContral::SetFinalPower(float value) {
    finalPower = value;
    if (Machine) Machine->RefreshCuttingSpeed();
    if (WorldCanvas::Inst) WorldCanvas::Inst->RefreshPowerUI(BasePower, finalPower);
    // The boost has run out, so the electric sparks return to their resting pace, undoing what
    // StartAccelerate set.
    if (value <= 0) {
        CreatElectricTime = 1;
        for (Line* l : ElectricLines) l->ChangeSpeed(Const::MinElectricSpeed);
    }
}

void GameContral::RefreshGearSpeed() {
    WorldModel* world = World();
    float base = world ? world->CurrentSpeedData().gearspeed() : 0.f;
    float furnitures = DataContral::Player ? DataContral::Player->FurnituresItem.Value() : 0.f;
    // With a base of 40, furniture worth 0.25 and no buff this is (40 + 160) * 1.25 = 250. The
    // buff is added after the multiplication, so furniture does not enlarge it.
    GearSpeed = GearSpeedBuff + (base + 160.f) * (1.f + furnitures);
    if (DefaultGear) DefaultGear->RefreshModelSpeed();
}

void GameContral::RefreshCreatPowerTime() {
    WorldModel* world = World();
    // The buff shortens the interval: 3 with a buff of 0.5 gives 2.5. No lower limit is applied
    // here; StartAccelerate limits what it adds to the buff instead.
    CreatPowerTime = (world ? world->CurrentSpeedData().creattime() : 0.f) - CreatPowerTimeBuff;
}

void GameContral::On_SimpleTap() {
    // While the click boost runs it taps by itself and the player's taps accelerate nothing.
    if (!BuffMgr::Inst().HasBuff(Const::ClickBuffName)) {
        ShowVibrate(20, 80);
        StartAccelerate(true);
        EvtDispatcher::Trigger(Events::OnClickAccelerate);
    }

    // Independently of the boost, the same tap may have hit a multiplier gear that is still
    // locked, which brings up its tip.
    CameraControl* cam = CameraControl::Inst;
    if (!cam) return;
    eng::Transform* hit = cam->GetRaycastHit(Const::MultipleGear);
    if (!hit) return;
    MultipleGear* m = nullptr;
    // The ray may hit a child object, so the search climbs the parents until it finds the gear
    // component.
    for (eng::Transform* t = hit; t && !m; t = t->parent()) m = t->gameObject()->GetComponent<MultipleGear>();
    if (!m || m->IsUnlock()) return;
    // otherHitPoint belongs to the cast just made; another cast before this line would replace it.
    if (MainPanel* mp = OpenMainPanel()) mp->ShowMultipleGearTip(UIRoot::GetUIPos(cam->otherHitPoint));
}

void GameContral::StartAccelerate(bool needEffect) {
    if (needEffect) {
        eng::Input* in = engine().Get<eng::Input>();
        if (UIRoot* ui = UIRoot::Inst.Get(); ui && in)
            if (eng::Transform* fx = VFX::GetResources("ClickEffect", ui->transform())) {
                eng::Vec2 p = UIRoot::ScreenToUIPos(in->pointerPosition());
                fx->SetLocalPosition({p.x, p.y, 0.f});
            }
    }
    EvtDispatcher::Trigger(Events::OnAccelerate);
    // With no power the tap still shows its effect and reports the event, but there is nothing to
    // speed up.
    if (BasePower == 0) return;
    // An earlier tap's tween would otherwise go on driving finalPower alongside the new one.
    tweener.Kill(false);
    HasAccelerateBuff = true;
    CreatElectricTime = 0.4f;
    for (Line* l : ElectricLines) l->ChangeSpeed(Const::MaxElectricSpeed);
    // Each tap adds up to 200, but no more than the room left below the maximum: 50 below it, only
    // 50 is added.
    GearSpeedBuff += std::min(200.f, Const::MaxGearSpeed - GearSpeed);
    // The interval shrinks by at most 0.5 per tap and stops at the minimum: 0.3 above it, only 0.3
    // is taken off.
    CreatPowerTimeBuff += std::clamp(CreatPowerTime - Const::MinGearCreatMoneyValue, 0.f, 0.5f);
    // The ceiling is BasePower minus MinCuttingValue, approached by at most 0.5 per tap. With a
    // ceiling of 1.2, a value of 0.3 aims for 0.8 and a value of 1.0 aims for 1.2. At or above the
    // ceiling the target is the current value.
    float target = FinalPower() + std::clamp(BasePower - Const::MinCuttingValue - FinalPower(), 0.f, 0.5f);
    // Bound to this controller: the tween dies with it, so the callbacks may use `this`.
    tweener = eng::Tweens::To(
                  engine(), [this] { return FinalPower(); }, [this](const float& v) { SetFinalPower(v); },
                  target, 0.1f)
                  .SetEase(eng::Ease::Linear)
                  .SetTarget(this)
                  .OnComplete([this] { HasAccelerateBuff = false; });
    // The next tap measures its remaining room from GearSpeed and CreatPowerTime, so both must
    // include the new buffs by then.
    RefreshGearSpeed();
    RefreshCreatPowerTime();
}

// --- per frame ----------------------------------------------------------------------------------

void GameContral::Update() {
    float dt = engine().deltaTime();
    if (eng::Input* in = engine().Get<eng::Input>()) {
        // The debug panel toggle (Space) arrives with the debug panel.
        for (int k = 1; k <= 9; ++k)
            if (in->GetKeyDown(std::to_string(k))) AddGear(k);
        if (in->GetKeyDown("0")) AddGear(10);
    }
    if (GearPower > 0) {
        TimeValue += dt;
        // The interval is 1 second at rest and 0.4 while boosted. The timer stands still as long
        // as GearPower is 0.
        if (TimeValue > CreatElectricTime) {
            for (Line* l : ElectricLines) l->CreatElectric();
            TimeValue = 0;
        }
    }
    // The decay waits for the rising tween to end, or both would change the value in the same
    // frame. At 1.5 per second a boost of 0.5 is gone after a third of a second.
    if (!tweener.IsActive() && FinalPower() > 0) {
        float v = FinalPower() - 1.5f * dt;
        SetFinalPower(v <= 0 ? 0.f : v);
    }
    if (GearSpeedBuff > 0) {
        // One full tap of 200 drains in half a second. The refresh runs after the clamp, so the
        // frame that reaches 0 also restores the unboosted speed.
        GearSpeedBuff = std::max(0.f, GearSpeedBuff - 400.f * dt);
        RefreshGearSpeed();
    }
    if (CreatPowerTimeBuff > 0) {
        CreatPowerTimeBuff = std::max(0.f, CreatPowerTimeBuff - dt);
        RefreshCreatPowerTime();
    }
    BuffMgr::Inst().BuffUpdate(dt);
}

// --- income -------------------------------------------------------------------------------------

float GameContral::OnceCuttingProfit() {
    WorldModel* world = World();
    if (!world || world->NewItemData.empty()) return 0;
    // The index comes from the saved record and is fitted to the item list, which may be shorter.
    int index = std::clamp(world->Info->CurrentItemIndex, 0, static_cast<int>(world->NewItemData.size()) - 1);
    float walls = DataContral::Player ? DataContral::Player->WallsItem.Value() : 0.f;
    // An item worth 10 with an income of 5 and walls worth 0.2 pays (10 + 5) * 1.2 = 18 per cut.
    return (world->NewItemData[index].value() + world->Income.Value()) * (walls + 1);
}

float GameContral::GearProfit() {
    float sum = 0;
    for (BaseGear* g : Gears) sum += g->GetProfit();
    return sum;
}

// Also answers when no board is loaded, with the figure EarningSpeed last stored in the world
// record.
float GameContral::CurrentEarningSpeed() {
    if (Inst) return Inst->EarningSpeed();
    const WorldInfo* w = DataContral::CurrentWorldInfo();
    return w ? w->EarningSpeed : 0.f;
}

// More than a getter: it also stores the result in the world record, and the calls that ignore the
// return value are made for that effect.
float GameContral::EarningSpeed() {
    WorldModel* world = World();
    float v = 0;
    if (BasePower != 0 && world) {
        // BasePower acts as the seconds one cut takes: a profit of 10 at a BasePower of 2 makes
        // 300 per minute. The boosts are left out here and in the gear share below, so tapping
        // does not change the figure.
        v = OnceCuttingProfit() * 60 / BasePower;
        float creat = world->CurrentSpeedData().creattime();
        if (creat > 0) v += GearProfit() * 60 / creat;
    }
    if (world && InItsWorld()) world->Info->EarningSpeed = v;
    return v;
}

// --- money objects ------------------------------------------------------------------------------

void GameContral::CreatMoneyPile(bool isInit) {
    // The oldest pile makes room before the new one is added, so the number on the floor stays
    // within the limit.
    if (static_cast<int>(MoneyPiles.size()) >= Const::MaxMoneyPileNum) {
        eng::Transform* oldest = MoneyPiles.front();
        MoneyPiles.pop_front();
        if (oldest) VFX::RemoveResources(oldest);
    }
    WorldInfo* info = DataContral::CurrentWorldInfo();
    // Restored piles are already part of the saved number; only new ones raise it, up to the same
    // limit.
    if (!isInit && info) info->MoneyPileNum = std::min(info->MoneyPileNum + 1, Const::MaxMoneyPileNum);
    eng::Transform* pile = VFX::GetResources("MoneyPile");
    if (!pile) return;
    eng::Vec3 base = Pig ? Pig->position() : eng::Vec3(0.f);
    // Restored piles appear beside the pig at a random height, while new ones start 3 units above
    // it.
    if (isInit) {
        float r = eng::Random::Of(&engine()).Range(-1.f, 1.f);
        pile->SetPosition(base + eng::Vec3(0.8f, r, 0.8f));
    } else {
        pile->SetPosition(base + eng::Vec3(0.f, 3.f, 0.f));
    }
    MoneyPiles.push_back(pile);
}

// Clears the objects only; MoneyPileNum in the record keeps its value, so a caller who wants the
// piles gone for good must reset it as well.
void GameContral::ReleaseAllMoneyPiles() {
    while (!MoneyPiles.empty()) {
        eng::Transform* p = MoneyPiles.front();
        MoneyPiles.pop_front();
        if (p) VFX::RemoveResources(p);
    }
}

// --- gears --------------------------------------------------------------------------------------

void GameContral::AddGear(int lv) {
    // Takes the first place with room. When all are full nothing is created and the caller is not
    // told, so ask HasEmptyPlace first.
    for (BirthPlace* b : birthPlaces)
        if (!b->IsFull()) {
            b->CreatGrea(lv);
            return;
        }
}

bool GameContral::HasEmptyPlace() const {
    // During a drag the answer is no, even if a place is free at that moment.
    if (CameraControl::Inst && CameraControl::Inst->IsSelect) return false;
    for (BirthPlace* b : birthPlaces)
        if (!b->IsFull()) return true;
    return false;
}

eng::Transform* GameContral::CreatGrea(int lv, eng::Vec3 position) {
    GearNum += 1;
    // Levels from a save pass through here too: where the limit is 10, a stored level 14 uses the
    // template for level 10.
    lv = std::clamp(lv, 1, MaxGearLV());
    if (lv > static_cast<int>(GearModels.size())) {
        eng::Log::Error("no gear template for level {}", lv);
        return nullptr;
    }
    eng::GameObject* go = engine().Instantiate(GearModels[lv - 1], transform());
    if (!go) return nullptr;
    go->transform()->SetPosition(position);
    go->name = std::to_string(GearNum);
    BaseGear* gear = go->GetComponent<BaseGear>();
    if (!gear) {
        eng::Log::Error("gear template '{}' has no gear", GearModels[lv - 1]);
        // Without a gear component the object could not be tracked in Gears, so it is removed
        // again instead of staying on the board.
        engine().Destroy(go);
        return nullptr;
    }
    gear->Init();
    Gears.push_back(gear);
    return go->transform();
}

// Drops a gear from the list without destroying it. If the controller itself is being destroyed,
// the list is shrinking because of the teardown, and the flag keeps saves and the earnings figure
// from using it. A gear already taken out by DestroyGrea is not found and changes nothing.
void GameContral::ForgetGear(BaseGear* gear) {
    auto it = std::find(Gears.begin(), Gears.end(), gear);
    if (it == Gears.end()) return;
    Gears.erase(it);
    if (IsDestroying()) gearsTornDown_ = true;
}

void GameContral::DestroyGrea(BaseGear* gear) {
    if (!gear) return;
    // Taken off the list before the object is destroyed, so later walks and saves do not meet it.
    // The chain is not refreshed here.
    Gears.erase(std::remove(Gears.begin(), Gears.end(), gear), Gears.end());
    engine().Destroy(gear->gameObject());
}

// --- skins --------------------------------------------------------------------------------------

void GameContral::RefreshPlanesMat() {
    WorldModel* world = World();
    // Outside the test group, or without a world, the first skin is used; inside it the income
    // rank picks one, and ranks past the end of a list use its last entry.
    int index = ABGroup(1) && world ? world->Income.Rank() : 0;
    SetMaterials(FindChild(transform(), "Planes"), Pick(PlaneMats, index));
    SetMaterials(FindChild(transform(), "Wireframes"), Pick(WireframeMats, index));
    SetMaterials(FindChild(Trash, "Modle"), Pick(WireframeMats, index));
}

void GameContral::RefreshBoardsMat() {
    WorldModel* world = World();
    // Boards follow the speed rank, not the income rank used for the planes.
    int index = ABGroup(1) && world ? world->Speed.Rank() : 0;
    SetMaterials(FindChild(transform(), "Boards"), Pick(BoardMats, index));
}

// --- effects ------------------------------------------------------------------------------------

void GameContral::ShowEffect(eng::Vec3 position) {
    if (SpawnBlueEffect) {
        // Only x and z come from the caller; the height is fixed. Vibration and sound follow even
        // if the scene has no such effect.
        SpawnBlueEffect->SetPosition({position.x, -0.3f, position.z});
        PlayEffect(SpawnBlueEffect, true);
    }
    ShowVibrate(20, 80);
    Music::PlayMusic("Tap_crane");
}

void GameContral::ShowMagerEffect(eng::Vec3 position) {
    if (!GroundSlamBlueEffect) return;
    GroundSlamBlueEffect->SetPosition({position.x, 0.f, position.z});
    PlayEffect(GroundSlamBlueEffect, true);
}

void GameContral::ShowVibrate(long milliseconds, int amplitude) {
    // Without player data the vibration setting is unknown, and the phone stays still.
    if (!DataContral::playerData || !DataContral::playerData->HasVibrations) return;
    if (auto* v = engine().Get<eng::Vibration>()) v->Vibrate(milliseconds, amplitude);
}

// --- persistence and events ---------------------------------------------------------------------

void GameContral::Save() {
    if (!IsRestoreOver) return;  // an early save would wipe the record
    if (!InItsWorld()) return;   // the player switched worlds: the record is the next world's
    WorldInfo* info = DataContral::CurrentWorldInfo();
    if (!info) return;
    // Both lists are filled in one pass, so entry i of each describes the same gear, which is how
    // RestoreData pairs them.
    std::vector<eng::Vec3> poss;
    std::vector<int> lvs;
    for (BaseGear* g : Gears) {
        poss.push_back(g->transform()->position());
        lvs.push_back(g->LV);
    }
    info->GearPoss = std::move(poss);
    info->GearLvs = std::move(lvs);
}

// Call this before the current world id changes: afterwards neither step writes anything.
void GameContral::SaveBeforeLeaving() {
    Save();
    EarningSpeed();
}

void GameContral::OnTimeChange() {
    Save();
    // Kept fresh for readers outside the world scene: the figure taken when the controller goes
    // may lack the gears the teardown removed first.
    EarningSpeed();
}

void GameContral::OnTouchStart() {
    if (!IsShowAD) return;
    // The scene may be left during the half second before the object is hidden.
    eng::WeakRef<GameContral> self(this);
    ToolManager::inst()->DoAction(0.5f, [self] {
        if (GameContral* gc = self.Get()) Hide(gc->AD);
    });
}

void GameContral::OnDestroy() {
    // Readers outside the world scene use the last figure; when the teardown already took the
    // gears, the one from the last second stands.
    if (!gearsTornDown_ && InItsWorld()) EarningSpeed();
    // The gesture and event lists hold callbacks into this object and would call it after its
    // destruction.
    eng::TouchGesture& gestures = eng::TouchGesture::Of(engine());
    gestures.onSimpleTap.RemoveAll(this);
    gestures.onDoubleTap.RemoveAll(this);
    EvtDispatcher::RemoveListener(Events::OnTimeChange, {this, &GameContral::OnTimeChange});
    EvtDispatcher::RemoveListener(Events::OnTouchStart, {this, &GameContral::OnTouchStart});
    // Another controller may already have put itself here in its Awake; that entry must stay.
    if (Inst == this) Inst = nullptr;
}
