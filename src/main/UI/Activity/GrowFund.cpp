/*
 * Shows the growth fund as a purchase button and a list of rows built once from the fund table.
 * Claims and the purchase go to the server as requests; the page is redrawn when the lord's info
 * changes, not by the replies. Both the row states and the bought flag are read through `States`.
 */
#include "main/Game/States.h"
#include "main/UI/Activity/ActivityPages.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Payment.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "protocol/messages/Activities.h"

namespace velmora {

GrowFund::GrowFund() : View("GrowFund.csb") {
    addUIAction(layout(), UIActionType::Pop);
    onTap("_buyBtn", [this] { buy(); });
    ListView& list = bind<ListView>("_listView");
    for (const FundRow& row : tables()._fundConfig) {
        const View& item = list.addItem(engine::make<View>("GrowFundItem.csb"));
        item.setText("_levelText", formatText("%d级", row.lv));
        item.setText("_desText", formatText("达到%d级时可领取元宝x%d", row.lv, row.receive));
        item.setText("_countText", fmt::format("x{}", row.receive));
        item.setShown("_textNode", true);
        item.setShown("_curText", false);
        // The id and gold are copied into the handler, so the popup after a successful claim shows
        // this row's amount.
        onTap(item.bind<Widget>("_receiveBtn"), [this, id = row.id, gold = row.receive] {
            request<msg::FundReceive>({id}, onSuccess([gold] { showGetProps({{CurrencyItemId::Gold, gold}}); }));
        });
        // Stored in table order, which `updateView` relies on to pair views with rows.
        _rows.push_back(&item);
    }
    updateView();
    addEvent(GameEvent_MyselfInfoChange, [this] { updateView(); });
}

GrowFund::RowState GrowFund::getCurItemState(int row) const {
    // Until the fund is bought no row can be claimed, whatever the lord's level.
    if (!getReceiveState(0)) return NOT_CAN_RECEIVE;
    switch (States::getCurItemStateGrowFund(row)) {
    case ClaimState::RECEIVE: return CAN_RECEIVE;
    case ClaimState::RECEIVED: return RECEIVED;
    default: return NOT_CAN_RECEIVE;
    }
}

bool GrowFund::getReceiveState(int bit) const {
    return States::getReceiveStateGrowFund(bit);
}

void GrowFund::updateView() {
    const bool bought = getReceiveState(0);
    setShown("_buyBtn", !bought);
    setShown("_buyedSprite", bought);
    size_t position = 0;
    for (const FundRow& row : tables()._fundConfig) {
        // Walks the table in step with `_rows`; the position, not the row's id, picks the view.
        const View& item = *_rows.at(position++);
        const RowState state = getCurItemState(row.id);
        auto& button = item.bind<Button>("_receiveBtn");
        // A claimed row swaps its button for the received mark; an unreached one keeps the button,
        // but disabled.
        button.setVisible(state != RECEIVED);
        setAllowed(button, state == CAN_RECEIVE);
        item.setShown("_receivedSprite", state == RECEIVED);
    }
}

void GrowFund::buy() {
    // The VIP level is tested before the gold, so a lord short of both sees the VIP tip.
    if (GetPlayer()._VIPLevel < products::GrowFundVip) return CreateTipAction("需要VIP3可购买！");
    if (!checkMoneyByType(BuyKind::Gold, products::GrowFundGold)) return;
    request<msg::BuyGrowFund>();
}

} // namespace velmora
