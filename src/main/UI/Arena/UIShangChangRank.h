/*
 * Declares the arena's ranking screen, whose static fill writes one table row from one ranked
 * lord.
 */
#pragma once

#include "main/ServerData/BattleServerDataManager.h"
#include "main/UI/Framework/Screen.h"

namespace velmora {

struct UIShangChangRankArgs {
    // The reward list passes false when it gives way to this screen.
    bool animated = true;
};

/// The arena's ranking.
class UIShangChangRank : public UIBase {
public:
    UIShangChangRank();
    void Open(const UIShangChangRankArgs& args);

private:
    static void fill(View& row, const ShaChangRankPlayerInfo& lord);

    List<ShaChangRankPlayerInfo> _ranking{bind<TableView>("_dataPanel"), "UIShaChangRankItem.csb", fill};
};

} // namespace velmora
