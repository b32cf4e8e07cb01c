/*
 * Runs the screen of a real-time stage. `Open` builds the level first, then the deployment and the
 * display that work on it, and from there on the level's events and the player's taps drive
 * everything. Damage to a base goes through `baseHurt` to `endBattle`, which tells the last story
 * and then reports the result to the server. Story dialogs hold the battle through `offerDialog`,
 * apart from the hold of the entrance.
 */
#include "main/UI/Battle/UIBattlePVE.h"

#include "main/Logic/GameLevel.h"
#include "main/ServerData/Session.h"
#include "main/ServerData/Technology.h"
#include "main/UI/Battle/BattleStart.h"
#include "main/UI/Battle/NewSoldierMessage.h"
#include "main/UI/Battle/StoryDialog.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Framework/Settings.h"
#include "main/UI/Toolkit/Effects.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Stages.h"

namespace velmora {

REGISTER_SCREEN(UIType_BattleUI, {.stageIndex = 3});

namespace {

/// The tutorial's boss transforms after the dialog of this round, and resumes the battle himself.
constexpr int TransformationRound = 4;

/// The frontier stages from which these are open.
constexpr int TopSpeedStage = 3, AutoBattleStage = 3, QuitStage = 12;

constexpr Setting<int> SpeedTick{"SpeedTick"};
// A tick is the speed factor plus one, so 2 to 4 stand for the factors 1 to 3.
constexpr int SlowestTick = 2, DefaultTick = 3, FastestTick = 4;

constexpr float EntranceSeconds = 1.8f, PanDelay = 7, PanSeconds = 2;
/// On automatic battle the view glides after the front whenever it strays this far from the middle, a fraction of the
/// view's width; it leaves the front alone for a while after the player has dragged the field himself.
constexpr float FollowInterval = 0.5f, FollowSeconds = 1, FollowSlack = 0.15f, LookAroundSeconds = 4;
constexpr int LeavesZOrder = 2500;
constexpr int StartingCountdown = 3;
/// The war flag shows from this level, and has one grade for it and for each of the next two.
constexpr int FirstFlagLevel = 6, FlagGrades = 3;

constexpr std::array RoundNumerals{"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二"};

// Before the frontier reaches stage 3 the cap is tick 3, which is factor 2.
int fastestTick() {
    return GetPlayer()._MaxLevel >= TopSpeedStage ? FastestTick : DefaultTick;
}

// At 50 percent a base still plays `animation1`, at 49 `animation2`, and `animation3` is kept for
// exactly 0.
const char* baseAnimation(int percent) {
    return percent == 0 ? "animation3" : percent < 50 ? "animation2" : "animation1";
}

} // namespace

// The flag's animation is placed on `_autoButton`, so the button has to stay declared before
// `_autoFlag` in the class: members are initialized in that order.
UIBattlePVE::UIBattlePVE()
    : StageScreen("UIBattlePVE.csb", "_mapScrollview"),
      _autoFlag(Animation::playAt(_autoButton, _TC("T_zc_zidongzhandoutx"), "animation1",
                                  {.position = _autoButton.localBounds().center(), .loop = true, .speed = 0.5f})) {
    onTap("_speed", [this] { nextSpeed(); });
    onTap(_autoButton, [this] { toggleAutoBattle(); });
    onTap("_backButton", [this] { quit(); });
    field().setTouchHandler([this](const Touch& touch) {
        // Only a move counts as looking around; a mere touch of the field does not stop the
        // opening pan.
        if (touch.phase == TouchPhase::Moved) lookAround();
    });
    field().onWheel([this] { lookAround(); });
    addGuideTargets();
}

void UIBattlePVE::setHeroCardShown(int entry, bool shown) {
    // Entries count from 0. Without a deployment, or with an entry out of range, the call does
    // nothing.
    if (_deployment && entry >= 0 && size_t(entry) < _deployment->heroSlots().size())
        _deployment->heroSlots()[size_t(entry)]->setVisible(shown);
}

bool UIBattlePVE::heroCardShown(int entry) const {
    if (!_deployment || entry < 0 || size_t(entry) >= _deployment->heroSlots().size()) return false;
    return _deployment->heroSlots()[size_t(entry)]->visible();
}

// The cards are registered as lookups and not as widgets, because they exist only while a
// deployment does. Until then, or when there are fewer cards than the name asks for, a lookup
// gives null.
void UIBattlePVE::addGuideTargets() {
    for (size_t slot = 1; slot <= 3; ++slot)
        _guideTargets.add(fmt::format("_items[{}].nameSpace._headImage", slot), [this, slot]() -> Widget* {
            if (!_deployment || _deployment->soldierSlots().size() < slot) return nullptr;
            // The names of the soldier lines count from 1 and the slots from 0, so `_items[1]` is
            // the first slot. The hero names below count from 0 like their slots.
            return &_deployment->soldierSlots()[slot - 1]->touchArea();
        });
    for (size_t entry = 0; entry < 5; ++entry) {
        const auto card = [this, entry]() -> Widget* {
            if (!_deployment || _deployment->heroSlots().size() <= entry) return nullptr;
            return &_deployment->heroSlots()[entry]->touchArea();
        };
        // The entry itself stands for its card, which covers it.
        _guideTargets.add(fmt::format("_warriorListView[{}].nameSpace._warriorImage", entry), card)
            .add(fmt::format("_warriorListView[{}]", entry), card);
    }
    for (const auto* name : {"_point", "_timerText", "_peopleAmountText"})
        _guideTargets.add(name, bind<Widget>(name));
}

void UIBattlePVE::Open(const UIBattlePVEArgs& args) {
    // Set before anything else, because the level text, the round introductions and the dialogs
    // all read it.
    _stage = &tables()._LevelDataManager.at(args.stageIndex);
    beginStage(args.stageIndex);
    decorateField();
    // Needs `beginStage` to have run, since `level()` dereferences the level that it creates.
    _deployment = layout().add<Deployment>(*this, level());
    _populationBar = bind("_stopLayer").add<PopulationBar>();
    _populationBar->setPosition({480, 5});
    resetHud();
    listen();
    playEntrance();
    // Clears what a drag in an earlier battle may have left, so that the view can follow the front
    // from the start.
    _lookingAround = 0;
    every(FollowInterval, [this] { followFront(); });
}

// The deployment was given a reference to the level, so it goes before the base class destroys the
// level.
void UIBattlePVE::Close() {
    _battleStart = false;
    _storyTold = false;
    _deployment.remove();
    _populationBar.remove();
    _newSoldierSlider.remove();
    StageScreen::Close();
}

void UIBattlePVE::decorateField() {
    Node& ground = level().GetRootNode();
    CreateAnimation(ground, "csb/texiao/ui/T_zc_luoyelizi.csb", "animation0",
                    {.position = {960, 320}, .loop = true, .zOrder = LeavesZOrder});
    // Level 5 gives grade 0 and no flag, level 6 gives 1, level 8 gives 3, and higher levels stay
    // at 3.
    const int grade = std::min(armyBonuses().runeLevel() - FirstFlagLevel + 1, FlagGrades);
    if (grade > 0)
        CreateAnimation(ground, fmt::format("csb/texiao/ui/T_gz_zhanqitx_{}.csb", grade), "animation0",
                        {.position = {300, 470}, .loop = true, .speed = 0.5f});
}

/// The view opens on the enemy, and later travels to the player's side unless he has taken it in hand. The battle and
/// its rounds wait for its controls, also in the tutorial, whose stages a fast speed chosen earlier would otherwise
/// play for seconds before the player can act; the hold is the entrance's own, which no story or lesson that ends
/// lifts.
void UIBattlePVE::playEntrance() {
    setPvePause(true, PausedBy::Entrance);
    field().setTouchable(false);
    field().scrollToPercent(100);
    _panelTop.setVisible(false);
    _panelBottom.setVisible(false);
    after(EntranceSeconds, [this] {
        setPvePause(false, PausedBy::Entrance);
        field().setTouchable(true);
        _panelTop.setVisible(true);
        _panelBottom.setVisible(true);
        addUIAction("_warriorListView", UIActionType::FromLeft);
        addUIAction("_soldierListView", UIActionType::FromRight);
        addUIAction(_panelTop, UIActionType::FromAbove);
        addUIAction(_panelBottom, UIActionType::FromBelow);
    });

    _moveStop = false;
    // Both delays count from the opening, so the pan comes 5.2 seconds after the controls appear.
    // It is dropped once the player has dragged the field or aimed.
    after(PanDelay, [this] {
        if (!_moveStop && !_deployment->hasAimed()) field().scrollToPercent(0, PanSeconds);
    });
}

/// The player takes the view in hand: it neither pans by itself at the opening nor follows the front for a while.
void UIBattlePVE::lookAround() {
    _moveStop = true;
    _lookingAround = LookAroundSeconds;
}

void UIBattlePVE::followFront() {
    // Counts down before the checks, so the time also passes while automatic battle is off. After
    // a drag the 4 seconds last until the eighth call, which may scroll again.
    _lookingAround = std::max(_lookingAround - FollowInterval, 0.f);
    if (!_deployment->automatic() || _lookingAround > 0 || _deployment->aiming() || level()._Finished) return;
    const auto front = level().actors().front();
    if (!front) return;
    // In a view 1000 wide the slack is 150: a front at 640 strays by 140 and is left alone, one at
    // 700 strays by 200 and lowers the offset's x by 200.
    const float width = field().size().width, stray = field().toLocal({*front, 0}).x - width / 2;
    if (std::abs(stray) > FollowSlack * width) field().scrollTo(field().offset() - Vec2{stray, 0}, FollowSeconds);
}

void UIBattlePVE::resetHud() {
    setText("_levelText", formatText("第%d关", _stage->index == guide::FirstBattleLevel ? 1 : _stage->index));
    for (ProgressBar& bar : bindAll<ProgressBar>("_loadingBar", 2))
        bar.setPercent(100);
    // Comes before `showPeople`, which hands `_round` to the population bar; otherwise the bar
    // would get the round of the last battle.
    showRound(1);
    setText("_timerText", std::to_string(StartingCountdown));
    showPeople(fight::LiveStage::StartingPeople);
    const int stored = GetDate(SpeedTick);
    // A stored value below 2 counts as no choice and becomes 3. The cap is applied to this battle
    // only and not saved: a stored 4 runs as 3 while the cap is 3, and returns once the cap rises.
    setSpeedTick(std::min(stored >= SlowestTick ? stored : DefaultTick, fastestTick()));
    showAutoBattle();
}

void UIBattlePVE::listen() {
    addEvent(GameEvent_LevelStateChange, [this](LevelState state) {
        if (state != LevelState_WillStart) return;
        // The battle counts as started only when the start animation has ended, and its dialog is
        // offered after that.
        playBattleStart(*this, [this] {
            _battleStart = true;
            offerDialog(DialogMoment::BattleStart);
        });
    });
    addEvent(GameEvent_UIBattle_RefreshWave, [this](int round) { introduceRound(round); });
    addEvent(GameEvent_UIBattle_RefreshRound, [this](int round) { showRound(round); });
    addEvent(GameEvent_UIBattle_PeopleChange, [this](int amount) { showPeople(amount); });
    addEvent(GameEvent_BuildHPChange, [this](const BuildHpChange& change) { baseHurt(change); });
    addEvent(GameEvent_UIBattle_RefreshRoundTimer, [this](int seconds) {
        setText("_timerText", std::to_string(seconds));
        // The deployment is ticked from here, so it advances with the round timer's events and not
        // with the frames.
        _deployment->tick();
    });
}

// The buttons

void UIBattlePVE::setSpeedTick(int tick) {
    _speedTick = tick;
    level().liveStage().changeSpeed(tick - 1);
    setImage("_speedNum", fmt::format("UI_zd_jiasu{}.png", tick - 1));
}

void UIBattlePVE::nextSpeed() {
    // With the cap at 4 the taps go 2, 3, 4, 2; with the cap at 3 they go 2, 3, 2.
    setSpeedTick(_speedTick < fastestTick() ? _speedTick + 1 : SlowestTick);
    SaveDate(SpeedTick, _speedTick);
}

void UIBattlePVE::toggleAutoBattle() {
    if (GetPlayer()._MaxLevel < AutoBattleStage) return CreateTipAction("通过2关开启自动战斗");
    _deployment->setAutomatic(!_deployment->automatic());
    showAutoBattle();
}

void UIBattlePVE::showAutoBattle() {
    // The button is highlighted while the player commands, and the animation shows while the
    // battle is automatic.
    _autoButton.setHighlighted(!_deployment->automatic());
    _autoFlag.setVisible(_deployment->automatic());
}

void UIBattlePVE::quit() {
    if (GetPlayer()._MaxLevel < QuitStage) return CreateTipAction("通过12关开启");
    askToQuit();
}

// The course of the battle

void UIBattlePVE::showRound(int round) {
    // Keeps the number as it came; only the numeral is clamped, so round 0 reads as the first and
    // round 15 as the twelfth.
    _round = round;
    setText("_roundText",
            formatText("第%s回合", RoundNumerals[std::clamp<size_t>(round, 1, RoundNumerals.size()) - 1]));
}

void UIBattlePVE::showPeople(int amount) {
    setText("_peopleAmountText", std::to_string(amount));
    _populationBar->show(amount, _round);
}

void UIBattlePVE::introduceRound(int round) {
    if (GetPlayer().hasCleared(_stage->index)) return;
    // Returns without waiting for the dialog to close, so the message about a new soldier is added
    // while the dialog is still open.
    offerDialog(round);
    const auto soldierId = _stage->soldierIntroducedAt(round);
    if (!soldierId) return;
    _newSoldierSlider.remove();
    _newSoldierSlider = addChild(createNewSoldierMessage(*soldierId, *_stage));
    const Size window = engine::director().visibleSize();
    _newSoldierSlider->setPosition(toLocal({window.width, 0.8f * window.height}));
}

void UIBattlePVE::baseHurt(const BuildHpChange& change) {
    // Further damage after the end is ignored, so `endBattle` runs once and the battle has one
    // result.
    if (level()._Finished) return;
    // Rounded up, so that a base with any points left never shows 0: 3 of 1000 gives 1 percent.
    // Negative points count as 0, and 0 is what ends the battle.
    const int percent = int(std::ceil(100.0 * std::max(change.Hp, 0.0) / change.maxHp));
    bind<ProgressBar>(change.isEnemy ? "_loadingBar2" : "_loadingBar1").setPercent(float(percent));
    level().playHomeBeAttacked(baseAnimation(percent), change.isEnemy);
    // The fall of an enemy base is a victory, so the flag serves as the result.
    if (percent == 0) endBattle(change.isEnemy);
}

void UIBattlePVE::endBattle(bool won) {
    // Goes to the level directly and not through `setSpeedTick`, which leaves the player's chosen
    // tick and its picture as they are.
    level().liveStage().changeSpeed(1);
    EndFight();
    // Set before the dialog, because `baseHurt`, `followFront` and `askToQuit` all stop on it
    // while the story is still being told.
    level()._Finished = true;
    _deployment->cancelAim();
    _newSoldierSlider.remove();
    // The report is sent from the follow-up, thus after the dialog has closed, or without delay
    // when the stage has none.
    offerDialog(DialogMoment::CastleFall, [this, won] {
        transitions().playBack([this] {
            _panelTop.setVisible(false);
            _panelBottom.setVisible(false);
        });
        request<msg::StageEnd>({.won = won});
    });
}

void UIBattlePVE::offerDialog(int moment, Callback followUp) {
    const auto lines = StoryDialog::linesAt(*_stage, moment);
    // Without lines nothing is held, but the follow-up still has to run: the report of the
    // battle's end depends on it.
    if (lines.empty()) return engine::notify(followUp);
    _deployment->cancelAim();
    // The level's own pause and the general one are set together and have to be lifted together.
    level().Pause(true);
    setPvePause(true);
    // True only while the dialog is open.
    _storyTold = true;
    showPopup<StoryDialog>(lines).onClosed([this, moment, followUp = std::move(followUp)] {
        _storyTold = false;
        // In this one case both holds stay on when the dialog closes, and the event starts the
        // transformation instead.
        if (session().gGuideStep == guide::BossChangeChapter && moment == TransformationRound) {
            DispatchEvent(GameEvent_ChangeHero);
        } else {
            level().Pause(false);
            setPvePause(false);
        }
        engine::notify(followUp);
    });
}

} // namespace velmora
