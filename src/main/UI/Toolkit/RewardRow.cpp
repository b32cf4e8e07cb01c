/*
 * Lays out obtained items as tiles, either as a plain row that replaces its old content or as
 * battle spoils that flash up. sortedRewards orders the spoils by quality; showRewardRow keeps the
 * order it is given.
 */
#include "main/UI/Toolkit/RewardRow.h"

#include "engine/widgets/Stack.h"
#include "main/Config/TableDataManager.h"
#include "main/UI/Toolkit/RewardSlots.h"

namespace velmora {

using namespace engine;

void showRewardRow(Node& row, std::span<const ItemAmount> rewards, RewardRowStyle style) {
    row.removeChildren();
    for (const ItemAmount reward : rewards) {
        auto& tile = row.add<AwardItem>(style.tile);
        tile.setScale(style.scale);
        tile.show(reward);
    }
    // Arranged once all tiles have their scale and content. The node has to be a Stack.
    row.as<Stack>().arrange();
}

std::vector<ItemAmount> sortedRewards(std::vector<ItemAmount> rewards) {
    std::ranges::stable_sort(rewards, std::greater(), [](ItemAmount reward) {
        const PropRow* item = tables()._PropDataManager.find(reward.id);
        // Ids without an item row count as -1 and so fall behind items of quality 0 or more.
        return item ? item->quality : -1;
    });
    return rewards;
}

void showPropList(Node& panel, std::vector<ItemAmount> rewards, Vec2 first) {
    constexpr float FlashSeconds = 0.5;
    Vec2 place = first;
    for (const ItemAmount reward : sortedRewards(std::move(rewards))) {
        flashRewardSlot(panel, place);
        AwardItem& tile = addRewardSlot(panel, reward, place);
        // The tile stays hidden for half a second while the flash plays at its place, and then
        // appears.
        tile.setVisible(false);
        tile.run(act::sequence(act::delay(FlashSeconds), act::show()));
        place.x += RewardSlotPitch;
    }
}

} // namespace velmora
