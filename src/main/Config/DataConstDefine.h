#pragma once

namespace velmora {

/// The army table's `type`.
enum CharacterType : int { CharacterType_Soldier = 1, CharacterType_Leader = 2 };

/// The army table's `soldierType`: spear, shield, bow.
enum SoldierType : int { SoldierType_Qiang = 1, SoldierType_Dun = 2, SoldierType_Gong = 3 };

/// The three countries, as messages and models number them.
enum CountryType : int { CountryType_Shu = 0, CountryType_Wei = 1, CountryType_Wu = 2 };

/// The skill zone that hits a single target.
inline constexpr int AttackType_DanTi = 1;

/// The item ids that stand for a currency or another value of the lord.
namespace CurrencyItemId {
inline constexpr int Gold = 1;
inline constexpr int Copper = 2;
inline constexpr int Experience = 3;
inline constexpr int Honour = 4;
inline constexpr int Prestige = 5;
inline constexpr int Power = 6;
} // namespace CurrencyItemId

constexpr bool isCurrency(int itemId) {
    return itemId >= CurrencyItemId::Gold && itemId <= CurrencyItemId::Power;
}

/// Heroes' army ids lie below this one, soldiers' above it.
inline constexpr int SoldierIdBase = 10000;

/// The world boss: a hero who casts by the clock and whose figure varies as he does.
inline constexpr int WorldBossId = 8266;

/// A player's soldier line is this many consecutive army ids.
inline constexpr int SoldierLineLength = 25;

/// The first step of a soldier line, which stands for the whole line.
constexpr bool isBaseSoldier(int armyId) {
    return armyId > SoldierIdBase && (armyId - SoldierIdBase) % SoldierLineLength == 1;
}

} // namespace velmora
