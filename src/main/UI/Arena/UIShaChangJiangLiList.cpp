/*
 * Shows the arena's reward bands with the lord's own band marked and repeated in a summary. Both
 * the summary and the mark go through ownRow, which turns his rank into a band id, so they agree.
 */
#include "main/Config/ArenaBands.h"
#include "main/UI/Arena/UIShangChangRank.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"

namespace velmora {

/// What each rank of the arena earns in a day.
class UIShaChangJiangLiList : public UIBase {
public:
    UIShaChangJiangLiList() : UIBase("UIShaChangJiangLiList.csb") {
        onTap("_closeButton", [this] { closeUI(); });
        onTap("_rankButton", [this] {
            // The two lists change places without animation: this one closes at once and the
            // ranking is told not to pop in.
            closeUI(Closing::AtOnce);
            OpenUI(UIType_ShaChangRank, {.animated = false});
        });
    }

    void Open() {
        const auto& table = tables()._PvpRewardDataManager;
        const PvpRewardRow& own = table.at(ownRow());
        setText("_selfIndex", std::to_string(GetPlayer()._MyShaChangRank));
        setText("_selfName", _bigN(own.p1));
        setText("_selfGold", _bigN(own.p2));
        setText("_selfReward", _bigN(own.p3));
        _bands.show({table.begin(), table.end()});
        // Band ids count from 1 and cells from 0, so band 3 is scrolled to as cell 2. This relies
        // on the table being in id order.
        _bands.table().scrollToCell(size_t(ownRow() - 1));
    }

private:
    static int ownRow() { return arenaRewardRow(GetPlayer()._MyShaChangRank); }

    static void fill(View& row, const PvpRewardRow& band) {
        row.setShown("_stripe", band.id % 2 == 1);
        row.setShown("_myRankImage", band.id == ownRow());
        row.setText("_rankText", _T(band.rank) + ":");
        row.setText("_gemText", _bigN(band.p1));
        row.setText("_goldText", _bigN(band.p2));
        row.setText("_moneyText", _bigN(band.p3));
    }

    List<PvpRewardRow> _bands{bind<TableView>("_dataPanel"), "UIShaChangJiangLiItem.csb", fill};
};

REGISTER_SCREEN(UIType_ShaChangRewardList);

} // namespace velmora
