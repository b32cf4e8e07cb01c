/*
 * Shows a running city battle and turns its buttons into requests, panel slides or a departure for
 * the world map. Open builds the level that draws the field, subscribes to the pushed events and
 * then draws any queues that GetMapData() already holds. From then on the events refill the
 * queues, the header and the health bars, while a timer drives the clock. The queues are read
 * afresh from GetMapData() on each refresh, and a refresh that finds the battle over leaves the
 * view. Return, dash, retreat and a finished battle all go through exitBattle, and Close takes
 * down what Open started.
 */
#include "main/UI/War/UIBattleMapPvp.h"

#include "engine/scene/Action.h"
#include "main/GameEvent/BattleEvents.h"
#include "main/GameEvent/WarEvents.h"
#include "main/Logic/GameLevel.h"
#include "main/NetSystem/MapRequests.h"
#include "main/ServerData/FightEvents.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/MapEvents.h"
#include "main/ServerData/Session.h"
#include "main/UI/Arena/LordFigures.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/War/CheckEvent.h"
#include "main/UI/War/SidePanels.h"
#include "main/UI/War/WarKinds.h"
#include "main/UI/War/WarMap.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/War.h"

#include <algorithm>

namespace velmora {

/// The battle of the followed city while it runs: both queues, the fight now, its two sides and a clock; and for a team
/// in the city, its duel, dash, retreat, borrow and convene. It always leaves for the world map.
class UIBattleMapPvp : public UIBase {
public:
    UIBattleMapPvp();
    void Open(const UIBattleMapPvpArgs& args);
    std::vector<std::string> preloads(const UIBattleMapPvpArgs& args) const;

    /// Stops following the city and goes back to the world map.
    void exitBattle();

private:
    // Challenge restarts the count at 1, so the tags after it run up to 7 for DefenderTeam and no
    // button gets 0.
    enum Tag { Return = -1, Challenge = 1, Dart, Retreat, Shadow, Convene, AttackTeam, DefenderTeam };

    void Close() override;

    void onToucnEvent(int tag);
    void onRefreshPVPPlayerList();
    void showBothPlayerInfo(const FightInfo& record);
    void showDuel(const DuelSides& duel);
    void showHeader(std::string_view prefix, const FightSide& side);
    void markSides(int attacker, int defender);
    void showNextBattle(bool recordArrived);
    void OnBattleHPChange(bool isEnemy, double hpChange);
    void OnBattleStart();
    void initCell(View& cell, const BattlePlayerData& entry, size_t position);

    // The cell filler receives a row and not its index, so the row carries its own place in the
    // queue, counted from 1.
    struct QueueRow {
        BattlePlayerData entry;
        size_t position = 0;
    };

    bool _inBattle = false;
    // Set by showDuel and cleared by the next Open; while it is set, the pushed sides of the
    // city's fights leave the header alone.
    bool _duelShown = false;
    bool _leaving = false;
    // Counts the queue refreshes since the opening, so that the first one can show its lists from
    // the top.
    int _tickOpen = 0;
    int _seconds = 0;
    // The health left to each side; -1 stands for a total that has not been read from fightState()
    // yet.
    double _CurrentPVPSelfTotalHP = -1;
    double _CurrentPVPEnemyTotalHP = -1;
    std::shared_ptr<GameLevel> _currentLevel;
    // The looping animation shown between two fights; null while none is on display, which also
    // keeps a second from being started.
    Animation* _showNextBattleAni = nullptr;
    engine::ActionHandle _clock;
    SidePanels _sides{*this};

    // UIBase is constructed from the layout before the members, so the lists can already bind
    // their nodes by name here.
    List<QueueRow> _attackerList{bind<TableView>("_attackerList"), "PvpItem.csb",
                                 [this](View& cell, const QueueRow& row) { initCell(cell, row.entry, row.position); }};
    List<QueueRow> _defenderList{bind<TableView>("_defenderList"), "PvpItem.csb",
                                 [this](View& cell, const QueueRow& row) { initCell(cell, row.entry, row.position); }};
};

REGISTER_SCREEN(UIType_UIBattleMapPvp);

namespace {

constexpr size_t ScrollThreshold = 6;
constexpr size_t LongName = 6;
constexpr size_t ShortNameBytes = 18;
/// A map event of this kind in a capital sends the watchers away.
constexpr int32_t LeaveRuleEvent = 14;

// Counts UTF-8 characters by skipping continuation bytes, whose top bits are 10: two Chinese
// characters of three bytes each are six bytes but count as 2.
size_t characters(std::string_view text) {
    return size_t(std::ranges::count_if(text, [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }));
}

// The cities that checkMapCity gives for the lord's current city, or an empty list if it gives
// none.
std::vector<int32_t> neighboursOfOwnCity() {
    return checkMapCity(GetMapData().gcity).value_or(std::vector<int32_t>{});
}

/// After the view has gone, on the next frame, the world map marks the cities the team may go to.
void markOnWorldMap(int moveType) {
    // The view that asks is closing, so the task must not be tied to its lifetime. It captures
    // only the move type and looks up the map and the cities when it runs.
    engine::scheduler().nextFrame(engine::Lifetime::forever(), [moveType] {
        const auto map = warMap();
        // The world map may be absent by the next frame; then nothing is marked.
        if (!map) return;
        if (moveType == int(MapMoveType::Dash))
            map->showDartMapPoint(neighboursOfOwnCity());
        else
            map->showRetreatMapPoint(neighboursOfOwnCity());
    });
}

} // namespace

UIBattleMapPvp::UIBattleMapPvp() : UIBase("UIBattleMapPvp.csb") {
    // Each panel's arrow and its title image share a tag, so a tap on either slides the same
    // panel.
    const std::pair<const char*, Tag> buttons[] = {
        {"_returnPvpButton", Return},         {"_challengeButton", Challenge},  {"_dartButton", Dart},
        {"_retreatButton", Retreat},          {"_shaowButton", Shadow},         {"_conveneButton", Convene},
        {"_attackTeamButton", AttackTeam},    {"_attackTeamImage", AttackTeam}, {"_defenderTeamButton", DefenderTeam},
        {"_defenderTeamImage", DefenderTeam},
    };
    for (const auto& button : buttons) {
        // Copied so that the tap handler holds its own value; the table is local and gone once the
        // constructor returns.
        const Tag tag = button.second;
        bind(button.first).setTag(tag);
        onTap(button.first, [this, tag] { onToucnEvent(tag); });
    }
}

// The pictures belong to the same level id that Open hands to GameLevel::Create.
std::vector<std::string> UIBattleMapPvp::preloads(const UIBattleMapPvpArgs& args) const {
    return GameLevel::scenePictures(args.levelId);
}

void UIBattleMapPvp::Open(const UIBattleMapPvpArgs& args) {
    // The subscription that comes with the opening has emptied the queues already, and its answer may be here before
    // the view: what the lists hold now is the followed city's.
    _inBattle = args.inBattle;
    _duelShown = false;
    _leaving = false;

    auto& field = bind<ScrollView>("_sceneScrollView");
    groundReachesWindowEdges(field);
    _currentLevel = GameLevel::Create(args.levelId, field);
    field.scrollToPercent(50);
    setShown("_leftBgPanel", true);
    setShown("_rightBgPanel", true);

    setText("_attackHpLabel", "");
    setText("_defenderHpLabel", "");
    _seconds = 0;
    setText("_battleTimeLabel", numberToTime(0));
    // The clock counts from the opening of this view, not from the start of the battle or of a
    // fight. Close stops it.
    _clock = every(1, [this] { setText("_battleTimeLabel", numberToTime(++_seconds)); });

    // Clears rows left from an earlier opening; the refresh at the end of Open fills the lists if
    // the queues are known.
    _attackerList.showFromTop({});
    _defenderList.showFromTop({});
    setText("_shadowCost", getShadowShow());
    setText("_conveneCost", getConveneCost());
    showQucickBuy(false, 0, 0);

    for (const auto name : {"_panelBottom", "Panel_LeftMiddlePVP", "Panel_RightMiddlePVP", "_returnPvpButton"})
        setShown(name, true);
    // The actions of a team in the city are hidden from a lord who only watches.
    for (const auto name :
         {"_bottomBg", "_challengeButton", "_dartButton", "_retreatButton", "_shaowButton", "_conveneButton"})
        setShown(name, _inBattle);

    addEvent(GameEvent_GuoZhan_BattlePlayerList, [this] { onRefreshPVPPlayerList(); });
    // This event and the next share a handler: here a fight is merely awaited, so the waiting
    // animation may appear, while a pushed record removes it.
    addEvent(GameEvent_GuoZhan_NextBattle, [this] { showNextBattle(false); });
    addEvent(GameEvent_FightPushed, [this] { showNextBattle(true); });
    addEvent(GameEvent_GuoZhan_BothPlayerInfo, [this](const FightInfo& record) { showBothPlayerInfo(record); });
    addEvent(GameEvent_GuoZhan_DuelSides, [this](const DuelSides& duel) { showDuel(duel); });
    addEvent(GameEvent_UIBattle_HpChange,
             [this](const SideHpChange& change) { OnBattleHPChange(change.isEnemy, change.hpChange); });
    addEvent(UIBattle_FightStart, [this] { OnBattleStart(); });

    OnBattleStart();
    // Resets both panels to their places out of the window, however the last opening left them.
    _sides.collapse();
    // No countries are known yet, so both sides get the plain attacker and defender marks until a
    // refresh or a record names them.
    markSides(-1, -1);

    addUIAction(layout(), UIActionType::Fade);
    addUIAction("Panel_RightMiddlePVP", UIActionType::FromRight);
    addUIAction("Panel_LeftMiddlePVP", UIActionType::FromLeft);
    addUIAction("_panelBottom", UIActionType::FromBelow);
    for (const auto name : {"Panel_TopCenter", "Panel_LeftTop", "Panel_RightTop"})
        addUIAction(name, UIActionType::FromAbove);
    // Must come before the refresh below, which then counts as the first and shows its lists from
    // the top.
    _tickOpen = 0;
    const auto& data = GetMapData();
    // Two empty queues mean here that there is nothing to draw yet. Refreshing them anyway would
    // read as the end of the battle and could close the view as it opens.
    if (!data._attackerPlayerInfoList.empty() || !data._defenderPlayerInfoList.empty()) onRefreshPVPPlayerList();
}

void UIBattleMapPvp::Close() {
    _clock.stop();
    _sides.stop();
    // The exchange empties the pointer before the animation is removed, so the next opening starts
    // with none; the level below is handled the same way.
    if (_showNextBattleAni) std::exchange(_showNextBattleAni, nullptr)->remove();
    if (_currentLevel) std::exchange(_currentLevel, nullptr)->Destroy();
    showQucickBuy(true, -50, 0);
    _tickOpen = 0;
}

void UIBattleMapPvp::exitBattle() {
    // Several events can report the end of the same battle. Only the first call per opening acts,
    // so the screens are not opened twice; Open clears the flag.
    if (_leaving) return;
    _leaving = true;
    // Closed with its transition, it gives the world map its corner panels back.
    closeUI();
    OpenUI(UIType(UIType_WorldMap));
    if (isUIOpen(UIType_UIChallenge)) uiSystem().ReOpenUI(UIType_UIChallenge);
    OpenUI(UIType(UIType_BottomList));
    subscribeCity(0);
}

// Buttons

void UIBattleMapPvp::onToucnEvent(int tag) {
    auto& now = session();
    switch (tag) {
    case Return:
        exitBattle();
        stopWatchingDuel();
        break;
    case Challenge:
        // A true answer from checkPvpAction blocks the action, here as well as for dash and
        // retreat.
        if (!checkPvpAction()) request<msg::MapPvp>();
        break;
    case Dart: {
        if (checkPvpAction()) break;
        const auto& data = GetMapData();
        // The next line reads the front of this queue, so it must not be empty.
        if (data._defenderPlayerInfoList.empty()) break;
        // The country of the first defending team decides which queue counts as the lord's own; if
        // it is not his, he is taken to be with the attackers.
        const bool defending = data._defenderPlayerInfoList.front()._Country == now.g_CountryID;
        const auto& own = defending ? data._defenderPlayerInfoList : data._attackerPlayerInfoList;
        const auto& other = defending ? data._attackerPlayerInfoList : data._defenderPlayerInfoList;
        // A dash needs strictly more teams than the other side has: 5 against 5 is refused, 6
        // against 5 goes ahead.
        if (own.size() <= other.size()) {
            CreateTipAction("己方部队不足， 无法突进", engine::Vec2{480, 270});
            break;
        }
        // Leaving comes first because the marks belong on the world map, which exitBattle opens;
        // they are drawn a frame later.
        exitBattle();
        markOnWorldMap(int(MapMoveType::Dash));
        break;
    }
    case Retreat:
        if (checkPvpAction()) break;
        exitBattle();
        markOnWorldMap(int(MapMoveType::Retreat));
        break;
    case Shadow: checkShadow(); break;
    case Convene: checkConvene(); break;
    case AttackTeam: _sides.slide(true); break;
    case DefenderTeam: _sides.slide(false); break;
    default: break;
    }
}

// The queues

void UIBattleMapPvp::onRefreshPVPPlayerList() {
    const auto& data = GetMapData();
    const size_t attackers = data._attackerPlayerInfoList.size(), defenders = data._defenderPlayerInfoList.size();
    setText("_attackTeamNum", formatText("队伍：%d", int(attackers)));
    setText("_defenderTeamNum", formatText("队伍：%d", int(defenders)));
    setText("_shadowCost", getShadowShow());
    setText("_conveneCost", getConveneCost());

    const auto& cities = GetMapData()._BuidId;
    const auto followed = cities.find(GetMapData().gSubscribecity.value_or(0));
    // Opened from a duel, no city is followed: only the queues tell whether the battle goes on.
    const bool peace = followed != cities.end() && followed->second.state == 0;
    // Taken before the check for the battle's end, so a refresh that returns early is counted too.
    const int tick = _tickOpen++;
    if (attackers == 0 || defenders == 0 || peace) {
        // While the challenge flag is set the view stays open even though a queue is empty, but
        // the lists and marks keep what they showed before.
        if (!GetMapData().gchallengeFlag) exitBattle();
        return;
    }
    // Both queues have at least one team past the check above, so reading their fronts is valid.
    markSides(data._attackerPlayerInfoList.front()._Country, data._defenderPlayerInfoList.front()._Country);
    const auto rowsOf = [](const std::vector<BattlePlayerData>& queue) {
        std::vector<QueueRow> rows;
        for (size_t index = 0; index < queue.size(); ++index)
            rows.push_back({queue[index], index + 1});
        return rows;
    };
    for (auto [list, queue] : {std::pair{&_attackerList, &data._attackerPlayerInfoList},
                               std::pair{&_defenderList, &data._defenderPlayerInfoList}}) {
        // A seventh row makes the difference: from the second refresh on, a queue of 7 is updated
        // without asking for the top, while one of 6 or fewer is shown from the top every time.
        if (tick >= 1 && queue->size() > ScrollThreshold)
            list->show(rowsOf(*queue));
        else
            list->showFromTop(rowsOf(*queue));
    }
}

void UIBattleMapPvp::initCell(View& cell, const BattlePlayerData& entry, size_t position) {
    const engine::Color colour = GetCityColor(entry._Country);
    cell.setText("_indexText", std::to_string(position));
    cell.setText("_cityText", formatText("[%s]", _T(GetGuoZhanBelongChinese(entry._Country).value_or(""))));
    cell.bind<Text>("_cityText").setColor(colour);
    std::string name = queueRowName(entry._Type, ArmyId{entry._Guid}, entry._PlayerName);
    // The limit counts characters but the cut counts bytes. Seven Chinese characters, 21 bytes,
    // are over the limit of 6 and are cut to 18 bytes, which hold six of them. The length includes
    // whatever queueRowName puts around the player's name.
    if (characters(name) > LongName) name = subUTF8String(name, ShortNameBytes) + "...";
    cell.setText("_nameText", name);
    cell.bind<Text>("_nameText").setColor(colour);
    if (entry._State == 0 || entry._State == 1) {
        cell.setImage("_stateImage", entry._State == 0 ? "UI_pvp_dengdai.png" : "UI_pvp_shangzhen.png");
        cell.setShown("_stateText", false);
    }
}

// The sides

void UIBattleMapPvp::showHeader(std::string_view prefix, const FightSide& side) {
    // Both headers use the same node names behind a prefix: "_attack" and "LevelLabel" give
    // "_attackLevelLabel".
    const auto node = [prefix](std::string_view name) { return fmt::format("{}{}", prefix, name); };
    setText(node("LevelLabel"), formatText("lv.%d", side.level));
    setImage(node("CityImage"), GetMapBelongImage(side.side));
    setImage(node("VipImage"), GetVipImage(side.vip));
    // A head id of 0 leaves the picture already there.
    if (side.headid != 0) showHead(bind<Sprite>(node("HeadImage")), side.headid);
}

/// The side of the lord's own country is his and the other his enemy's, whether his country attacks or defends; a
/// battle of two other countries is marked by who attacks and who defends. Each mark keeps the colour of its side's bar
/// and soldiers, red for the attacker and blue for the defender.
void UIBattleMapPvp::markSides(int attacker, int defender) {
    const int own = session().g_CountryID;
    // With own country 2, attacker 1 and defender 2, this is false: the left mark reads as theirs
    // in red and the right as ours in blue. With attacker 1 and defender 3 it is true, and the
    // marks name the roles instead.
    const bool watched = attacker != own && defender != own;
    setImage("_attackMark", watched           ? "UI_zd_attacker.png"
                            : attacker == own ? "UI_zd_ours.png"
                                              : "UI_zd_theirs_red.png");
    setImage("_defenderMark", watched           ? "UI_zd_defender.png"
                              : defender == own ? "UI_zd_ours_blue.png"
                                                : "UI_zd_theirs.png");
}

void UIBattleMapPvp::showBothPlayerInfo(const FightInfo& record) {
    // A duel has the header to itself; without this check the city's next fight would overwrite
    // the duellists.
    if (GetMapData().gchallengeFlag || _duelShown) return;
    showHeader("_attack", record.attacker);
    showHeader("_defender", record.defender);
    markSides(record.attacker.side, record.defender.side);
    // Level, country and VIP come from the record, but the name comes from the first team of the
    // side's queue. An empty queue clears the name.
    const auto& data = GetMapData();
    for (const bool defender : {false, true}) {
        const auto& queue = defender ? data._defenderPlayerInfoList : data._attackerPlayerInfoList;
        const std::string prefix = defender ? "_defender" : "_attack";
        std::string name;
        if (!queue.empty()) {
            const BattlePlayerData& head = queue.front();
            name = headerName(head._Type, ArmyId{head._Guid}, head._PlayerName, defender);
            // Runs after showHeader, so a figure given here replaces the head taken from the
            // record.
            if (const auto figure = headerHead(head._Type, head._HeadId, defender); figure && *figure > 0)
                showHead(bind<Sprite>(prefix + "HeadImage"), *figure);
        }
        setText(prefix + "NameLabel", name);
    }
}

void UIBattleMapPvp::showDuel(const DuelSides& duel) {
    _duelShown = true;
    setShown("Panel_LeftMiddlePVP", false);
    setShown("Panel_RightMiddlePVP", false);
    // The lord stands on the left whichever part he has: if he attacks, the sides stay as sent,
    // otherwise the defender moves to the left.
    const bool ownAttacks = ArmyId{duel.attack.id}.uid() == session().gUid;
    const DuelSide& left = ownAttacks ? duel.attack : duel.defend;
    const DuelSide& right = ownAttacks ? duel.defend : duel.attack;
    // Passing his own country as the left side gives that side the mark of ours and the right one
    // the enemy's, even when he was the one challenged.
    markSides(session().g_CountryID, -1);
    for (const auto& [prefix, side] : {std::pair<std::string, const DuelSide*>{"_attack", &left},
                                       std::pair<std::string, const DuelSide*>{"_defender", &right}}) {
        setImage(prefix + "CityImage", GetMapBelongImage(side->side));
        setText(prefix + "NameLabel", duelPrefix(side->type, ArmyId{side->id}) + side->name);
        setImage(prefix + "VipImage", GetVipImage(side->vip));
        setText(prefix + "LevelLabel", formatText("lv.%d", side->level));
        if (side->headId > 0) showHead(bind<Sprite>(prefix + "HeadImage"), side->headId);
    }
}

// The fight

void UIBattleMapPvp::OnBattleStart() {
    // Forgets the last fight's totals, so that the next health change reads the new fight's. Open
    // calls this as well, to start with full bars.
    _CurrentPVPSelfTotalHP = _CurrentPVPEnemyTotalHP = -1;
    bind<ProgressBar>("_attackHpLoadingBar").setPercent(100);
    bind<ProgressBar>("_defenderHpLoadingBar").setPercent(100);
}

void UIBattleMapPvp::OnBattleHPChange(bool isEnemy, double hpChange) {
    const auto& state = fightState();
    // Both totals are loaded together at the first change, since OnBattleStart resets them without
    // knowing the new fight's health.
    if (_CurrentPVPSelfTotalHP < 0 || _CurrentPVPEnemyTotalHP < 0) {
        _CurrentPVPSelfTotalHP = state.gFightAttackHp;
        _CurrentPVPEnemyTotalHP = state.gFightDefenderHp;
    }
    double& total = isEnemy ? _CurrentPVPEnemyTotalHP : _CurrentPVPSelfTotalHP;
    const double whole = isEnemy ? state.gFightDefenderHp : state.gFightAttackHp;
    // The change is the health lost: from a whole of 1000, a change of 250 leaves 750 and sets the
    // bar to 75 percent.
    total -= hpChange;
    // Guards the division when the side's whole health is zero; its bar then stays as it is.
    if (whole > 0)
        bind<ProgressBar>(isEnemy ? "_defenderHpLoadingBar" : "_attackHpLoadingBar")
            .setPercent(float(std::clamp(total / whole * 100, 0.0, 100.0)));
}

void UIBattleMapPvp::showNextBattle(bool recordArrived) {
    if (recordArrived) {
        if (_showNextBattleAni) std::exchange(_showNextBattleAni, nullptr)->remove();
    } else if (!GetMapData().gchallengeState && !_showNextBattleAni) {
        // Loops until a record arrives or the view closes.
        _showNextBattleAni = CreateAnimation(layout(), _TC("T_u_ZT_xiachangzhandou"), "animation0",
                                             {.position = {480, 270}, .loop = true, .zOrder = 10});
    }
    const int32_t followed = GetMapData().gSubscribecity.value_or(0);
    // What follows concerns the capitals alone; in another city, or with none followed, the battle
    // simply goes on.
    if (std::ranges::find(CapitalCities, followed) == CapitalCities.end()) return;
    // Returns at the first match, so the list is not walked any further once the view is leaving.
    for (const auto& [guid, event] : GetMapData()._eventList)
        if (event.type == LeaveRuleEvent) return exitBattle();
}

} // namespace velmora
