/*
 * Draws a shop's goods as cells and keeps the buy dialog on the selected one. Both a tap and the
 * delayed first selection go through select, which records the row, redraws the cells in view and
 * passes the row on to the dialog. The cells are drawn from _kind and _selected, so both must be
 * set before the list is shown or refreshed. Rows are kept as pointers and must outlive their
 * display here.
 */
#include "main/UI/Shops/ShopGrid.h"

#include "main/UI/Framework/Prelude.h"
#include "main/UI/Shops/UIBuyItem.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/UnitHead.h"
#include "protocol/messages/Shop.h"

namespace velmora {
namespace {

std::string_view currencyIcon(BuyKind kind) {
    return kind == BuyKind::RecruitPoints ? "#UI_gg_zhaomuzhi.png" : "#UI_gg_yuanbao_01.png";
}

bool isHero(const ShopRow& goods) {
    return goods.id2 <= msg::ShopBuy::LastHeroId;
}

} // namespace

ShopGrid::ShopGrid(UIBase& shop, engine::TableView& table)
    : _shop(shop), _goods(table, "StoreItem.csb", [this](View& cell, const ShopRow* goods) { fill(cell, goods); }) {
    _goods.onTap([this](const ShopRow* goods) {
        if (goods) select(*goods);
    });
}

void ShopGrid::show(std::vector<const ShopRow*> goods, BuyKind kind) {
    _kind = kind;
    // Cleared before the list is drawn, or a row that is also in the new list would still be
    // marked.
    _selected = nullptr;
    _goods.showFromTop(std::move(goods));
    // With no goods, or an empty first place, nothing is selected and the dialog is left as it
    // was.
    if (!_goods.rows().empty() && _goods.rows().front())
        _shop.after(0, [this, first = _goods.rows().front()] { select(*first); });
}

void ShopGrid::select(const ShopRow& goods) {
    // The delayed selection can run after the shop has closed, and would then open the dialog
    // without it.
    if (!_shop.isOpen()) return;
    _selected = &goods;
    _goods.refresh();
    // Each selection starts again at a count of 1. The price is passed along because the dialog
    // would otherwise look up the gold price.
    OpenUI(UIType_BuyItem, {.autoClose = true})->OpenItemInfoNotifiaction({goods.id2, 1, _kind, goods.price()});
}

void ShopGrid::fill(View& cell, const ShopRow* goods) const {
    cell.setShown("_goods", goods != nullptr);
    cell.setShown("_selection", goods && goods == _selected);
    Node& shine = cell.bind("_shine");
    // A cell is filled again on each refresh, so the old animation must go first, or copies would
    // pile up. It goes before the return below so that an empty place does not keep one.
    shine.removeChildren();
    if (!goods) return;

    Node& icon = cell.bind("_iconImage");
    const bool hero = isHero(*goods);
    AwardItem& tile = AwardItem::at(icon);
    UnitHead& head = UnitHead::at(cell.bind("_headImage"));
    // The cell holds both views, and both are set each time because the cell may have shown the
    // other sort before.
    tile.setVisible(!hero);
    head.setVisible(hero);
    if (hero) {
        const CharacterRow& row = tables()._CharacterDataManager.at(goods->id2);
        head.show(row);
        cell.setText("_nameText", row.name);
    } else {
        tile.setOptions({.notShowInfo = true});
        tile.show(goods->id2);
        cell.setText("_nameText", awardName(goods->id2));
    }
    cell.setImage("_goldImage", currencyIcon(_kind));
    cell.setText("_priceText", std::to_string(goods->price()));
    if (goods == _selected)
        CreateAnimation(shine, "csb/texiao/ui/T_u_tubiaoxuanzhong.csb", "animation0", {.loop = true});
}

} // namespace velmora
