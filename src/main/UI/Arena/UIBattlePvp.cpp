/*
 * Plays a duel from a record, or a stage of the novice map, and leads on to the result screen.
 * Open builds the level, fills both sides and registers for the outcome before it starts the
 * opening display, whose callback is startFight. That hands the record to the global fight state,
 * and the outcome comes back as GameEvent_UIBattle_BattleResult. The origin kept from the
 * arguments decides which buttons, rewards and way back the fight has.
 */
#include "main/UI/Arena/UIBattlePvp.h"

#include "main/Logic/GameLevel.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Arena/LordFigures.h"
#include "main/UI/Battle/BattleStart.h"
#include "main/UI/Battle/SideBars.h"
#include "main/UI/Battle/UIBattleRes.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Palace.h"
#include "main/UI/Toolkit/Teams.h"
#include "main/Utility/Utility.h"
#include "protocol/GuideSteps.h"

namespace velmora {

/// Shows a fight that was decided elsewhere, and then its result.
class UIBattlePvp : public UIBase, public guide::PvpBattleGuide {
public:
    UIBattlePvp();
    void Open(const UIBattlePvpArgs& args);
    std::vector<std::string> preloads(const UIBattlePvpArgs& args) const;
    /// The whole of the duel's picture, which the tutorial tints to black at the opening duel's end.
    engine::Node* rootPanel() override { return &layout(); }

private:
    void Close() override;

    void showPanels(bool shown);
    void showSide(std::string_view prefix, const FightSide& side);
    void startFight(const UIBattlePvpArgs& args);
    void showResult(bool won);
    void goBack();

    std::shared_ptr<GameLevel> _currentLevel;
    PvpOriginTag _pvpType = PvpOriginTag::ArenaChallenge;
    int _rankBefore = 0;
};

REGISTER_SCREEN(UIType_BattleUI_PVP);

UIBattlePvp::UIBattlePvp() : UIBase("UIBattlePvp.csb") {
    onTap("_returnPvpButton", [this] { goBack(); });
}

std::vector<std::string> UIBattlePvp::preloads(const UIBattlePvpArgs& args) const {
    return GameLevel::scenePictures(args.levelId);
}

void UIBattlePvp::Open(const UIBattlePvpArgs& args) {
    StopMusic1();
    PlayMusic1("pve_01");
    // Kept as members because showResult and goBack need them long after Open has returned.
    _pvpType = args.origin;
    _rankBefore = args.rankBefore;
    auto& field = bind<ScrollView>("_sceneScrollView");
    groundReachesWindowEdges(field);
    _currentLevel = GameLevel::Create(args.levelId, field);
    field.scrollToPercent(50);

    showSide("_attack", args.record.attacker);
    showSide("_defender", args.record.defender);
    // Only a fight watched from a report can be left by this button; a challenge ends through the
    // result screen.
    setShown("_returnPvpButton", _pvpType == PvpOriginTag::ArenaReport || _pvpType == PvpOriginTag::PalaceReport);
    showQucickBuy(false, -50, 0);
    followReplay(*this);
    // Only a battleResult of 1 is a win; any other value is shown as a defeat.
    addEvent(GameEvent_UIBattle_BattleResult,
             [this](const BattleOutcome& outcome) { showResult(outcome.battleResult == 1); });
    // The callback holds its own copy of args, since the reference need not outlive Open.
    playBattleStart(*this, [this, args] { startFight(args); });

    showPanels(true);
    addUIAction("Panel_TopCenter", UIActionType::FromAbove);
    addUIAction("Panel_LeftTop", UIActionType::FromLeft);
    addUIAction("Panel_RightTop", UIActionType::FromRight);
}

void UIBattlePvp::Close() {
    // The member is emptied before Destroy runs, so a second Close finds no level to destroy
    // again.
    if (_currentLevel) std::exchange(_currentLevel, nullptr)->Destroy();
    // The arena screen keeps this bar hidden while it is open, so the bar returns only when that
    // screen is not open.
    showQucickBuy(!isUIOpen(UIType_ShaChangDianBing), -50, 0);
}

void UIBattlePvp::showPanels(bool shown) {
    for (const auto name : {"Panel_TopCenter", "Panel_LeftTop", "Panel_RightTop"})
        setShown(name, shown);
}

void UIBattlePvp::showSide(std::string_view prefix, const FightSide& side) {
    // Both sides share one naming scheme: "_attack" with "NameLabel" gives "_attackNameLabel".
    const auto node = [prefix](std::string_view name) { return fmt::format("{}{}", prefix, name); };
    // Only a side with a positive uid gets the checkUidTeam text in front; otherwise the name
    // stands alone.
    setText(node("NameLabel"), (side.uid > 0 ? checkUidTeam(ArmyId{side.uid}) : "") + side.name);
    setText(node("LevelLabel"), formatText("lv.%d", side.level));
    setImage(node("CityImage"), GetMapBelongImage(side.side));
    setShown(node("CityImage"), session().gGuideStep != guide::OpeningChapter);
    setImage(node("VipImage"), GetVipImage(side.vip));
    showHead(bind<Sprite>(node("HeadImage")), side.headid);
}

void UIBattlePvp::startFight(const UIBattlePvpArgs& args) {
    // The opening display may end after the screen has closed. Close has then emptied
    // _currentLevel, which the stage branch below dereferences.
    if (!isOpen()) return;
    const bool fromServer = args.levelId == GameLevel::ServerFight;
    GlobalLevelState(fromServer ? fight::GlobalLevelState_Pvp : fight::GlobalLevelState_Stage);
    // A stage is fought by the two formations that its level built on its first frame: the opening's record only
    // names the two sides.
    const FightInfo& record = fromServer ? args.record : _currentLevel->formationRecord();
    // A record that is rejected has been reported; the player must still find a way out.
    if (!CalculateFightInfo(record)) return showResult(record.result == FightInfo::AttackerWon);
    // Set only for an accepted record, so a rejected one neither stores the ended callback nor
    // runs the started one.
    fightState().gEnterPveBoss = !fromServer;
    fightState().g_CallBack = args.ended;
    if (args.started) args.started();
}

void UIBattlePvp::showResult(bool won) {
    // The panels are hidden only once their entry has been played backwards; the result screen
    // follows a second after this call.
    transitions().playBack([this] { showPanels(false); });
    after(1, [this, won] {
        const bool challenge = _pvpType == PvpOriginTag::ArenaChallenge;
        const int rewardId = GetCharacterServerDataManager()._CurrentShaChangBattleAwardTableID;
        // The list asked for with the challenge's reply has come by now, with the rank that the fight left.
        std::optional<RankChange> ranks;
        // A former rank of 0 means none was given, and ranks stays empty. A challenge begun at
        // rank 120 that leaves the lord at 95 gives RankChange{120, 95}.
        if (challenge && _rankBefore > 0) ranks = RankChange{_rankBefore, GetPlayer()._MyShaChangRank};
        OpenUI(UIType_BattleResUI, {.won = won,
                                    .rewards = challenge ? tables().rewardItems(rewardId) : std::vector<ItemAmount>(),
                                    .origin = _pvpType,
                                    .ranks = ranks});
    });
}

void UIBattlePvp::goBack() {
    closeUI(Closing::AtOnce);
    PlayMusic1("bgm_01");
    // The button is shown for two origins only, so whatever is not an arena report here came from
    // the palace.
    if (_pvpType == PvpOriginTag::ArenaReport)
        OpenUI(UIType(UIType_ShaChangDianBing));
    else
        openPalaceScreen();
}

} // namespace velmora
