/*
 * Turns the outcome of a fight into one of several panels and then takes the player onward. Open
 * stores the arguments in `_result`, plays the music and the effect, and lets `won` and `origin`
 * choose between the stage win, the honour panel and the defeat. Taps end in next, again or leave,
 * which unload this screen before they close the fight's and open another. Whatever these need
 * from `_result` has to be taken before that unload. The helpers that return to the city or the
 * arena work without the screen, from plain values.
 */
#include "main/UI/Battle/UIBattleRes.h"

#include "main/Config/DataConstDefine.h"
#include "main/Guide/GuideActor.h"
#include "main/Guide/GuideHints.h"

#include "main/ServerData/BattleServerDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Battle/StageEntry.h"
#include "main/UI/City/UIMaincity.h"
#include "main/UI/Framework/Labels.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Framework/ScreenState.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Palace.h"
#include "main/UI/Toolkit/RewardRow.h"
#include "protocol/GuideSteps.h"

namespace velmora {

REGISTER_SCREEN(UIType_BattleResUI, {.won = true, .rewards = {{2, 500}, {3, 120}, {30002, 3}, {30001, 1}}});

namespace {

constexpr int ZOrder = 1001;
/// Ids up to this one are currencies.
constexpr int LastCurrencyId = 10;
// The honour written after a loss, whatever the rewards hold, because showHonour looks in them
// only for a win.
constexpr int HonourOfALoss = 20;
/// The next-stage button works once this stage is cleared, and a defeat brings advice once that one is.
constexpr int NextStageGate = 13, AdviceGate = 9;
// Seconds until a stage win draws its items and gives the home button its handler.
constexpr float SpoilsDelay = 1;
constexpr auto DefeatAdvice = "先点兵种、再点武将派他们出战，或开启自动战斗，再战必胜！";
constexpr float AdviceY = 150;

// Takes the first entry with the id and adds nothing up, so a second entry of the same id is
// ignored. From {{2, 500}, {3, 120}} the id 3 gives 120, and an absent id gives nullopt, which
// lets the caller choose the default.
std::optional<int> amountOf(const std::vector<ItemAmount>& rewards, int itemId) {
    const auto found = std::ranges::find(rewards, itemId, &ItemAmount::id);
    return found == rewards.end() ? std::nullopt : std::optional(found->count);
}

// Names both stage screens, so callers need not work out whether the stage was a boss one.
void closeStageScreens(Closing closing = Closing::WithTransition) {
    CloseUI(UIType_BattleUI_PVE_PVP, closing);
    CloseUI(UIType_BattleUI, closing);
}

/// Keeps a tutorial pupil from wandering off before its next step has begun.
void blockInput(float seconds) {
    engine::Node* overlay = guide::gGuideRoot();
    const Size window = engine::director().visibleSize();
    Node& blocker =
        overlay ? guide::createLayout(*overlay, 0, 0, window.width, window.height) : addToCurScene(nullptr, 0);
    // The blocker removes itself, so no handle is kept. The 1.6 seconds that leave asks for
    // outlast both timers of returnFromStage, at 0.4 and 1.3.
    blocker.run(act::sequence(act::delay(seconds), act::remove()));
}

void returnFromStage(bool won) {
    screenState().gIsMainActionEnd = false;
    closeStageScreens();
    // The timers run on the UI root because leave has already unloaded the result screen by now.
    Node& screens = uiSystem().GetUIRootNode();
    screens.after(0.4f, [] {
        if (const auto city = OpenUI(UIType_MaincityUI)) city->pveExit();
    });
    if (won || !GetPlayer().hasCleared(AdviceGate)) return;
    screens.after(1.3f, [] {
        // The guide step is read when the timer fires, so a step that began in the meantime
        // counts.
        if (!guide::battlesGuided(session().gGuideStep)) OpenUI(UIType_BattleLoseUI);
    });
}

// The arena challenge and the office fight show a screen again with SetVisible, while the two
// reports open theirs anew. Only the challenge closes the fight with a transition, and it hides
// the fight first.
void returnFromFight(PvpOriginTag origin) {
    PlayMusic1("bgm_01");
    if (origin == PvpOriginTag::ArenaChallenge) SetVisible(UIType_BattleUI_PVP, false);
    CloseUI(UIType_BattleUI_PVP, origin == PvpOriginTag::ArenaChallenge ? Closing::WithTransition : Closing::AtOnce);
    switch (origin) {
    case PvpOriginTag::ArenaChallenge: SetVisible(UIType_ShaChangDianBing, true); break;
    case PvpOriginTag::OfficeFight: SetVisible(UIType_UIHg, true); break;
    case PvpOriginTag::ArenaReport: OpenUI(UIType_ShaChangDianBing); break;
    case PvpOriginTag::PalaceReport: openPalaceScreen(); break;
    }
}

std::string resultEffect() {
    return _TC("T_zjm_shengji-shengli-shibai");
}

} // namespace

UIBattleRes::UIBattleRes() : UIBase("UIBattleRes.csb") {
    // Each target is looked up when the guide asks, so a closed screen yields null. The names are
    // registered with the `_nameSpace.` prefix and must be asked for with it.
    for (const auto* name : {"_homeButton", "Button_3"})
        _guideTargets.add(fmt::format("_nameSpace.{}", name),
                          [this, name] { return isOpen() ? widgetBelow(this, name) : nullptr; });
}

/// The effect starts hidden, so its sheet is named rather than its layout.
std::vector<std::string> UIBattleRes::preloads() const {
    return {"meishu/texiao/ui/T_zjm_shengji-shengli-shibai.plist"};
}

void UIBattleRes::Open(const UIBattleResArgs& args) {
    // Kept as a member because the taps and the delayed spoils read it after Open has returned.
    _result = args;
    setZOrder(ZOrder);
    StopMusic1();
    PlayMusic1(args.won ? "bgm_victory_01" : "bgm_lost_01", false);

    _resultAni = layout().addChild(createCsbBind(resultEffect()));
    _resultAni->setPosition({480, 270});
    // A defeat plays clip "3" at double speed and ignores `tolevel`. A win plays "1_2" when it
    // brought a level, and "2" otherwise.
    playClip(*_resultAni, !args.won ? "3" : args.tolevel ? "1_2" : "2", {.speed = args.won ? 1.0f : 2.0f});

    setShown("Node_4", args.won && !args.origin);
    setShown("Node_5", args.origin.has_value());
    // The two checks overlap on purpose: a lost fight with an origin gets both the honour and the
    // defeat, a won one only the honour. Without an origin, exactly one of the stage win and the
    // defeat is set up.
    if (args.origin) showHonour();
    if (!args.won)
        showDefeat();
    else if (!args.origin)
        showStageWin();
}

// These nodes are added in code during an opening, so they are taken out here. The finger and the
// advice exist only after some defeats.
void UIBattleRes::Close() {
    _resultAni.remove();
    _defeatFinger.remove();
    _defeatAdvice.remove();
}

void UIBattleRes::showStageWin() {
    setText("_sliver", std::to_string(amountOf(_result.rewards, CurrencyItemId::Copper).value_or(0)));
    setText("_exp", std::to_string(amountOf(_result.rewards, CurrencyItemId::Experience).value_or(0)));
    if (_result.tolevel) {
        setText("_level", std::to_string(*_result.tolevel));
        CreateAnimation(bind("FileNode_1"), "csb/texiao/ui/T_zjm_shengji_0.csb", "animation0", {.loop = true});
    }
    const bool nextOpen = GetPlayer().hasCleared(NextStageGate);
    bind<Button>("_nextLevelButton").setBright(nextOpen);
    // A grey next says at once what opens it; a bright one leads on once the spoils are drawn.
    if (!nextOpen) onTap("_nextLevelButton", [this] { next(); });

    after(SpoilsDelay, [this, nextOpen] {
        // A copy, so that dropping the currencies leaves `_result` whole.
        std::vector<ItemAmount> items = _result.rewards;
        std::erase_if(items, [](const ItemAmount& reward) { return reward.id <= LastCurrencyId; });
        // Centres the row in a width of 340 that starts at 55, with 110 for each item. Two items
        // start at 55 + (340 - 220) / 2 = 115, three at 60.
        showPropList(bind("Node_4"), items, {55 + (340 - 110.0f * float(items.size())) / 2, 60});
        onTap("_homeButton", [this] { leave(); });
        if (nextOpen) onTap("_nextLevelButton", [this] { next(); });
    });
}

void UIBattleRes::showHonour() {
    const int honour = _result.won ? amountOf(_result.rewards, CurrencyItemId::Honour).value_or(0) : HonourOfALoss;
    setText("_rongyu", fmt::format("+{}", honour));
    // Only a challenge in the arena earns any.
    for (const auto name : {"Text_3_0", "_rongyu", "Image_6_0", "Image_1"})
        setShown(name, _result.origin == PvpOriginTag::ArenaChallenge);
    setShown("_rankChange", _result.ranks.has_value());
    // A smaller rank is the better one: 8 to 5 reads as a rise, 5 to 8 as a fall.
    if (const auto ranks = _result.ranks)
        setText("_rankChange", ranks->after == ranks->before
                                   ? formatText("排名 %d 未变", ranks->before)
                                   : formatText(ranks->after < ranks->before ? "排名 %d 升至 %d" : "排名 %d 降至 %d",
                                                ranks->before, ranks->after));
    setShown("_homeButton1", _result.won);
    onTap("_homeButton1", [this] { leave(); });
}

void UIBattleRes::showDefeat() {
    auto& againButton = bind<Button>("_againButton");
    // Again re-enters a campaign stage by its index, so it is offered only when the fight had no
    // origin.
    againButton.setEnabled(!_result.origin);
    againButton.setBright(!_result.origin);
    onTap(againButton, [this] { again(); });
    onTap("Button_3", [this] { leave(); });
    adviseAfterDefeat();
}

/// A stage of the tutorial that no chapter leads is lost: a finger leads back to the city, where the next one leads
/// to the stage again, and a line says how it is won.
void UIBattleRes::adviseAfterDefeat() {
    Widget* wayBack = widgetBelow(this, "Button_3");
    // The finger is stored and tested in one step. Without it there is no advice either.
    if (!wayBack || !(_defeatFinger = guide::pointAfterDefeat(*wayBack)).get()) return;
    Text& advice = createText(layout(), DefeatAdvice, {480, 0}, BASE_FONT_INCOLOR, BASE_FONT_SIZE_MID);
    advice.setName("_defeatAdvice");
    advice.setAnchor({0.5f, 0.5f});
    advice.setPosition({480, AdviceY});
    _defeatAdvice = advice;
}

void UIBattleRes::next() {
    if (!GetPlayer().hasCleared(NextStageGate)) return CreateTipAction("通过关卡13可开启");
    // Checked before the unload, so a refusal leaves the result on screen with its buttons.
    if (!checkOrders()) return;
    unloadUI();
    // Taken from the player's progress and not from `_result`, so replaying an old stage leads to
    // the furthest one, not to its neighbour.
    const int stageIndex = GetPlayer()._MaxLevel;
    const bool campaignOver = !tables()._LevelDataManager.contains(stageIndex + 1);
    // A boss stage needs a formation, which is chosen from the campaign map, so the way leads
    // there instead of straight into the fight. The same happens when the table has no row after
    // this stage.
    if (isBossStage(stageIndex) || campaignOver) {
        closeStageScreens(Closing::AtOnce);
        PlayMusic1("bgm_01");
        OpenUI(UIType_CustomMap);
        return;
    }
    closeStageScreens();
    if (checkLordLevel(stageIndex)) enterLiveStage(stageIndex);
}

void UIBattleRes::again() {
    if (!checkOrders()) return;
    // Read before the unload, like the copy in leave. A boss stage is fought again with the
    // formation that UICustomFormation::pick stored.
    const int stageIndex = _result.stageIndex;
    unloadUI();
    closeStageScreens();
    if (isBossStage(stageIndex))
        enterBossStage(stageIndex, GetBattleData()._CurrentPVEPVPZhenXing);
    else
        enterLiveStage(stageIndex);
}

void UIBattleRes::leave() {
    StopMusic1();
    // The blocker hangs on the guide's overlay or the scene, not on this screen, so it outlives
    // the unload below.
    if (session().gGuideStep < guide::LastTutorialStep) blockInput(1.6f);
    const UIBattleResArgs result = _result;
    unloadUI();
    if (result.origin)
        returnFromFight(*result.origin);
    else
        returnFromStage(result.won);
}

} // namespace velmora
