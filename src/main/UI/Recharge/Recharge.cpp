/*
 * Builds the recharge grid slot by slot. initView asks cardOf for each slot up to maxCell and
 * leaves out those that yield nothing, so the remaining cards close up. fill draws a card and buy
 * acts on its kind, either opening a hub tab or sending the request. Cards point into the recharge
 * table and are rebuilt whenever the player's values change, which keeps limits and offers
 * current.
 */
#include "main/UI/Recharge/Recharge.h"

#include "app/config/BuildSettings.h"
#include "app/config/Edition.h"
#include "main/Config/DataConstDefine.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Navigation/HubArguments.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "platform/Host.h"

namespace velmora {
namespace {

/// The special cards, and then the plain products by slot.
constexpr int VipSlot = 1;
constexpr int MonthCardSlot = 2;
constexpr int RedPacketSlot = 5;
// Slots 3 and 4 belong to no product, and cardOf returns nothing for them.
constexpr int FirstPlainSlot = 6;
/// The VIP offer of level L is product L + 8, up to level 11.
constexpr int VipOfferBase = 8;
constexpr int TopVipOfferLevel = 11;
constexpr int MonthCardTab = 6;
constexpr int RedPacketTab = 7;

/// The plain products by slot from `FirstPlainSlot`: the "tw" edition sells three more outside iOS.
std::vector<int> plainProducts() {
    // The order is that of the grid. The icon in fill follows the slot and not the product, so a
    // product inserted at the front shifts the icons of those behind it.
    if (isTwEdition() && !platform::isIos()) return {24, 23, 22, 5, 4, 3, 2, 1};
    return {22, 5, 4, 3, 2, 1};
}

// Slots count from 1, so six plain products end at 5 + 6 = 11 and eight at 13.
int maxCell() {
    return FirstPlainSlot - 1 + int(plainProducts().size());
}

/// The word for an item's quality, on the VIP offer of the top level.
std::string_view qualityWord(int quality) {
    switch (quality) {
    case 2: return "一星";
    case 3: return "二星";
    case 4: return "三星";
    case 5: return "四星";
    case 6: return "五星";
    case 11: return "神";
    // Qualities without a word, such as 1, leave just the item's name and count in the
    // description.
    default: return "";
    }
}

} // namespace

std::string priceText(const RechargeRow& row) {
    // The g format drops trailing zeros, so 6.0 prints as 6, and it keeps six significant digits.
    return fmt::format("{:g}{}", _V(row), _F());
}

std::vector<ItemAmount> offerRewards(const RechargeRow& row) {
    std::vector<ItemAmount> rewards{{CurrencyItemId::Gold, row.yuanbao}};
    if (const auto item = row.offerItem(session().g_CountryID)) rewards.push_back(*item);
    return rewards;
}

Recharge::Recharge()
    : View("Recharge.csb"), _cards(bind<TableView>("_listView"), "RechargeSubNode.csb",
                                   [this](View& cell, const Card& card) { fill(cell, card); }) {
    _cards.onTap([this](const Card& card) { buy(card); });
    addEvent(GameEvent_MyselfInfoChange, [this] { initView(); });
    initView();
}

void Recharge::initView() {
    std::vector<Card> cards;
    for (int slot = 1; slot <= maxCell(); ++slot)
        if (auto card = cardOf(slot)) cards.push_back(*card);
    _cards.showFromTop(std::move(cards));
}

std::optional<Recharge::Card> Recharge::cardOf(int slot) const {
    const auto& products = tables().editionRecharge();
    const PlayerSelfData& player = GetPlayer();
    // A product absent from the edition's table removes its card, so fill and buy can use the row
    // without a null test.
    const auto card = [&](int product, Kind kind) -> std::optional<Card> {
        const RechargeRow* row = products.find(product);
        if (!row) return std::nullopt;
        return Card{slot, row, kind};
    };
    if (slot == VipSlot) {
        const int level = player._VIPLevel;
        // Guards both the product number and the index into _vipRechargeTimes. Level 3 leads to
        // product 11, level 11 to product 19.
        if (level < 1 || level > TopVipOfferLevel) return std::nullopt;
        const RechargeRow* row = products.find(level + VipOfferBase);
        // A row without a purchase limit counts as 0 and is not offered, which lets fill read
        // times directly. With a limit of 3, the card goes after the third purchase.
        if (!row || row->times.value_or(0) <= 0 || player._vipRechargeTimes[level] >= *row->times) return std::nullopt;
        return Card{slot, row, Kind::VipOffer};
    }
    if (slot == MonthCardSlot) {
        // The card stays hidden while the difference is at most MonthCardDays and returns once it
        // is greater.
        if (player._curDayTime - player._buyMonthTime <= products::MonthCardDays) return std::nullopt;
        return card(products::MonthCard, Kind::MonthCard);
    }
    if (slot == RedPacketSlot) {
        if (player._canBuyRedBag == 0) return std::nullopt;
        return card(products::redPacketAfter(player._redBagDay).product, Kind::RedPacket);
    }
    if (slot < FirstPlainSlot) return std::nullopt;
    // Slot 6 reads index 0; at() throws for a slot beyond maxCell.
    return card(plainProducts().at(size_t(slot - FirstPlainSlot)), Kind::Plain);
}

void Recharge::fill(View& cell, const Card& card) const {
    const RechargeRow& row = *card.row;
    cell.setText("_titleText", row.name);
    cell.setShown("_cornerSprite", card.kind != Kind::Plain);
    cell.setText("_desText", row.desc);
    cell.setText("_rmbText", priceText(row));
    cell.setShown("_limitText", card.kind == Kind::VipOffer);
    if (card.kind != Kind::VipOffer) {
        cell.setImage("_iconSprite", fmt::format("#UI_rchd_cz_tubiao{}.png", card.slot));
        cell.setText("_moneyText", fmt::format("x{}", row.yuanbao1));
        return;
    }
    const int level = GetPlayer()._VIPLevel;
    cell.setImage("_iconSprite", "#UI_rchd_cz_tubiao1.png");
    cell.setText("_moneyText", fmt::format("x{}", row.yuanbao));
    // Shows what is left: a limit of 3 with one purchase made reads 2/3. The level is read from
    // the player again and fits the card because the grid is rebuilt on every change of those
    // values.
    cell.setText("_limitText",
                 formatText("可购买次数%d/%d", *row.times - GetPlayer()._vipRechargeTimes[level], *row.times));
    // Replaces the table's description with the item for the player's country, when there is one.
    if (level == TopVipOfferLevel && row.type == RechargeType::CountryOffer)
        if (const auto item = row.offerItem(session().g_CountryID))
            cell.setText("_desText", fmt::format("{}{} x{}", qualityWord(std::max(awardQuality(item->id), 1)),
                                                 awardName(item->id), item->count));
}

void Recharge::buy(const Card& card) {
    const RechargeRow& row = *card.row;
    switch (card.kind) {
    case Kind::MonthCard: OpenUI(UIType_UIActivity, {.tab = MonthCardTab}); return;
    case Kind::RedPacket: OpenUI(UIType_UIActivity, {.tab = RedPacketTab}); return;
    case Kind::VipOffer:
        // The rewards are worked out now and held by value, since the cards may be rebuilt before
        // the reply comes. The product number travels as one byte, which the numbers used here, up
        // to 24, fit.
        request<msg::Recharge>({uint8_t(row.id)}, onSuccess([rewards = offerRewards(row)] { showGetProps(rewards); }));
        return;
    case Kind::Plain:
        // The popup shows both parts as one sum: 60 and 6 would appear as 66 gold.
        request<msg::Recharge>({uint8_t(row.id)}, onSuccess([gold = row.yuanbao + row.addyuanbao] {
                                   showGetProps({{CurrencyItemId::Gold, gold}});
                               }));
        return;
    }
}

} // namespace velmora
