/*
 * Runs the hero screen: the list of owned heroes, the selected one's stats and skill, and the
 * buttons that send him to battle, make him a leader, dismiss him or raise him. The selection is a
 * pair, _curWarriorIndex for the place in the list and _curWarriorId for the hero;
 * resortKeepingSelection moves the index after the id when the order changes, and
 * refreshWarriorInfo sets the id from the index once the hero is drawn. The buttons act on the id.
 * Replies and events lead back to refreshAll or a rebuild, and the equipment tabs hand over to
 * UIEquip while this screen hides.
 */
#include "main/UI/Warrior/UIWarrior.h"

#include "app/config/Edition.h"
#include "main/Config/UITipConst.h"
#include "main/Config/UnitStats.h"
#include "main/Config/rows/TextCells.h"
#include "main/Game/RedPoints.h"
#include "main/GameEvent/SoldierEvents.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/Session.h"
#include "main/ServerData/Technology.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/ArmyStars.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/UI/Toolkit/Teams.h"
#include "main/UI/Toolkit/UnitCard.h"
#include "main/UI/Warrior/UIEquip.h"
#include "main/Utility/ChineseConvert.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Units.h"

namespace velmora {

using namespace engine;

namespace {

// The list cell of the hero with this id is kept in _nameSpace, where the tutorial finds its
// button.
constexpr int TutorialHero = 5624;
// Heroes below this quality may be dismissed, if they have no next step.
constexpr int FirstGoodQuality = 4;
constexpr Color Growth{75, 235, 19};

// Null for a hero who is not owned, so callers test the result before they read it.
WuJiangData* hero(int32_t heroId) {
    return GetCharacterServerDataManager().GetLeader(heroId);
}

int heroesInLine() {
    int count = 0;
    for (const auto& [id, hero] : GetCharacterServerDataManager()._OwnLeaderList)
        count += hero.inBattleLine();
    return count;
}

/// The team whose leader the hero is, if any.
std::optional<int> teamLedBy(int32_t heroId) {
    // Teams count from 1 here, while the Appearnace request counts them from 0.
    for (int team = 1; team <= TeamCount; ++team)
        if (GetMapData().g_teamHeadId[team] == heroId) return team;
    return std::nullopt;
}

/// The third team's flag has one form in every edition.
std::string flagImage(int team) {
    return team < TeamCount ? _TTeam(team) : fmt::format("team{}.png", team);
}

/// Whether the lord has the heroes that a rebirth of one of this quality needs.
bool quickCheckWarrior(int quality) {
    // The two totals are separate: a hero of the asked quality who also reaches MaterialQuality
    // counts in both. The loop leaves nobody out, so the hero to be raised is counted too when he
    // is in the list.
    int good = 0, same = 0;
    for (const auto& [id, owned] : GetCharacterServerDataManager()._OwnLeaderList) {
        good += owned._CharacterData->quality >= msg::HeroUp::MaterialQuality;
        same += owned._CharacterData->quality == quality;
    }
    return msg::HeroUp::admits(good, same);
}

} // namespace

UIWarrior::UIWarrior()
    : UIBase("UIWarrior.csb"), _embattleButton(bind<Button>("_embattleButton")), _closeBtn(bind<Button>("_closeBtn")),
      _buttonTab3(bind<Button>("_buttonTab3")), _buttonTab4(bind<Button>("_buttonTab4")),
      _roster(*this, "_pageLable",
              {.selected = [this] { return _curWarriorIndex; },
               .marks = [this](View& cell, int32_t heroId) { heroMarks(cell, heroId); },
               .tapped = [this](int position) { select(position, true); }}),
      _tabs(*this, [this](int tab) { changeInfoByTab(tab); }) {
    // Looked up at the time of asking, because the cell that shows this hero changes as the list
    // is drawn.
    _guideTargets.add("_nameSpace._button", [this] { return widgetBelow(_nameSpace, "_button"); })
        .add("_embattleButton", _embattleButton)
        .add("_buttonTab3", _buttonTab3)
        .add("_closeBtn", _closeBtn);
    // The first two tabs stay on this screen. For the others the gate returns false whether or not
    // the equipment screen opened, so this screen keeps its own tab marked.
    _tabs.setGate([this](int tab) {
        if (tab <= SkillTab) return true;
        if (checkUIAvailable(UIType_EquipUI)) toEquipment(tab);
        return false;
    });
    fitInto(_closeBtn, 60); // drawn, and so touched, at 60 square
    onTap(_closeBtn, [] {
        CloseUI(UIType_WarriorUI);
        CloseUI(UIType_EquipUI, Closing::AtOnce);
    });
    onTap(_embattleButton, [this] { toggleBattle(); });
    onTap("_leaderButton", [this] { chooseLeader(); });
    onTap("_fireWarriorBtn", [this] { dismiss(); });
    onTap("_rebornButton", [this] { rebirth(); });
    // The id is -1 until a hero has been shown.
    onTap("_tujianButton", [this] {
        if (_curWarriorId > 0) playSyntheticWarriorEffect(_curWarriorId);
    });
    for (const auto name : {"_warriorHpUp", "_warriorAtkUp"})
        bind<Text>(name).setColor(Growth);
}

// Tab 0 makes the changeInfoByTab in refreshAll take effect, and the id -1 means that no earlier
// hero is followed, so the index asked for stands.
void UIWarrior::Open(const UIWarriorArgs& args) {
    _curSelectTab = 0;
    _curWarriorIndex = std::max(args.selected, 1);
    _curWarriorId = -1;
    _offpos = args.offset.value_or(Vec2{});
    setShown("_pageListUp", false);
    setShown("_pageListDown", true);
    refreshAll();
    if (args.offset) _roster.scrollTo(*args.offset);
    checkUpdate();
    showQucickBuy(true, 0, 0, &bind("_panelTop"));
    // An offset comes with a hand-over from the equipment screen, which shares the layout; the
    // panels slide in just for an opening without one.
    if (!args.offset) {
        addUIAction("_panelCenter", UIActionType::Fade);
        addUIAction("_panelRight", UIActionType::FromRight);
        addUIAction("_panelLeft", UIActionType::FromLeft);
        addUIAction("_panelBottom", UIActionType::FromBelow);
    }
    addEvent(GameEvent_UIWarrior_Succeed, [this] { refreshAll(); });
    addEvent(GameEvent_UIWarrior_Embattle, [this] { emBattleSucceedListener(); });
    // The teams' leaders come as player values; the flags follow them.
    addEvent(GameEvent_MyselfInfoChange, [this] { _roster.refresh(); });
}

// _nameSpace points at a list cell and is dropped, so that the tutorial does not reach into a
// closed screen.
void UIWarrior::Close() {
    bind("_warriorAnimNode").removeChildren();
    _nameSpace = nullptr;
    showQucickBuy(true, -50, 0);
}

/// Keeps the selected hero selected wherever the order puts him; one who has left leaves his place to the next.
void UIWarrior::refreshAll() {
    changeInfoByTab(HeroTab);
    resortKeepingSelection();
    _roster.showCount();
    const int lordLevel = GetPlayer()._Level;
    // Needed before rebuildList and refreshWarriorInfo, which write the limit and dim the battle
    // button by it.
    _maxPveWarriorCount = msg::HeroUse::mostHeroesInLine(lordLevel);
    // If the fourth of five heroes has left, index 4 now means the one after him; if the fifth has
    // left, 5 is lowered to 4. An empty list gives 1, and refreshWarriorInfo then returns at once.
    _curWarriorIndex = std::clamp(_curWarriorIndex, 1, std::max(1, int(_roster.ids().size())));
    rebuildList();
    refreshWarriorInfo();
}

void UIWarrior::rebuildList() {
    _roster.refreshWarriorListView();
    setText("_lineCount", formatText("出战 %d/%d", heroesInLine(), _maxPveWarriorCount));
}

/// Reads the heroes again; the selected one moves with his place in the order.
void UIWarrior::resortKeepingSelection() {
    _roster.resortWarriorList();
    // A hero who is no longer in the list has no position, and the index stays where it was.
    if (const auto position = _roster.positionOf(_curWarriorId)) _curWarriorIndex = *position;
}

void UIWarrior::refreshWarriorListView() {
    rebuildList();
}

/// A team's leader carries its flag.
void UIWarrior::heroMarks(View& cell, int32_t heroId) {
    const auto team = teamLedBy(heroId);
    cell.setShown("_flag", team.has_value());
    if (team) cell.setImage("_flag", flagImage(*team));
    // Cells are used again for other heroes: one that held the tutorial's hero and now shows
    // somebody else gives up the pointer, while other cells leave it alone.
    if (heroId == TutorialHero)
        _nameSpace = &cell;
    else if (_nameSpace == &cell)
        _nameSpace = nullptr;
}

// The index comes first, since the list asks for it through its selected callback while it
// redraws.
void UIWarrior::select(int index, bool animate) {
    _curWarriorIndex = index;
    _roster.refresh();
    refreshWarriorInfo();
    if (animate) _roster.pulse(index);
}

// The other screen hands over a place in the list, which is turned into an id before the heroes
// are sorted again; the selection then follows the hero and not the number. An index of 7 with
// five heroes takes the fifth.
void UIWarrior::changeWarriorIndex(int index) {
    _curWarriorIndex = index;
    const auto& heroes = _roster.ids();
    if (heroes.empty()) return;
    _curWarriorId = heroes[size_t(std::clamp(index, 1, int(heroes.size())) - 1)];
    resortKeepingSelection();
    rebuildList();
    refreshWarriorInfo();
}

// An index past the end or a missing hero leaves the old one on show, and _curWarriorId with him,
// so the buttons keep acting on the hero the player sees. updateWarriorInfo has to run before
// upadteSkillInfo, which reads the attack it stores.
void UIWarrior::refreshWarriorInfo() {
    const auto& heroes = _roster.ids();
    if (heroes.empty() || _curWarriorIndex > int(heroes.size())) return;
    const WuJiangData* owned = hero(heroes[size_t(_curWarriorIndex - 1)]);
    if (!owned) return;
    PlayDialog(owned->_CharacterData->hero);
    updateBtnInfo(*owned);
    updateWarriorInfo(*owned);
    upadteSkillInfo(*owned);
    _curWarriorId = owned->_TableID;
    Node& figure = bind("_warriorAnimNode");
    figure.removeChildren();
    CreateAnimation(figure, fmt::format("csb/quanshenxiang/{}.csb", owned->_CharacterData->bodyImage), "animation0",
                    {.loop = true});
}

void UIWarrior::updateWarriorInfo(const WuJiangData& owned) {
    const CharacterRow& row = *owned._CharacterData;
    const CombatStats stats = liveStageStats(row, owned.baseStats(), owned.equipStats(), armyBonuses());
    // Kept for the skill's damage, with the fraction cut off as in the label.
    _shownAttack = int(stats.attack);
    // A total of 1250.8 with 200 from equipment shows as 1250 and (+200). Without equipment the
    // second text is emptied, or the part of the last hero would remain.
    const auto withPart = [this](std::string_view total, std::string_view part, double value, int equipped) {
        setText(total, std::to_string(int(value)));
        setText(part, equipped != 0 ? fmt::format("(+{})", equipped) : "");
    };
    withPart("_warriorAllHp", "_equipHpLabel", stats.hp, owned._EquipHp);
    withPart("_warriorAllAttack", "_equipAtkLabel", stats.attack, owned._EquipAtk);
    withPart("_warriorAllAtkSpeed", "_equipAtkSpeedLabel", stats.attackSpeed, owned._EquipAtkSpeed);
    setText("_warriorHpUp", fmt::format("+{}", row.hpup));
    setText("_warriorAtkUp", fmt::format("+{}", row.attackup));
    setText("_maxAtkDistance", std::to_string(row.maxAttackDistance));
    setText("_warriorMoveSpeed", std::to_string(owned._MoveSpeed));

    setText("_warriorName", row.name);
    bind<Text>("_warriorName").setColor(qualityColor(row.quality));
    setText("_warriorType", GetSoldierType(row.soldierType).value_or(""));
    setImage("_warriorTypeSprite", fmt::format("#UI_wj_leixing{}.png", row.soldierType));
    setText("_warriorAttackType", GetSoldierAttackType(owned._CharacterSkillData1->zoneType));
    setText("_warriorQuality", GetWarriorQuality(row.intelligent));
    // Values above 6 take the colour of 6.
    bind<Text>("_warriorQuality").setColor(qualityColor(std::min(row.intelligent, 6)));

    const int needed = tables()._SoldierExpDataManager.at(owned._Level).soldierExp;
    setText("_warriorLevel", formatText("%d级", owned._Level));
    setText("_warriorExpText", formatText("经验 %d/%d", owned._Exp, needed));
    // 30 of 120 gives 25 percent. The divisor is at least 1, so a row that needs no experience
    // does not divide by zero.
    bind<ProgressBar>("_warriorExpprogress").setPercent(100.f * float(owned._Exp) / float(std::max(needed, 1)));
    setShown("_onlySprite", row.only == 1);
    createArmyStar(bind("_panelCenter"), {40, 300}, row);
    setShown("_tujianButton", row.quality > 2);
}

void UIWarrior::upadteSkillInfo(const WuJiangData& owned) {
    const CharacterRow& row = *owned._CharacterData;
    setImage("_skillIcon", GetSkillPath(row.skillicon));
    setText("_skillName", row.skillname);
    setText("_skillTime", formatText("冷却 %d秒", row.skillcd));
    // These stay for a hero without a second skill, and the last two also when its description
    // cannot be split.
    std::string damage = "无", area = "无", target = "无", effect = "无";
    if (const SkillRow* skill = owned._CharacterSkillData2) {
        // Whole numbers, multiplied before the division: an attack of 333 at 150 percent gives
        // 49950 / 100 = 499.
        damage = std::to_string(_shownAttack * row.skill2damage / 100);
        area = skill->zoneShowString;
        // A description of "0" counts as none and gives an empty set of the type that SplitSet
        // returns.
        const auto groups = skill->desc == "0" ? decltype(SplitSet("")){} : SplitSet(_T(skill->desc));
        // Target and effect are the first two parts of the first group, so both sizes are tested
        // before they are read.
        if (!groups.empty() && groups.front().size() >= 2) {
            target = groups.front()[0];
            effect = groups.front()[1];
        }
    }
    setText("_skillHurt1", damage);
    setText("_skillRange1", area);
    setText("_skillUseRange", target);
    setText("_skillBuff", effect);
}

// Sets what the selected hero's buttons offer, and keeps the id of his next step, 0 for none,
// which rebirth tests.
void UIWarrior::updateBtnInfo(const WuJiangData& owned) {
    const CharacterRow& row = *owned._CharacterData;
    const bool fighting = owned.inBattleLine();
    _emBattleState = fighting ? 0 : 1;
    setText("_embattleBtnText", tables().GetTipDataManager(fighting ? UI_BUTTON_NAME_2 : UI_BUTTON_NAME_1));
    // Dimmed when the line is full and he is not in it; one who is fighting can be taken out at
    // the limit too. toggleBattle checks the same limit itself.
    _embattleButton.setBright(fighting || heroesInLine() < _maxPveWarriorCount);
    const ChangeRow* step = tables().nextStep(owned._TableID);
    _warriorRebornId = step ? step->newid : 0;
    setShown("_rebornButton", _warriorRebornId != 0);
    // A hero of quality 3 with a next step gets the rebirth button, one without it the dismissal;
    // at quality 4 without a next step neither is shown.
    setShown("_fireWarriorBtn", row.quality < FirstGoodQuality && _warriorRebornId == 0);
}

/// Nothing changes until the push; then the list follows the selected hero to his new place.
void UIWarrior::emBattleSucceedListener() {
    resortKeepingSelection();
    rebuildList();
    refreshWarriorInfo();
}

// Sends the wish and changes nothing here; the list and the buttons follow when
// GameEvent_UIWarrior_Embattle arrives. Leaving the line is not limited, so it is handled before
// the limit is tested.
void UIWarrior::toggleBattle() {
    const WuJiangData* owned = hero(_curWarriorId);
    if (!owned) return;
    if (owned->inBattleLine()) {
        request<msg::HeroUse>({_curWarriorId, false});
        return;
    }
    if (heroesInLine() < _maxPveWarriorCount) {
        request<msg::HeroUse>({_curWarriorId, true});
        return;
    }
    // The tip depends on the lord's level: below FourthHeroLevel it names the level for a fourth
    // hero, below FifthHeroLevel that for a fifth, and from there on it states that the limit is
    // final.
    const int lordLevel = GetPlayer()._Level;
    CreateTipAction(lordLevel < msg::HeroUse::FourthHeroLevel  ? "8级后可出战4位武将"
                    : lordLevel < msg::HeroUse::FifthHeroLevel ? "15级后可出战5位武将"
                                                               : ChineseConvert("UIWarriorPveNumLimit"),
                    Vec2{480, 270});
    _embattleButton.setBright(false);
}

/// The flags drawn at once are redrawn from the teams' leaders at the next rebuild.
void UIWarrior::chooseLeader() {
    // Copied, because the player may select another hero before the team is chosen.
    const int32_t chosen = _curWarriorId;
    if (!hero(chosen)) return;
    drawTeam(*this, TeamPurpose::Command, [this, chosen](std::optional<int> team) {
        if (!team) return;
        if (GetMapData().g_teamHeadId[*team] == chosen) return CreateTipAction(_T("已挂帅"), Vec2{480, 270});
        // Both are read before the request, whose reply may already have changed the teams'
        // leaders.
        const int32_t previous = GetMapData().g_teamHeadId[*team];
        const auto exchange = teamLedBy(chosen);
        // If the hero already leads a team, the two leaders change places. With A leading team 1
        // and B team 2, choosing team 2 for A sends {1, A} and then {0, B}. A hero without a team
        // needs the first request alone.
        request<msg::Appearnace>({*team - 1, chosen}, onSuccess([this, previous, exchange] {
                                     if (!exchange) {
                                         rebuildList();
                                         return;
                                     }
                                     // The second request has to wait until this reply has been handled.
                                     scheduler().after(0, whileOpen(), [previous, exchange] {
                                         SendMsg<msg::Appearnace>({*exchange - 1, previous}, Lifetime::forever());
                                     });
                                 }));
    });
}

// The question warns when the hero's quality would make him material for a rebirth. After the
// reply refreshAll gives his place in the list to the next hero.
void UIWarrior::dismiss() {
    const WuJiangData* owned = hero(_curWarriorId);
    if (!owned) return;
    const bool material = owned->_CharacterData->quality >= msg::HeroUp::MaterialQuality;
    confirm(material ? "主公三思，该武将为进阶材料，是否确定解雇？" : "是否解雇该武将？", [this] {
        request<msg::HeroEmploy>({_curWarriorId, false}, onSuccess([this] { refreshAll(); }));
    });
}

// Refuses in turn a hero without a next step, a target that is already owned, and a lord without
// enough heroes of the needed qualities; no request is sent from here, just the rebirth screen
// opened.
void UIWarrior::rebirth() {
    if (_warriorRebornId == 0) return;
    if (hero(_warriorRebornId)) return CreateTipAction("您已有目标品质的武将, 暂时不可进阶", Vec2{480, 270});
    const WuJiangData* owned = hero(_curWarriorId);
    if (!owned) return;
    if (!quickCheckWarrior(owned->_CharacterData->quality)) {
        showMessage(tables().GetTipDataManager(UI_zs_05));
        return;
    }
    // Held by value and looked up again half a second later, when the rebirth screen is open: the
    // selection may have moved by then, or the hero may be gone, and in that case no event goes
    // out.
    const int32_t heroId = _curWarriorId;
    OpenUI(UIType_RebornUI);
    scheduler().after(0.5, whileOpen(), [heroId] {
        if (const WuJiangData* reborn = hero(heroId)) DispatchEvent(GameEvent_UIReborn_Succeed, reborn->_TableID);
    });
}

// Two panels share the place, and just one of them shows. The same tab again does nothing, which
// is why Open sets the tab to 0 first.
void UIWarrior::changeInfoByTab(int tab) {
    if (tab == _curSelectTab) return;
    _curSelectTab = tab;
    _tabs.mark(tab);
    setShown("_skillInfoPanel", tab == SkillTab);
    setShown("_baseInfoPanel", tab != SkillTab);
}

void UIWarrior::checkUpdate() {
    Node& caption = bind("_tabNameText3");
    // Removed before the test, so that repeated calls neither pile up badges nor leave one that no
    // longer applies.
    caption.removeChildren();
    if (hasUIScreen(UIType_EquipUI) && checkRedPointTip(RedPointType::EquipmentTab))
        createSprite(caption, "#UI_gg_tishi.png", {caption.size().width + 8, caption.size().height});
}

void UIWarrior::resetPos() {
    transitions().resetAction();
}

// Part of the hand-over from the equipment screen: it puts the list where that screen had it and
// brings the currency bar back to this panel.
void UIWarrior::reOpenSetPos(Vec2 offset) {
    _offpos = offset;
    _roster.scrollTo(offset);
    showQucickBuy(true, 0, 0, &bind("_panelTop"));
}

Vec2 UIWarrior::listOffset() const {
    return _roster.offset();
}

void UIWarrior::toEquipment(int tab) {
    bind("_warriorListView").setVisible(true);
    // An equipment screen that only hid itself opens without `Open`, and takes the hero and the tab by hand.
    const bool hidden = isUIOpen(UIType_EquipUI);
    // Whether it was open has to be read before this call, which opens it in either case. For a
    // hidden screen the index goes before the tab, because changeInfoByTab draws the hero at the
    // stored index. This screen hides last, after its list offset has been read.
    const auto equip = OpenUI(UIType_EquipUI, {.tab = tab, .selected = _curWarriorIndex, .offset = listOffset()});
    if (equip && hidden) {
        equip->changeWarriorIndex(_curWarriorIndex);
        equip->changeInfoByTab(tab);
        equip->reOpenSetPos(listOffset());
    }
    SetVisible(UIType_WarriorUI, false);
}

REGISTER_SCREEN(UIType_WarriorUI);

} // namespace velmora
