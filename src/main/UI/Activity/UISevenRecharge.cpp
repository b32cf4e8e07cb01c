#include "app/config/Edition.h"
#include "main/Game/States.h"
#include "main/UI/Activity/ActivityPages.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/Formatting.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

constexpr int Days = 7, FinalRow = 8, Slots = 4;

const Table<RechargeTierRow>& sevenRechargeTable() {
    return tables().editionSevenDayRecharge();
}

/// Tiles too small for a finger only show.
void fillSlots(const View& view, std::string_view prefix, const std::vector<ItemAmount>& items, bool small = false) {
    for (int slot = 1; slot <= Slots; ++slot) {
        Node& holder = view.bind(fmt::format("{}{}", prefix, slot));
        holder.setVisible(slot <= int(items.size()));
        if (slot > int(items.size())) continue;
        AwardItem& tile = AwardItem::at(holder);
        if (small) tile.setOptions({.notShowInfo = true, .swallowTouch = false});
        tile.show(items[size_t(slot - 1)]);
    }
}

} // namespace

UISevenRecharge::UISevenRecharge() : View("UISevenRecharge.csb") {
    onTap("_forwardDayButton", [this] { turn(-1); });
    onTap("_nextDayButton", [this] { turn(+1); });
    onTap("_receiveBtn", [this] {
        const int day = _day;
        request<msg::SevenRechargeRecive>({day},
                                          onSuccess([day] { showGetProps(sevenRechargeTable().at(day).items()); }));
    });
    if (const RechargeTierRow* final = sevenRechargeTable().find(FinalRow))
        fillSlots(*this, "_rewardNode", final->items(), true);
    const int today = GetPlayer()._sevenTargetDay;
    _day = today <= Days - 1 ? today + 1 : 1;
    updateView();
    addEvent(GameEvent_MyselfInfoChange, [this] { updateView(); });
}

void UISevenRecharge::turn(int by) {
    _day = std::clamp(_day + by, 1, Days);
    updateView();
}

void UISevenRecharge::updateView() {
    const RechargeTierRow& row = sevenRechargeTable().at(_day);
    fillSlots(*this, "_node", row.items());
    setText("_dayText", formatText("第%d天", _day));
    const auto state = States::getSevenRechargeState(_day);
    setShown("_receiveBtn", state == ClaimState::RECEIVE);
    setShown("_dayMoneyText", state == ClaimState::UNRECEIVED);
    setText("_dayMoneyText", "达到" + _TRN(row.rmb) + _F());
    setShown("_receivedSprite", state == ClaimState::RECEIVED || state == ClaimState::TIMEOUT);
    if (state == ClaimState::RECEIVED) setImage("_receivedSprite", "#UI_rchd_qrmb_yilingqu.png");
    if (state == ClaimState::TIMEOUT) setImage("_receivedSprite", "#UI_rchd_qrmb_yiguoqi.png");

    const auto& list = GetPlayer()._sevenRechargeList;
    const auto found = list.find(uint32_t(GetPlayer()._sevenTargetDay));
    const uint32_t money = found == list.end() ? 0 : found->second.money;
    setShown("_z0", money == 0);
    setShown("_moneyText", money != 0);
    setText("_moneyText", _TRN(money));
}

} // namespace velmora
