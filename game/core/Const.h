#pragma once
// The game's tuning constants, ray-cast layer masks, boost names and analytics category words.
#include <string>

struct Const {
    // The screen the game is laid out on, in screen points (a phone held upright); the engine
    // gets it at boot.
    static constexpr float ScreenWidth = 1080.f;
    static constexpr float ScreenHeight = 1920.f;
    // The tallest screen laid out (9:21): a taller window shows it letterboxed.
    static constexpr float MaxScreenHeight = 2520.f;
    static constexpr float GearMoveTime = 0.05f;  // seconds
    static constexpr float GearBackTime = 0.2f;   // seconds
    static constexpr float GearH = -0.18f;        // height of a gear standing on a slot
    static constexpr float MinElectricSpeed = 2.f;
    static constexpr float MaxElectricSpeed = 4.f;
    static constexpr float AIUpdateTime = 30.f;  // seconds
    static constexpr int MaxMoneyPileNum = 150;
    static constexpr int TaskNum = 3;
    static constexpr int TaskRewardNum = 15;
    static constexpr int NewMapUnlockIndex = 3;
    // Layer masks: one bit per layer.
    static constexpr int Plane = 16;           // layer 4
    static constexpr int Gear = 64;            // layer 6
    static constexpr int BirthPlace = 256;     // layer 8
    static constexpr int LockArea = 512;       // layer 9
    static constexpr int CutItem = 2048;       // layer 11
    static constexpr int Trash = 4096;         // layer 12
    static constexpr int MultipleGear = 8192;  // layer 13
    static constexpr float CashBuffValue = 5.f;
    static constexpr float ClickBuffTime = 90.f;   // seconds
    static constexpr float DoubleBuffTime = 45.f;  // seconds
    static constexpr float CashBuffTime = 20.f;    // seconds
    static constexpr float OnceClickTime = 0.15f;  // seconds
    static constexpr float TrashTime = 1.f;        // seconds
    static const std::string NoSpace;
    static constexpr float TaskSleepTime = 500.f;  // seconds
    static constexpr float MaxGearSpeed = 1000.f;
    static constexpr float MinGearCreatMoneyValue = 0.3f;
    static constexpr float MinCuttingValue = 0.5f;
    static constexpr float MaxCuttingValue = 3.f;
    static const std::string ClickBuffName;
    static const std::string DoubleBuffName;
    static const std::string CashBuffName;
    // Analytics categories.
    static const std::string E_Tutorial;
    static const std::string E_Upgrade;
    static const std::string E_Order;
    static const std::string E_Gear;
    static const std::string E_Item;
    static const std::string E_Cutting;
    static const std::string E_Adclick;
    static const std::string E_Adfailure;
    static const std::string E_Adsuccess;
    static const std::string E_Mission;
    static const std::string E_Shop;
    static const std::string E_Diamond;
};
