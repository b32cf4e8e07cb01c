/*
 * Lists the level gifts with their rewards and lets the lord claim them. The rewards are laid out
 * once in the constructor, while texts, buttons and marks follow the claim states and are
 * refreshed whenever the lord's info changes. A claim sends the row's id and shows the rewards on
 * success.
 */
#include "main/Game/States.h"
#include "main/UI/Activity/ActivityPages.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

// The reward nodes in an item's layout, `_awardNode1` to `_awardNode4`; rewards beyond the fourth
// get no tile.
constexpr int RewardSlots = 4;

} // namespace

LevelGift::LevelGift() : View("hdLevelGift.csb") {
    ListView& list = bind<ListView>("_listView");
    for (const LevelGiftRow& row : tables()._levelGiftConfig) {
        const View& item = list.addItem(engine::make<View>("hdLevelGiftItem.csb"));
        item.setText("_titleText", row.lv == 1 ? std::string("新手礼包") : formatText("%d级礼包", row.lv));
        const auto rewards = tables().rewardItems(row.rewardid);
        for (int slot = 1; slot <= RewardSlots; ++slot) {
            Node& holder = item.bind(fmt::format("_awardNode{}", slot));
            // With two rewards, slots 1 and 2 are filled and 3 and 4 hidden.
            holder.setVisible(slot <= int(rewards.size()));
            if (slot > int(rewards.size())) continue;
            // The tip leaves the touch to the list, so that a drag from a reward still scrolls it.
            AwardItem& tile = AwardItem::at(holder);
            tile.setOptions({.swallowTouch = false});
            tile.show(rewards[size_t(slot - 1)]);
        }
        onTap(item.bind<Widget>("_receiveBtn"), [this, id = row.id] { onReceiveBtnClick(id); });
        _items.push_back(&item);
    }
    refreshView();
    addEvent(GameEvent_MyselfInfoChange, [this] { refreshView(); });
}

void LevelGift::refreshView() {
    const auto states = States::getLevelAwardStates();
    size_t position = 0;
    for (const LevelGiftRow& row : tables()._levelGiftConfig) {
        const View& item = *_items[position];
        // States are matched to rows by position. If the list of states is shorter than the table,
        // the remaining rows count as unreceived.
        const ClaimState state = position < states.size() ? states[position] : ClaimState::UNRECEIVED;
        ++position;
        const int level = GetPlayer()._Level;
        // A claimed gift says so at any level. Otherwise, for a gift of level 10, a lord of level
        // 7 reads that 3 levels are left, and one of level 12 that he has reached 12.
        item.setText("_contentText", state == ClaimState::RECEIVED ? std::string("已领取")
                                     : level >= row.lv             ? formatText("已达到%d级", level)
                                                       : formatText("距离目标还剩%d级", row.lv - level));
        item.setShown("_receiveBtn", state == ClaimState::RECEIVE);
        item.setShown("_receivedSprite", state == ClaimState::RECEIVED);
        item.setShown("_maskSprite", state == ClaimState::RECEIVED);
        item.setShown("_unReceivedSprite", state == ClaimState::UNRECEIVED);
    }
}

void LevelGift::onReceiveBtnClick(int id) {
    // The popup takes its rewards from the table through the id, not from the reply.
    request<msg::LevelGift>(
        {id}, onSuccess([id] { showGetProps(tables().rewardItems(tables()._levelGiftConfig.at(id).rewardid)); }));
}

} // namespace velmora
