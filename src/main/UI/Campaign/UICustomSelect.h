#pragma once

#include "main/Config/TableDataManager.h"
#include "main/UI/Campaign/StageBoxButton.h"

namespace velmora {

/// An unrolled chapter of the campaign: its stages and boxes, what the selected stage holds, and the ways into it.
/// It shows the lord's progress as it was when it was made.
class UICustomSelcet : public View {
public:
    /// Over the stage to fight next.
    static constexpr std::string_view FightEffect = "csb/texiao/ui/T_u_jiaozhantubiao.csb";

    explicit UICustomSelcet(int chapter);

    int chapter() const { return _mapCustomId; }
    /// The box of the chapter's fourth stage, the first of its two.
    const StageBoxButton& _boxBtn2() const { return _firstBox; }

private:
    void loadLevelSelcetInfo();
    void select(int stage);
    void refreshLevelInfo();
    void refreshRewardInfo(const LevelRow& stage);
    void refreshEnemyInfo(const LevelRow& stage);

    void clickSwitchBtnCallBack();
    void clickSweepBtnCallBack();
    void clickMarchBtnCallBack();
    void enterBattle();

    Button& stageButton(int stage) const;
    static void fillEnemy(View& cell, const LineUpEntry& enemy);

    int _mapCustomId;
    int _littleLevelId = 0; ///< the selected stage
    bool _isShowRewardInfo = true;

    Sprite& _loadingArrow = bind<Sprite>("_loadingArrow");
    Sprite& _selectFrame = add<Sprite>("#UI_gq_xuanzhongkuang.png");
    List<LineUpEntry> _warriorData{bind<TableView>("_warriorList"), "BingItem.csb", fillEnemy};
    List<LineUpEntry> _soldierData{bind<TableView>("_soldierList"), "BingItem.csb", fillEnemy};
    StageBoxButton _firstBox;
    StageBoxButton _secondBox;
};

} // namespace velmora
