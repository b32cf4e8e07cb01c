#pragma once

// What the lists of obtained items have in common.

#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/Utility/Utility.h"

namespace velmora {

inline constexpr float RewardSlotPitch = 110;

/// A tile with the name and the whole amount, and without a tip.
inline AwardItem& addRewardSlot(engine::Node& parent, ItemAmount reward, engine::Vec2 place) {
    auto& tile = parent.add<AwardItem>(AwardItemOptions{.named = true, .notShowInfo = true});
    tile.setPosition(place);
    tile.show(reward.id);
    tile.setCaption(GetPropName(reward.id));
    tile.setAmountText(std::to_string(reward.count));
    return tile;
}

inline void flashRewardSlot(engine::Node& parent, engine::Vec2 place) {
    playAniAndRemove(parent, place, "T_u_huodedaojutx_0.csb", 1, "animation1");
}

} // namespace velmora
