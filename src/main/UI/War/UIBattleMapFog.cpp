#include "main/GameEvent/BattleEvents.h"
#include "main/GameEvent/WarEvents.h"
#include "main/Logic/Fight.h"
#include "main/Logic/GameLevel.h"
#include "main/NetSystem/MapRequests.h"
#include "main/ServerData/FightEvents.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/UI/Battle/BattleStart.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/War/MapBattleView.h"
#include "main/UI/War/UIFog.h"
#include "protocol/messages/War.h"

namespace velmora {
namespace {

constexpr double ReturnDelay = 1;

} // namespace

/// The active team's fight against a fog zone's army. The server decides it when the fight starts; the view replays
/// the record pushed for it and then opens the zone, or brings the box back as the result of a loss.
class UIBattleMapFog : public MapBattleView {
public:
    UIBattleMapFog() {
        onTap("_returnPvpButton", [this] {
            exitBattle();
            subscribeCity(0);
        });
    }

    void Open() {
        // Only a record pushed for this fight is replayed.
        _record = {};
        addEvent(GameEvent_FogFightPushed, [this](const FightInfo& record) { _record = record; });
        _answered = _effectDone = _shown = false;
        openFrame();
        // The fights that other pushes bring meanwhile are other fights.
        _currentLevel->drawOnlyHandedFights();
        showPanels(false, false);
        setShown("_returnPvpButton", true);
        setShown("Panel_LeftTop", false);
        setShown("Panel_RightTop", false);
        // The sides of a city's battle, pushed meanwhile, are not this fight's: the header shows its own record again.
        addEvent(GameEvent_GuoZhan_BothPlayerInfo, [this] {
            if (_shown) showBothPlayerInfo(_record);
        });
        addEvent(GameEvent_GuoZhan_NextBattle, [this] { exitBattle(); });
        // The field stays on display for a moment after the replay.
        addEvent(GameEvent_FogFightEnded,
                 [this] { engine::scheduler().after(ReturnDelay, whileOpen(), [this] { exitBattle(); }); });
        addUIAction("_sceneScrollView", UIActionType::Fade);
        enterMotions();
        playBattleStart(*this, [this] {
            _effectDone = true;
            startReplay();
        });
        beginFogFight(whileOpen(), [this](const msg::FogBegin::Reply& reply) {
            // A refused start has no record to show: the box comes back at once.
            if (reply.result != PacketState::Success) return exitBattle();
            _answered = true;
            startReplay();
        });
    }

private:
    /// The sides are those of the fog's own record: the sides that other pushes announce are other fights'.
    void startReplay() {
        if (!_answered || !_effectDone) return;
        // A missing or rejected record ends the view as a finished fight would.
        if (_record.attacker.teams.empty()) return exitBattle();
        _shown = true;
        showBothPlayerInfo(_record);
        if (!replay(_record)) exitBattle();
    }

    void showBothPlayerInfo(FightInfo& record) {
        setShown("Panel_LeftTop", true);
        setShown("Panel_RightTop", true);
        if (!record.defender.teams.empty() && record.defender.teams.front().hero_id)
            record.defender.headid = record.defender.teams.front().hero_id;
        showAttacker(record.attacker);
        showDefender(record.defender, "迷雾军", {}, record.defender.side);
    }

    void Close() override {
        leaveFogFight();
        MapBattleView::Close();
    }

    /// The one way back to the map: a won fight opens the zone, any other brings the box back with its outcome.
    void exitBattle() {
        if (!isOpen()) return;
        const FogEncounter fog = GetMapData()._fogEncounter;
        closeUI();
        if (fog.won == true)
            DispatchEvent(GameEvent_MapFog);
        else
            OpenUI(UIType_UIFog, {.zone = fog.zone, .fogId = fog.fogId, .won = fog.won, .percent = fog.percent});
        SetVisible(UIType_WorldMap, true);
    }

    FightInfo _record;
    bool _answered = false;
    bool _effectDone = false;
    bool _shown = false; ///< the header shows the record
};

REGISTER_SCREEN(UIType_UIBattleMapFog);

} // namespace velmora
