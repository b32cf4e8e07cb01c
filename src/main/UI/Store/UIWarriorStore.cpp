/*
 * Sells heroes and souls from two lists that Open fills from the shop table. Choosing a tab hands
 * one of the lists to the grid, and the points text is refreshed by an event while the screen is
 * open.
 */
#include "main/GameEvent/ShopEvents.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Framework/Tabs.h"
#include "main/UI/Shop/UIBuyItem.h"
#include "main/UI/Store/ShopGrid.h"
#include "main/UI/Toolkit/CurrencyBar.h"

namespace velmora {
namespace {

enum WarriorStoreTab : int { HeroesTab = 1, SoulsTab };

} // namespace

/// Heroes and hero souls for recruit points, with the buy dialog beside the grid.
class UIWarriorStore : public UIBase {
public:
    UIWarriorStore() : UIBase("UIWarriorStore.csb") {
        onTap("_pageButton4", [this] { leave(); });
    }

    void Open() {
        _heroes.clear();
        _souls.clear();
        for (const ShopRow* row : tables().GetStoreListByType(ShopKind::Hero)) {
            if (row->type == HeroesTab) _heroes.push_back(row);
            if (row->type == SoulsTab) _souls.push_back(row);
        }
        // The lists have to be filled before this, because switchTab passes one of them to the
        // grid.
        _tabs.select(SoulsTab);
        showPoints();
        addEvent(GameEvent_UIWarriorStore_Update, [this] { showPoints(); });
        // Passes a purchase on as the recruit event, so listeners for recruiting also hear of
        // purchases made here.
        addEvent(GameEvent_UIWarriorStoreBuy_Update, [] { DispatchEvent(GameEvent_UIRecruitWarrior_Succeed); });
        showQucickBuy(true, 30, 0, &bind("_panelTop"));
        addUIAction("_page", UIActionType::Fade);
        addUIAction("_rightPanel", UIActionType::FromRight);
    }

private:
    void Close() override {
        // The buy dialog is a screen of its own and would otherwise stay open after this one.
        CloseUI(UIType_BuyItem, Closing::AtOnce);
        showQucickBuy(true, 0, 0, gPreParent());
    }

    void leave() {
        CloseUI(UIType_BuyItem, Closing::AtOnce);
        closeUI();
    }

    void showPoints() { setText("_numText", std::to_string(GetPlayer()._ZhaoMuValue)); }

    // Any tab other than HeroesTab shows the souls.
    void switchTab(int tab) { _grid.show(tab == HeroesTab ? _heroes : _souls, BuyKind::RecruitPoints); }

    std::vector<const ShopRow*> _heroes;
    std::vector<const ShopRow*> _souls;
    ShopGrid _grid{*this, bind<TableView>("_listView")};
    Tabs _tabs{*this, "_pageButton", 2, [this](int tab) { switchTab(tab); }};
};

REGISTER_SCREEN(UIType_WarriorStore);

} // namespace velmora
