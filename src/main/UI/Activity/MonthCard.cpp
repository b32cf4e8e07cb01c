/*
 * Gives each of the two cards one button that either buys the card or claims its daily gold.
 * `updateView` decides which, from the lord's day numbers, and stores the choice in two flags that
 * the tap handlers read, so label and action agree. It runs once at construction and again
 * whenever the lord's info changes.
 */
#include "app/config/BuildSettings.h"
#include "main/Config/DataConstDefine.h"
#include "main/NetSystem/Requests.h"
#include "main/UI/Activity/ActivityPages.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Recharge/Recharge.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

/// What the page's popups show; the cards' rows are not read for it.
constexpr int MonthCardGold = 250;
// Shown after buying the lifetime card; its daily claim shows `LifetimeCardDailyGold` instead.
constexpr int LifetimeCardGold = 600;
constexpr float OneCardX = 340;

void showGold(int gold) {
    showGetProps({{CurrencyItemId::Gold, gold}});
}

} // namespace

MonthCard::MonthCard() : View("MonthCard.csb") {
    addUIAction(layout(), UIActionType::Pop);
    onTap("_monthBuyBtn", [this] { tapMonth(); });
    onTap("_foreverBuyBtn", [this] { tapForever(); });
    // This edition hides the lifetime card and moves the month card to `OneCardX`, keeping its
    // height.
    if (isTwEdition()) {
        setShown("_foreverSprite", false);
        bind("_monthSprite").setPosition({OneCardX, bind("_monthSprite").position().y});
    }
    updateView();
    addEvent(GameEvent_MyselfInfoChange, [this] { updateView(); });
}

void MonthCard::updateView() {
    const PlayerSelfData& player = GetPlayer();
    // Days since the purchase: bought on day 100, on day 112 it is 12 and `MonthCardDays` - 12
    // days remain. The purchase day itself counts as 0, and at `MonthCardDays` the button goes
    // back to buying.
    const int used = player._curDayTime - player._buyMonthTime;
    _monthClaims = used < products::MonthCardDays;
    auto& month = bind<Button>("_monthBuyBtn");
    if (_monthClaims) {
        setText("_monthText", "领 取");
        setText("_monthTimeText", formatText("剩余%d天", products::MonthCardDays - used));
        // One claim a day: the button opens again when the current day is past the last claim's.
        setAllowed(month, player._curDayTime - player._lastReceiveMonthTime > 0);
    } else {
        setText("_monthTimeText", "30天");
        setText("_monthText", priceOf(products::MonthCard));
        setAllowed(month, true);
    }
    _foreverClaims = player._buyForeverTime != 0;
    auto& forever = bind<Button>("_foreverBuyBtn");
    setText("_foreverText", _foreverClaims ? std::string("领 取") : priceOf(products::LifetimeCard));
    // Buying is open while there is no card; afterwards the daily rule applies.
    setAllowed(forever, !_foreverClaims || player._curDayTime - player._lastReceiveForeverTime > 0);
}

std::string MonthCard::priceOf(int product) const {
    const RechargeRow* row = tables().editionRecharge().find(product);
    // A product that the edition's recharge table lacks leaves the price blank.
    return row ? priceText(*row) : std::string();
}

void MonthCard::tapMonth() {
    // The popup waits for the server's success in both branches.
    if (_monthClaims)
        request<msg::ReceiveMonth>({}, onSuccess([] { showGold(products::MonthCardDailyGold); }));
    else
        request<msg::Recharge>({uint8_t(products::MonthCard)}, onSuccess([] { showGold(MonthCardGold); }));
}

void MonthCard::tapForever() {
    if (_foreverClaims)
        request<msg::ReceiveForever>({}, onSuccess([] { showGold(products::LifetimeCardDailyGold); }));
    else
        request<msg::Recharge>({uint8_t(products::LifetimeCard)}, onSuccess([] { showGold(LifetimeCardGold); }));
}

} // namespace velmora
