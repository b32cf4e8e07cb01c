#pragma once

#include "main/Config/rows/ItemAmount.h"
#include "main/UI/Framework/List.h"
#include "main/UI/Framework/View.h"

namespace velmora {

struct RechargeRow;

/// A product's price as the edition shows it: "6元", "1.99USD", "50點".
std::string priceText(const RechargeRow& row);

/// The gold, and the item a VIP offer adds for the lord's country, that a product is shown to give.
std::vector<ItemAmount> offerRewards(const RechargeRow& row);

/// The grid of products that can be paid for: the VIP offer of the lord's level, the month card and the red packet,
/// which lead to their pages of the activity hub, and the plain gold products. It rebuilds itself on every change of
/// the lord's values.
class Recharge : public View {
public:
    Recharge();

    void initView();

private:
    enum class Kind { Plain, VipOffer, MonthCard, RedPacket };
    struct Card {
        int slot = 0;
        const RechargeRow* row = nullptr;
        Kind kind = Kind::Plain;
    };

    std::optional<Card> cardOf(int slot) const;
    void fill(View& cell, const Card& card) const;
    void buy(const Card& card);

    List<Card> _cards;
};

} // namespace velmora
