/*
 * Offers the gifts of the first recharge through a single button with two roles. Before a recharge
 * it leads to the payment screen; afterwards it claims the gifts once. The player event switches
 * the label while the screen is open, and both the slots and the final popup take their items from
 * the same table.
 */
#include "main/UI/City/Destinations.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

constexpr int RewardSlots = 6;

std::vector<ItemAmount> firstRechargeGifts() {
    std::vector<ItemAmount> gifts;
    for (const ItemGiftRow& row : tables()._firstChargeConfig)
        gifts.push_back({row.itemid, row.num});
    return gifts;
}

} // namespace

/// What the first recharge brings, claimed once it is done.
class UIFirstRecharge : public UIBase {
public:
    UIFirstRecharge() : UIBase("UIFirstRecharge.csb") {
        onTap("_closeBtn", [this] { closeUI(); });
        onTap("_receiveBtn", [this] { act(); });
        const auto gifts = firstRechargeGifts();
        for (int slot = 1; slot <= RewardSlots; ++slot) {
            Node& holder = bind(fmt::format("_node{}", slot));
            // With three gifts, nodes 1 to 3 are filled and 4 to 6 hidden.
            holder.setVisible(slot <= int(gifts.size()));
            if (slot <= int(gifts.size())) AwardItem::at(holder).show(gifts[size_t(slot - 1)]);
        }
    }

    void Open() {
        addUIAction("_bgImg", UIActionType::Fade);
        addUIAction("_panelCenter", UIActionType::Pop);
        addEvent(GameEvent_MyselfInfoChange, [this] { refresh(); });
        refresh();
    }

private:
    void refresh() {
        const bool recharged = GetPlayer()._firstRecharge > 0;
        setText("_btnText", recharged ? "点击领取" : "点击充值");
        // Applied only after a recharge. Before it, the button must stay usable, since it is the
        // way to the payment screen.
        if (recharged) setAllowed(bind<Button>("_receiveBtn"), GetPlayer()._firstReceived != 1);
    }

    void act() {
        // Stops a repeated claim before any request is sent.
        if (GetPlayer()._firstReceived == 1) return;
        if (GetPlayer()._firstRecharge <= 0) {
            closeUI();
            return openVip();
        }
        request<msg::FirstRecharge>({}, onSuccess([this] {
                                        closeUI();
                                        showGetProps(firstRechargeGifts());
                                    }));
    }
};

REGISTER_SCREEN(UIType_UIFirstRecharge);

} // namespace velmora
