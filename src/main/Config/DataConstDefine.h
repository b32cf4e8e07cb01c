#pragma once

#include <algorithm>
#include <array>

namespace velmora {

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

/// Content that the client and the server both name.

/// The cities that each country (`CountryType`) keeps: the rear camp in which its teams first stand, and its capital.
inline constexpr std::array<int, 3> HomeCities{500009, 1090132, 110137};
inline constexpr std::array<int, 3> CapitalCities{530017, 1060125, 150148};
/// The imperial city at the centre, where the world boss stands.
inline constexpr int ImperialCity = 600099;
/// The treasure cities: the imperial city and three others.
inline constexpr std::array<int, 4> TreasureCities{ImperialCity, 1010049, 710161, 190083};
/// The character that a named hero, the guard of a treasure city, shows.
inline constexpr int NamedHeroCharacter = 8271;
/// The head that stands for the garrisons and guards of a city.
inline constexpr int GuardHead = 5569;

/// The event award table's row for a place of the world boss's damage ranking: place p takes row 17 + p, and every
/// place from the 31st on row 48. The ten first places win an item beside their copper.
constexpr int bossRankAwardRow(int place) {
    return std::min(17 + place, 48);
}
inline constexpr int BossItemPlaces = 10;

/// The two heroes of the tutorial's opening duel, ours and the enemy's, whom its first chapter moves by hand.
inline constexpr int DuelHero = 8142, DuelEnemyHero = 8143;
/// The item that the tutorial's bag chapter grants and opens, into the fragments of a hero.
inline constexpr int TutorialGiftItem = 20016;
/// The box of the world boss's last blow.
inline constexpr int LastBlowBox = 20025;
/// The boxes that beating a country's lord and its guard pay in the war on that country.
inline constexpr int LordBox = 20042, GuardBox = 20043;
/// The forge's orders, by its kind of smelt.
inline constexpr std::array<int, 3> SmeltOrders{30006, 30004, 30005};
/// The item that refills a team on the world map without a free refill.
inline constexpr int RecruitOrder = 30021;
/// The prison items with which a captor's lords hit a captive; the last, the flail, is told to everyone.
inline constexpr std::array<int, 3> PrisonItems{30025, 30026, 30027};
/// The first of the convoy's reward bundles, one for each kind of cart.
inline constexpr int FirstConvoyBundle = 50041;
/// The event table's rows that both sides name: kinds of the map's events, and the rows that tell how one ended.
namespace MapEventRow {
inline constexpr int Treasure = 3, Uprising = 6, CountryWar = 8, DemonStar = 13, LivingBoss = 14;
inline constexpr int TreasureResult = 19, DeadBoss = 20, CountryWarResult = 23;
/// The rows that name, draw and pay the events of those kinds; the kind's own number is another event's row.
inline constexpr int UprisingRow = 16, TreasureRow = 17, DemonStarRow = 21, CountryWarRow = 22;
} // namespace MapEventRow
/// The day of the war on a country, Saturday, which is 6 counted from Sunday as 0 and from Monday as 1 alike; the
/// treasure hunt takes the other days.
inline constexpr int CountryWarWeekday = 6;
/// The fog zones of the world map, the keys of the fog zone table from 1.
inline constexpr int MapZoneCount = 15;
/// The character of the first country's lord (`CountryType`); the others follow it.
inline constexpr int FirstLordCharacter = 30;

/// The festival of the festival shop, by the month (1 to 12) in which the festival's window runs.
enum class FestivalTheme { SpringFestival = 1, MidAutumn, Halloween };
constexpr FestivalTheme festivalThemeOfMonth(int month) {
    if (month == 8 || month == 9) return FestivalTheme::MidAutumn;
    if (month == 10 || month == 11) return FestivalTheme::Halloween;
    return FestivalTheme::SpringFestival;
}
/// The currency of a festival's shop, and the second item of its gift.
constexpr int festivalCurrencyItem(FestivalTheme theme) {
    return theme == FestivalTheme::MidAutumn ? 30041 : theme == FestivalTheme::Halloween ? 30042 : 30040;
}
constexpr int festivalSecondItem(FestivalTheme theme) {
    return theme == FestivalTheme::Halloween ? 20045 : 20069;
}

/// From these qualities on a hero is rare (the tavern offers him with a flourish), and a piece of equipment is
/// rare (the forge's offer asks before it is replaced; the piece can be recast).
inline constexpr int RareHeroQuality = 3;
inline constexpr int RareEquipmentQuality = 4;

/// A player's soldier line is this many consecutive army ids.
inline constexpr int SoldierLineLength = 25;

/// The first step of a soldier line, which stands for the whole line.
constexpr bool isBaseSoldier(int armyId) {
    return armyId > SoldierIdBase && (armyId - SoldierIdBase) % SoldierLineLength == 1;
}

} // namespace velmora
