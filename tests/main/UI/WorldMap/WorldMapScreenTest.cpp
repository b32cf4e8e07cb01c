// The world-map screen: its layers, fog and flags, the camera, and what a touch on the map opens.

#include "engine/base/Clock.h"
#include "engine/input/Input.h"
#include "engine/widgets/ListView.h"
#include "main/Config/DataConstDefine.h"
#include "main/GameEvent/FormationEvents.h"
#include "main/NetSystem/NetSystem.h"
#include "main/NetSystem/Reconnection.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/FightEvents.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/MapEvents.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/ServerData/TalkDataManager.h"
#include "main/UI/Framework/BroadcastBar.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/War/EventFights.h"
#include "main/UI/War/UIBattleMapPvp.h"
#include "main/UI/War/UIBossEventLayer.h"
#include "main/UI/War/WarMap.h"
#include "main/UI/WorldMap/MapConveneStrip.h"
#include "main/UI/WorldMap/MapEventBoard.h"
#include "main/UI/WorldMap/MapMarchers.h"
#include "main/UI/WorldMap/MiniMap.h"
#include "main/UI/WorldMap/UIWorldMap.h"
#include "main/worldmap/WorldMap.h"
#include "protocol/ArmyId.h"
#include "protocol/messages/Map.h"
#include "protocol/messages/War.h"
#include "server/core/World.h"
#include "tests/main/Logic/Armies.h"
#include "tests/support/ScreenRun.h"

#include <numeric>
#include <set>

namespace velmora {
namespace {

constexpr int GuanYuLook = 5444;
constexpr auto FogRefusal = "请先清理迷雾区域，才可进行探索！";

class WorldMapScreen : public test::ScreenRun {
protected:
    WorldMapScreen() {
        logIn();
        session().g_CountryID = 0;
        session().gGuideStep = 30;
        writeMapData().gThreeCitys[0] = 500009;
    }

    UIWorldMap& enter() {
        UIWorldMap& map = open(UIType_WorldMap);
        run(1);
        return map;
    }

    /// The city nearest the world's middle, where the view may go as far as it likes, and not the boss's own.
    static int32_t middleCity(UIWorldMap& map) {
        int32_t middle = 0;
        double nearest = std::numeric_limits<double>::infinity();
        for (const auto& [id, city] : map._cities())
            if (const double far = std::hypot(city.base->x - WorldMap::Width / 2, city.base->y - WorldMap::Height / 2);
                id != BossCity && far < nearest) {
                nearest = far;
                middle = id;
            }
        return middle;
    }

    /// The map opened afresh in a window of that size, with no calls or events standing, and the boss living or not.
    UIWorldMap& enterAt(engine::PixelSize frame, bool boss) {
        engine::director().setFrameSize(frame);
        writeMapData()._conveneList.clear();
        writeMapData()._eventList.clear();
        writeMapData()._bossState.reset();
        if (boss) bossLives();
        UIWorldMap& map = enter();
        settle();
        return map;
    }

    /// Where a world point is on the screen now.
    static Vec2 onScreen(const UIWorldMap& map, float x, float y) { return map.getInnerMapPos() + Vec2{x, y}; }

    /// An event of the first kind in every city of the map at once.
    void eventInEveryCity(UIWorldMap& map) {
        std::map<int32_t, MapEvent> events;
        int32_t guid = 100;
        for (const auto& [id, city] : map._cities()) {
            events.emplace(guid, MapEvent{.guid = guid, .type = 1, .typeId = 1, .time = 3600, .cityId = id});
            ++guid;
        }
        writeMapData()._eventList = events;
        DispatchEvent(GameEvent_UIMap_City_Event);
    }

    /// The map opened afresh in a window of that size on the city nearest the world's middle, with a call to arms
    /// standing, or else the boss living.
    UIWorldMap& enterOnMiddleCity(engine::PixelSize frame, bool calls) {
        UIWorldMap& map = enterAt(frame, !calls);
        const MapCity& place = *worldMap().city(middleCity(map));
        map.moveToPos(float(place.x), float(place.y));
        settle();
        if (calls) {
            writeMapData()._conveneList.push_back(
                {.id = 1, .cityId = 530017, .start = engine::wallClock().now(), .name = "张飞"});
            DispatchEvent(GameEvent_ConveneID, {1});
            settle();
        }
        return map;
    }

    /// A lord of another country set down in a city, his runes of that level, and his figure there; none where the
    /// map drew him elsewhere.
    engine::Node* standIn(const UIWorldMap& map, ArmyId army, int32_t city, int16_t rune = 0) {
        test::deliver(
            msg::MoveNotify{
                .army = army.value, .name = "将一", .from = city, .to = city, .side = MapSide::Wei, .rune = rune},
            Connection::Map);
        settle();
        const MapCity& place = *worldMap().city(city);
        for (const auto& piece : node("_marcherFigure").parent()->children())
            if (piece->name() == MarcherFigureName &&
                (piece->toWorld({}) - onScreen(map, float(place.x), float(place.y))).length() < 80)
                return piece.get();
        return nullptr;
    }

    static void touch(Vec2 at, Vec2 move = {}) {
        engine::input().touchDown(at);
        if (move != Vec2{}) engine::input().touchMove(at + move);
        engine::input().touchUp(at + move);
    }

    /// From the living boss's panel, paid and picked: the flight is sent.
    void flyFirstTeamToTheBoss() {
        OpenUI(UIType_UIBossEventLayer, {.event = MapEvent{.guid = 1, .type = 14, .typeId = 14, .cityId = 600099}});
        run(1);
        GetNetSystem().onReceiveCommand(
            Connection::Game,
            protocol::PacketFrame{msg::BossShow::id, protocol::encode(msg::BossShow::Reply{.teleports = 1})}.bytes());
        settle();
        tap("_flyButton");
        settle();
        tap("_confirmButton");
        settle();
        tap("_formationButton1");
    }

    static constexpr int32_t BossCity = 600099, Home = 500009;
    /// War time, and the world boss living in his city.
    static void bossLives() {
        writeMapData().gMapState = 1;
        writeMapData()._bossState = BossState{.id = 1, .hp = 5000, .maxHp = 10000};
        writeMapData()._eventList[1] = MapEvent{.guid = 1,
                                                .type = 14,
                                                .typeId = 14,
                                                .time = 600,
                                                .cityId = BossCity,
                                                .curtime = int64_t(engine::wallClock().now())};
        writeMapData().g_teamId = 1;
    }
    /// The first team comes into a city, as the server tells it.
    static void arrive(int32_t city) { test::deliver(msg::MapCityEnterNotify{city}, Connection::Map); }
    /// The first team's fight against the boss, and its result.
    static void bossFight() {
        FightInfo record = test::pitchedBattle(1, 3);
        record.attacker.name = "主公";
        test::deliver(msg::MapFightInfoNotify{{record}}, Connection::Map);
    }
    static void bossFightEnds() { test::deliver(msg::BossFightEndNotify{321, 0, 2, {{2, 40}}}, Connection::Map); }

    void stepClient() override {
        ScreenRun::stepClient();
        if (everyFrame) everyFrame();
    }
    std::function<void()> everyFrame; ///< looks at the screens after each frame

    /// One event of the map at `city`, as the server lists it.
    static void postEvent(int32_t city, int32_t type = 1, int32_t typeId = 1) {
        writeMapData()._eventList = {{7,
                                      {.guid = 7,
                                       .type = type,
                                       .typeId = typeId,
                                       .time = 3600,
                                       .cityId = city,
                                       .curtime = engine::wallClock().now()}}};
        DispatchEvent(GameEvent_UIMap_City_Event);
    }
    /// Moves the view so that the marker of the event at `city` stands at `target` in the window.
    void markerAt(UIWorldMap& map, int32_t city, Vec2 target) {
        const MapCity& place = *worldMap().city(city);
        map.moveToPos(float(place.ex), float(place.ey));
        // A marker that stood under the calls to arms comes back at the map's next look, once the view left them.
        settle();
        const Vec2 off = node("_eventMarker").worldBounds().center() - target;
        map.moveToPos(float(place.ex) + off.x, float(place.ey) + off.y);
        settle();
    }

    /// Taps the map's ground beside the event's box, which closes it as a tap of the player's beside it does.
    static void tapBesideBox() {
        const engine::Rect box = node("_eventBox").worldBounds();
        for (const Vec2 at : {Vec2{box.center().x, box.top() + 16}, Vec2{box.center().x, box.bottom() - 16},
                              Vec2{box.left() - 16, box.center().y}, Vec2{box.right() + 16, box.center().y}})
            if (const auto widgets = engine::input().widgetsAt(at);
                !widgets.empty() && widgets.front()->name() == "_bgLayer")
                return engine::input().tap(at);
        ADD_FAILURE() << "no ground beside the event's box";
    }

    static bool layerHolds(const engine::Node* layer, const engine::Node* node) {
        return node && node->parent() == layer;
    }
};

TEST_F(WorldMapScreen, FogCoversEachZoneNotClearedAndOffersOnlyTheFogsThatMayBeFought) {
    enter();
    for (int zone = 1; zone <= 15; ++zone)
        EXPECT_TRUE(shown(fmt::format("_fog{}", zone))) << zone;
    EXPECT_TRUE(shown("_fogButton7")) << "Shu's first fog";
    EXPECT_FALSE(shown("_fogButton11") || shown("_fogButton8"));
    CloseUI(UIType_WorldMap, Closing::AtOnce);
    settle();

    // Shu's first two lands cleared: their fog is gone, and the fog that the second opens may be fought.
    writeMapData()._fogData[7] = true;
    writeMapData()._fogData[11] = true;
    enter();
    EXPECT_FALSE(shown("_fog7") || shown("_fog11"));
    EXPECT_TRUE(shown("_fogButton8"));
    EXPECT_FALSE(shown("_fogButton7") || shown("_fogButton12"));
}

TEST_F(WorldMapScreen, AFlagFollowsItsHolderFromLayerToLayer) {
    UIWorldMap& map = enter();
    CityView& xuchang = map._cities().at(1060125);
    EXPECT_EQ(xuchang.side, 1);
    const engine::Node* weiLayer = xuchang.sideNode->parent();
    map.updateCitySide(1060125, 1);
    EXPECT_EQ(xuchang.side, 0);
    EXPECT_NE(xuchang.sideNode->parent(), weiLayer);
    EXPECT_TRUE(layerHolds(map._cities().at(530017).sideNode->parent(), xuchang.sideNode)) << "beside Shu's own";

    map.updateCityState(1060125, 1);
    EXPECT_TRUE(xuchang.stateNode->visible() && xuchang.stateNode1->visible());
    map.updateCityState(1060125, 0);
    EXPECT_FALSE(xuchang.stateNode->visible() || xuchang.stateNode1->visible());
}

TEST_F(WorldMapScreen, TheCameraStaysInsideTheWorldAndTakesOneMoveAtATime) {
    UIWorldMap& map = enter();
    map.moveToPos(0, 0);
    EXPECT_EQ(map.getInnerMapPos(), Vec2(0, 0));
    map.moveToPos(4200, 2730);
    EXPECT_EQ(map.getInnerMapPos(), Vec2(960 - 4200, 540 - 2730));

    const CityView& luoyang = map._cities().at(600099);
    const CityView& jianye = map._cities().at(150148);
    const Vec2 onLuoyang{480 - float(luoyang.base->x), 270 - float(luoyang.base->y)};
    map.moveMapToSelf(luoyang, false);
    map.moveMapToSelf(jianye, false);
    run(0.5);
    EXPECT_EQ(map.getInnerMapPos(), onLuoyang) << "the second move came during the first";

    map.moveMapToSelf(jianye, false);
    map.moveMapToSelf(luoyang, true);
    EXPECT_EQ(map.getInnerMapPos(), onLuoyang) << "an instant placement is taken at once";
}

TEST_F(WorldMapScreen, ATapOnAFoggedCityPointsAtTheFogAndADragOpensNothing) {
    UIWorldMap& map = enter();
    const MapCity& chengdu = *worldMap().city(530017);

    // One rule tells a drag from a tap, slant ones too: a touch that moved the map under it opens nothing, and one
    // that opens the city left the map where it stood.
    const struct {
        Vec2 move;
        bool drags;
    } touches[] = {{{-11, 0}, true}, {{0, -11}, true}, {{-10, 9}, true},
                   {{8, -8}, false}, {{-9, 9}, false}, {{0, 9}, false}};
    for (const auto& [move, drags] : touches) {
        const Vec2 before = map.getInnerMapPos();
        touch(onScreen(map, float(chengdu.x), float(chengdu.y)), move);
        settle();
        EXPECT_EQ(map.getInnerMapPos() != before, drags) << "a touch that moves " << move.x << ", " << move.y;
        EXPECT_EQ(shows(FogRefusal), !drags) << "a touch that moves " << move.x << ", " << move.y;
        if (!shows(FogRefusal)) continue;
        tap("_cancellButton");
        settle();
        EXPECT_FALSE(map._curCityClick()) << "the refused city is forgotten";
    }
}

TEST_F(WorldMapScreen, ATapOnACitysPalaceOpensItsPanelWhateverStandsOverIt) {
    // Another lord stands in Chengdu, on its palace, whose roofs and wings reach past the city's hit box.
    constexpr int32_t Chengdu = 530017;
    writeMapData()._fogData[7] = true;
    UIWorldMap& map = enter();
    map.addPlayer({.id = 7, .heroId = 1, .city = Chengdu, .name = "路人"});
    const MapCity& city = *worldMap().city(Chengdu);
    map.moveToPos(float(city.x), float(city.y));
    settle();
    const engine::Rect palace = paintedBounds(node(fmt::format("_cityPicture{}", Chengdu)));
    const Vec2 o = map.getInnerMapPos();
    const engine::Rect box{{float(city.bounds.min.x) + o.x, float(city.bounds.min.y) + o.y},
                           {float(city.width), float(city.height)}};
    ASSERT_GT(palace.top(), box.top() + 8) << "the roofs stand above the hit box";
    ASSERT_LT(palace.left(), box.left() - 8) << "the wings stand beside it";
    struct Case {
        const char* where;
        Vec2 at;
        bool opens;
    };
    const Case cases[] = {
        {"the roof over it, under the lord's figure", {palace.center().x, palace.top() - 4}, true},
        {"the left wing", {palace.left() + 4, palace.center().y}, true},
        {"the right wing", {palace.right() - 4, palace.center().y}, true},
        {"the ground above the palace", {palace.center().x, palace.top() + 30}, false},
        {"the hit box", box.center(), true},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.where);
        engine::input().tap(one.at);
        run(0.5);
        EXPECT_EQ(shown("_buildButton_3") != nullptr, one.opens);
        if (one.opens) {
            ASSERT_NE(map._curCityClick(), nullptr);
            EXPECT_EQ(map._curCityClick()->id, Chengdu);
        }
        map.closeOwnPanel();
        settle();
    }
}

TEST_F(WorldMapScreen, ATapOnOpenGroundForgetsTheLastCity) {
    writeMapData()._fogData[7] = true;
    UIWorldMap& map = enter();
    const MapCity& chengdu = *worldMap().city(530017);
    touch(onScreen(map, float(chengdu.x), float(chengdu.y)));
    settle();
    EXPECT_FALSE(shows(FogRefusal));
    EXPECT_EQ(map._curCityClick(), &map._cities().at(530017));

    // The city's panel is up: a tap beside it puts it away and forgets the city too.
    ASSERT_FALSE(worldMap().getCityByPos(420, 1019));
    touch(onScreen(map, 420, 1019));
    EXPECT_EQ(map._curCityClick(), nullptr);

    const MapCity& home = *worldMap().city(500009);
    touch(onScreen(map, float(chengdu.x), float(chengdu.y)));
    map.hideUI(false);
    touch(onScreen(map, float(home.x), float(home.y)));
    EXPECT_EQ(map._curCityClick(), &map._cities().at(530017)) << "a camp is never picked";
}

TEST_F(WorldMapScreen, ClosingTheRefillDialogTellsWhatWaitsForARefill) {
    UIWorldMap& map = enter();
    std::vector<std::optional<int>> heard;
    engine::Node listener;
    AddEvent(GameEvent_UIFog, listener, [&](const std::optional<int>& payload) { heard.push_back(payload); });
    map.showTeam();
    settle();
    tap("_team2");
    settle();
    EXPECT_THAT(heard, testing::ElementsAre(std::optional<int>(0)));
}

/// The effects of that layout now in the scene.
int effectsOf(std::string_view file) {
    int count = 0;
    engine::director().scene().forEach([&](engine::Node& node) {
        const auto* effect = dynamic_cast<const Animation*>(&node);
        if (effect && effect->fileName().find(file) != std::string::npos) ++count;
    });
    return count;
}

TEST_F(WorldMapScreen, TheWarsScreensReachTheMapWhileItIsOpenAndARetreatFromACityBattleMarksWhereToGo) {
    EXPECT_EQ(warMap(), nullptr);
    UIWorldMap& map = enter();
    EXPECT_EQ(warMap(), static_cast<WarMap*>(&map));
    constexpr auto Target = "T_u_zhishidonghua";
    ASSERT_EQ(effectsOf(Target), 0);

    // Once the city's battle view has gone, the map marks the own cities at peace beside the team's city.
    writeMapData().gcity = 500009;
    open(UIType_UIBattleMapPvp, {.inBattle = true});
    tap("_retreatButton");
    run(1);
    EXPECT_FALSE(isUIOpen(UIType_UIBattleMapPvp));
    EXPECT_GT(effectsOf(Target), 0);
    EXPECT_EQ(map.moves().nextMove(), MapMoveType::Retreat);

    CloseUI(UIType_WorldMap, Closing::AtOnce);
    settle();
    EXPECT_EQ(warMap(), nullptr);
}

// The boss falls while the lord is asked to pay for the flight from its panel: the server refuses it, and nothing
// flew. The team stands where it stood, and its next arrival is its own, not the jump's.
TEST_F(WorldMapScreen, AFlightThatTheServerRefusesLeavesTheTeamWhereItStandsAndAwaitsNoJump) {
    UIWorldMap& map = enter();
    GetPlayer()._Gold = 10000;
    writeMapData()._bossState = BossState{.id = 1, .hp = 10, .maxHp = 100};
    writeMapData()._CurrentSoldierTeam[0] = 80;
    writeMapData()._TotalSoldierTeam[0] = 80;
    flyFirstTeamToTheBoss();
    ASSERT_TRUE(map.moves().awaitsJump(0)) << "the jump awaited";
    test::reply<msg::MapTeam>({});
    test::reply<msg::MapTeleport>({.result = msg::MapTeleport::BossFallen});
    run(0.2);
    EXPECT_TRUE(shows("魔王伏诛"));
    EXPECT_EQ(GetMapData().gcity, 500009);
    EXPECT_FALSE(map.moves().awaitsJump(0));
}

// A team answers a call to arms, and another then flies to the boss, whom the server says has fallen: the refused
// flight drops its own wait alone, and the answering team's arrival is still the jump, placed at once and shown.
TEST_F(WorldMapScreen, AFlightThatTheServerRefusesLeavesACallToArmsItsJump) {
    constexpr int32_t Chengdu = 530017;
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    writeMapData()._conveneList.push_back(
        {.id = 7, .cityId = Chengdu, .start = engine::wallClock().now(), .name = "张飞"});
    UIWorldMap& map = enter();
    GetPlayer()._Gold = 10000;
    writeMapData()._bossState = BossState{.id = 1, .hp = 10, .maxHp = 100};
    for (const int team : {0, 1}) {
        writeMapData()._CurrentSoldierTeam[size_t(team)] = 80;
        writeMapData()._TotalSoldierTeam[size_t(team)] = 80;
    }
    GetCharacterServerDataManager().GetZhenXingData(2)[5444] = {5444, 10156, 1, 1};
    tap("_convente");
    settle();
    tap("_confirmButton");
    settle();
    tap("_formationButton2");
    test::reply<msg::MapTeam>({});
    test::reply<msg::MapResponseConvent>({.result = 0, .soldiers = 80});
    settle();

    flyFirstTeamToTheBoss();
    test::reply<msg::MapTeam>({});
    test::reply<msg::MapTeleport>({.result = msg::MapTeleport::BossFallen});
    run(0.2);
    ASSERT_TRUE(shows("魔王伏诛"));
    settle();
    EXPECT_FALSE(map.moves().awaitsJump(0)) << "the flight's wait is gone";
    ASSERT_TRUE(map.moves().awaitsJump(1)) << "the call to arms' is not";

    const Vec2 before = map.getInnerMapPos();
    DispatchEvent(GameEvent_UIMap_Move_City, MapArrival{.city = Chengdu, .team = 1});
    run(2);
    EXPECT_FALSE(map.moves().awaitsJump(1)) << "the jump came";
    EXPECT_NE(map.getInnerMapPos(), before) << "and the map went to show it";
}

TEST_F(WorldMapScreen, AMinuteBeforeThePhaseTurnsItsBannerIsDueOnceAndTheStateButtonBurnsInWarTime) {
    const UIWorldMap& map = enter();
    WarPhase& s = writeMapData();
    const auto announce = [&s](int state, int left) {
        s.gMapState = state;
        s.gMapTime = left;
        s.gSystemMapTime = engine::wallClock().now();
        DispatchEvent(GameEvent_MyselfInfoChange);
    };
    announce(0, 60);
    announce(0, 60);
    run(30);
    announce(0, 60);
    run(29);
    EXPECT_EQ(effectsOf("T_gz_kaiqitx"), 0);
    run(1.5);
    EXPECT_EQ(effectsOf("T_gz_kaiqitx"), 1) << "one banner for one minute, however often it was announced";
    EXPECT_TRUE(map._bannerScheduled);

    const auto flamesShown = [] {
        for (const auto& child : node("_stateButton").children())
            if (const auto* effect = dynamic_cast<const Animation*>(child.get())) return effect->visible();
        return false;
    };
    EXPECT_FALSE(flamesShown()) << "at peace";
    announce(1, 3600);
    EXPECT_FALSE(map._bannerScheduled) << "another time left allows the next banner";
    EXPECT_TRUE(flamesShown());
    EXPECT_EQ(effectsOf("T_gz_zhanzhengshiqitx"), 1) << "one effect, made once";
    announce(1, 60);
    run(60.5);
    EXPECT_EQ(effectsOf("T_gz_jieshutx"), 1) << "the war that was on when it was due ends";
}

// An empty team's card takes a tap only while the lord's level has yet to open its team, and then tells him at which
// level it opens, as the formation's tab does; the active team stays and no refill is offered either way.
TEST_F(WorldMapScreen, AnEmptyTeamsCardTellsTheLevelThatOpensItAndIsNoTeamToPick) {
    struct Case {
        int level, team;
        const char* told; ///< the tip, or none where the card takes no tap
    };
    for (const auto& [level, team, told] :
         {Case{28, 3, "40级开启"}, Case{19, 2, "20级开启"}, Case{39, 3, "40级开启"}, Case{28, 2, nullptr}}) {
        SCOPED_TRACE(testing::Message() << "level " << level << ", team " << team);
        GetPlayer()._Level = level;
        GetCharacterServerDataManager().GetZhenXingData(team).clear();
        enter();
        GetNetSystem().CreateMapConnect(0, {});
        runUntil([] { return GetNetSystem().isConnected(Connection::Map); });
        DispatchEvent(UITeamEvent);
        settle();
        ASSERT_EQ(textOf(fmt::format("_soldierCountLabel{}", team)), "0/0");
        tap(fmt::format("_teamButton{}", team));
        run(0.2);
        EXPECT_EQ(shows("级开启"), told != nullptr);
        if (told) {
            EXPECT_TRUE(shows(told));
        }
        settle();
        EXPECT_EQ(GetMapData().g_teamId, 1);
        EXPECT_FALSE(shows("是否募兵"));
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
    }
}

TEST_F(WorldMapScreen, TheRecruitArrowSlidesTheTeamCardsOutAndBackOnceTheTutorialHasPassed) {
    enter();
    engine::Node& cards = node("Image_bg1");
    const float home = cards.x();
    tap("_recruitArrowButton");
    run(0.3);
    EXPECT_EQ(cards.x(), home - 128);
    tap("_recruitArrowButton");
    run(0.3);
    EXPECT_EQ(cards.x(), home);

    session().gGuideStep = 22;
    tap("_recruitArrowButton");
    run(0.3);
    EXPECT_EQ(cards.x(), home) << "still in the tutorial";
}

TEST_F(WorldMapScreen, ACitysNameAndFlagFadeUnderTheTeamCardsTheEventListsHeadingAndTheChatsLinesAndComeBackOnceClear) {
    UIWorldMap& map = enter();
    const CityView& luoyang = map._cities().at(600099);
    const engine::Size window = engine::director().visibleSize();
    const Vec2 middle{window.width / 2, window.height / 2};
    // The view puts the middle of the city's name at a point of the window.
    const auto nameAt = [&](Vec2 to) {
        const Vec2 world = drawnBounds(*luoyang.nameLabel).center() - map.getInnerMapPos();
        const Vec2 centre = world + middle - to;
        map.moveToPos(centre.x, centre.y);
        run(0.3);
    };
    // Faded out whole, the name and the flag together, and back whole.
    const auto away = [&] { return luoyang.nameLabel->opacity() == 0 && luoyang.sideNode->opacity() == 0; };
    const auto back = [&] {
        return luoyang.nameLabel->visible() && luoyang.nameLabel->opacity() == 255 && luoyang.sideNode->visible() &&
               luoyang.sideNode->opacity() == 255;
    };
    const engine::Node& heading = *node("_eventButton").children().front();
    struct Case {
        const char* under;
        std::function<Vec2()> at;
        std::function<void()> clear; ///< takes the panel from over the name
    };
    const Case cases[] = {
        {"the first team's card",
         [] {
             return drawnBounds(node("_teamButton1")).center() + Vec2{30, 0};
         },
         [] { tap("_recruitArrowButton"); }},
        {"the event list's heading", [&] { return drawnBounds(heading).center(); },
         [&] {
             nameAt(drawnBounds(heading).center() - Vec2{0, 120});
         }},
        // The ticker's glass comes up with the first line said after the view has come there.
        {"the chat's lines",
         [] {
             const Vec2 at = node("_talkMiniListView").worldBounds().center();
             TalkData line = TalkDataManager::CreateTalk(session().gUid);
             line.text = "今晚集合";
             GetTalkDataManager().insertTalkData(line);
             DispatchEvent(GameEvent_TalkChange, line);
             return at;
         },
         [&] {
             nameAt(drawnBounds(node("_tickerGround")).center() + Vec2{0, 120});
         }},
    };
    for (const Case& one : cases) {
        nameAt(one.at());
        EXPECT_TRUE(away()) << "under " << one.under;
        one.clear();
        run(0.5);
        EXPECT_TRUE(back()) << "clear of " << one.under;
    }
}

// The server tells of the cities again and again in a war hour, a city that changes hands among them: the flag of one
// that stands under the event list stays away in the frame that the news comes, not till the screen's next look.
TEST_F(WorldMapScreen, AFlagUnderTheEventListStaysAwayAsTheServerTellsOfItsCityAgain) {
    UIWorldMap& map = enter();
    constexpr int32_t Luoyang = 600099;
    const engine::Size window = engine::director().visibleSize();
    const Vec2 middle{window.width / 2, window.height / 2};
    const engine::Node& heading = *node("_eventButton").children().front();
    const Vec2 world = drawnBounds(*map._cities().at(Luoyang).nameLabel).center() - map.getInnerMapPos();
    const Vec2 centre = world + middle - drawnBounds(heading).center();
    map.moveToPos(centre.x, centre.y);
    run(0.3);
    const auto shows = [](const engine::Node& piece) {
        for (const engine::Node* up = &piece; up; up = up->parent())
            if (!up->visible() || up->opacity() == 0) return false;
        return true;
    };
    // Each case at every point between two looks of the screen.
    for (const bool handsChange : {false, true})
        for (int frame = 0; frame < 3; ++frame) {
            const CityView& luoyang = map._cities().at(Luoyang);
            SCOPED_TRACE(
                fmt::format("{}, {} frames on", handsChange ? "another holder" : "its holder as he was", frame));
            ASSERT_FALSE(shows(*luoyang.sideNode)) << "the flag stood under the list's heading";
            run(Tick * frame);
            msg::MapCityPresendNotify push;
            push.cities.push_back({.city = Luoyang, .side = MapSide((luoyang.side + int(handsChange)) % 3)});
            test::deliver(push, Connection::Map);
            run(Tick);
            EXPECT_FALSE(shows(*map._cities().at(Luoyang).sideNode)) << "the flag came out under the list";
            run(0.3);
        }
}

TEST_F(WorldMapScreen, AnEventBoxNearTheWindowsEdgeComesOutFromUnderTheTeamCardsAndTheSmallWorld) {
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    UIWorldMap& map = enter();
    // The marker below the team cards, then just left of the small world, below the convoy's button: a box over either
    // would reach under them.
    for (const auto& [city, target] : {std::pair{530017, Vec2{150, 125}}, std::pair{600099, Vec2{768, 100}}}) {
        postEvent(city);
        markerAt(map, city, target);
        tap("_eventMarker");
        settle();
        ASSERT_TRUE(shown("_eventBox")) << city;
        const engine::Rect box = node("_eventBox").worldBounds();
        for (const auto* display : {"_teamButton1", "_teamButton2", "_teamButton3", "_smallMapButton", "_runWagon"})
            EXPECT_FALSE(box.intersects(node(display).worldBounds())) << display << " over the box of " << city;
        EXPECT_TRUE(box.left() >= 0 && box.right() <= 960) << city;
        engine::input().tap({box.center().x, box.top() + 16});
        settle();
        ASSERT_FALSE(shown("_eventBox"));
    }
}

// The calls to arms stand over the map's top: a box opened under one comes down below it, title and all.
TEST_F(WorldMapScreen, AnEventBoxComesDownFromUnderTheCallsToArms) {
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    writeMapData()._conveneList.push_back(
        {.id = 1, .cityId = 530017, .start = engine::wallClock().now(), .name = "张飞"});
    UIWorldMap& map = enter();
    const auto& strip = node<engine::ListView>("_conveneList");
    ASSERT_EQ(strip.itemCount(), 1u);
    const engine::Rect call = strip.item(0).worldBounds();
    postEvent(530017);
    // The marker right under the call, where the box above it would reach over the call's lower half.
    markerAt(map, 530017, {call.center().x, call.bottom() - 90});
    tap("_eventMarker");
    settle();
    ASSERT_TRUE(shown("_eventBox"));
    const engine::Rect box = node("_eventBox").worldBounds();
    EXPECT_FALSE(box.intersects(strip.item(0).worldBounds()));
    EXPECT_TRUE(box.bottom() >= 0) << "the box stays in the window";
}

// The map's event list stands at the window's right under its heading and fold button: a box opened for an event
// beside it comes out left of them, whether the list is down or folded up.
TEST_F(WorldMapScreen, AnEventBoxNearTheRightEdgeComesOutFromUnderTheEventList) {
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    UIWorldMap& map = enter();
    writeMapData()._eventList = {
        {7, {.guid = 7, .type = 1, .typeId = 1, .time = 3600, .cityId = 600099, .curtime = engine::wallClock().now()}}};
    DispatchEvent(GameEvent_UIMap_City_Event);
    const auto& list = node<engine::ListView>("_eventList");
    ASSERT_EQ(list.itemCount(), 1u);
    const MapCity& place = *worldMap().city(600099);
    for (const bool folded : {false, true}) {
        if (folded) {
            tap("_eventActionButton");
            run(0.5);
            ASSERT_FALSE(shown("_eventList"));
        }
        // The marker under the list's rows and left of them, where a box above it would reach under the list and the
        // fold button beside its heading.
        const engine::Rect rows = list.item(0).worldBounds();
        const engine::Rect fold = node("_eventActionButton").worldBounds();
        map.moveToPos(float(place.ex), float(place.ey));
        const Vec2 off = node("_eventMarker").worldBounds().center() - Vec2{rows.left() - 20, fold.bottom() - 100};
        map.moveToPos(float(place.ex) + off.x, float(place.ey) + off.y);
        settle();
        tap("_eventMarker");
        settle();
        ASSERT_TRUE(shown("_eventBox")) << folded;
        const engine::Rect box = node("_eventBox").worldBounds();
        EXPECT_FALSE(box.intersects(fold)) << "the fold button over the box, folded " << folded;
        EXPECT_FALSE(box.intersects(drawnBounds(node("_eventButton")))) << "the list over the box, folded " << folded;
        EXPECT_TRUE(box.left() >= 0 && box.right() <= 960 && box.bottom() >= 0 && box.top() <= 540) << folded;
        engine::input().tap({box.center().x, box.top() + 16});
        settle();
        ASSERT_FALSE(shown("_eventBox"));
    }
}

// A box moved in from the window's edges goes beside its marker rather than over it: neither the marker tapped nor the
// city that the box tells of lies under it, wherever the marker stands in the window, in either shape of window.
TEST_F(WorldMapScreen, AnEventBoxStandsClearOfItsMarkerAndItsCity) {
    constexpr int32_t City = 530017;
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    for (const engine::PixelSize frame : {engine::PixelSize{1280, 720}, {1024, 768}, {1920, 720}}) {
        UIWorldMap& map = enterAt(frame, false);
        const engine::Size window = engine::director().visibleSize();
        // The markers of a bandits' raid and a prison cart, high in the window, where the box would come down over
        // them, then in the middle and by the window's sides below the controls.
        for (const int32_t row : {3, 13})
            for (const Vec2 target :
                 {Vec2{window.width / 2, window.height - 220}, Vec2{window.width / 2, window.height - 160},
                  Vec2{window.width / 2, window.height / 2}, Vec2{260, window.height - 200},
                  Vec2{window.width - 300, window.height - 190}}) {
                const std::string where =
                    fmt::format("row {} at {},{} in {}x{}", row, target.x, target.y, frame.width, frame.height);
                postEvent(City, 2, row);
                markerAt(map, City, target);
                const MapCity& place = *worldMap().city(City);
                tap("_eventMarker");
                settle();
                ASSERT_TRUE(shown("_eventBox")) << where;
                const engine::Rect box = node("_eventBox").worldBounds();
                const engine::Rect marker = paintedBounds(*node("_eventMarker").parent());
                const engine::Rect ground{cityGround(place).origin + map.getInnerMapPos(), cityGround(place).size};
                EXPECT_FALSE(overlaps(box, marker)) << "the box over its marker, " << where;
                EXPECT_FALSE(overlaps(box, ground)) << "the box over its city, " << where;
                EXPECT_TRUE(box.left() >= 0 && box.right() <= window.width && box.bottom() >= 0 &&
                            box.top() <= window.height)
                    << where;
                for (const auto* display : {"_teamButton1", "_smallMapButton", "_eventButton", "_headImage"})
                    EXPECT_FALSE(overlaps(box, drawnBounds(node(display)))) << display << " over the box, " << where;
                tapBesideBox();
                settle();
                ASSERT_FALSE(shown("_eventBox")) << where;
            }
        writeMapData()._eventList.clear();
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
    }
    engine::director().setFrameSize({960, 540});
}

TEST_F(WorldMapScreen, ACitysPanelComesOutWholeFromUnderTheControlsBesideIt) {
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    UIWorldMap& map = enter();
    const MapCity& luoyang = *worldMap().city(600099);
    const Vec2 middle = Vec2{960, 540} / 2;
    // A city tapped under the buttons of the top right, beside the lord's merit, and over the small world.
    for (const Vec2 at : {Vec2{700, 430}, Vec2{330, 465}, Vec2{700, 130}}) {
        map.moveToPos(float(luoyang.x) + middle.x - at.x, float(luoyang.y) + middle.y - at.y);
        settle();
        engine::input().tap(at);
        run(0.5);
        ASSERT_TRUE(shown("_buildButton_3")) << at.x << "," << at.y;
        std::vector<engine::Rect> parts{node("_buildInfoPanel").children().front()->worldBounds(),
                                        node("_cityStateImage").worldBounds()};
        for (int number = 1; number <= 6; ++number)
            if (shown(fmt::format("_buildButton_{}", number)))
                parts.push_back(node(fmt::format("_buildButton_{}", number)).worldBounds());
        for (const engine::Rect& part : parts) {
            EXPECT_TRUE(part.left() >= 0 && part.right() <= 960 && part.bottom() >= 0 && part.top() <= 540);
            for (const auto* control : {"_backButton", "_stateButton", "_helpButton", "_eventButton", "_headImage",
                                        "Image_bg2", "_smallMapButton"})
                EXPECT_TRUE(part.intersection(drawnBounds(node(control))).empty())
                    << control << " over the panel of a city tapped at " << at.x << "," << at.y;
        }
        engine::input().tap({480, 40});
        settle();
        ASSERT_FALSE(shown("_buildButton_3"));
    }
}

TEST_F(WorldMapScreen, ACitysButtonThatMustMoveGoesNoFartherThanItsOwnSize) {
    // The go button, a strip standing over its left third and far beyond it, above and below, so that it must go to the
    // right, and a name beside it there. Where the name leaves room within the button's size it keeps clear of the
    // name; where the name fills that room, it goes over the name rather than farther, away from its own city.
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    UIWorldMap& map = enter();
    const MapCity& luoyang = *worldMap().city(600099);
    map.moveToPos(float(luoyang.x), float(luoyang.y));
    settle();
    engine::input().tap(onScreen(map, float(luoyang.x), float(luoyang.y)));
    run(0.5);
    ASSERT_TRUE(shown("_buildButton_3"));
    MapCityPanel& panel = map._cityPanel();
    panel.putButtonsBack();
    const engine::Rect at = drawnBounds(node("_buildButton_3"));
    const float w = at.size.width, h = at.size.height;
    const engine::Rect strip{{at.left() - w, at.bottom() - h}, {w / 3 + w, 3 * h}};
    const engine::Rect window{{}, engine::director().visibleSize()};
    struct Case {
        const char* name;
        float nameFrom; ///< where the name begins, right of the strip
        bool clearOfName;
    };
    for (const Case& one : {Case{"a name beyond the button's reach", at.right() + 2 * w, true},
                            Case{"a name filling the button's reach", strip.right() + 1, false}}) {
        SCOPED_TRACE(one.name);
        const engine::Rect name{{one.nameFrom, at.bottom() - 2 * h}, {4 * w, 5 * h}};
        const std::vector<engine::Rect> moved = panel.placeButtons(std::span(&strip, 1), std::span(&name, 1), window);
        const engine::Rect now = drawnBounds(node("_buildButton_3"));
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved.front(), now);
        EXPECT_FALSE(overlaps(now, strip));
        const Vec2 shift = now.origin - at.origin;
        EXPECT_TRUE(std::abs(shift.x) <= w && std::abs(shift.y) <= h) << shift.x << "," << shift.y;
        EXPECT_EQ(!overlaps(now, name), one.clearOfName);
    }
}

TEST_F(WorldMapScreen, AnEventOfWarTimeCannotBeClaimedAtPeace) {
    writeMapData()._fogData[7] = true;
    writeMapData().gThreeCitys[0] = 530017;
    writeMapData().gMapState = 0;
    UIWorldMap& map = enter();
    writeMapData()._eventList = {
        {7, {.guid = 7, .type = 2, .typeId = 1, .time = 3600, .cityId = 530017, .curtime = engine::wallClock().now()}}};
    DispatchEvent(GameEvent_UIMap_City_Event);
    map.moveMapToSelf(map._cities().at(530017), true);
    settle();
    tap("_eventMarker");
    settle();
    ASSERT_EQ(node<engine::Button>("_commitButton1").title().string(), "领取") << "the team stands there";
    tap("_commitButton1");
    run(0.2);
    EXPECT_TRUE(shows("不可领取"));
    EXPECT_TRUE(writeMapData()._eventList.contains(7)) << "nothing was handed in";
}

// The screen keeps its layout from one opening to the next: each finds the list down, with its arrow as drawn and all
// of its room under the heading, whatever the last left of them.
TEST_F(WorldMapScreen, TheEventListFoldsUpUnderItsHeadingAndComesBack) {
    enter();
    engine::Node& list = node("_eventList");
    const Vec2 home = list.position();
    const Vec2 arrow = node("_eventListFlag").scale();
    tap("_eventActionButton");
    run(0.3);
    EXPECT_FALSE(shown("_eventList")) << "folded, it takes no touch";
    tap("_eventActionButton");
    run(0.05);
    EXPECT_TRUE(shown("_eventList")) << "it shows as it comes down";
    run(0.3);
    EXPECT_EQ(list.position(), home);
    EXPECT_EQ(node("_eventListFlag").scale(), arrow);

    tap("_eventActionButton");
    run(0.3);
    CloseUI(UIType_WorldMap, Closing::AtOnce);
    settle();
    enter();
    ASSERT_TRUE(shown("_eventList")) << "the next opening finds it down";
    EXPECT_EQ(node("_eventListFlag").scale(), arrow);
    const auto now = engine::wallClock().now();
    for (const int32_t city : {530017, 150148, 1060125, 500009})
        writeMapData()._eventList.insert(
            {city, {.guid = city, .type = 1, .typeId = 1, .time = 3600, .cityId = city, .curtime = now}});
    DispatchEvent(GameEvent_UIMap_City_Event);
    const auto& rows = node<engine::ListView>("_eventList");
    ASSERT_EQ(rows.itemCount(), 4u);
    EXPECT_TRUE(drawnBounds(rows).contains(rows.item(3).worldBounds().center()))
        << "the rows show in the room that the last opening left with none";
    const float top = rows.worldBounds().top();
    tap("_eventActionButton");
    run(0.3);
    tap("_eventActionButton");
    run(0.3);
    EXPECT_FLOAT_EQ(rows.worldBounds().top(), top) << "and it folds and comes back as before";
    // Rows that come while it slides.
    for (const bool folding : {true, false}) {
        tap("_eventActionButton");
        run(0.05);
        const int32_t city = folding ? 600099 : 490156;
        writeMapData()._eventList.insert(
            {city, {.guid = city, .type = 1, .typeId = 1, .time = 3600, .cityId = city, .curtime = now}});
        DispatchEvent(GameEvent_UIMap_City_Event);
        run(0.3);
        EXPECT_EQ(shown("_eventList") == nullptr, folding);
    }
    EXPECT_FLOAT_EQ(rows.worldBounds().top(), top) << "the list keeps its top under the heading";
}

// The event list is as tall as its rows under its heading: a marker below its last row takes the tap, where the
// list's empty part took it off the map.
TEST_F(WorldMapScreen, TheEventListTakesNoTapBelowItsRows) {
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    UIWorldMap& map = enter();
    // The room that the layout gives the list under its heading, which an empty list does not take.
    const engine::Rect top = node("_eventList").worldBounds();
    const engine::Rect room{{top.left(), top.top() - 188}, {top.size.width, 188}};
    writeMapData()._eventList = {
        {7, {.guid = 7, .type = 1, .typeId = 1, .time = 3600, .cityId = 600099, .curtime = engine::wallClock().now()}}};
    DispatchEvent(GameEvent_UIMap_City_Event);
    const auto& list = node<engine::ListView>("_eventList");
    ASSERT_EQ(list.itemCount(), 1u);
    const engine::Rect row = list.item(0).worldBounds();
    EXPECT_NEAR(list.worldBounds().top(), room.top(), 0.5) << "the list keeps its top under the heading";
    EXPECT_TRUE(list.worldBounds().bottom() >= row.bottom() - 0.5) << "and ends with its row";
    // The marker in the room that the list had below its one row.
    const MapCity& place = *worldMap().city(600099);
    map.moveToPos(float(place.ex), float(place.ey));
    const Vec2 off = node("_eventMarker").worldBounds().center() - Vec2{row.center().x, row.bottom() - 60};
    map.moveToPos(float(place.ex) + off.x, float(place.ey) + off.y);
    settle();
    ASSERT_TRUE(room.contains(node("_eventMarker").worldBounds().center()));
    tap("_eventMarker");
    settle();
    EXPECT_TRUE(shown("_eventBox"));
}

// Pingyu lies at the world's eastern edge, where the view stops with its marker under the event list. A shared row
// leads to a marker that shows clear of the controls while one of its events has one; where its only event lies there,
// the list folds away from over the marker, and the map's next opening finds it down again.
TEST_F(WorldMapScreen, AnEventRowLeadsToAMarkerClearOfTheControlsAndFoldsTheListFromOverOneAtTheWorldsEdge) {
    constexpr int32_t Edge = 780194, Middle = 600099;
    for (const int kind : {6, 13}) {
        UIWorldMap& map = enter();
        const auto now = engine::wallClock().now();
        const auto at = [&](int32_t guid, int32_t city) {
            return std::pair{
                guid, MapEvent{.guid = guid, .type = kind, .typeId = 1, .time = 3600, .cityId = city, .curtime = now}};
        };
        // Under a list of five rows, which the view cannot take Pingyu's marker off.
        const auto fiveRows = [&](std::map<int32_t, MapEvent> events) {
            for (const int32_t city : {530017, 150148, 1060125, 500009})
                events.insert(
                    {city, {.guid = city, .type = 1, .typeId = 1, .time = 3600, .cityId = city, .curtime = now}});
            writeMapData()._eventList = std::move(events);
            DispatchEvent(GameEvent_UIMap_City_Event);
        };
        fiveRows({at(7, Edge), at(8, Middle)});
        const MapCity& middle = *worldMap().city(Middle);
        for (int round = 0; round < 6; ++round) {
            map.moveToPos(float(middle.x) + (round % 2 ? 900 : -900), float(middle.y));
            settle();
            tap(node<engine::ListView>("_eventList").item(0));
            run(0.5);
            ASSERT_TRUE(shown("_eventList")) << kind << ": the list stays down";
            EXPECT_NEAR(onScreen(map, float(middle.x), float(middle.y)).x, 480, 1) << kind << ": led to the middle";
        }
        fiveRows({at(7, Edge)});
        const engine::Rect rows = drawnBounds(node("_eventList"));
        tap(node<engine::ListView>("_eventList").item(0));
        run(0.5);
        EXPECT_FALSE(shown("_eventList")) << kind << ": the list folded";
        const engine::Node& markers = *node("_eventMarker").parent()->parent();
        const auto edge =
            std::ranges::find_if(markers.children(), [](const auto& bubble) { return bubble->tag() == Edge; });
        ASSERT_NE(edge, markers.children().end());
        const engine::Rect marker = paintedBounds(**edge);
        EXPECT_TRUE(marker.intersects(rows)) << kind << ": the world's edge keeps the marker where the list stood";
        for (const auto* control : {"_eventButton", "_smallMapButton", "_runWagon"})
            if (const engine::Node* over = shown(control)) {
                EXPECT_FALSE(marker.intersects(drawnBounds(*over))) << kind << ": " << control << " over the marker";
            }
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
    }
}

// Every city's marker, led to from the event list, in a window of 16:9, 4:3 and a wide one: the view goes as far as it
// may to take it off the controls, the controls over it that fold (the list, the team cards, the merit bar) fold, and
// where one that stays lies over it at the world's edge (the small world over Yangxian), its box opens; the boss's
// button stands meanwhile.
TEST_F(WorldMapScreen, AnEventRowShowsItsMarkerClearOfTheControlsOrOpensItsBoxAtEveryCityAndWindow) {
    constexpr int32_t West = 180005, Corner = 60193;
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    for (const engine::PixelSize frame : {engine::PixelSize{960, 540}, {1024, 768}, {1800, 720}}) {
        engine::director().setFrameSize(frame);
        UIWorldMap& map = enter();
        const auto now = engine::wallClock().now();
        const engine::Rect window = engine::director().windowArea();
        std::vector<int32_t> boxes;
        for (const auto& [id, city] : map._cities()) {
            // The boss stands too, with its button under the currency bar.
            writeMapData()._eventList = {
                {5, MapEvent{.guid = 5, .type = 1, .typeId = 1, .time = 3600, .cityId = id, .curtime = now}},
                {6, MapEvent{.guid = 6, .type = 14, .typeId = 14, .time = 3600, .cityId = 600099, .curtime = now}}};
            DispatchEvent(GameEvent_UIMap_City_Event);
            ASSERT_TRUE(shown("_boosButton"));
            map.moveToPos(float(WorldMap::Width / 2), float(WorldMap::Height / 2));
            settle();
            tap("_mapEventItemButton");
            run(0.6);
            const engine::Node& markers = *node("_eventMarker").parent()->parent();
            const auto bubble = std::ranges::find_if(
                markers.children(), [cityId = id](const auto& marker) { return marker->tag() == cityId; });
            ASSERT_NE(bubble, markers.children().end()) << id;
            const engine::Rect marker = paintedBounds(**bubble);
            const std::vector<engine::Rect> controls = map.mapControls();
            const bool clear =
                window.contains(marker.origin) &&
                window.contains(marker.origin + Vec2{marker.size.width, marker.size.height}) &&
                std::ranges::none_of(controls, [&marker](const engine::Rect& over) { return overlaps(marker, over); });
            if (shown("_eventBox")) {
                EXPECT_FALSE(clear) << id << " " << city.name << ": a box opened for a marker in plain sight";
                boxes.push_back(id);
                tapBesideBox();
                settle();
            } else {
                EXPECT_TRUE(clear) << frame.width << "x" << frame.height << " " << id << " " << city.name
                                   << ": the marker lies under a control, and no box opened";
            }
            // In a window of 4:3 the view goes far enough up or down to take Qingyi's marker off the cards.
            if (id == West && frame.width != 1024) {
                EXPECT_LT(node("Image_bg1").x(), -50) << frame.width << ": the cards folded from over Qingyi's marker";
            }
            if (!shown("_eventList")) tap("_eventActionButton");
            if (node("Image_bg1").x() < -50) tap("_recruitArrowButton");
            settle();
        }
        EXPECT_EQ(boxes, std::vector<int32_t>{Corner}) << frame.width << "x" << frame.height;
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
    }
    engine::director().setFrameSize({960, 540});
}

TEST_F(WorldMapScreen, AnEventsBubbleKeepsClearOfTheOtherCitiesNamesAndFlagsAndStaysOnItsOwnCity) {
    // An event in every city at once, of both kinds: each bubble is weighed against the names and flags of all the
    // others, and stays within reach of the spot that its city gives it.
    constexpr float Reach = 48;
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    UIWorldMap& map = enter();
    const auto now = engine::wallClock().now();
    std::map<int32_t, MapEvent> events;
    int32_t guid = 100;
    for (const auto& [id, city] : map._cities()) {
        const int kind = guid % 2 == 0 ? 1 : MapEventRow::Uprising;
        events.emplace(guid, MapEvent{.guid = guid,
                                      .type = kind,
                                      .typeId = kind == 1 ? 1 : MapEventRow::UprisingRow,
                                      .time = 3600,
                                      .cityId = id,
                                      .curtime = now});
        ++guid;
    }
    writeMapData()._eventList = events;
    DispatchEvent(GameEvent_UIMap_City_Event);
    run(0.1);
    const engine::Node& markers = *node("_eventMarker").parent()->parent();
    size_t weighed = 0;
    for (const auto& marker : markers.children()) {
        const auto own = map._cities().find(marker->tag());
        ASSERT_NE(own, map._cities().end());
        const engine::Rect bubble = paintedBounds(*marker);
        ++weighed;
        const engine::Node& layer = *marker->parent();
        const Vec2 spot = layer.toWorld({float(own->second.base->ex), float(own->second.base->ey)});
        EXPECT_LE((layer.toWorld(marker->position()) - spot).length(), Reach)
            << own->second.name << ": the bubble left its city";
        // The stem at the bubble's foot points at what the city's picture draws, not at a road beside it, nor just
        // below the walls: a bubble that its neighbours' names push off every place the stem as drawn points at turns
        // or shortens its stem to reach them, and one that needs no such turn keeps it as drawn.
        const engine::Rect walls = paintedBounds(node(fmt::format("_cityPicture{}", own->first)));
        const Vec2 tip = layer.toWorld(MapEventBoard::stemTip(*marker));
        EXPECT_TRUE(walls.grown(-1.5f, -1.5f).contains(tip))
            << own->second.name << ": the bubble points beside its city, " << tip.x - walls.left() << ","
            << tip.y - walls.bottom() << " from the foot of its walls";
        const Vec2 drawn = layer.toWorld(marker->position() + MapEventBoard::StemTip);
        if (walls.grown(-2, -2).contains(drawn)) {
            EXPECT_LT((tip - drawn).length(), 0.5f) << own->second.name << ": the stem turned with no need";
        }
        for (const auto& [id, other] : map._cities()) {
            if (id == own->first) continue;
            const std::array<const engine::Node*, 2> parts{other.nameLabel, other.sideNode};
            for (const engine::Node* part : parts) {
                if (!part || !part->visible()) continue;
                EXPECT_FALSE(overlaps(bubble, drawnBounds(*part).grown(-1, -1)))
                    << own->second.name << "'s bubble lies over " << other.name << "'s "
                    << (part == parts[0] ? "name" : "flag");
            }
        }
    }
    EXPECT_EQ(weighed, map._cities().size());
}

// A bubble stands at its palace's corner, where its stem points. Moved off a neighbour's name it keeps beside its
// palace: 犍为's, moved off 越嶲's name, came over its own roof's middle; one over the roof's middle or down over the
// walls reads as a lid on the palace, and one over another palace as that city's. An event in every city at once.
TEST_F(WorldMapScreen, AnEventsBubbleStandsBesideItsOwnPalaceAndOffTheOthers) {
    /// How much farther over its palace than at its corner or its middle a bubble may come and still stand at its
    /// corner.
    constexpr float Slack = 16;
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    UIWorldMap& map = enter();
    eventInEveryCity(map);
    run(0.1);
    const engine::Node& markers = *node("_eventMarker").parent()->parent();
    const auto palaceOf = [&markers](int32_t id) {
        return toLayer(markers, paintedBounds(node(fmt::format("_cityPicture{}", id))));
    };
    // The ring by its own picture, without the stem that reaches into the palace when it turns.
    const auto ringOf = [&markers](engine::Node& marker) {
        engine::Node* stem = marker.childByName("_eventStem");
        const bool shown = stem && stem->visible();
        if (shown) stem->setVisible(false);
        const engine::Rect ring = toLayer(markers, paintedBounds(marker));
        if (shown) stem->setVisible(true);
        return ring;
    };
    std::set<std::string> overOwnRoof, overOthers;
    size_t moved = 0;
    for (const auto& marker : markers.children()) {
        const CityView& own = map._cities().at(marker->tag());
        const engine::Rect ring = ringOf(*marker), palace = palaceOf(own.id);
        const Vec2 shift = marker->position() - Vec2{float(own.base->ex), float(own.base->ey)};
        if (shift.length() > 0.5f) ++moved;
        const engine::Rect corner{ring.origin - shift, ring.size};
        // Over the palace left of where the ring reaches at its corner or of the palace's middle, under the ridge of
        // its roof, or below them.
        const float across = std::min(corner.left(), palace.center().x) - Slack,
                    up = std::min(corner.bottom(), palace.center().y) - Slack;
        if ((across > palace.left() &&
             overlaps(ring, engine::Rect::between(palace.origin, {across, palace.top() - Slack}))) ||
            (up > palace.bottom() && overlaps(ring, engine::Rect::between(palace.origin, {palace.right(), up}))))
            overOwnRoof.insert(own.name);
        for (const auto& [id, other] : map._cities())
            if (id != own.id && overlaps(ring.grown(-1, -1), palaceOf(id)))
                overOthers.insert(own.name + " over " + other.name);
    }
    EXPECT_GE(moved, 40u) << "few bubbles had a name or a flag to move off";
    EXPECT_THAT(overOthers, testing::IsEmpty());
    // Those whose neighbours' names leave them no place beside their palace within reach keep the place clear of them.
    const std::set<std::string> noRoom{"零陵", "什邡", "池阳", "河北大营"};
    EXPECT_THAT(overOwnRoof, testing::IsSubsetOf(noRoom));
}

TEST_F(WorldMapScreen, AnEventsBubbleIsPlacedAgainWhenAFlagChangesHandsOrANameComesBackUnderIt) {
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    UIWorldMap& map = enter();
    // The bubbles over another city's name or flag that shows, by city.
    const auto covering = [&map] {
        std::set<std::string> found;
        for (const auto& marker : node("_eventMarker").parent()->parent()->children()) {
            const CityView& own = map._cities().at(marker->tag());
            const engine::Rect bubble = paintedBounds(*marker);
            for (const auto& [id, other] : map._cities())
                for (const engine::Node* part : std::array<const engine::Node*, 2>{other.nameLabel, other.sideNode})
                    if (id != own.id && part && overlaps(bubble, drawnBounds(*part).grown(-1, -1)))
                        found.insert(own.name + " over " + other.name);
        }
        return found;
    };
    // The names and flags under a city's panel make way while the events are drawn, and come back.
    // At Lingling the heading lies over a neighbour's name that Lingling's bubble would cover.
    const MapCity& lingling = *worldMap().city(60045);
    map.moveToPos(float(lingling.x), float(lingling.y));
    settle();
    engine::input().tap(onScreen(map, float(lingling.x), float(lingling.y)));
    run(0.5);
    ASSERT_TRUE(shown("_buildButton_3"));
    eventInEveryCity(map);
    run(0.1);
    engine::input().tap(onScreen(map, float(lingling.x), float(lingling.y)));
    run(0.2);
    ASSERT_FALSE(shown("_buildButton_3"));
    EXPECT_THAT(covering(), testing::IsEmpty()) << "after the names came back";

    // The flags kept away, as the calls to arms keep them, while the bubbles are drawn anew; then every city changes
    // hands, and its flag is drawn anew.
    for (auto& [id, city] : map._cities())
        city.sideNode->setVisible(false);
    eventInEveryCity(map);
    run(0.1);
    msg::MapCityPresendNotify push;
    for (const auto& [id, city] : map._cities())
        push.cities.push_back({.city = id, .side = MapSide((city.side + 1) % 3)});
    test::deliver(push, Connection::Map);
    run(0.1);
    EXPECT_THAT(covering(), testing::IsEmpty()) << "after the flags changed hands";
}

// The lords who stand in a city would draw over its event's bubble, their layer being above the bubbles'. The bubble is
// the city's: those whose figures would hide it make way, whether a row of the event list led there or the player
// came by himself, and wherever he takes the map; and they come back once the event is gone.
TEST_F(WorldMapScreen, TheLordsInACityMakeWayForItsBubble) {
    constexpr int32_t City = 600099;
    /// A figure that touches a bubble no deeper than this still lets it read.
    constexpr float Sliver = 3;
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    for (const engine::PixelSize frame : {engine::PixelSize{1280, 720}, {1024, 768}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.width, frame.height));
        UIWorldMap& map = enterAt(frame, false);
        writeMapData()._eventList = {{5, MapEvent{.guid = 5,
                                                  .type = 1,
                                                  .typeId = 1,
                                                  .time = 3600,
                                                  .cityId = City,
                                                  .curtime = engine::wallClock().now()}}};
        DispatchEvent(GameEvent_UIMap_City_Event);
        for (int lord = 1; lord <= 3; ++lord)
            test::deliver(msg::MoveNotify{.army = ArmyId::of(9000 + lord, 0).value,
                                          .name = fmt::format("将{}", lord),
                                          .from = City,
                                          .to = City,
                                          .side = MapSide::Wei},
                          Connection::Map);
        map.moveToPos(float(WorldMap::Width / 2), float(WorldMap::Height / 2));
        settle();
        const engine::Node& markers = *node("_eventMarker").parent()->parent();
        const auto found =
            std::ranges::find_if(markers.children(), [](const auto& marker) { return marker->tag() == City; });
        ASSERT_NE(found, markers.children().end());
        const engine::Node& bubble = **found;
        // The lords' figures and flags that draw over the bubble, by how deep.
        const auto over = [&] {
            std::vector<std::string> lords;
            const engine::Rect area = paintedBounds(bubble);
            for (const auto& piece : node("_marcherFigure").parent()->children()) {
                if (piece->name() != MarcherFigureName && piece->name() != MarcherFlagName) continue;
                if (!piece->visible() || piece->opacity() == 0) continue;
                const engine::Rect both = area.intersection(paintedBounds(*piece));
                if (!both.empty() && std::min(both.size.width, both.size.height) > Sliver)
                    lords.push_back(fmt::format("{} {}x{}", piece->name(), both.size.width, both.size.height));
            }
            return lords;
        };
        const size_t figures =
            std::ranges::count_if(node("_marcherFigure").parent()->children(),
                                  [](const auto& piece) { return piece->name() == MarcherFigureName; });
        EXPECT_GE(figures, 3U) << "the lords stand in the city";
        ASSERT_TRUE(bubble.visible());
        EXPECT_EQ(over(), std::vector<std::string>{}) << "the lords stand over the bubble where no row led to it";
        tap("_mapEventItemButton");
        run(1);
        ASSERT_TRUE(bubble.visible());
        EXPECT_EQ(over(), std::vector<std::string>{}) << "the bubble led to lies under the lords";
        // The player takes the map elsewhere and back: the bubble is still its city's.
        touch({480, 270}, {-200, 0});
        settle();
        touch({280, 270}, {200, 0});
        settle();
        EXPECT_EQ(over(), std::vector<std::string>{}) << "the lords came over the bubble once the player moved the map";
        // A plate shown where no lord shows names no one: the bubble hides them, and their plate goes with them.
        const auto namesNoOne = [&] {
            std::vector<engine::Vec2> lords, plates;
            engine::director().scene().forEach([&](engine::Node& piece) {
                const engine::Node* holder = piece.parent();
                if (piece.name() == MarcherFigureName && piece.visible() && piece.opacity() > 0)
                    lords.push_back(piece.toWorld({}));
                if (piece.name() == MarcherPlateName && piece.visible() && holder && holder->visible() &&
                    holder->opacity() > 0)
                    plates.push_back(holder->toWorld({}));
            });
            return std::ranges::count_if(plates, [&](engine::Vec2 plate) {
                return std::ranges::none_of(lords, [&](engine::Vec2 lord) { return (lord - plate).length() < 1; });
            });
        };
        const auto platesShown = [] {
            int shown = 0;
            engine::director().scene().forEach([&](engine::Node& piece) {
                shown += piece.name() == MarcherPlateName && piece.visible() && piece.parent()->opacity() > 0;
            });
            return shown;
        };
        EXPECT_EQ(namesNoOne(), 0) << "plates beside the bubble over the lords who made way for it";
        const int before = platesShown();
        // With the event gone, the lords show whole again.
        writeMapData()._eventList.clear();
        DispatchEvent(GameEvent_UIMap_City_Event);
        settle();
        const size_t shown = std::ranges::count_if(node("_marcherFigure").parent()->children(), [](const auto& piece) {
            return piece->name() == MarcherFigureName && piece->visible() && piece->opacity() > 0;
        });
        EXPECT_EQ(shown, figures) << "the lords stay faded with no bubble over them";
        EXPECT_GT(platesShown(), before) << "their plate came back with them";
        EXPECT_EQ(namesNoOne(), 0);
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
    }
    engine::director().setFrameSize({960, 540});
}

// The boss's button stands on the map with no plate behind it, as his name and health do: a lord who comes under it
// makes way, rather than show half of his figure round its edge.
TEST_F(WorldMapScreen, TheLordsUnderTheBossesButtonMakeWayForIt) {
    constexpr float Sliver = 3;
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    for (const engine::PixelSize frame : {engine::PixelSize{1280, 720}, {1024, 768}, {1920, 720}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.width, frame.height));
        UIWorldMap& map = enterAt(frame, true);
        // A city in the world's middle, where the view may go as far as it likes, and not the boss's own.
        const int32_t City = middleCity(map);
        test::deliver(
            msg::MoveNotify{
                .army = ArmyId::of(9001, 0).value, .name = "将一", .from = City, .to = City, .side = MapSide::Wei},
            Connection::Map);
        settle();
        const engine::Node& button = node("_boosButton");
        ASSERT_TRUE(shown("_boosButton"));
        const MapCity& place = *worldMap().city(City);
        // The lord's figure, the one that stands in the city.
        const auto figureThere = [&]() -> const engine::Node* {
            for (const auto& piece : node("_marcherFigure").parent()->children())
                if (piece->name() == MarcherFigureName &&
                    (piece->toWorld({}) - onScreen(map, float(place.x), float(place.y))).length() < 80)
                    return piece.get();
            return nullptr;
        };
        map.moveToPos(float(place.x), float(place.y));
        settle();
        const engine::Node* figure = figureThere();
        ASSERT_NE(figure, nullptr);
        // Half over the button's side, and clear above the plate under the boss's name and health, where the lords
        // make way already.
        const engine::Rect drawn = paintedBounds(*figure), plate = drawnBounds(node("_bossPlate"));
        const Vec2 by{button.worldBounds().right() - drawn.center().x, plate.top() + 6 - drawn.bottom()};
        const Vec2 feet = figure->toWorld({});
        map.moveToPos(float(place.x) - by.x, float(place.y) - by.y);
        run(1);
        ASSERT_LT((figure->toWorld({}) - feet - by).length(), 1) << "the lord stands where the view took him";
        ASSERT_TRUE(overlaps(engine::Rect{drawn.origin + by, drawn.size}, button.worldBounds()));
        const engine::Rect both = paintedBounds(*figure).intersection(button.worldBounds());
        EXPECT_TRUE(figure->opacity() == 0 || both.empty() || std::min(both.size.width, both.size.height) <= Sliver)
            << "the lord's figure shows round the boss's button";
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
    }
    engine::director().setFrameSize({960, 540});
}

// A lord who comes under the calls to arms or the boss's button makes way whole for them, and his plate goes with
// him: left where he would draw, it names no one a player sees. Both come back once the view takes him from under
// them.
TEST_F(WorldMapScreen, ALordWhoMakesWayForTheCallsOrTheBossTakesHisPlateWithHim) {
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    // The plates shown over a spot where no lord's figure shows.
    const auto namesNoOne = [] {
        std::vector<Vec2> lords;
        std::vector<std::string> plates;
        engine::director().scene().forEach([&](engine::Node& piece) {
            if (piece.name() == MarcherFigureName && piece.visible() && piece.opacity() > 0)
                lords.push_back(piece.toWorld({}));
        });
        engine::director().scene().forEach([&](engine::Node& piece) {
            const engine::Node* holder = piece.parent();
            if (piece.name() != MarcherPlateName || !piece.visible() || !holder || !holder->visible() ||
                holder->opacity() == 0)
                return;
            const Vec2 at = holder->toWorld({});
            if (std::ranges::none_of(lords, [&](Vec2 lord) { return (lord - at).length() < 1; }))
                plates.push_back(fmt::format("{} at {:.0f},{:.0f}", piece.name(), at.x, at.y));
        });
        return plates;
    };
    for (const engine::PixelSize frame : {engine::PixelSize{1280, 720}, {1920, 720}})
        for (const bool calls : {true, false}) {
            SCOPED_TRACE(fmt::format("{}x{} under {}", frame.width, frame.height, calls ? "a call" : "the boss"));
            UIWorldMap& map = enterOnMiddleCity(frame, calls);
            const MapCity& place = *worldMap().city(middleCity(map));
            const engine::Node* figure = standIn(map, ArmyId::of(9001, 0), place.id);
            ASSERT_NE(figure, nullptr);
            ASSERT_GT(figure->opacity(), 0);
            EXPECT_THAT(namesNoOne(), testing::IsEmpty()) << "in the open";
            // His head a little under the call's or the button's lower edge, his feet clear of it.
            const engine::Rect over = node(calls ? "_convente" : "_boosButton").worldBounds();
            const engine::Rect drawn = paintedBounds(*figure);
            const Vec2 by{over.center().x - drawn.center().x, over.bottom() + 12 - drawn.top()};
            const Vec2 feet = figure->toWorld({});
            map.moveToPos(float(place.x) - by.x, float(place.y) - by.y);
            run(1);
            ASSERT_LT((figure->toWorld({}) - feet - by).length(), 1) << "the lord stands where the view took him";
            ASSERT_EQ(figure->opacity(), 0) << "the lord made way";
            EXPECT_THAT(namesNoOne(), testing::IsEmpty()) << "a plate left by the lord who made way";
            map.moveToPos(float(place.x), float(place.y));
            run(1);
            EXPECT_GT(figure->opacity(), 0) << "the lord in the open again";
            EXPECT_THAT(namesNoOne(), testing::IsEmpty()) << "back in the open";
            bool plated = false;
            engine::director().scene().forEach([&](engine::Node& piece) {
                const engine::Node* holder = piece.parent();
                plated =
                    plated || (piece.name() == MarcherPlateName && piece.visible() && holder && holder->visible() &&
                               holder->opacity() > 0 && (holder->toWorld({}) - figure->toWorld({})).length() < 1);
            });
            EXPECT_TRUE(plated) << "his plate came back with him";
            CloseUI(UIType_WorldMap, Closing::AtOnce);
            settle();
        }
    engine::director().setFrameSize({960, 540});
}

// A walker setting out from a city stands on its lords' spot at first, counted on their plate. Where the lord it names
// makes way whole for the calls to arms, the walker's figure, narrower, clear of them, the plate goes with him and the
// walker with it: left there, its count leaves out the lord who made way, and it reads his name alone over the walker,
// naming one no one sees.
TEST_F(WorldMapScreen, APlateWhoseLordMadeWayGoesThoughAWalkerItCountsStillShowsOnHisSpot) {
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    UIWorldMap& map = enterOnMiddleCity({1280, 720}, true);
    const MapCity& place = *worldMap().city(middleCity(map));
    constexpr int32_t Lead = 9001, Walker = 9002;
    // The lord it names wider than the walker on either side.
    const auto stand = [&](int32_t army, int32_t to, int32_t look) {
        test::deliver(msg::MoveNotify{.army = ArmyId::of(army, 0).value,
                                      .name = army == Lead ? "将一" : "将二",
                                      .from = place.id,
                                      .to = to,
                                      .side = MapSide::Wei,
                                      .headId = look},
                      Connection::Map);
    };
    stand(Lead, place.id, GuanYuLook);
    stand(Walker, place.id, 0);
    settle();
    const MapMarcher& lead = *map._marcher(ArmyId::of(Lead, 0).value);
    const MapMarcher& walker = *map._marcher(ArmyId::of(Walker, 0).value);
    const engine::Rect wide = paintedBounds(*lead.node), narrow = paintedBounds(*walker.node);
    ASSERT_GT(narrow.left() - wide.left(), 8) << "the walker as wide as the lord";
    // The lord's side a little under the call to arms's, the walker clear of it.
    const engine::Rect call = node("_convente").worldBounds();
    const Vec2 by{call.right() - 2 - wide.left(), call.center().y - wide.center().y};
    map.moveToPos(float(place.x) - by.x, float(place.y) - by.y);
    settle();
    ASSERT_EQ(lead.node->opacity(), 0) << "the lord made way";
    ASSERT_GT(walker.node->opacity(), 0) << "the walker clear of the call";
    // He sets out along the road whose first bend lies farthest right, away from the call.
    int32_t to = 0;
    float farthest = -std::numeric_limits<float>::infinity();
    for (const auto& [id, join] : place.joins)
        if (const float right =
                float((join.path.empty() ? MapPoint{join.city->x, join.city->y} : join.path.front()).x - place.x);
            right > farthest) {
            farthest = right;
            to = id;
        }
    stand(Walker, to, 0);
    // From the frame after the one he sets out in, which the screen looks at again only as it ends.
    run(1.0 / 30);
    int weighed = 0;
    std::vector<std::string> namesNoOne;
    for (int frame = 1; frame < 20; ++frame) {
        run(1.0 / 30);
        const engine::Vec2 spot = lead.node->position();
        if (!walker.marching || (walker.node->position() - spot).length() >= 1) continue;
        if (walker.walksWith != lead.id || lead.node->opacity() != 0) continue;
        ++weighed;
        const engine::Node& holder = *lead.plateHolder;
        const engine::Node* count = lead.infoNode->find(OthersCountName);
        if (holder.visible() && holder.opacity() > 0 && lead.infoNode->visible() && walker.node->opacity() > 0 &&
            !(count && count->visible()))
            namesNoOne.push_back(fmt::format("frame {}: his plate over the walker", frame));
    }
    EXPECT_GT(weighed, 0) << "the walker left the spot before the plate was weighed there";
    EXPECT_THAT(namesNoOne, testing::IsEmpty());
    CloseUI(UIType_WorldMap, Closing::AtOnce);
    settle();
    engine::director().setFrameSize({960, 540});
}

/// The calls' strip and a broadcast's bar stand on plates over the map: the other lords under them make way, the lord's
/// own teams stay, drawn through them, with their plates clear of them, so that the player never loses his own.
TEST_F(WorldMapScreen, TheLordsOwnTeamStaysUnderTheCallsStripAndTheBroadcastBarWithItsPlateClear) {
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    const auto plateOf = [](const engine::Node& figure) -> const engine::Node* {
        const engine::Node* found = nullptr;
        engine::director().scene().forEach([&](engine::Node& piece) {
            const engine::Node* holder = piece.parent();
            if (piece.name() == MarcherPlateName && piece.visible() && holder && holder->visible() &&
                holder->opacity() > 0 && (holder->toWorld({}) - figure.toWorld({})).length() < 1)
                found = &piece;
        });
        return found;
    };
    struct Case {
        const char* under;
        bool calls;
        std::function<engine::Rect()> over; ///< where the plate stands, once it does
    };
    const Case cases[] = {
        {"the calls' strip", true, [] { return node("_conveneList").worldBounds(); }},
        {"the broadcast's bar", false,
         [] {
             GetGlobalData()._BroadData.push_back({.guid = 12});
             showBroad();
             return broadcastArea();
         }},
    };
    for (const engine::PixelSize frame : {engine::PixelSize{1280, 720}, {1920, 720}})
        for (const Case& one : cases) {
            SCOPED_TRACE(fmt::format("{}x{} under {}", frame.width, frame.height, one.under));
            // His first team stands in the city nearest the world's middle, with another lord.
            writeMapData().gThreeCitys[0] = middleCity(enter());
            CloseUI(UIType_WorldMap, Closing::AtOnce);
            settle();
            UIWorldMap& map = enterOnMiddleCity(frame, one.calls);
            const MapCity& place = *worldMap().city(middleCity(map));
            engine::Node* own = node(LordFigureName).parent();
            standIn(map, ArmyId::of(9001, 0), place.id);
            engine::Node* other = nullptr;
            for (const auto& piece : own->parent()->children())
                if (piece->name() == MarcherFigureName && piece.get() != own &&
                    (piece->toWorld({}) - own->toWorld({})).length() < 1)
                    other = piece.get();
            ASSERT_NE(other, nullptr) << "the other lord stands by him";
            const engine::Rect over = one.over();
            ASSERT_FALSE(over.empty());
            // Their heads a little under the plate's lower edge, their feet clear of it.
            const engine::Rect drawn = paintedBounds(*own);
            const Vec2 by{over.center().x - drawn.center().x, over.bottom() + 12 - drawn.top()};
            const Vec2 feet = own->toWorld({});
            map.moveToPos(float(place.x) - by.x, float(place.y) - by.y);
            run(1);
            ASSERT_LT((own->toWorld({}) - feet - by).length(), 12) << "the view took him under it";
            ASSERT_TRUE(overlaps(drawnBounds(*own), over)) << "the view took him under it";
            EXPECT_EQ(other->opacity(), 0) << "the other lord made way";
            EXPECT_GT(own->opacity(), 0) << "the lord's own stays";
            const engine::Node* plate = plateOf(*own);
            ASSERT_NE(plate, nullptr) << "his plate shows by him";
            EXPECT_FALSE(overlaps(plate->worldBounds(), over)) << "his plate stands clear of it";
            CloseUI(UIType_WorldMap, Closing::AtOnce);
            GetGlobalData()._BroadData.clear();
            settle();
        }
    engine::director().setFrameSize({960, 540});
}

/// The HUD bar comes on display some frames after the map opens, as it comes back over it: a plate placed meanwhile
/// keeps from under its buttons as one placed after it stands, rather than lie under them till the next placing due.
TEST_F(WorldMapScreen, APlatePlacedWhileTheHudBarIsOnItsWayInKeepsFromUnderItsButtons) {
    for (const engine::PixelSize frame : {engine::PixelSize{960, 540}, {1280, 720}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.width, frame.height));
        UIWorldMap& map = enterAt(frame, false);
        const engine::Node& own = *node(LordFigureName).parent();
        const auto plate = [&own]() -> const engine::Node* {
            const engine::Node* found = nullptr;
            engine::director().scene().forEach([&](engine::Node& piece) {
                if (piece.name() == MarcherPlateName && piece.visible() && piece.parent()->visible() &&
                    (piece.parent()->toWorld({}) - own.toWorld({})).length() < 1)
                    found = &piece;
            });
            return found;
        };
        ASSERT_NE(plate(), nullptr) << "the lord's plate shows at his camp";
        const engine::Rect placed = plate()->worldBounds();
        // The bar's chat and friends buttons at the foot of the window, side by side; its buttons are what the map
        // weighs with the bar and not without it.
        const engine::Rect talk = node("_talkButton").worldBounds(), friends = node("_friendBottom").worldBounds();
        const std::vector<engine::Rect> withBar = map.mapControls();
        CloseUI(UIType_BottomList, Closing::AtOnce);
        std::vector<engine::Rect> bar;
        std::ranges::copy_if(withBar, std::back_inserter(bar), [without = map.mapControls()](const engine::Rect& part) {
            return std::ranges::find(without, part) == without.end();
        });
        ASSERT_THAT(bar, testing::Contains(talk));
        // The bar comes back, and while it is on its way the view takes the plate's place well into both buttons.
        OpenUI(UIType_BottomList);
        const Vec2 by{(talk.right() + friends.left()) / 2 - placed.center().x, talk.top() - 16 - placed.bottom()};
        const Vec2 view = map.getInnerMapPos();
        const engine::Size window = engine::director().visibleSize();
        map.moveToPos(window.width / 2 - view.x - by.x, window.height / 2 - view.y - by.y);
        ASSERT_LT((map.getInnerMapPos() - view - by).length(), 0.5f) << "the view went where it was asked";
        std::vector<std::string> under;
        everyFrame = [&] {
            const engine::Node* shown = plate();
            if (!uiSystem().find(UIType_BottomList)->layout().inScene() || !shown) return;
            const engine::Rect at = shown->worldBounds();
            for (const engine::Rect& part : bar)
                if (overlaps(at, part))
                    under.push_back(
                        fmt::format("at {:.2f} s the plate at {:.0f},{:.0f} lies under the button at {:.0f},{:.0f}",
                                    engine::scheduler().time(), at.left(), at.bottom(), part.left(), part.bottom()));
        };
        run(1.5);
        everyFrame = {};
        EXPECT_TRUE(uiSystem().find(UIType_BottomList)->layout().inScene()) << "the bar came";
        EXPECT_THAT(under, testing::IsEmpty());
        EXPECT_NE(plate(), nullptr) << "his plate shows by him, clear of the bar";
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
    }
    engine::director().setFrameSize({960, 540});
}

/// The small world's frame is the window's share of the world: taller in a taller window, wider in a wider one, where
/// the world goes on into the bars beside the field. It frames just what the window shows, there and once dragged.
TEST_F(WorldMapScreen, AFourThirdsWindowShowsTheWorldToItsEdgesAndTheSmallWorldsFrameTheWindowsShare) {
    for (const engine::PixelSize size :
         {engine::PixelSize{960, 720}, {1280, 720}, {1024, 768}, {1800, 720}, {1920, 720}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.width, size.height));
        engine::director().setFrameSize(size);
        enter();
        settle();
        const engine::Rect window = engine::director().windowArea();
        if (size.width == 960) {
            EXPECT_EQ(node("Panel_TouchPanel").worldBounds(), window) << "no bands above or below";
        }
        const engine::Rect frame = node("_selectImage").worldBounds();
        EXPECT_NEAR(frame.size.height / frame.size.width, window.size.height / window.size.width, 0.01);
        for (const Vec2 by : {Vec2{}, Vec2{-300, -120}}) {
            if (by != Vec2{}) {
                drag("Panel_TouchPanel", by);
                settle();
            }
            // What the window shows of the world, and what the frame stands over, in the world's units.
            const engine::Node& world = node<engine::ScrollView>("Panel_TouchPanel").content();
            const engine::Rect shown =
                engine::Rect::between(world.toLocal(window.origin),
                                      world.toLocal(window.origin + Vec2{window.size.width, window.size.height}));
            const engine::Rect framed = node("_selectImage").bounds();
            const Vec2 from = MiniMap::mPos2wPos(framed.origin),
                       to = MiniMap::mPos2wPos(framed.origin + Vec2{framed.size.width, framed.size.height});
            // To within a unit of the small world, as its frame's picture is drawn.
            constexpr double Across = MiniMap::AcrossFactor, Up = MiniMap::UpFactor;
            EXPECT_NEAR(from.x, shown.left(), Across) << "dragged " << by.x;
            EXPECT_NEAR(from.y, shown.bottom(), Up) << "dragged " << by.x;
            EXPECT_NEAR(to.x, shown.right(), Across) << "dragged " << by.x;
            EXPECT_NEAR(to.y, shown.top(), Up) << "dragged " << by.x;
        }
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
    }
    engine::director().setFrameSize({960, 540});
}

TEST_F(WorldMapScreen, AnUprisingOrDemonStarFightBurnsInItsCityWhileItLastsAndACityAtWarKeepsBurning) {
    writeMapData()._fogData[7] = true;
    UIWorldMap& map = enter();
    const auto burning = [&](int32_t city) {
        const CityView& view = map._cities().at(city);
        return view.stateNode->visible() && view.stateNode1->visible();
    };
    const auto now = engine::wallClock().now();
    writeMapData()._eventList = {
        {7, {.guid = 7, .type = 6, .typeId = 1, .time = 3600, .cityId = 530017, .curtime = now}},
        {8, {.guid = 8, .type = 13, .typeId = 1, .time = 3600, .cityId = 1060125, .curtime = now}},
        {9, {.guid = 9, .type = 1, .typeId = 1, .time = 3600, .cityId = 600099, .curtime = now}}};
    auto& fights = writeMapData()._peaceState;
    fights = {{530017, {530017, 1}}, {1060125, {1060125, 2}}, {600099, {600099, 1}}};
    DispatchEvent(GameEvent_UIMap_City_Event);
    EXPECT_TRUE(burning(530017) && burning(1060125));
    EXPECT_FALSE(burning(600099)) << "a plain event has no fight";

    map.updateCityState(1060125, 1);
    fights = {{530017, {530017, 0}}, {1060125, {1060125, 0}}};
    DispatchEvent(GameEvent_UIMap_City_Event);
    EXPECT_FALSE(burning(530017)) << "the fight is over";
    EXPECT_TRUE(burning(1060125)) << "the city battle goes on";
}

// An uprising's or a demon star's fight begun from the map waits for its answer only while the map stands and its
// connection holds: one whose map the lord has left, or whose answer a reconnection has given up, listens for its
// record no longer, and its record and answer, coming afterwards, open no fight over the screen he is on.
TEST_F(WorldMapScreen, AnEventFightWaitsNoLongerOnceTheMapIsLeftOrTheConnectionDrops) {
    constexpr int32_t City = 530017;
    struct Case {
        const char* what;
        int kind;
        bool reconnects;
    };
    const std::vector<Case> cases{
        {"an uprising, the map left", UprisingEvent, false},
        {"a demon star, the map left", DemonStarEvent, false},
        {"an uprising, the connection dropped", UprisingEvent, true},
        {"a demon star, the connection dropped", DemonStarEvent, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Set again after each reconnection, which brings back the lord's state as the test's server holds it.
        writeMapData()._fogData[7] = true;
        writeMapData().gThreeCitys[0] = City;
        UIWorldMap& map = enter();
        const bool uprising = test.kind == UprisingEvent;
        writeMapData()._peaceState.clear();
        writeMapData()._eventList = {{7,
                                      {.guid = 7,
                                       .type = test.kind,
                                       .typeId = uprising ? MapEventRow::UprisingRow : MapEventRow::DemonStarRow,
                                       .time = 3600,
                                       .cityId = City,
                                       .curtime = engine::wallClock().now()}}};
        DispatchEvent(GameEvent_UIMap_City_Event);
        map.moveMapToSelf(map._cities().at(City), true);
        settle();
        tap("_eventMarker");
        settle();
        ASSERT_EQ(node<engine::Button>("_commitButton1").title().string(), "剿灭") << "the team stands there";
        // The server keeps its answer: the test gives it, when there is still a request to answer.
        const int32_t begin = uprising ? int32_t(msg::YellowBegin::id) : int32_t(msg::BossStarBegin::id);
        server().world().runCommand(fmt::format("stall {}", begin));
        const size_t before = ListenerCount(GameEvent_EventFightPushed);
        tap("_commitButton1");
        runUntil([begin] { return GetNetSystem().packets().GetMsgPacket(begin)->inFlight(); });
        ASSERT_GT(ListenerCount(GameEvent_EventFightPushed), before) << "the fight listens for its record";
        if (test.reconnects) {
            RelinkGame(true);
            awaitLogin();
        } else {
            CloseUI(UIType_WorldMap, Closing::AtOnce);
        }
        run(0.2);
        EXPECT_EQ(ListenerCount(GameEvent_EventFightPushed), before) << "the fight waits no more";
        const FightInfo record = test::pitchedBattle(1, 6);
        if (uprising) {
            test::deliver(msg::YellowBandFightInfo{{record}}, Connection::Map1);
            test::reply<msg::YellowBegin>({.win = 1});
        } else {
            test::deliver(msg::BossStarFightInfo{{record}}, Connection::Map1);
            test::reply<msg::BossStarBegin>({.win = 1});
        }
        run(1);
        EXPECT_FALSE(isUIOpen(UIType_UIBattleBossYellowBand)) << "no fight over what the lord went to";
        if (isUIOpen(UIType_UIBattleBossYellowBand)) CloseUI(UIType_UIBattleBossYellowBand, Closing::AtOnce);
        if (isUIOpen(UIType_WorldMap)) CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
    }
}

TEST_F(WorldMapScreen, TheLordsHeadBringsTheMapBackToTheActiveTeamOrToTheCaptorsPrison) {
    ASSERT_GT(writeMapData().g_teamHeadId[1], 0) << "demo's first team has heroes";
    UIWorldMap& map = enter();
    // The map's own head, not the bar's above it.
    const engine::Node& head = map.layout().get("Panel_LeftTop/_headImage");
    const auto centred = [](float x, float y) {
        return Vec2{std::clamp(480 - x, 960.f - 4200, 0.f), std::clamp(270 - y, 540.f - 2730, 0.f)};
    };
    const CityView& home = map._cities().at(500009);
    map.moveToPos(4200, 2730);
    const engine::Node& cards = map.layout().get("Image_bg1");
    const float cardsIn = cards.x();
    tap(head);
    run(0.5);
    EXPECT_EQ(map.getInnerMapPos(), centred(float(home.base->x), float(home.base->y)));
    // His camp lies under the team cards, where the world's edge holds the view: they fold out of his way, as their
    // arrow folds them, and stay folded at the next tap.
    EXPECT_FLOAT_EQ(cards.x(), cardsIn - EdgeSlide::Distance);
    tap(head);
    run(0.5);
    EXPECT_FLOAT_EQ(cards.x(), cardsIn - EdgeSlide::Distance);

    struct Case {
        uint8_t captor;
        Vec2 prison;
    };
    for (const Case& held : {Case{1, {2700, 2180}}, Case{2, {2720, 200}}}) {
        writeMapData().g_teamPrisonTime[GetMapData().g_teamId] = engine::wallClock().now() + 600;
        writeMapData().g_teamPrisonSide[GetMapData().g_teamId] = held.captor;
        tap(head);
        run(0.5);
        EXPECT_EQ(map.getInnerMapPos(), centred(held.prison.x, held.prison.y)) << int(held.captor);
    }
    // Another team's term is not the active team's.
    const int active = GetMapData().g_teamId;
    writeMapData().g_teamPrisonTime[active % 3 + 1] = writeMapData().g_teamPrisonTime[active];
    writeMapData().g_teamPrisonTime[active] = 0;
    tap(head);
    run(0.5);
    EXPECT_EQ(map.getInnerMapPos(), centred(float(home.base->x), float(home.base->y)));
}

TEST_F(WorldMapScreen, ATeamGivenItsFirstHeroComesOntoTheMapAtTheCamp) {
    const int lead = writeMapData().g_teamHeadId[2];
    ASSERT_GT(lead, 0) << "demo's second team has heroes";
    writeMapData().g_teamHeadId[2] = 0;
    enter();
    GetNetSystem().CreateMapConnect(0, {});
    runUntil([] { return GetNetSystem().isConnected(Connection::Map); });
    // Its plate, shown or giving way: the camp lies at the map's edge, under the team cards in some windows.
    const auto plated = [] {
        bool found = false;
        engine::director().scene().forEach([&found](engine::Node& node) {
            const auto* text = dynamic_cast<const engine::Text*>(&node);
            found = found || (text && text->string().find("(将)") != std::string::npos);
        });
        return found;
    };
    EXPECT_FALSE(plated());
    writeMapData().g_teamHeadId[2] = lead;
    DispatchEvent(UITeamEvent);
    settle();
    EXPECT_TRUE(plated()) << "its plate at the camp";
}

TEST_F(WorldMapScreen, ACitysPanelWithNoBattleNamesThePeriodItStandsIn) {
    // Chengdu, the own home, where no battle goes on: at peace in the peace period, waiting in the war hour.
    constexpr int32_t Chengdu = 530017;
    writeMapData()._fogData[7] = true;
    UIWorldMap& map = enter();
    const MapCity& city = *worldMap().city(Chengdu);
    map.moveToPos(float(city.x), float(city.y));
    settle();
    const Vec2 o = map.getInnerMapPos();
    const engine::Rect box{{float(city.bounds.min.x) + o.x, float(city.bounds.min.y) + o.y},
                           {float(city.width), float(city.height)}};
    for (const auto& [phase, badge] : {std::pair{1, "UI_gzdt_zhanzheng.png"}, std::pair{0, "UI_gzdt_heping.png"}}) {
        SCOPED_TRACE(phase == 1 ? "war" : "peace");
        writeMapData().gMapState = phase;
        engine::input().tap(box.center());
        run(0.5);
        ASSERT_TRUE(shown("_buildButton_3"));
        ASSERT_TRUE(shown("_cityStateImage"));
        EXPECT_EQ(node<engine::Sprite>("_cityStateImage").frame()->name, badge);
        map.closeOwnPanel();
        settle();
    }
}

TEST_F(WorldMapScreen, ABesiegedCitysPanelStandsEachSidesIconAndCountInItsPill) {
    // Liyang, held by no country, so that each of the three may lay siege to it; a fourth side comes in the brief.
    // However many attack, each icon has its count just below it, all within the summary's pill and clear of its
    // captions and of each other, and the panel's buttons stay clear of the heading that a second row makes taller.
    constexpr int32_t Liyang = 540058;
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    server().world().runCommand("war on");
    server().world().runCommand(fmt::format("attack {} 0", Liyang));
    UIWorldMap& map = enter();
    writeMapData().gMapState = 1;
    map._cities().at(Liyang).state = 1;
    const MapCity& city = *worldMap().city(Liyang);
    map.moveToPos(float(city.x), float(city.y));
    settle();
    engine::input().tap(onScreen(map, float(city.x), float(city.y)));
    settle();
    ASSERT_TRUE(shown("_warPanel"));
    const auto within = [](const engine::Rect& piece, const engine::Rect& room) {
        return piece.left() >= room.left() && piece.right() <= room.right() && piece.bottom() >= room.bottom() &&
               piece.top() <= room.top();
    };
    const std::vector<msg::BriefRow> attackers{
        {MapSide::Shu, 12}, {MapSide::Wei, 3}, {MapSide::Wu, 120}, {MapSide::YellowTurbans, 7}};
    for (const size_t sides : {3, 1, 4, 2, 3}) {
        SCOPED_TRACE(fmt::format("{} attackers", sides));
        map._cityPanel().onBattleInfo(Liyang, {{MapSide::Neutral, 5}},
                                      {attackers.begin(), attackers.begin() + std::ptrdiff_t(sides)});
        run(0.1);
        const engine::Rect pill = drawnBounds(node("_warPill"));
        std::vector<engine::Rect> captions;
        for (const auto& part : node("_warPanel").children())
            if (const auto* text = dynamic_cast<const engine::Text*>(part.get()); text && text->name().empty())
                captions.push_back(drawnBounds(*text));
        ASSERT_EQ(captions.size(), 2u) << "守方 and 攻方";
        std::vector<std::pair<engine::Rect, engine::Rect>> slots{
            {paintedBounds(node("_defSide1")), drawnBounds(node("_defNum1"))}};
        for (size_t slot = 1; slot <= sides; ++slot)
            slots.emplace_back(paintedBounds(node(fmt::format("_attSide{}", slot))),
                               drawnBounds(node(fmt::format("_attackNum{}", slot))));
        for (size_t slot = sides + 1; slot <= attackers.size(); ++slot)
            EXPECT_FALSE(shown(fmt::format("_attackNum{}", slot)));
        for (size_t one = 0; one < slots.size(); ++one) {
            const auto& [icon, count] = slots[one];
            EXPECT_TRUE(within(icon, pill) && within(count, pill)) << "slot " << one << " out of its pill";
            EXPECT_LT(count.center().y, icon.center().y) << "slot " << one;
            EXPECT_NEAR(count.center().x, icon.center().x, 1) << "slot " << one;
            for (const engine::Rect& caption : captions)
                EXPECT_FALSE(overlaps(icon, caption) || overlaps(count, caption)) << "slot " << one;
            for (size_t other = one + 1; other < slots.size(); ++other)
                for (const engine::Rect& piece : {slots[other].first, slots[other].second})
                    EXPECT_FALSE(overlaps(icon, piece) || overlaps(count, piece)) << one << " over " << other;
        }
        const engine::Rect heading = drawnBounds(node("_buildInfoPanel"));
        for (int number = 1; number <= 6; ++number)
            if (const engine::Node* button = shown(fmt::format("_buildButton_{}", number))) {
                EXPECT_FALSE(overlaps(drawnBounds(*button), heading)) << "button " << number;
            }
    }
}

TEST_F(WorldMapScreen, ASettlementThatComesAfterTheMapHasClosedOnlyWaits) {
    enter();
    tap("_backButton");
    ASSERT_FALSE(isUIOpen(UIType_WorldMap));
    test::deliver(msg::MapFightSettlementNotify{1, 2, 3, 4, 1299});
    run(0.2);
    EXPECT_FALSE(isUIOpen(UIType_WorldMap)) << "no map opens beside the loading screen";
    EXPECT_FALSE(isUIOpen(UIType_UIMapBattleRes));
    EXPECT_EQ(GetMapData()._settlementData->merit, 12);
}

// A question over the map that is answered after the map has closed, as when a push or the network's loss closed it
// meanwhile, reaches nothing of it: the recruit question goes with the map, and the question before it does nothing.
TEST_F(WorldMapScreen, NoRecruitQuestionOutlivesTheMap) {
    // Without a free refill, a recruit order is offered first.
    enter();
    writeMapData()._HuiFuCount = 0;
    ItemData& order = GetItemDataManager().CreateItem(999);
    order._ItemTableID = RecruitOrder;
    order._CurrentItemCount = 1;
    tap("_addButton1");
    settle();
    ASSERT_TRUE(shown("_confirmButton"));
    CloseUI(UIType_WorldMap, Closing::AtOnce);
    settle();
    tap("_confirmButton");
    settle();
    EXPECT_FALSE(shown("_team1")) << "the map's refill, asked after it closed";

    UIWorldMap& map = enter();
    writeMapData()._HuiFuCount = 2;
    map.showTeam();
    settle();
    ASSERT_TRUE(shown("_team1"));
    CloseUI(UIType_WorldMap, Closing::AtOnce);
    settle();
    EXPECT_FALSE(shown("_team1"));
}

// Calls to arms that come once the map is open take the view off a palace that their plate would lie over, as far as
// takes no city's name that reads clear under a control, while the player has not laid a hand on the map; once he has
// dragged it, a call leaves the view where he put it.
TEST_F(WorldMapScreen, ACallThatComesAfterTheOpeningMovesTheViewOnlyWhereThePlayerHasNotTouchedIt) {
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    const auto underStrip = [] {
        const engine::Rect strip = drawnBounds(node("_conveneList"));
        std::vector<std::string> under;
        for (const auto& child : node("_cityPicture530017").parent()->children())
            if (child->visible() && child->name().starts_with("_cityPicture") && overlaps(drawnBounds(*child), strip))
                under.push_back(child->name());
        return under;
    };
    const auto namesUnder = [](const UIWorldMap& map) {
        std::set<std::string> under;
        const std::vector<engine::Rect> controls = map.mapControls();
        for (const auto& child : node("_cityLabel530017").parent()->children())
            for (const engine::Rect& control : controls)
                if (child->visible() && overlaps(drawnBounds(*child).grown(-3, -3), control))
                    under.insert(child->name());
        return under;
    };
    for (const bool dragged : {false, true}) {
        writeMapData()._conveneList.clear();
        UIWorldMap& map = enter();
        settle();
        // The lord's head takes the view where the map centres his camp, the world's edge holding it, with no touch on
        // the map: 成都's palace lies where the calls' strip shows there.
        tap(map.layout().get("Panel_LeftTop/_headImage"));
        settle();
        if (dragged) {
            drag("Panel_TouchPanel", {0, -40});
            settle();
        }
        const Vec2 before = map.getInnerMapPos();
        const std::set<std::string> namesBefore = namesUnder(map);
        writeMapData()._conveneList.push_back(
            {.id = 1, .cityId = 530017, .start = engine::wallClock().now(), .name = "张飞"});
        DispatchEvent(GameEvent_ConveneID, {1});
        settle();
        ASSERT_EQ(node<engine::ListView>("_conveneList").itemCount(), 1u);
        if (dragged) {
            EXPECT_EQ(map.getInnerMapPos(), before) << "the view the player touched stays";
        } else {
            EXPECT_NE(map.getInnerMapPos(), before) << "成都's palace stood under the calls";
            EXPECT_THAT(underStrip(), testing::IsEmpty());
            for (const std::string& name : namesUnder(map))
                EXPECT_TRUE(namesBefore.contains(name)) << name << " went under a control";
        }
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
    }
}

// The calls' plate takes as much of the view as the calls that show reach over: while the plates over the map (the
// calls', and the boss's name and health) lie over no city's walls and palace nor a prison where the map put the view,
// the view stays where it is; as more calls come and their plate reaches over one, the view goes for it only as far
// as takes it from under the plate, in every window, and takes no name that read wholly clear under a control. As the
// calls go again, the view holds where it stands: it never goes back and forth with each call.
// A lord's war flag unfurls two seconds behind him, where he set out from: one that comes out under the calls to arms
// or the boss makes way in the frame that it shows, as he would, not a look of the screen later.
TEST_F(WorldMapScreen, AWarFlagThatUnfurlsUnderTheCallsOrTheBossMakesWayAtOnce) {
    constexpr float Sliver = 3;
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    for (const bool calls : {true, false}) {
        SCOPED_TRACE(calls ? "under a call" : "under the boss's name and health");
        const auto token = [calls] { return drawnBounds(node(calls ? "_convente" : "_bossPlate")); };
        UIWorldMap& map = enterOnMiddleCity({1280, 720}, calls);
        const int32_t City = middleCity(map);
        const MapCity& place = *worldMap().city(City);
        const ArmyId army = ArmyId::of(9001, 0);
        engine::Node* figure = standIn(map, army, City, 6);
        ASSERT_NE(figure, nullptr);
        // His head some way under the lower edge of the call or of the plate under the boss's name and health: his
        // figure in the open, the pole of the flag that will unfurl where he stands taller than he is.
        const engine::Rect over = token();
        const engine::Rect drawn = paintedBounds(*figure);
        const Vec2 by{over.center().x - drawn.center().x, over.bottom() - 20 - drawn.top()};
        map.moveToPos(float(place.x) - by.x, float(place.y) - by.y);
        run(1);
        ASSERT_GT(figure->opacity(), 0) << "the lord stands in the open";
        // He sets out down the map, away from them.
        int32_t down = 0;
        for (const auto& [to, join] : place.joins)
            if (const MapCity* next = worldMap().city(to); next && (!down || next->y < worldMap().city(down)->y))
                down = to;
        ASSERT_NE(down, 0);
        ASSERT_LT(worldMap().city(down)->y, place.y) << "no road down the map from the middle city";
        test::deliver(msg::MoveNotify{.army = army.value,
                                      .name = "将一",
                                      .from = City,
                                      .to = down,
                                      .side = MapSide::Wei,
                                      .speed = msg::MoveNotify::MarchSpeed,
                                      .rune = 6},
                      Connection::Map);
        const auto shows = [](const engine::Node& piece) {
            for (const engine::Node* up = &piece; up; up = up->parent())
                if (!up->visible() || up->opacity() == 0) return false;
            return true;
        };
        bool unfurled = false;
        std::string first;
        for (int frame = 0; frame < 100; ++frame) {
            run(Tick);
            const engine::Rect above = token();
            for (const auto& piece : figure->parent()->children()) {
                if (piece->name() != MarcherFlagName || !piece->visible()) continue;
                // Where it draws, faded out or not.
                const uint8_t opacity = piece->opacity();
                piece->setOpacity(255);
                const engine::Rect both = paintedBounds(*piece).intersection(above);
                piece->setOpacity(opacity);
                if (both.empty() || std::min(both.size.width, both.size.height) <= Sliver) continue;
                unfurled = true;
                if (shows(*piece) && first.empty())
                    first = fmt::format("frame {}: the flag over it by {:.0f}x{:.0f}", frame, both.size.width,
                                        both.size.height);
            }
        }
        EXPECT_TRUE(unfurled) << "no flag unfurled under them";
        EXPECT_EQ(first, "") << "a war flag showed under them";
        EXPECT_GT(figure->opacity(), 0) << "the lord walked on in the open";
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
    }
    engine::director().setFrameSize({960, 540});
}

TEST_F(WorldMapScreen, TheViewMakesWayForTheCallsThatShowAndNoMore) {
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    const auto pictures = [] {
        std::vector<engine::Rect> walls;
        for (const auto& child : node("_cityPicture530017").parent()->children())
            if (child->visible() && child->name().starts_with("_cityPicture"))
                walls.push_back(drawnBounds(*child));
            else if (child->visible() && child->name().starts_with("_prison"))
                walls.push_back(child->worldBounds()); // the prison's picture, not its name beside it
        return walls;
    };
    const auto plates = [](bool boss) {
        std::vector<engine::Rect> over{node("_conveneList").worldBounds()}; // the plate between the tokens too
        if (boss) over.push_back(drawnBounds(node("_bossPlate")));
        return over;
    };
    // Those under a plate, or under one deeper than so much.
    const auto under = [](std::span<const engine::Rect> walls, std::span<const engine::Rect> over, float depth = 0) {
        return std::ranges::count_if(walls, [&over, depth](const engine::Rect& wall) {
            return std::ranges::any_of(over, [&wall, depth](const engine::Rect& plate) {
                const engine::Rect both = wall.intersection(plate);
                return overlaps(wall, plate) && std::min(both.size.width, both.size.height) > depth;
            });
        });
    };
    // The names that read wholly clear of the controls, with the view moved by so much; or of the controls but the
    // plates, where what of the map lies under them makes way as they grow.
    const auto clearNames = [&plates](const UIWorldMap& map, bool boss, Vec2 by = {}, bool ofPlates = true) {
        std::set<std::string> clear;
        std::vector<engine::Rect> controls = map.mapControls();
        const std::vector<engine::Rect> over = plates(boss);
        std::erase_if(controls, [&](const engine::Rect& control) {
            if (ofPlates) return false;
            return std::ranges::any_of(
                over, [&control](const engine::Rect& plate) { return plate.grown(1, 1).contains(control.center()); });
        });
        const engine::Rect window = engine::director().windowArea();
        for (const auto& child : node("_cityLabel530017").parent()->children()) {
            const engine::Rect name{drawnBounds(*child).origin + by, drawnBounds(*child).size};
            if (child->visible() && overlaps(name, window) &&
                std::ranges::none_of(controls, [&name](const engine::Rect& c) { return overlaps(name, c); }))
                clear.insert(child->name());
        }
        return clear;
    };
    // The calls come together, as in a stepped test, or one at a time at uneven intervals, as on the wall clock,
    // each counting down meanwhile; on the view where the map opened, which may have taken the lord from under the
    // team cards to where the calls' strip has room clear of the pictures, or where his head centres his camp.
    const std::vector<std::vector<double>> arrivals{{0, 0, 0, 0, 0}, {7, 31, 2, 45, 13}};
    for (const engine::PixelSize frame : {engine::PixelSize{960, 540}, {1280, 720}, {1024, 768}, {1800, 720}}) {
        // Five calls reach over a picture at each window, from one of the views at least.
        bool reachedAtAll = false;
        for (const std::vector<double>& gaps : arrivals)
            for (const bool boss : {false, true})
                for (const bool byHead : {false, true}) {
                    SCOPED_TRACE(fmt::format("{}x{}{}{}{}", frame.width, frame.height, boss ? " with the boss" : "",
                                             gaps[1] > 0 ? ", calls at uneven intervals" : "",
                                             byHead ? ", centred by the lord's head" : ""));
                    UIWorldMap& map = enterAt(frame, boss);
                    if (byHead) {
                        tap(map.layout().get("Panel_LeftTop/_headImage"));
                        settle();
                    }
                    const Vec2 opening = map.getInnerMapPos();
                    // Where the strip stands before anything makes way for it: at a wide window's edge it may go aside
                    // with the view, and the plate is weighed from here.
                    const engine::Node& strip = node("_conveneList");
                    const Vec2 room = strip.parent()->toWorld(strip.position());
                    const std::vector<engine::Rect> walls = pictures();
                    const std::set<std::string> namesClear = clearNames(map, boss);
                    const std::set<std::string> namesClearButPlates = clearNames(map, boss, {}, false);
                    const engine::Node& nameLayer = *node("_cityLabel530017").parent();
                    bool reached = false;
                    for (int32_t call = 1; call <= int32_t(MapConveneStrip::MostShown); ++call) {
                        // Each call has twenty seconds more than the one before it once all have come: they go in the
                        // order they came.
                        const double still = std::accumulate(gaps.begin() + call - 1, gaps.end(), 0.0);
                        writeMapData()._conveneList.push_back(
                            {.id = call,
                             .cityId = 530017,
                             .start = engine::wallClock().now() - 300 + 20 * call + int64_t(still),
                             .name = "张飞"});
                        DispatchEvent(GameEvent_ConveneID, {call});
                        settle();
                        ASSERT_EQ(node<engine::ListView>("_conveneList").itemCount(), size_t(call));
                        if (gaps[size_t(call - 1)] > 0) {
                            run(gaps[size_t(call - 1)]);
                            settle();
                        }
                        const std::vector<engine::Rect> over = plates(boss);
                        std::vector<engine::Rect> atRoom = over;
                        atRoom.front().origin += room - strip.parent()->toWorld(strip.position());
                        reached = reached || under(walls, atRoom) > 0;
                        if (!reached) {
                            EXPECT_EQ(map.getInnerMapPos(), opening) << call << " calls' plate lies over no picture";
                            continue;
                        }
                        // Where the world's edge holds the view at a wide window's edge, and the calls' strip has gone
                        // the rest of the way as far as its row lets it, one may touch a plate by a sliver, no deeper.
                        const bool wide =
                            engine::director().windowArea().size.width > engine::director().visibleSize().width;
                        EXPECT_EQ(under(pictures(), over, wide ? 3.f : 0.f), 0)
                            << call << " calls: a picture under a plate";
                        // The boss's plate has moved the view at the opening already: how far the calls take it is
                        // weighed from the centred view, where it stands without him.
                        if (const Vec2 shift = map.getInnerMapPos() - opening; !boss && shift != Vec2{}) {
                            // A little short of where it went (the map leaves 4 units between), a picture would still
                            // lie under a plate that shows, or a name that read clear would go under a control.
                            const Vec2 short_ = shift - shift * (6 / shift.length());
                            std::vector<engine::Rect> there = walls;
                            for (engine::Rect& wall : there)
                                wall.origin += short_;
                            const std::set<std::string> shortClear = clearNames(map, boss, short_ - shift);
                            EXPECT_TRUE(
                                under(there, over) > 0 ||
                                std::ranges::any_of(
                                    namesClear, [&](const std::string& name) { return !shortClear.contains(name); }))
                                << call << " calls: the view went farther than the plates ask, " << shift.x << ","
                                << shift.y;
                        }
                    }
                    reachedAtAll = reachedAtAll || reached;
                    const std::set<std::string> stillClear = clearNames(map, boss, {}, false);
                    // One that lies under a plate makes way there; one that the view took out of the window is no
                    // longer met. One may go under a button of the corners only where the world's edge holds the view
                    // across at a wide window and no place within the view's reach, the calls' strip going the rest of
                    // the way along its row as far as the corners let it, takes every picture wholly from under the
                    // plates and keeps every such name clear of the controls: there the palaces that the calls name
                    // come first.
                    const engine::Rect window = engine::director().windowArea();
                    std::vector<std::string> lost;
                    for (const std::string& name : namesClearButPlates)
                        if (!stillClear.contains(name) && nameLayer.childByName(name)->visible() &&
                            overlaps(drawnBounds(*nameLayer.childByName(name)), window))
                            lost.push_back(name);
                    if (!lost.empty()) {
                        const auto& panel = node<engine::ScrollView>("Panel_TouchPanel");
                        const Vec2 at = map.getInnerMapPos();
                        const bool held = at.x == panel.leastOffset().x || at.x == panel.greatestOffset().x;
                        EXPECT_TRUE(window.size.width > engine::director().visibleSize().width && held)
                            << lost.front() << " went under a control, the world's edge holding no view";
                        std::vector<engine::Rect> corners;
                        for (const char* corner : {"Panel_RightTop", "Panel_LeftTop"})
                            for (const auto& control : node(corner).children())
                                if (const engine::Rect area = drawnBounds(*control); !area.empty())
                                    corners.push_back(area);
                        const auto underAny = [](const engine::Rect& area, std::span<const engine::Rect> over) {
                            return std::ranges::any_of(
                                over, [&area](const engine::Rect& one) { return overlaps(area, one); });
                        };
                        const std::vector<engine::Rect> controls = map.mapControls();
                        for (const std::string& name : lost) {
                            const engine::Rect area = drawnBounds(*nameLayer.childByName(name));
                            EXPECT_TRUE(std::ranges::all_of(
                                controls,
                                [&](const engine::Rect& control) {
                                    return !overlaps(area, control) || underAny(control, corners) ||
                                           std::ranges::any_of(plates(boss), [&control](const engine::Rect& plate) {
                                               return plate.grown(1, 1).contains(control.center());
                                           });
                                }))
                                << name << " went under a control that is no corner's button";
                        }
                        // Every place a unit apart within the reach, from where the strip and the view stood before the
                        // calls: the view as far as the world lets it go, the strip the rest of the way across.
                        const engine::Rect plate = plates(false).front();
                        const Vec2 stripNow = strip.parent()->toWorld(strip.position());
                        const engine::Rect home{plate.origin + (room - stripNow), plate.size};
                        std::vector<engine::Rect> still = plates(boss);
                        still.erase(still.begin());
                        // The names are weighed against the controls but the plates, as above.
                        std::vector<engine::Rect> others;
                        std::ranges::copy_if(controls, std::back_inserter(others), [&](const engine::Rect& control) {
                            return std::ranges::none_of(plates(boss), [&control](const engine::Rect& over) {
                                return over.grown(1, 1).contains(control.center());
                            });
                        });
                        const std::vector<engine::Rect> walls = pictures();
                        std::vector<engine::Rect> names;
                        for (const auto& child : nameLayer.children())
                            if (namesClearButPlates.contains(child->name())) names.push_back(drawnBounds(*child));
                        const engine::Size field = engine::director().visibleSize();
                        const auto moved = [](engine::Rect area, Vec2 by) {
                            area.origin += by;
                            return area;
                        };
                        constexpr float Gap = 4;
                        std::optional<Vec2> clear;
                        for (float x = -field.width / 4; x <= field.width / 4 && !clear; ++x)
                            for (float y = -field.height / 4; y <= field.height / 4 && !clear; ++y) {
                                const Vec2 view = panel.clamped(opening + Vec2{x, y}) - at;
                                const Vec2 rest = opening + Vec2{x, y} - panel.clamped(opening + Vec2{x, y});
                                if (rest.y != 0) continue;
                                const engine::Rect stripThere = moved(home, {-rest.x, 0});
                                if (rest.x != 0 && underAny(stripThere.grown(Gap, 0), corners)) continue;
                                std::vector<engine::Rect> over = still;
                                over.push_back(stripThere);
                                if (std::ranges::any_of(walls, [&](const engine::Rect& wall) {
                                        return underAny(moved(wall, view).grown(Gap, Gap), over);
                                    }))
                                    continue;
                                if (std::ranges::none_of(names, [&](const engine::Rect& name) {
                                        const engine::Rect shown = moved(name, view);
                                        return overlaps(shown, window) && underAny(shown, others);
                                    }))
                                    clear = Vec2{x, y};
                            }
                        EXPECT_FALSE(clear) << lost.front() << " went under a corner's button, where the view "
                                            << clear.value_or(Vec2{}).x << "," << clear.value_or(Vec2{}).y
                                            << " from the opening would have kept it clear and the pictures too";
                    }
                    const Vec2 held = map.getInnerMapPos();
                    for (size_t left = MapConveneStrip::MostShown; left-- > 0;) {
                        run(20);
                        settle();
                        ASSERT_EQ(node<engine::ListView>("_conveneList").itemCount(), left);
                        EXPECT_EQ(map.getInnerMapPos(), held) << "the view moved as the calls went to " << left;
                    }
                    writeMapData()._conveneList.clear();
                    CloseUI(UIType_WorldMap, Closing::AtOnce);
                    settle();
                }
        EXPECT_TRUE(reachedAtAll) << frame.width << "x" << frame.height << ": five calls reach over a picture";
    }
    engine::director().setFrameSize({960, 540});
}

// Where the world's edge holds the view beside 成都 at wide windows, the calls' strip goes the rest of the way that the
// view makes for the calls along its row: it glides there with the view, in the same frames, never in one jump while
// the view glides; where the view cannot move at all, it glides there alone.
TEST_F(WorldMapScreen, TheCallsStripGlidesAsideWithTheViewAtTheWorldsEdge) {
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    writeMapData().gThreeCitys[0] = 530017;
    bool asideSeen = false;
    for (const engine::PixelSize frame : {engine::PixelSize{1800, 720}, {1920, 720}})
        for (const bool boss : {false, true}) {
            SCOPED_TRACE(fmt::format("{}x{}{}", frame.width, frame.height, boss ? " with the boss" : ""));
            UIWorldMap& map = enterAt(frame, boss);
            const engine::Node& list = node("_conveneList");
            for (int32_t call = 1; call <= int32_t(MapConveneStrip::MostShown); ++call) {
                // Where the strip and the view draw in each frame from the call on.
                std::vector<std::pair<float, Vec2>> frames{{list.position().x, map.getInnerMapPos()}};
                everyFrame = [&] { frames.emplace_back(list.position().x, map.getInnerMapPos()); };
                writeMapData()._conveneList.push_back(
                    {.id = call, .cityId = 530017, .start = engine::wallClock().now(), .name = "张飞"});
                DispatchEvent(GameEvent_ConveneID, {call});
                settle();
                everyFrame = nullptr;
                const float way = frames.back().first - frames.front().first;
                if (std::abs(way) < 1) continue;
                asideSeen = true;
                // Where the world's edge holds the view wholly, the strip goes alone, as smoothly.
                const bool viewMoved = frames.back().second != frames.front().second;
                for (size_t at = 1; at < frames.size(); ++at) {
                    const float step = frames[at].first - frames[at - 1].first;
                    if (step == 0) continue;
                    EXPECT_TRUE(!viewMoved || frames[at].second != frames[at - 1].second)
                        << call << " calls: the strip moved in a frame where the view stood, frame " << at;
                    EXPECT_LE(std::abs(step), std::abs(way) / 4)
                        << call << " calls: the strip jumped " << step << " of its " << way << " in frame " << at;
                }
            }
            writeMapData()._conveneList.clear();
            CloseUI(UIType_WorldMap, Closing::AtOnce);
            settle();
        }
    EXPECT_TRUE(asideSeen) << "the strip stood aside somewhere";
    engine::director().setFrameSize({960, 540});
}

// The calls' strip opens where the layout has it, whatever the opening before left it: stood aside beside the view
// at a wide window's edge, drawn closer between the boss's controls, or with a window since changed.
TEST_F(WorldMapScreen, TheCallsStripOpensAtItsHomeWhereverTheOpeningBeforeLeftIt) {
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    struct Place {
        Vec2 at;
        engine::Size size;
        float gap;
        bool operator==(const Place&) const = default;
    };
    const auto place = [] {
        const auto& list = node<engine::ListView>("_conveneList");
        return Place{list.position(), list.size(), list.gap()};
    };
    const auto opened = [&](engine::PixelSize frame) {
        writeMapData().gThreeCitys[0] = Home;
        enterAt(frame, false);
        const Place seen = place();
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
        return seen;
    };
    for (const engine::PixelSize frame : {engine::PixelSize{1024, 768}, {1280, 720}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.width, frame.height));
        const Place first = opened(frame);
        bool moved = false;
        // Beside the world's edge with five calls, the boss on or not: the strip stands aside or draws in.
        for (const engine::PixelSize wide : {engine::PixelSize{1800, 720}, {1920, 720}})
            for (const bool boss : {false, true}) {
                writeMapData().gThreeCitys[0] = 530017;
                enterAt(wide, boss);
                const Place before = place();
                for (int32_t call = 1; call <= int32_t(MapConveneStrip::MostShown); ++call) {
                    writeMapData()._conveneList.push_back(
                        {.id = call, .cityId = 530017, .start = engine::wallClock().now(), .name = "张飞"});
                    DispatchEvent(GameEvent_ConveneID, {call});
                    settle();
                }
                moved = moved || place().at != before.at;
                writeMapData()._conveneList.clear();
                CloseUI(UIType_WorldMap, Closing::AtOnce);
                settle();
            }
        EXPECT_TRUE(moved) << "the strip stood aside at a wide window";
        const Place again = opened(frame);
        EXPECT_EQ(again.at, first.at) << "the strip opened at " << again.at.x << "," << again.at.y << ", not at "
                                      << first.at.x << "," << first.at.y << ", where the last opening left it";
        EXPECT_EQ(again.size, first.size);
        EXPECT_EQ(again.gap, first.gap);
    }
    engine::director().setFrameSize({960, 540});
}

// As the calls come and the view glides to make way for them, no palace or prison that stands clear of the plates
// where the glide sets out and where it ends passes under them on the way, as round a plate's corner, at any window,
// the boss living or not, with the lord at home or by the world's edge; nor where the world's edge holds the view and
// the strip glides the rest of the way aside beside it, as at 1800x720 with the boss beside the lord's home, where the
// two still move in the same frames.
TEST_F(WorldMapScreen, NoPictureClearOfTheCallsPassesUnderThemWhileTheViewGlides) {
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    /// A picture that a plate touches no deeper than this still reads.
    constexpr float Sliver = 3;
    // How deep each picture lies under the plates, in the order of the city layer.
    const auto depths = [](bool boss) {
        std::vector<engine::Rect> plates;
        if (const auto& list = node<engine::ListView>("_conveneList"); list.itemCount() > 0)
            plates.push_back(list.worldBounds());
        if (boss) plates.push_back(drawnBounds(node("_bossPlate")));
        std::vector<float> deep;
        for (const auto& child : node("_cityPicture530017").parent()->children()) {
            const bool city = child->name().starts_with("_cityPicture");
            if (!city && !child->name().starts_with("_prison")) continue;
            const engine::Rect picture = !child->visible() ? engine::Rect{}
                                         : city            ? paintedBounds(*child)
                                                           : child->worldBounds();
            float depth = 0;
            for (const engine::Rect& plate : plates)
                if (const engine::Rect both = picture.intersection(plate); !both.empty())
                    depth = std::max(depth, std::min(both.size.width, both.size.height));
            deep.push_back(depth);
        }
        return deep;
    };
    int glides = 0, besideStrip = 0;
    for (const int32_t home : {Home, int32_t(530017)})
        for (const engine::PixelSize frame :
             {engine::PixelSize{960, 540}, {1280, 720}, {1024, 768}, {1800, 720}, {1920, 720}})
            for (const bool boss : {false, true}) {
                SCOPED_TRACE(
                    fmt::format("{}x{}{} at {}", frame.width, frame.height, boss ? " with the boss" : "", home));
                writeMapData().gThreeCitys[0] = home;
                UIWorldMap& map = enterAt(frame, boss);
                std::vector<std::string> names;
                for (const auto& child : node("_cityPicture530017").parent()->children())
                    if (child->name().starts_with("_cityPicture") || child->name().starts_with("_prison"))
                        names.push_back(child->name());
                for (int32_t call = 1; call <= int32_t(MapConveneStrip::MostShown); ++call) {
                    std::vector<std::vector<float>> frames;
                    std::vector<Vec2> views;
                    std::vector<float> strip;
                    everyFrame = [&] {
                        frames.push_back(depths(boss));
                        views.push_back(map.getInnerMapPos());
                        strip.push_back(node("_conveneList").position().x);
                    };
                    writeMapData()._conveneList.push_back(
                        {.id = call, .cityId = 530017, .start = engine::wallClock().now(), .name = "张飞"});
                    DispatchEvent(GameEvent_ConveneID, {call});
                    settle();
                    everyFrame = nullptr;
                    if (frames.empty() || views.front() == views.back()) continue;
                    ++glides;
                    if (std::ranges::any_of(strip, [&](float x) { return x != strip.back(); })) {
                        ++besideStrip;
                        const float way = strip.back() - strip.front();
                        for (size_t at = 1; at < frames.size(); ++at) {
                            EXPECT_TRUE(strip[at] == strip[at - 1] || views[at] != views[at - 1])
                                << call << " calls: the strip moved in a frame where the view stood, frame " << at;
                            EXPECT_LE(std::abs(strip[at] - strip[at - 1]), std::abs(way) / 4)
                                << call << " calls: the strip jumped in frame " << at;
                        }
                    }
                    const std::vector<float>&first = frames.front(), &last = frames.back();
                    for (size_t picture = 0; picture < first.size(); ++picture) {
                        if (first[picture] > Sliver || last[picture] > Sliver) continue;
                        for (size_t at = 1; at + 1 < frames.size(); ++at)
                            EXPECT_LE(frames[at][picture], Sliver)
                                << call << " calls: " << names[picture] << " passes under a plate in frame " << at
                                << " of the glide, from " << views.front().x << "," << views.front().y << " to "
                                << views.back().x << "," << views.back().y;
                    }
                }
                writeMapData()._conveneList.clear();
                CloseUI(UIType_WorldMap, Closing::AtOnce);
                settle();
            }
    EXPECT_GT(glides, 0) << "the view glided somewhere";
    EXPECT_GT(besideStrip, 0) << "the strip glided aside beside the view somewhere";
    engine::director().setFrameSize({960, 540});
}

} // namespace
// A boss fight's result shows once, over the map, whatever the moment of its push on a real clock: before the team's
// arrival, in the moment between the arrival and the fight's view, during the view, after the view has gone, or while
// a question is up, or before the answer to the flight that brought the team. Each case ends with the popup taking the
// tap on its 确定, and none brings it back.
TEST_F(WorldMapScreen, ABossFightsResultShowsOnceWhateverTheMomentOfItsPush) {
    struct Case {
        const char* order;
        std::function<void(const std::function<void()>& result)> play;
    };
    const auto fight = bossFight;
    const std::vector<Case> cases{
        {"before the arrival",
         [&](const auto& result) {
             result();
             run(0.05);
             arrive(BossCity);
             run(0.5);
             fight();
             run(0.05);
             arrive(Home);
         }},
        {"between the arrival and the view",
         [&](const auto& result) {
             arrive(BossCity);
             run(0.1);
             fight();
             result();
             run(0.15);
             arrive(Home);
         }},
        {"between the arrival and the view, the team still there",
         [&](const auto& result) {
             arrive(BossCity);
             run(0.1);
             fight();
             result();
             run(0.5);
             arrive(Home);
         }},
        {"while the view opens",
         [&](const auto& result) {
             arrive(BossCity);
             run(0.35);
             ASSERT_TRUE(isUIOpen(UIType_UIBattleMapBoss));
             fight();
             result();
             arrive(Home);
         }},
        {"during the view",
         [&](const auto& result) {
             arrive(BossCity);
             run(Settled);
             fight();
             result();
             arrive(Home);
         }},
        {"after the view has closed",
         [&](const auto& result) {
             arrive(BossCity);
             run(Settled);
             tap("_returnPvpButton");
             run(0.1);
             fight();
             result();
             arrive(Home);
         }},
        {"while the view closes",
         [&](const auto& result) {
             arrive(BossCity);
             run(Settled);
             tap("_returnPvpButton");
             fight();
             result();
             arrive(Home);
         }},
        {"while a question is up",
         [&](const auto& result) {
             OpenUI(UIType_UIBossEventLayer, {.event = writeMapData()._eventList.at(1)});
             run(Settled);
             test::reply<msg::BossShow>({.buff = 20, .teleports = 1, .rank = 3});
             settle();
             tap("_attackAddButton");
             settle();
             ASSERT_TRUE(shows("使用鼓舞"));
             arrive(BossCity);
             run(0.1);
             fight();
             result();
             run(Settled);
             arrive(Home);
             settle();
             tap("_cancellButton");
         }},
    };
    // The flight's answer comes on the game connection, the map's pushes on their own: a slow client may read any
    // number of those pushes before the answer, quickly or with the fight's view up meanwhile.
    UIWorldMap* map = nullptr;
    const auto flown = [&](size_t pushesFirst, double gap) {
        return [&, pushesFirst, gap](const std::function<void()>& result) {
            GetPlayer()._Gold = 10000;
            writeMapData()._CurrentSoldierTeam[0] = 80;
            writeMapData()._TotalSoldierTeam[0] = 80;
            flyFirstTeamToTheBoss();
            ASSERT_TRUE(map->moves().awaitsJump(0)) << "the flight went";
            const std::array<std::function<void()>, 4> pushes{[] { arrive(BossCity); }, fight, result,
                                                              [] { arrive(Home); }};
            for (size_t index = 0; index <= pushes.size(); ++index) {
                if (index == pushesFirst) {
                    test::reply<msg::MapTeam>({});
                    test::reply<msg::MapTeleport>({});
                }
                if (index == pushes.size()) break;
                pushes[index]();
                run(gap);
            }
        };
    };
    std::vector<Case> all;
    for (size_t first = 0; first <= 4; ++first)
        for (const double gap : {0.1, double(Settled)})
            all.push_back({nullptr, flown(first, gap)});
    const size_t flights = all.size();
    all.insert(all.end(), cases.begin(), cases.end());
    for (size_t index = 0; index < all.size(); ++index) {
        const auto& [order, play] = all[index];
        SCOPED_TRACE(index >= flights ? std::string(order)
                                      : fmt::format("{} pushes before the flight's answer, {}s apart", index / 2,
                                                    index % 2 ? Settled : 0.1));
        bossLives();
        map = &enter();
        int shownResults = 0;
        everyFrame = [&, up = false]() mutable {
            shownResults += !up && isUIOpen(UIType_UIBossEndLayer);
            up = isUIOpen(UIType_UIBossEndLayer);
        };
        play(bossFightEnds);
        ASSERT_NO_THROW(
            runUntil([] { return !isUIOpen(UIType_UIBattleMapBoss) && isUIOpen(UIType_UIBossEndLayer); }, 40))
            << "the view gone, the result is up";
        settle();
        EXPECT_TRUE(shows("造成321的伤害"));
        tap("_okButton1");
        settle();
        EXPECT_FALSE(isUIOpen(UIType_UIBossEndLayer)) << "and takes the tap on its 确定";
        run(3);
        EXPECT_FALSE(isUIOpen(UIType_UIBossEndLayer)) << "once";
        EXPECT_EQ(shownResults, 1);
        everyFrame = {};
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
    }
}

// The boss can fall to another's blow between a team's arrival and its fight, which then never comes: the view that
// waits for it says why and gives the map back. A view whose fight has come plays it to its result, the boss fallen or
// not.
TEST_F(WorldMapScreen, ABossThatFallsBeforeTheTeamsFightSendsItsViewBackToTheMapAndTellsWhy) {
    const auto falls = [] { test::deliver(msg::BossDieNotify{1, "关羽", 1}, Connection::Map); };
    bossLives();
    enter();
    arrive(BossCity);
    run(Settled);
    ASSERT_TRUE(isUIOpen(UIType_UIBattleMapBoss));
    falls();
    run(0.2);
    EXPECT_TRUE(shows("魔王伏诛"));
    settle();
    EXPECT_FALSE(isUIOpen(UIType_UIBattleMapBoss)) << "no fight is coming";
    EXPECT_TRUE(isUIOpen(UIType_WorldMap));
    EXPECT_FALSE(isUIOpen(UIType_UIBossEndLayer)) << "nor a result";

    for (const bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "fallen after the result came" : "fallen while the fight plays");
        arrive(Home);
        bossLives();
        run(1);
        arrive(BossCity);
        run(Settled);
        ASSERT_TRUE(isUIOpen(UIType_UIBattleMapBoss));
        bossFight();
        if (ended) bossFightEnds();
        run(1);
        falls();
        if (!ended) bossFightEnds();
        run(1);
        EXPECT_TRUE(isUIOpen(UIType_UIBattleMapBoss)) << "its fight plays on";
        ASSERT_NO_THROW(
            runUntil([] { return !isUIOpen(UIType_UIBattleMapBoss) && isUIOpen(UIType_UIBossEndLayer); }, 40))
            << "to its result";
        EXPECT_TRUE(shows("造成321的伤害"));
        CloseUI(UIType_UIBossEndLayer, Closing::AtOnce);
        settle();
    }
}

// A boss started again ends the one a team flew to without a fall: the old boss's event leaves the map and the flight
// is paid back, so the view that waits for its fight gives the map back. Other events that come and go leave it be.
TEST_F(WorldMapScreen, AViewThatWaitsForTheBossesFightGivesTheMapBackWhenThatBossesEventLeaves) {
    bossLives();
    enter();
    arrive(BossCity);
    run(Settled);
    ASSERT_TRUE(isUIOpen(UIType_UIBattleMapBoss));
    test::deliver(msg::MapAddEventNotify{{.guid = 2, .type = 2, .typeId = 3, .time = 600, .cityId = Home}},
                  Connection::Map);
    run(0.5);
    test::deliver(msg::MapEventDelNotify{2}, Connection::Map);
    run(0.5);
    EXPECT_TRUE(isUIOpen(UIType_UIBattleMapBoss)) << "another event is no concern of the boss's view";
    test::deliver(msg::MapEventDelNotify{1}, Connection::Map);
    test::deliver(msg::PredictionNotify{1, 1, 300}, Connection::Map);
    settle();
    EXPECT_FALSE(isUIOpen(UIType_UIBattleMapBoss)) << "no fight of the boss that left is coming";
    EXPECT_TRUE(isUIOpen(UIType_WorldMap));
    EXPECT_FALSE(isUIOpen(UIType_UIBossEndLayer));
}

} // namespace velmora
