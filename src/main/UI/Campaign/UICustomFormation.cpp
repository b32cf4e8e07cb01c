/*
 * Lists the formations with their heroes and starts the boss stage with the one tapped. Open
 * stores the stage and fills each row, and pick hands stage and formation to enterBossStage. The
 * chosen number also goes into the battle data, where the result screen finds it for another try.
 */
#include "main/UI/Campaign/UICustomFormation.h"

#include "main/ServerData/BattleServerDataManager.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/UI/Battle/StageEntry.h"
#include "main/UI/Formation/FormationLock.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/UnitHead.h"

namespace velmora {

REGISTER_SCREEN(UIType_CustomFormation);

UICustomFormation::UICustomFormation() : UIBase("UICustomFormation.csb") {
    onTap("_closeButton", [this] { closeUI(); });
    for (int team = 1; team <= TeamCount; ++team)
        onTap(fmt::format("_zhenxingButton{}", team), [this, team] { pick(team); });
}

void UICustomFormation::Open(const UICustomFormationArgs& args) {
    _levelId = args.stage;
    for (int team = 1; team <= TeamCount; ++team)
        showFormation(team);
    addUIAction("_panelCenter", UIActionType::Pop);
}

void UICustomFormation::showFormation(int team) {
    constexpr float HeadScale = 0.86f;
    auto& army = GetCharacterServerDataManager();
    const ZhenXing& formation = army.GetZhenXingData(team);

    auto& button = bind<Button>(fmt::format("_zhenxingButton{}", team));
    // An empty formation cannot be tapped, so pick does not test for one.
    button.setEnabled(!formation.empty());
    button.setBright(!formation.empty());
    setShown(fmt::format("_emptyText{}", team), formation.empty());
    // A formation that the lord cannot open yet says when it opens, rather than that it waits for heroes.
    setText(fmt::format("_emptyText{}", team), isFormationLocked(team) ? formationUnlockText(team) : "尚未部署武将");

    Node& heads = bind(fmt::format("_heroes{}", team));
    // Open may run again on the same nodes, so the heads of the last time go first.
    heads.removeChildren();
    for (const auto& [heroId, block] : formation) {
        const UnitData* hero = army.GetLeader(heroId);
        // An id without a matching leader is skipped and leaves no gap.
        if (!hero) continue;
        auto& head = heads.add<UnitHead>();
        head.setScale(HeadScale);
        head.show(*hero);
    }
}

void UICustomFormation::pick(int team) {
    GetBattleData()._CurrentPVEPVPZhenXing = team;
    // A lord whose level is refused stays in this dialog, since nothing has been closed yet.
    if (!checkLordLevel(_levelId)) return;
    closeUI(Closing::AtOnce);
    CloseUI(UIType_CustomMap);
    enterBossStage(_levelId, team);
}

} // namespace velmora
