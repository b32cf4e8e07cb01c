/*
 * Builds a page for each day of a seven-day recharge event from the tier table and shows whether
 * that day's reward can be claimed, was claimed, has expired or is still out of reach. The
 * constructor creates the pages, the final reward strip and the claim buttons once. After that,
 * updateView rereads the states whenever GameEvent_MyselfInfoChange arrives. A successful claim
 * just pops up the reward, so the page itself changes through that event.
 */
#include "app/config/Edition.h"
#include "main/Game/States.h"
#include "main/UI/Activity/ActivityPages.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

// The final reward sits in row 8 of the same table, right after rows 1 to 7 for the days.
constexpr int Days = 7, FinalRow = 8, DaySlots = 5, FinalSlots = 4;

const Table<RechargeTierRow>& sevenRechargeTable() {
    return tables().editionSevenDayRecharge();
}

/// Tiles too small for a finger only show.
void fillSlots(const View& view, std::string_view prefix, int slots, const std::vector<ItemAmount>& items,
               bool small = false) {
    // Slots count from 1 and items from 0. With 3 items and 5 slots, slots 4 and 5 are hidden;
    // items beyond the last slot are not drawn.
    for (int slot = 1; slot <= slots; ++slot) {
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
    addUIAction(layout(), UIActionType::Pop);
    onTap("_forwardDayButton", [this] { turn(-1); });
    onTap("_nextDayButton", [this] { turn(+1); });
    PageView& pages = bind<PageView>("_pageView");
    // Days change only through the two buttons.
    pages.setTouchable(false);
    for (int day = 1; day <= Days; ++day) {
        const RechargeTierRow* row = sevenRechargeTable().find(day);
        // Stopping at the first missing row keeps _pages without gaps, so _pages[day - 1] is the
        // page of that day.
        if (!row) break;
        View& page = pages.addPage(engine::make<View>("UISevenRechargeItem.csb"));
        fillSlots(page, "_node", DaySlots, row->items());
        page.setText("_moneyText", _T("达到") + _TRN(row->rmb) + _F());
        page.setText("_dayText", formatText("第%d天", day));
        page.onTap("_receiveBtn", [this, day] {
            request<msg::SevenRechargeRecive>({day},
                                              onSuccess([day] { showGetProps(sevenRechargeTable().at(day).items()); }));
        });
        _pages.push_back(&page);
    }
    setImage("_huobiSprite", currencyFrame());
    if (const RechargeTierRow* final = sevenRechargeTable().find(FinalRow))
        fillSlots(*this, "_rewardNode", FinalSlots, final->items(), true);
    const int today = GetPlayer()._sevenTargetDay;
    // The player's day serves directly as a page index counted from 0: 3 opens the fourth page,
    // while 7 or more falls back to the first.
    _page = today <= Days - 1 ? today : 0;
    pages.turnToPage(size_t(_page));
    updateView();
    addEvent(GameEvent_MyselfInfoChange, [this] { updateView(); });
}

void UISevenRecharge::turn(int by) {
    // The inner max keeps the upper bound at 0 when no page was built, since std::clamp needs its
    // low bound not above its high one.
    _page = std::clamp(_page + by, 0, std::max(1, int(_pages.size())) - 1);
    bind<PageView>("_pageView").turnToPage(size_t(_page));
}

void UISevenRecharge::updateView() {
    for (int day = 1; day <= int(_pages.size()); ++day) {
        View& page = *_pages[size_t(day - 1)];
        const auto state = States::getSevenRechargeState(day);
        page.setShown("_receiveBtn", state == ClaimState::RECEIVE);
        page.setShown("_moneyText", state == ClaimState::UNRECEIVED);
        // Claimed and expired days share one sprite; the two lines below give it the matching
        // picture.
        page.setShown("_receivedSprite", state == ClaimState::RECEIVED || state == ClaimState::TIMEOUT);
        if (state == ClaimState::RECEIVED) page.setImage("_receivedSprite", "#UI_rchd_qrmb_yilingqu.png");
        if (state == ClaimState::TIMEOUT) page.setImage("_receivedSprite", "#UI_rchd_qrmb_yiguoqi.png");
    }
    updateCurMoney();
}

/// Today's recharge; nothing recharged shows the zero marker.
void UISevenRecharge::updateCurMoney() {
    const auto& list = GetPlayer()._sevenRechargeList;
    // A day without an entry is normal here and counts as 0, hence find instead of at.
    const auto found = list.find(uint32_t(GetPlayer()._sevenTargetDay));
    const uint32_t money = found == list.end() ? 0 : found->second.money;
    setShown("_z0", money == 0);
    setShown("_moneyText", money != 0);
    setText("_moneyText", _TRN(money));
}

} // namespace velmora
