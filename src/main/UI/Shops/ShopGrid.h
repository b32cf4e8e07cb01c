#pragma once

#include "main/UI/Framework/List.h"
#include "main/UI/Toolkit/Payment.h"

namespace velmora {

class UIBase;
struct ShopRow;

/// The goods of a shop, two to a row, with the buy dialog beside them showing the one selected. An empty place (a null
/// row) shows nothing and takes no touch.
class ShopGrid {
public:
    ShopGrid(UIBase& shop, engine::TableView& table);

    /// Shows the goods from the top, and selects the first on the next frame.
    void show(std::vector<const ShopRow*> goods, BuyKind kind);
    /// Redraws the places in view.
    void refresh() { _goods.refresh(); }

private:
    void select(const ShopRow& goods);
    void fill(View& cell, const ShopRow* goods) const;

    UIBase& _shop;
    BuyKind _kind = BuyKind::Gold;
    const ShopRow* _selected = nullptr;
    List<const ShopRow*> _goods;
};

} // namespace velmora
