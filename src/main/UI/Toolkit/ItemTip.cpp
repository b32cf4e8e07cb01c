/*
 * Builds a small card for an item and puts it beside the node that was tapped. showItemTip looks
 * the item up, sends hero souls to the hero effect, and has describe fill the card for the rest.
 * An unknown id shows nothing.
 */
#include "main/UI/Toolkit/ItemTip.h"

#include "main/Config/DataConstDefine.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/UnitCard.h"

namespace velmora {

namespace {

Owned<View> describe(const PropRow& item) {
    auto tip = engine::make<View>("ItemInfoLayer.csb");
    AwardItem& tile = AwardItem::at(tip->bind("_tipItem"));
    // The tile inside the card offers no tip of its own.
    tile.setOptions({.notShowInfo = true});
    tile.show(item.id);
    tip->setText("_tipName", awardName(item.id));
    tip->bind<Text>("_tipName").setColor(qualityColor(awardQuality(item.id)));
    tip->setText("_awardTipText", item.desc);
    tip->setText("_moneyText", std::to_string(item.sell));
    tip->setShown("_price", item.sell != 0);
    // An item with a price shows it, one without shows this text, and a currency without a price
    // shows neither.
    tip->setShown("_notSellText", item.sell == 0 && !isCurrency(item.id));
    return tip;
}

} // namespace

void showItemTip(const Node& target, int itemId) {
    constexpr float LeastRoomOnLeft = 300, Aside = 160, Above = 20;
    const PropRow* item = tables()._PropDataManager.find(itemId);
    if (!item) return;
    if (item->isHeroSoul()) {
        playSyntheticWarriorEffect(item->linkedId(), {.description = item->desc});
        return;
    }
    // Starts from the middle of the node's top edge. At x 250 the card goes right, to 410; at x
    // 300 it goes left, to 140.
    const Vec2 top = target.toWorld({target.size().width / 2, target.size().height});
    addPassingTip(describe(*item), top + Vec2{top.x < LeastRoomOnLeft ? Aside : -Aside, Above});
}

} // namespace velmora
