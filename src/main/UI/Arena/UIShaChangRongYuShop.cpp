/*
 * Sells goods for honour through a separate buy dialog that follows the selection. Each tap goes
 * to select, which marks the good, redraws the list and hands the good to the dialog. The dialog
 * is a screen of its own, so it has to be closed together with this one.
 */
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Shops/UIBuyItem.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"

namespace velmora {

/// Goods for honour. The buy dialog stands beside the list and shows the selected one.
class UIShaChangRongYuShop : public UIBase {
public:
    UIShaChangRongYuShop() : UIBase("UIShaChangRongYuShop.csb") {
        onTap("_closeButton", [this] { leave(); });
        onTap("_touchButton1", [this] { leave(); });
        onTap("_touchButton3", [this] {
            leave();
            OpenUI(UIType_ShaChangRank);
        });
        _goods.onTap([this](const ShopRow* good) { select(*good); });
    }

    void Open() {
        // Cleared before the list is filled, because fill compares each good with it.
        _selected = nullptr;
        _goods.showFromTop(tables().GetStoreListByType(ShopKind::Honour));
        // The first good is selected by a deferred call, which select ignores if the shop has
        // closed meanwhile. An empty list selects nothing.
        if (!_goods.rows().empty()) after(0, [this] { select(*_goods.rows().front()); });

        const auto showHonour = [this] { setText("_myHonorText", std::to_string(GetPlayer()._RongYuZhi)); };
        addEvent(GameEvent_MyselfInfoChange, showHonour);
        // The event reports later changes only, so the present value is written once by hand.
        showHonour();
        showQucickBuy(true, 0, 0, &bind("_panelTop"));
        addUIAction("_page", UIActionType::Fade);
    }

private:
    void Close() override {
        // Repeated from leave, so that the dialog also goes when the shop is closed some other
        // way.
        CloseUI(UIType_BuyItem, Closing::AtOnce);
        showQucickBuy(false, -50, 0);
    }

    void leave() {
        CloseUI(UIType_BuyItem, Closing::AtOnce);
        closeUI();
    }

    void select(const ShopRow& good) {
        if (!isOpen()) return;
        _selected = &good;
        // Redraws the cells so that the effect leaves the old good and appears on the new one;
        // _selected must be set before.
        _goods.refresh();
        OpenUI(UIType_BuyItem, {.autoClose = true})
            ->OpenItemInfoNotifiaction({good.id2, 1, BuyKind::Honour, good.price2});
    }

    void fill(View& cell, const ShopRow& good) const {
        AwardItem& tile = AwardItem::at(cell.bind("_iconImage"));
        tile.setOptions({.notShowInfo = true});
        tile.show(good.id2);
        cell.setText("_nameText", awardName(good.id2));
        cell.setText("_priceText", std::to_string(good.price2));
        // Compared by address, so two rows that sell the same item are still told apart.
        cell.setShown("_selection", &good == _selected);

        Node& shine = cell.bind("_shine");
        // A cell is filled again on each refresh; without this the looping effects would pile up.
        shine.removeChildren();
        if (&good == _selected)
            CreateAnimation(shine, "csb/texiao/ui/T_u_tubiaoxuanzhong.csb", "animation0", {.loop = true});
    }

    List<const ShopRow*> _goods{bind<TableView>("_itemBgPanel"), "StoreItem.csb",
                                [this](View& cell, const ShopRow* good) { fill(cell, *good); }};
    // Points at a row of the shop table and owns nothing; null until the first selection.
    const ShopRow* _selected = nullptr;
};

REGISTER_SCREEN(UIType_RongYuShop);

} // namespace velmora
