#pragma once
// The configuration records by name only, for headers that keep rows behind pointers or in
// vectors without reading them. Code that reads a row's fields includes
// game/data/config/GameConfigurations.pb.h (the generated header is heavy to compile).
class AIData;
class BuyGearData;
class IncomeData;
class HomeFloorsData;
class HomeFurnituresData;
class HomeIncomeData;
class HomeOfflineData;
class HomeSpeedData;
class HomeWallsData;
class SpeedData;
class NewItemData;
class OrderData;
class TaskTypeData;
class GameConfigurations;
