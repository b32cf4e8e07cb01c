#pragma once

#include <cstdint>
#include <string_view>

namespace velmora {

/// What a purchase is paid with. The first three are also the shop ids of a purchase request.
enum class BuyKind { Gold = 1, Honour, RecruitPoints, Energy };

/// How much the lord has to pay with. Energy is paid in gold.
int fundsFor(BuyKind kind);

/// Whether the lord can pay; if not, he is told why. Recruit points buy the hero `heroId`, for whom he must have room.
/// `text` replaces the offer to recharge when gold is short.
bool checkMoneyByType(BuyKind kind, int64_t price, int heroId = 0, std::string_view text = {});

/// Offers to recharge, by default because gold is short.
void OpenRechargeTip(std::string_view text = {});

/// Leads to the recharge page of the VIP screen.
void OnQuickConfirm();

} // namespace velmora
