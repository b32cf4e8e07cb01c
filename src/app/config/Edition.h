#pragma once

#include "app/config/BuildSettings.h"

#include <string>
#include <string_view>

// Picks a text, a path or a price for the running edition. Only the "tw" edition differs, and there the MyCard pay
// type has art and prices of its own.

namespace velmora {

struct RechargeRow;

/// A display text as the player reads it: formation labels become team positions, and "tw" translates.
std::string _T(std::string_view text);
/// A number as shown: its digits, or in "tw" the text the map holds for that number (a fraction as a percentage).
std::string _T(double number);

/// The data module of a table, below the tables' folder.
std::string _TM(std::string_view table);

/// An effect layout. Once the main flow runs, "tw" falls back on the default layout where it has none of its own.
std::string _TC(std::string_view name);
/// A PNG picture in a folder of "meishu".
std::string _TP(std::string_view folder, std::string_view name);
/// A PNG picture directly in "meishu".
std::string _TP(std::string_view name);
/// A JPEG picture in a folder of "meishu".
std::string _TJ(std::string_view folder, std::string_view name);
/// A file of an interface effect.
std::string _TT(std::string_view extension, std::string_view name);
/// A picture that shows a price.
std::string _TP1(std::string_view folder, std::string_view name);
/// A sheet frame that shows a price.
std::string _TF(std::string_view name);
/// The sheet frame of a team's badge.
std::string _TTeam(int number);
/// In "tw", the frames whose words it writes otherwise are drawn from their twins, which take their names.
void useEditionTwins();

/// Whether prices are in MyCard points.
bool paysWithMyCard();
/// The currency word that follows a price.
std::string _F();
/// A product's price in that currency.
double _V(const RechargeRow& row);
/// A product's price as a price tag shows it: the number, then the currency word, such as "1.99USD" or "50點".
std::string priceTag(const RechargeRow& row);
/// The total that opens a tier of the cumulative recharge.
double _TR(int tierId);
/// The name of a price column for the pay type.
std::string _Dial(std::string_view column);
/// An amount of yuan as the text of a price.
std::string _TRN(double amount);

} // namespace velmora
