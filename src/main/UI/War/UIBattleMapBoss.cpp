#include "engine/base/Utf8.h"
#include "main/Config/DataConstDefine.h"
#include "main/GameEvent/BattleEvents.h"
#include "main/GameEvent/WarEvents.h"
#include "main/Logic/Fight.h"
#include "main/Logic/LevelState.h"
#include "main/NetSystem/MapRequests.h"
#include "main/ServerData/FightEvents.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/MapEvents.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Teams.h"
#include "main/UI/War/BossRewards.h"
#include "main/UI/War/BossView.h"
#include "main/UI/War/MapBattleView.h"
#include "main/UI/War/SidePanels.h"
#include "main/UI/War/UIBossEventLayer.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/War.h"

namespace velmora {

namespace {

constexpr double ArrivalDelay = 0.2;
constexpr int LivingBoss = MapEventRow::LivingBoss;
constexpr size_t LongName = 6, NameBytes = 18;

/// At most so many bytes of a text, cut back to a whole character.
std::string prefixOf(const std::string& text, size_t bytes) {
    if (text.size() <= bytes) return text;
    size_t end = bytes;
    while (end > 0 && (uint8_t(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

std::string bossRankName(const std::string& name, int32_t army) {
    if (engine::utf8::length(name) <= LongName) return name;
    return checkUidTeam(ArmyId{army}) + prefixOf(name, NameBytes) + "...";
}

std::string bossDamageShare(int32_t damage, int32_t maxHp) {
    return fmt::format("{:.2f}%", maxHp > 0 ? 100.0 * damage / maxHp : 0.0);
}

void openBossFight(const MapArrival& arrival) {
    const auto& events = GetMapData()._eventList;
    const bool living = std::ranges::any_of(events, [&](const auto& entry) {
        return entry.second.typeId == LivingBoss && entry.second.cityId == arrival.city;
    });
    if (!living || arrival.team != GetMapData().g_teamId - 1) return;
    engine::scheduler().after(
        ArrivalDelay, engine::Lifetime::forever(),
        [city = arrival.city, team = arrival.team, ended = GetMapData()._bossFightsEnded[arrival.team]] {
            // A team that has fought meanwhile has nothing left to show, wherever the server has put it by now:
            // its result has popped up by itself, and a view would only cover it, waiting for a fight that has been.
            if (GetMapData().gThreeCitys[team] != city || GetMapData()._bossFightsEnded[team] != ended) return;
            if (GetMapData().gMapState != 1 || GetMapData().g_bossScene || GetMapData()._fogEncounter.running ||
                !isUIOpen(UIType_WorldMap))
                return;
            GlobalLevelState(fight::GlobalLevelState_MapWar);
            OpenUI(UIType_UIBattleMapBoss);
            subscribeCity(city);
        });
}

/// One fight of the active team against the world boss, with the damage ranking beside it; then the result popup.
class UIBattleMapBoss : public MapBattleView {
public:
    UIBattleMapBoss() {
        onTap("_returnPvpButton", [this] { exitBattle(); });
        onTap("_defenderTeamButton", [this] { _sides.slide(false); });
    }

    /// Asked for: the results of the team's fights so far, against which one that comes while the view opens shows.
    void init() {
        _team = GetMapData().g_teamId - 1;
        _endedBefore = GetMapData()._bossFightsEnded[_team];
    }

    void Open() {
        showBossScene(true);
        openFrame();
        showPanels(true, false);
        setShown("_leftBgPanel", false);
        setShown("_returnPvpButton", true);
        setShown("Panel_LeftTop", false);
        setShown("Panel_RightTop", false);
        makeRanking();
        // The ranking waits at the window's edge, clear of the boss's back rank, until the lord slides it in.
        _sides.collapse();
        _result.reset();
        addEvent(GameEvent_BossFightEnded, [this](const BossFightResult& result) { _result = result; });
        addEvent(GameEvent_GuoZhan_BothPlayerInfo, [this](const FightInfo& record) { showBothPlayerInfo(record); });
        addEvent(GameEvent_GuoZhan_NextBattle, [this] { showNextBattle(); });
        addEvent(GameEvent_Boss_Info, [this] { _dmgList->show(GetMapData()._playerInfo); });
        // The level starts the replay of a pushed record first; one that it rejects ends the view as a finished fight.
        addEvent(GameEvent_FightPushed, [this] {
            _fought = true;
            if (!GetEndFight()) showNextBattle();
        });
        // Another's blow may fell the boss before this team's fight has come: none will, and the view says why.
        _fought = false;
        addEvent(GameEvent_Boss_Fallen, [this] {
            if (_fought || _result) return;
            if (const auto barred = fightBarred()) CreateTipAction(*barred);
            exitBattle();
        });
        // A boss started again ends this one without a fall: its event leaves the map and the flight is paid back,
        // so no fight of it is coming.
        const auto& events = GetMapData()._eventList;
        const auto waited = std::ranges::find_if(events, [city = GetMapData().gThreeCitys[_team]](const auto& entry) {
            return entry.second.typeId == LivingBoss && entry.second.cityId == city;
        });
        if (waited != events.end())
            addEvent(GameEvent_UIMap_City_Event, [this, guid = waited->first] {
                if (!_fought && !_result && !GetMapData()._eventList.contains(guid)) exitBattle();
            });
        addUIAction("_sceneScrollView", UIActionType::Fade);
        addUIAction("Panel_RightMiddlePVP", UIActionType::FromRight);
        enterMotions();
        // The fight may have ended while the view was on its way, its result unheard by it and kept from the map: the
        // view has nothing left to wait for and gives way to the result.
        if (GetMapData()._bossFightsEnded[_team] != _endedBefore)
            engine::scheduler().nextFrame(whileOpen(), [this] {
                _result = GetMapData()._bossResult;
                showNextBattle();
            });
    }

private:
    void Close() override {
        showBossScene(false);
        _sides.stop();
        _dmgList.reset();
        _gridView2.remove();
        _title.remove();
        MapBattleView::Close();
    }

    /// The ranking takes the place of the defenders' queue, under its title.
    void makeRanking() {
        auto& panel = bind("_rightBgPanel");
        if (Node* queue = panel.find("_defenderList")) queue->setVisible(false);
        setShown("_defenderTeamImage", false);
        auto& grid = panel.add<TableView>(Size{220, 210}, ScrollView::Direction::Vertical, Size{210, 35});
        grid.setName("_gridView2");
        grid.setPosition({14, 5});
        grid.setTag(2);
        _gridView2 = grid;
        _dmgList.emplace(grid, "PvpItem.csb", [this](View& row, const BossDamage& entry) { fillRow(row, entry); });
        _dmgList->showFromTop({});
        auto& team = bind<Text>("_defenderTeamNum");
        auto& title = panel.add<Sprite>("#UI_boss_zhandoupaihangbiaoti.png");
        title.setPosition(team.position());
        _title = title;
        team.setString("伤害排名");
        team.setZOrder(1);
        // Its arrow stands beside the title, over no line's height, so that it reads as the panel's and not a line's.
        auto& arrow = bind("_defenderTeamButton");
        arrow.setY(std::max(arrow.y(), grid.y() + grid.size().height + arrow.size().height / 2));
    }

    void showBothPlayerInfo(const FightInfo& record) {
        setShown("Panel_LeftTop", true);
        setShown("Panel_RightTop", true);
        showAttacker(record.attacker);
        showDefender(record.defender, std::string("魔王") + BossName, "UI_boos_touxiang.png", int(MapSide::Demons));
        // The boss's own health, of which every lord's damage is a share; the record's army stands for one fight.
        const auto& boss = GetMapData()._bossState;
        _maxHp = boss && boss->maxHp > 0         ? boss->maxHp
                 : record.defender.teams.empty() ? 0
                                                 : record.defender.teams.front().hero_hp_max;
        if (_dmgList) _dmgList->refresh();
    }

    void fillRow(View& row, const BossDamage& entry) {
        const auto& rows = _dmgList->rows();
        const auto place = std::ranges::find_if(rows, [&](const BossDamage& one) { return &one == &entry; });
        // The lord's own first team is marked behind its line, the line's own size and place.
        Node* mark = row.layout().find("_ownMark");
        if (!mark) {
            auto& line = row.bind("_playerListItemPanel");
            mark = &line.addChild(engine::make<Sprite>("#UI_boss_zhandoupaihangziji.png"), -1);
            mark->setName("_ownMark");
            mark->setSize(line.size());
            mark->setPosition(line.size().center());
        }
        mark->setVisible(entry.playerId == session().gUid);
        row.setText("_indexText", std::to_string(place - rows.begin() + 1));
        row.setText("_cityText", fmt::format("[{}]", _T(GetGuoZhanBelongChinese(entry.side).value_or(""))));
        row.bind<Text>("_cityText").setColor(GetCityColor(entry.side));
        row.setText("_nameText", bossRankName(entry.name, entry.playerId));
        row.setShown("_stateImage", false);
        row.setShown("_stateText", true);
        row.setText("_stateText", bossDamageShare(entry.damage, _maxHp));
    }

    void showNextBattle() {
        exitBattle();
        if (_result) OpenUI(UIType_UIBossEndLayer, {.result = *std::exchange(_result, {})});
    }

    void exitBattle() {
        if (!isOpen()) return;
        subscribeCity(0);
        backToMap();
    }

    int32_t _maxHp = 0;
    int _team = 0;
    int _endedBefore = 0; ///< the team's results when the view was asked for
    bool _fought = false; ///< the team's fight has come while the view was open
    SidePanels _sides{*this};
    std::optional<BossFightResult> _result; ///< of the fight that ended while the view was open
    Handle<TableView> _gridView2;
    Handle<Sprite> _title;
    std::optional<List<BossDamage>> _dmgList;
};

REGISTER_SCREEN(UIType_UIBattleMapBoss);

} // namespace velmora
