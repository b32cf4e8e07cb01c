#include "main/UI/Framework/Prelude.h"
#include "main/UI/Framework/Tabs.h"
#include "main/UI/Navigation/HubArguments.h"
#include "main/UI/Shop/UIBuyItem.h"
#include "main/UI/Store/ShopGrid.h"
#include "main/UI/Toolkit/CurrencyBar.h"

namespace velmora {
namespace {

enum StoreTab : int { ItemsTab = 1, GiftsTab, OthersTab };
constexpr int StoreTabs = 3;

} // namespace

/// The gold shop: items, the VIP gifts and other goods, with the buy dialog beside the grid.
class UIStore : public UIBase {
public:
    UIStore() : UIBase("UIStore.csb") {
        onTap("_pageButton4", [this] { leave(); });
        _tabs.setGate([](int tab) {
            if (tab != GiftsTab || GetPlayer()._VIPLevel > 0) return true;
            CreateTipAction("VIP1可开启", engine::Vec2{480, 270});
            return false;
        });
    }

    void Open(const UIStoreArgs& args) {
        // Items by star, the highest first; the gifts and the other goods in the order of the table.
        for (auto& list : _lists)
            list.clear();
        for (const ShopRow* row : tables().GetStoreListByType(ShopKind::Item))
            if (row->type >= ItemsTab && row->type <= OthersTab) _lists[size_t(row->type - 1)].push_back(row);
        std::stable_sort(_lists[0].begin(), _lists[0].end(),
                         [](const ShopRow* one, const ShopRow* other) { return one->star > other->star; });
        _tabs.select(std::clamp(args.tab, 1, StoreTabs));
        showQucickBuy(true, 30, 0, &bind("_panelTop"));
        addUIAction("_page", UIActionType::Fade);
        addUIAction("_rightPanel", UIActionType::FromRight);
    }

private:
    void Close() override {
        CloseUI(UIType_BuyItem, Closing::AtOnce);
        showQucickBuy(true, -50, 0);
    }

    void leave() {
        CloseUI(UIType_BuyItem, Closing::AtOnce);
        closeUI();
    }

    void switchTab(int tab) { _grid.show(places(tab), BuyKind::Gold); }

    /// A gift of a higher VIP level leaves its place empty; the gift tab has room for one gift a VIP level.
    std::vector<const ShopRow*> places(int tab) const {
        std::vector<const ShopRow*> shown = _lists[size_t(tab - 1)];
        const int vip = GetPlayer()._VIPLevel;
        if (tab == GiftsTab) shown.resize(size_t((vip + 1) / 2 * 2), nullptr);
        for (const ShopRow*& row : shown)
            if (row && row->viplv > vip) row = nullptr;
        return shown;
    }

    std::array<std::vector<const ShopRow*>, StoreTabs> _lists;
    ShopGrid _grid{*this, bind<TableView>("_listView")};
    Tabs _tabs{*this, "_pageButton", StoreTabs, [this](int tab) { switchTab(tab); }};
};

REGISTER_SCREEN(UIType_StoreUI);

} // namespace velmora
