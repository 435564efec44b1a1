/*
 * Defines the string constants that the header only declares; its constexpr numbers need nothing
 * here. These strings are built during static initialization, whose order across source files is
 * unspecified, so another file's static initializer must not read them.
 */
#include "game/core/Const.h"

const std::string Const::NoSpace = "NO SPACE";
const std::string Const::ClickBuffName = "ClickBuff";
const std::string Const::DoubleBuffName = "DoubleBuff";
const std::string Const::CashBuffName = "CashBuff";
const std::string Const::E_Tutorial = "tutorial";
const std::string Const::E_Upgrade = "upgrade";
const std::string Const::E_Order = "order";
const std::string Const::E_Gear = "levelprogression";
const std::string Const::E_Item = "unlock";
const std::string Const::E_Cutting = "cutting";
const std::string Const::E_Adclick = "adclick";
const std::string Const::E_Adfailure = "adfailure";
const std::string Const::E_Adsuccess = "adsuccess";
const std::string Const::E_Mission = "mission";
const std::string Const::E_Shop = "shop";
const std::string Const::E_Diamond = "diamond";
