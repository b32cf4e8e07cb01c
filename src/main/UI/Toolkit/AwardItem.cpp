/*
 * Fills a tile with an item or a currency: icon, quality frame, name and amount, with a tap on the
 * icon opening the item tip. Everything follows from the id: a currency takes its name from a
 * fixed list and has quality 1, anything else is looked up in the prop table. The marks on hero
 * souls and fragments are children of the icon, found again by their tags, so that one icon can
 * show different items in turn.
 */
#include "main/UI/Toolkit/AwardItem.h"

#include "engine/widgets/Text.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Toolkit/ItemTip.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"

namespace velmora {

using namespace engine;

namespace {

constexpr float IconSide = 68;
constexpr int KindMarkTag = 10078, UniqueMarkTag = 10079;

/// The place and the side are shares of the icon's size.
void addMark(Node& icon, std::string_view image, int tag, Vec2 place, float side) {
    Sprite& mark = createSprite(icon, image, {place.x * icon.size().width, place.y * icon.size().height});
    mark.setTag(tag);
    fitInto(mark, side * icon.size().width);
}

} // namespace

AwardItem::AwardItem(AwardItemOptions options) : View("AwardItem.csb") {
    setAnchor(anchor::Center);
    onTap("_awardSprite", [this] { showItemTip(*this, _itemId); });
    setOptions(options);
}

void AwardItem::setOptions(AwardItemOptions options) {
    setShown("_nameText", options.named);
    auto& icon = bind<Sprite>("_awardSprite");
    icon.setTouchable(!options.notShowInfo);
    icon.setSwallowTouches(options.swallowTouch);
}

void AwardItem::show(ItemAmount amount) {
    // This clears the amount, so the count must be written after it.
    show(amount.id);
    setAmountText(_bigN(amount.count));
}

void AwardItem::show(int itemId) {
    _itemId = itemId;
    auto& icon = bind<Sprite>("_awardSprite");
    icon.setImage(GetPropPath(itemId));
    fitInto(icon, IconSide);
    addWarriorSprite(icon, tables()._PropDataManager.find(itemId));
    setImage("_frameSprite", GetEquipQualityImage(awardQuality(itemId)));
    setCaption(awardName(itemId));
    bind<Text>("_nameText").setColor(qualityColor(awardQuality(itemId)));
    setAmountText({});
}

std::string awardName(int itemId) {
    constexpr std::array CurrencyWords{"元宝", "铜钱", "经验", "功勋", "招募", "军令"};
    // Currency ids start at 1, so id 2 reads entry 1; the list needs a word for each id that
    // `isCurrency` accepts.
    return isCurrency(itemId) ? CurrencyWords[itemId - 1] : tables()._PropDataManager.at(itemId).name;
}

int awardQuality(int itemId) {
    // A row with quality 0 counts as 1, so frame and name colour are chosen from 1 upwards.
    return isCurrency(itemId) ? 1 : std::max(tables()._PropDataManager.at(itemId).quality, 1);
}

void addWarriorSprite(Node& icon, const PropRow* item) {
    // The old marks go before the null check, so that an icon given no row loses them too.
    for (const int tag : {KindMarkTag, UniqueMarkTag})
        if (Node* earlier = icon.childByTag(tag)) earlier->remove();
    if (!item) return;

    if (item->isHeroSoul()) {
        addMark(icon, fmt::format("#UI_gg_jianghun{}.png", item->quality), KindMarkTag, {0.5, 0.5}, 1);
        const CharacterRow* hero = tables()._CharacterDataManager.find(item->linkedId());
        // A soul whose character isn't found gets the kind mark alone.
        if (hero && hero->only == 1) addMark(icon, "#UI_gg_weiyi.png", UniqueMarkTag, {0.82, 0.84}, 0.42);
    } else if (item->subtype == ItemSubtype::BadgedFragment) {
        addMark(icon, "#UI_gg_suipian.png", KindMarkTag, {1.f / 6, 1.f / 6}, 0.36);
    }
}

} // namespace velmora
