#pragma once

#include "main/UI/Framework/Screen.h"
#include "main/UI/Toolkit/HoldRepeat.h"
#include "main/UI/Toolkit/Payment.h"

namespace velmora {

/// What the buy dialog offers.
struct Goods {
    int id = 0; ///< an item or a hero
    int count = 1;
    BuyKind kind = BuyKind::Gold;
    /// Of one. Without it, the item's gold price in the shop table.
    std::optional<int> price = {};
};

struct UIBuyItemArgs {
    /// Without an id the dialog waits for `OpenItemInfoNotifiaction`.
    Goods goods = {};
    /// A shop's side panel, 340 x 440 around (215, 248): it cannot be closed, and stays after a purchase.
    bool autoClose = false;
};

/// Buys a number of one kind of goods.
///
///     OpenUI(UIType_BuyItem, {.goods = {.id = 30020}});
///     OpenUI(UIType_BuyItem, {.autoClose = true})->OpenItemInfoNotifiaction({row.id2, 1, BuyKind::Honour,
///     row.price2});
class UIBuyItem : public UIBase {
public:
    UIBuyItem();
    void Open(const UIBuyItemArgs& args);

    void OpenItemInfoNotifiaction(const Goods& goods);
    void setItemNum(int count);

private:
    void showGoods();
    void takeStep(HoldRepeat& hold, int step, double held);
    void buy();
    void bought();
    int price() const { return _goods.price.value_or(0); }

    Goods _goods;
    bool _sidePanel = false;
    std::optional<HoldRepeat> _plus, _minus;
    int _heldFrames = 0;
};

} // namespace velmora
