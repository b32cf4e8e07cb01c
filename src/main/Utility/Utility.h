#pragma once

#include "engine/base/Color.h"

#include <optional>
#include <string>
#include <string_view>

// Turns the game's small codes into texts, colours and picture names. Texts are simplified Chinese, and are translated
// when they reach a widget. A side is 0 Shu, 1 Wei, 2 Wu, 3 neutral, 4 Yellow Turbans or 5 the demon army.

namespace velmora {

// Sides

/// Of the three countries only.
std::optional<std::string> GetCountryChinese(int side);
/// Of every side but the neutral one.
std::optional<std::string> GetGuoZhanBelongChinese(int side);
engine::Color GetCountryFontColor(int side);
engine::Color GetCityColor(int side);
/// The seal of one of the three countries.
std::optional<std::string> GetBelongSprite(int side);
std::string GetMapBelongImage(int side);
/// A lord's flag.
std::string GetPlayerBelongImage(int side);
/// The main city's button of the country war, under the flag of that country.
std::string GetCountryWarImage(int side);

// Qualities, ranks and types

/// For qualities 1 to 6 and 11.
std::optional<engine::Color> GetQualityColor(int quality);
/// The name of a hero's aptitude or a soldier's quality.
std::string GetWarriorQuality(int grade);
std::string GetVipImage(int vipLevel);
std::optional<std::string> GetSoldierType(int soldierType);
/// Whether a skill zone hits one target or a group.
std::string GetSoldierAttackType(int skillZone);

// Items and currencies. These throw for an id that is neither.

std::string GetPropPath(int itemId);
std::string GetPropName(int itemId);

// Units

std::string GetWarriorCsbPath(int layoutId);
std::string GetSoldierCsbPath(int layoutId);
std::string GetSkillPath(int iconId);

// Durations

/// "25:01:01": whole hours, minutes and seconds.
std::string formatTimeStr(double seconds);
/// "1d5s": the first so many units that are not zero, after rounding up to whole seconds.
std::string formatTime(double seconds, int unitCount = 2);

} // namespace velmora
