/*
 * Runs the dialog that buys a chosen number of one item or hero. OpenItemInfoNotifiaction replaces
 * _goods, the number buttons change its count through setItemNum, and buy turns it into a request.
 * The purchase effect waits for the success event, which leads to bought. The same dialog serves
 * as a popup or as a shop's side panel, depending on _sidePanel.
 */
#include "main/UI/Shops/UIBuyItem.h"

#include "main/GameEvent/ShopEvents.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/UnitCard.h"
#include "main/UI/Toolkit/UnitHead.h"
#include "protocol/messages/Player.h"
#include "protocol/messages/Shop.h"

namespace velmora {

REGISTER_SCREEN(UIType_BuyItem, {.goods = {.id = 30020}});

namespace {

constexpr int MostAtOnce = msg::ShopBuy::MostAtOnce;

// Both bounds are excluded, so the ids run from 15003 to 15153. The button's handler looks the id
// up as an item and uses its linked id.
constexpr bool showsHeroButton(int goodsId) {
    return goodsId > 15002 && goodsId < 15154;
}

std::string_view currencyIcon(BuyKind kind) {
    if (kind == BuyKind::Honour) return "#UI_gg_rongyu_01.png";
    return kind == BuyKind::RecruitPoints ? "#UI_gg_zhaomuzhi.png" : "#UI_gg_yuanbao_01.png";
}

} // namespace

UIBuyItem::UIBuyItem() : UIBase("BuyInfo.csb") {
    AwardItem::at(bind("_itemIcon")).setOptions({.notShowInfo = true});
    onTap("_closeBtn", [this] { closeUI(); });
    onTap("_bgImage", [this] { closeUI(); });
    onTap("_button1", [this] { buy(); });
    onTap("_button2", [this] {
        // Fills in the most that the funds cover: 950 at a price of 100 gives 9. Funds of 50 give
        // 0, which is raised to 1. The check on the price prevents a division by zero.
        if (price() > 0) setItemNum(std::clamp(fundsFor(_goods.kind) / price(), 1, MostAtOnce));
    });
    // The hold reports as often as it can, and takeStep decides which of the calls count.
    const HoldRepeat::Pace pace{.after = 0.2, .every = 0, .stepOnPress = true};
    _plus.emplace(*this, bind<Button>("_button3"), pace, [this](double held) { takeStep(*_plus, 1, held); });
    _minus.emplace(*this, bind<Button>("_button4"), pace, [this](double held) { takeStep(*_minus, -1, held); });
    onTap("_button5", [this] {
        const PropRow& soul = tables()._PropDataManager.at(_goods.id);
        playSyntheticWarriorEffect(soul.linkedId(), {.description = soul.desc});
    });
}

void UIBuyItem::Open(const UIBuyItemArgs& args) {
    _sidePanel = args.autoClose;
    // The mode must be set first, as the layout below and bought depend on it. The holds are
    // stopped so that none goes on counting into the new goods.
    _plus->stop();
    _minus->stop();
    setShown("_bgImage", !_sidePanel);
    setShown("_closeBtn", !_sidePanel);
    bind("_Panel2").setPosition(_sidePanel ? Vec2{215, 248} : layout().size().center());
    addUIAction("_Panel2", _sidePanel ? UIActionType::FromLeft : UIActionType::Pop);
    addEvent(GameEvent_UIStoreBuy_Succeed, [this] { bought(); });
    OpenItemInfoNotifiaction(args.goods);
}

void UIBuyItem::OpenItemInfoNotifiaction(const Goods& goods) {
    _goods = goods;
    setShown("_goods", goods.id != 0);
    // The rest looks up table rows by id, so it is skipped for a dialog that still waits for its
    // goods.
    if (goods.id == 0) return;
    if (!goods.price) _goods.price = tables().GetItemPrice(goods.id);

    const auto allow = [this](std::string_view name, bool allowed) {
        bind<Button>(name).setBright(allowed);
        bind<Button>(name).setTouchable(allowed);
    };
    allow("_button1", price() > 0);
    // Energy is requested with a fixed 1 in buy, so its count cannot be changed here.
    for (const auto name : {"_button2", "_button3", "_button4"})
        allow(name, goods.kind != BuyKind::Energy);
    setShown("_button5", showsHeroButton(goods.id));
    setImage("_image6", currencyIcon(goods.kind));
    // Needs the price settled above, since it also writes the total.
    setItemNum(goods.count);
    showGoods();
}

void UIBuyItem::setItemNum(int count) {
    _goods.count = count;
    setText("_buyCount", std::to_string(count));
    // Widened before multiplying: 1000 at 3,000,000 each makes 3,000,000,000, more than a 32-bit
    // int holds.
    setText("_itemPrice", price() > 0 ? std::to_string(int64_t{count} * price()) : "—");
}

void UIBuyItem::showGoods() {
    // Generic because item and hero rows are different types that share these three column names.
    const auto describe = [this](const auto& row) {
        setText("_itemName", row.name);
        bind<Text>("_itemName").setColor(qualityColor(row.quality));
        setText("_itemDesc", row.desc);
    };
    const bool isItem = _goods.id > msg::ShopBuy::LastHeroId;
    setShown("_itemIcon", isItem);
    setShown("_heroIcon", !isItem);
    if (isItem) {
        describe(tables()._PropDataManager.at(_goods.id));
        AwardItem::at(bind("_itemIcon")).show(_goods.id);
    } else {
        const CharacterRow& hero = tables()._CharacterDataManager.at(_goods.id);
        describe(hero);
        UnitHead::at(bind("_heroIcon")).show(hero);
    }
}

/// Slowly at first, then on every frame; it stops at either end.
void UIBuyItem::takeStep(HoldRepeat& hold, int step, double held) {
    constexpr double SlowUntil = 0.5, BriskUntil = 1.5;
    if (held == 0) {
        PlaySound1(sound::Click);
        _heldFrames = 0;
    } else {
        // Up to 0.5 s every 5th call counts, up to 1.5 s every 3rd, then each one. The counter
        // starts at 0 on the press, so the first repeated call steps at once and the next follows
        // five calls later.
        const int framesPerStep = held <= SlowUntil ? 5 : held <= BriskUntil ? 3 : 1;
        if (_heldFrames++ % framesPerStep != 0) return;
    }
    setItemNum(std::clamp(_goods.count + step, 1, MostAtOnce));
    // Stepping down from 2 gives 1 and ends the hold. A press at the limit leaves the count alone
    // and ends it too.
    if (_goods.count == (step > 0 ? MostAtOnce : 1)) hold.stop();
}

// Sends nothing if the money check fails. Energy has a message of its own, while the other kinds
// share one and are told apart by the shop number, which is the kind's value.
void UIBuyItem::buy() {
    if (!checkMoneyByType(_goods.kind, int64_t{price()} * _goods.count, _goods.id)) return;
    if (_goods.kind == BuyKind::Energy)
        request<msg::BuyEnergy>({1});
    else
        request<msg::ShopBuy>({.itemId = _goods.id, .shop = int32_t(_goods.kind), .count = _goods.count});
}

void UIBuyItem::bought() {
    _PLAY("T_u_ziti_goumai.csb");
    PlaySound1(sound::Success);
    // The side panel stays open with the same goods and count, ready for another purchase.
    if (!_sidePanel) closeUI(Closing::AtOnce);
}

} // namespace velmora
