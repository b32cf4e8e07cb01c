#pragma once

#include "main/UI/Toolkit/AwardItem.h"

namespace velmora {

struct RewardRowStyle {
    float scale = 1;
    AwardItemOptions tile = {};
};

/// Fills a `Row` of a layout with a tile for each reward, in place of the tiles that it held.
///
///     showRewardRow(bind("_rewards"), tables().rewardItems(row.rewardid), {.scale = 0.7});
void showRewardRow(engine::Node& row, std::span<const ItemAmount> rewards, RewardRowStyle style = {});

/// The best quality first and the currencies last; equals keep their order.
std::vector<ItemAmount> sortedRewards(std::vector<ItemAmount> rewards);

/// The spoils of a battle: named tiles that flash up in a row, 110 apart from `first` on.
void showPropList(engine::Node& panel, std::vector<ItemAmount> rewards, engine::Vec2 first);

} // namespace velmora
