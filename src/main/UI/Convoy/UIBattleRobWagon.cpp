#include "main/UI/Convoy/Robbery.h"

#include "engine/base/Scheduler.h"
#include "main/GameEvent/BattleEvents.h"
#include "main/GameEvent/NetEvents.h"
#include "main/GameEvent/WarEvents.h"
#include "main/Logic/Fight.h"
#include "main/Logic/GameLevel.h"
#include "main/Logic/LevelState.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/FightEvents.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/UI/Arena/LordFigures.h"
#include "main/UI/Battle/SideBars.h"
#include "main/UI/Convoy/ConvoyRules.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/Utility/Utility.h"
#include "main/fight/RecordCheck.h"
#include "protocol/messages/Map.h"

namespace velmora {

namespace {

/// A robbery's record comes within moments of the request; without one the view ends as a finished fight does.
constexpr float RecordWaitSeconds = 10;
/// A record pushed before the view opened is replayed a moment later, as its panels come in.
constexpr float RecordDelaySeconds = 0.5f;

/// The driver reports a record that it rejects; here it only ends the view.
bool playable(const FightInfo& record) {
    try {
        fight::checkRecord(tables(), record);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

/// A fight with both its sides: a record that names neither lord's troops is no robbery to show.
bool hasBothSides(const FightInfo& record) {
    return !record.attacker.teams.empty() && !record.defender.teams.empty();
}

/// Why the server would not begin a robbery, in the rob list's words: the reason that it names, or else, as for a team
/// that is not beside the cart, mostly a cart that has rolled on, or reached its goal, since it was listed, which the
/// map has heard of before the answer.
std::string refusalOf(int32_t convoy, int32_t result) {
    switch (result) {
    case msg::RobWagon::Captive: return _T("您已被敌方俘虏，无法移动");
    case msg::RobWagon::RobbedToday: return _T("每天最多可劫镖3次");
    case msg::RobWagon::RobbedOut: return _T("此镖车暂时无法打劫");
    default: break;
    }
    const auto& places = GetMapData().gWagonPlayer;
    const auto place = places.find(convoy);
    if (place == places.end()) return _T("镖车已离开");
    if (place->second != GetMapData().gcity)
        return formatText(_T("镖车已离开，正前往%s"), convoyCityName(place->second));
    if (GetPlayer()._robWagonTimes >= ConvoyRobberiesPerDay) return _T("每天最多可劫镖3次");
    return _T("此镖车暂时无法打劫");
}

} // namespace

struct UIBattleRobWagonArgs {
    int levelId = GameLevel::ServerFight;
    std::optional<FightInfo> record; ///< the robbery's, which came before the view opened
};

/// The fight of a robbery over the world map: both lords as the record names them, their hit points and the clock.
/// It leaves when the replay ends, or by its button; the rewards of a won robbery follow on the map.
class UIBattleRobWagon : public UIBase {
public:
    UIBattleRobWagon() : UIBase("UIBattleRobWagon.csb") {
        onTap("_returnPvpButton", [this] {
            leave();
            SendMsg<msg::MapCitySubscribe>({0});
        });
    }

    std::vector<std::string> preloads(const UIBattleRobWagonArgs& args) const {
        return GameLevel::scenePictures(args.levelId);
    }

    /// The robbery that opens the view hands it its record; a view opened without one takes the next robbery's push,
    /// which may come while it is still loading. Only the robbery's own record is replayed.
    void init(const UIBattleRobWagonArgs& args) {
        _record = args.record;
        _ready = _recordCame = false;
        _listening.reset();
        AddEvent(GameEvent_RobFightPushed, _listening.lifetime(), [this](const FightInfo& record) {
            _record = record;
            if (_ready) play(record);
        });
    }

    void Open(const UIBattleRobWagonArgs& args) {
        auto& field = bind<ScrollView>("_sceneScrollView");
        groundReachesWindowEdges(field);
        _currentLevel = GameLevel::Create(args.levelId, field);
        _currentLevel->drawOnlyHandedFights();
        setText("_attackHpLabel", "");
        setText("_defenderHpLabel", "");
        showQucickBuy(false, -50, 0);
        followReplay(*this);
        addEvent(GameEvent_GuoZhan_NextBattle, [this] { showNextBattle(); });
        // The record, given or pushed since, is replayed once the panels are in.
        engine::scheduler().after(RecordDelaySeconds, whileOpen(), [this] {
            _ready = true;
            if (_record) play(*_record);
        });
        engine::scheduler().after(RecordWaitSeconds, whileOpen(), [this] {
            if (!_recordCame) leave();
        });
        addUIAction("Panel_TopCenter", UIActionType::FromAbove);
        addUIAction("Panel_LeftTop", UIActionType::FromLeft);
        addUIAction("Panel_RightTop", UIActionType::FromRight);
        addUIAction("_panelBottom", UIActionType::FromBelow);
    }

private:
    void Close() override {
        _listening.reset();
        if (_currentLevel) std::exchange(_currentLevel, nullptr)->Destroy();
        showQucickBuy(true, -50, 0);
    }

    /// Its sides are shown a frame after its replay starts.
    void play(const FightInfo& record) {
        if (std::exchange(_recordCame, true)) return;
        if (!hasBothSides(record) || !playable(record) || !CalculateFightInfo(record)) return leave();
        engine::scheduler().nextFrame(whileOpen(), [this, record] { showBothPlayerInfo(record); });
    }

    /// Both lords come from the record alone: no team tags, as a robbery is no city battle.
    void showBothPlayerInfo(const FightInfo& record) {
        showSide("_attack", record.attacker);
        showSide("_defender", record.defender);
    }

    void showSide(std::string_view prefix, const FightSide& side) {
        const auto node = [prefix](std::string_view name) { return fmt::format("{}{}", prefix, name); };
        setText(node("NameLabel"), side.name);
        setText(node("LevelLabel"), formatText("lv.%d", side.level));
        setImage(node("CityImage"), GetMapBelongImage(side.side));
        setImage(node("VipImage"), GetVipImage(side.vip));
        if (side.headid != 0) showHead(bind<Sprite>(node("HeadImage")), side.headid);
    }

    /// The replay has ended.
    void showNextBattle() { leave(); }

    void leave() {
        if (!isOpen()) return;
        // A close that plays out gives the map its controls back.
        closeUI();
        OpenUI(UIType_WorldMap);
        uiSystem().ReOpenUI(UIType_BottomList);
        DispatchEvent(GameEvent_RobWagon);
    }

    std::shared_ptr<GameLevel> _currentLevel;
    std::optional<FightInfo> _record;
    bool _ready = false;
    bool _recordCame = false;
    engine::Scope _listening;
};

REGISTER_SCREEN(UIType_UIBattleRobWagon);

namespace {

/// A robbery from its request until its fight opens: the answer comes on the game's connection and the record on the
/// team's, in either order.
struct Robbery {
    int32_t convoy = 0;
    engine::Scope* waiting = nullptr; ///< its starter's, alive while anything of the robbery runs
    std::optional<FightInfo> record;
    bool begun = false;

    /// With its record and the server's word that it is begun, the fight opens; a record without both sides is no
    /// fight to open, and the robbery ends at once, as a finished one would, its rewards shown.
    void open() {
        waiting->reset();
        if (!hasBothSides(*record) || !playable(*record)) return DispatchEvent(GameEvent_RobWagon);
        engine::logInfo("the robbery of cart {} is fought", convoy);
        GlobalLevelState(fight::GlobalLevelState_MapWar);
        OpenUI(UIType_UIBattleRobWagon, {.record = *record});
    }
};

} // namespace

void startRobbery(int32_t convoy, engine::Scope& waiting, RefusalRoad road) {
    waiting.reset();
    const engine::Lifetime alive = waiting.lifetime();
    auto robbery = std::make_shared<Robbery>(Robbery{.convoy = convoy, .waiting = &waiting});
    AddEvent(GameEvent_RobFightPushed, alive, [robbery](const FightInfo& pushed) {
        robbery->record = pushed;
        if (robbery->begun) robbery->open();
    });
    // A reconnection gives the request up: no answer comes, and no record for it.
    for (const auto dropped : {GameEvent_Relogin, GameEvent_NetSessionDropped})
        AddEvent(dropped, alive, [robbery] { robbery->waiting->reset(); });
    const auto answered = [robbery, road = std::move(road)](const msg::RobWagon::Reply& reply) {
        if (reply.result != PacketState::Success) {
            // The wait ends with this answer, and takes what it holds with it.
            const int32_t convoy = robbery->convoy;
            const RefusalRoad on = road;
            robbery->waiting->reset();
            if (on && on(convoy, reply.result)) return;
            return CreateTipAction(refusalOf(convoy, reply.result));
        }
        robbery->begun = true;
        if (robbery->record) return robbery->open();
        // A record that never comes leaves the player on the map, as a fight that has ended would.
        engine::scheduler().after(RecordWaitSeconds, robbery->waiting->lifetime(), [robbery] {
            robbery->waiting->reset();
            DispatchEvent(GameEvent_RobWagon);
        });
    };
    if (!SendMsg<msg::RobWagon>({convoy}, alive, answered)) waiting.reset();
}

} // namespace velmora
