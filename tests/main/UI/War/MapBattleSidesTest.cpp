#include "main/Config/TableDataManager.h"
#include "main/Logic/GameLevel.h"
#include "main/NetSystem/NetSystem.h"
#include "main/ServerData/FightEvents.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Convoy/Robbery.h"
#include "main/UI/War/BossRewards.h"
#include "main/UI/War/UIBattleMapPvp.h"
#include "main/Utility/ArtResourceUtility.h"
#include "protocol/messages/War.h"
#include "tests/main/Logic/Armies.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

constexpr int OwnHero = 5444, FogHero = 5447, RobberHead = 1;

/// The fights shown over the world map keep the sides of their own fight, whatever other fights the pushes bring
/// while they are on display.
class MapBattleSides : public test::ScreenRun {
protected:
    MapBattleSides() {
        GetPlayer()._UserName = "主公";
        writeMapData().g_teamId = 1;
    }

    template <class M>
    static void answer(const typename M::Reply& reply) {
        GetNetSystem().onReceiveCommand(Connection::Game,
                                        protocol::PacketFrame{M::id, protocol::encode(reply)}.bytes());
    }

    /// A fight that can be drawn, between two named lords.
    static FightInfo fight(std::string attacker, int attackerHead, int attackerLevel, std::string defender,
                           int defenderHero, int defenderLevel, int32_t seed) {
        FightInfo record = test::pitchedBattle(1, seed);
        record.attacker.name = std::move(attacker);
        record.attacker.headid = attackerHead;
        record.attacker.level = attackerLevel;
        record.defender.name = std::move(defender);
        record.defender.headid = defenderHero;
        record.defender.level = defenderLevel;
        record.defender.teams.front().hero_id = defenderHero;
        return record;
    }

    /// Someone robs the lord's own cart: the robber, whose head is no hero, against the lord's hero.
    static FightInfo robberyOfTheLordsCart() { return fight("劫匪", RobberHead, 61, "主公", OwnHero, 62, 9); }
    /// A fight of the city battle that the lord's team stands in.
    static FightInfo cityFight() { return fight("攻城者", RobberHead, 71, "主公", OwnHero, 72, 8); }

    static std::string head(std::string_view name) {
        const engine::SpriteFrame* frame = node<engine::Sprite>(name).frame();
        return frame ? frame->name : "";
    }
    /// Both sides' names, levels and heads, as a line.
    static std::string header() {
        return sides(textOf("_attackNameLabel"), textOf("_attackLevelLabel"), head("_attackHeadImage"),
                     textOf("_defenderNameLabel"), textOf("_defenderLevelLabel"), head("_defenderHeadImage"));
    }
    static std::string sides(std::string_view attackName, std::string_view attackLevel, std::string_view attackHead,
                             std::string_view defenderName, std::string_view defenderLevel,
                             std::string_view defenderHead) {
        return fmt::format("{} {} {} | {} {} {}", attackName, attackLevel, attackHead, defenderName, defenderLevel,
                           defenderHead);
    }
    static std::string heroHead(int hero) { return GetArmyIconName(tables()._CharacterDataManager.at(hero)); }
};

TEST_F(MapBattleSides, AFightOnDisplayKeepsItsOwnSidesWhenAnotherFightIsPushed) {
    struct Case {
        const char* view;
        std::function<void()> open, giveItsFight;
        std::string own;
        int32_t ownSeed;
        std::vector<std::pair<const char*, std::function<void()>>> others;
    };
    const auto robbery =
        std::pair{"a robbery of the lord's cart",
                  [] { test::deliver(msg::RobFightInfoNotify{{robberyOfTheLordsCart()}}, Connection::Map); }};
    const auto city = std::pair{"a fight of the lord's city",
                                [] { test::deliver(msg::MapFightInfoNotify{{cityFight()}}, Connection::Map); }};
    const std::vector<Case> cases{
        {"fog",
         [] {
             writeMapData()._fogEncounter = {.zone = 3, .fogId = 11};
             OpenUI(UIType_UIBattleMapFog);
         },
         [] {
             test::deliver(msg::FogFightInfoNotify{{fight("主公", OwnHero, 31, "", FogHero, 32, 5)}}, Connection::Map);
             answer<msg::MapTeam>({});
             answer<msg::FogBegin>({.win = 1, .percent = 0});
         },
         sides("(帅)主公", "lv.31", heroHead(OwnHero), "迷雾军", "lv.32", heroHead(FogHero)),
         5,
         {robbery, city}},
        {"robbery",
         [] { OpenUI(UIType_UIBattleRobWagon); },
         [] {
             test::deliver(msg::RobFightInfoNotify{{fight("主公", OwnHero, 41, "车主", FogHero, 42, 6)}},
                           Connection::Map);
         },
         sides("主公", "lv.41", heroHead(OwnHero), "车主", "lv.42", heroHead(FogHero)),
         6,
         {city}},
        {"boss",
         [] { OpenUI(UIType_UIBattleMapBoss); },
         [] {
             test::deliver(msg::MapFightInfoNotify{{fight("主公", OwnHero, 51, "", FogHero, 52, 7)}}, Connection::Map);
         },
         sides("(帅)主公", "lv.51", heroHead(OwnHero), std::string("魔王") + BossName, "lv.52", "UI_boos_touxiang.png"),
         7,
         {robbery}},
        {"city battle",
         [] { OpenUI(UIType_UIBattleMapPvp, UIBattleMapPvpArgs{.inBattle = false}); },
         [] {
             test::deliver(msg::MapFightInfoNotify{{fight("主公", OwnHero, 21, "守将", FogHero, 22, 4)}},
                           Connection::Map);
         },
         sides("", "lv.21", heroHead(OwnHero), "", "lv.22", heroHead(FogHero)),
         4,
         {robbery}},
    };
    for (const Case& test : cases)
        for (const auto& [other, push] : test.others) {
            SCOPED_TRACE(fmt::format("{} view, then {}", test.view, other));
            test.open();
            run(Settled);
            test.giveItsFight();
            run(3);
            ASSERT_EQ(header(), test.own) << "the view shows its own fight";
            push();
            run(1.5);
            EXPECT_EQ(header(), test.own);
            ASSERT_NE(GetGameLevel(), nullptr);
            ASSERT_NE(GetGameLevel()->driver().replay(), nullptr);
            EXPECT_EQ(GetGameLevel()->driver().replay()->record().seed, test.ownSeed) << "and draws it";
            for (UIType view :
                 std::initializer_list<UIType>{UIType_UIBattleMapFog, UIType_UIBattleRobWagon, UIType_UIBattleMapBoss,
                                               UIType_UIBattleMapPvp, UIType_UIFog})
                CloseUI(view, Closing::AtOnce);
            settle();
        }
}

// In a window wider than the widest field, each fight over the world map shades the top of its ground from one edge of
// the window to the other, as its ground goes on into the bars beside the field: no seam where the field ends.
TEST_F(MapBattleSides, TheShadeAcrossAFightsTopReachesTheEdgesOfAWideWindow) {
    const std::pair<const char*, std::function<void()>> views[] = {
        {"fog",
         [] {
             writeMapData()._fogEncounter = {.zone = 3, .fogId = 11};
             OpenUI(UIType_UIBattleMapFog);
         }},
        {"robbery", [] { OpenUI(UIType_UIBattleRobWagon); }},
        {"boss", [] { OpenUI(UIType_UIBattleMapBoss); }},
        {"city battle", [] { OpenUI(UIType_UIBattleMapPvp, UIBattleMapPvpArgs{.inBattle = false}); }},
    };
    for (const engine::PixelSize pixels : {engine::PixelSize{1920, 720}, engine::PixelSize{1280, 720}}) {
        engine::director().setFrameSize(pixels);
        const engine::Rect window = engine::director().windowArea();
        for (const auto& [view, open] : views) {
            SCOPED_TRACE(fmt::format("{} view at {}x{}", view, pixels.width, pixels.height));
            open();
            run(Settled);
            std::vector<engine::Rect> shades;
            engine::director().scene().forEach([&shades](engine::Node& node) {
                const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
                if (sprite && sprite->frame() && sprite->frame()->name == "UI_zd_sky.png" && node.visible())
                    shades.push_back(node.worldBounds());
            });
            ASSERT_EQ(shades.size(), 1u);
            EXPECT_LE(shades.front().left(), window.left());
            EXPECT_GE(shades.front().right(), window.right());
            EXPECT_TRUE(shades.front().top() >= window.top() && shades.front().bottom() < window.top());
            for (UIType shown :
                 std::initializer_list<UIType>{UIType_UIBattleMapFog, UIType_UIBattleRobWagon, UIType_UIBattleMapBoss,
                                               UIType_UIBattleMapPvp, UIType_UIFog})
                CloseUI(shown, Closing::AtOnce);
            settle();
        }
    }
}

// A robbery's fight opens only with the server's word that it is begun and its record with both sides, which come on
// two connections in either order; without them it opens no fight, and a won fight shows its rewards once it ends.
TEST_F(MapBattleSides, ARobberyOpensItsFightOnlyWithBothSidesAndEndsWithItsOutcome) {
    constexpr int32_t Cart = 99'000'001;
    // The map that a robbery goes back to, of a lord of Shu.
    logIn();
    session().g_CountryID = 0;
    session().gGuideStep = 30;
    writeMapData().gThreeCitys[0] = 500009;
    const auto push = [](FightInfo record) {
        test::deliver(msg::RobFightInfoNotify{{std::move(record)}}, Connection::Map);
    };
    FightInfo nobody = fight("主公", OwnHero, 41, "车主", FogHero, 42, 6);
    nobody.defender.teams.clear();
    struct Case {
        const char* what;
        std::function<void()> serverSays;
        bool fought;
        std::string tip; ///< that shows once it is over, if any
        int rewards;     ///< the pop-ups of rewards
    };
    const std::vector<Case> cases{
        {"answered, then its record",
         [&] {
             answer<msg::RobWagon>({.win = 0});
             push(fight("主公", OwnHero, 41, "车主", FogHero, 42, 6));
         },
         true, "", 0},
        {"its record, then the answer",
         [&] {
             push(fight("主公", OwnHero, 41, "车主", FogHero, 42, 6));
             answer<msg::RobWagon>({.win = 1, .items = {{2, 100}}});
         },
         true, "", 1},
        {"a record of a fight against nobody",
         [&] {
             answer<msg::RobWagon>({.win = 1, .items = {{2, 100}}});
             push(nobody);
         },
         false, "", 1},
        {"refused", [] { answer<msg::RobWagon>({.result = PacketState::GX_EFAIL}); }, false, "镖车已离开", 0},
        {"refused for a team in prison", [] { answer<msg::RobWagon>({.result = msg::RobWagon::Captive}); }, false,
         "您已被敌方俘虏，无法移动", 0},
        {"refused for the day's robberies", [] { answer<msg::RobWagon>({.result = msg::RobWagon::RobbedToday}); },
         false, "每天最多可劫镖3次", 0},
        {"refused for a cart robbed out", [] { answer<msg::RobWagon>({.result = msg::RobWagon::RobbedOut}); }, false,
         "此镖车暂时无法打劫", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        int rewards = 0;
        engine::Scope listening;
        AddEvent(GameEvent_RewardsGranted, listening.lifetime(), [&] { ++rewards; });
        engine::Scope robbing;
        startRobbery(Cart, robbing);
        answer<msg::MapTeam>({});
        test.serverSays();
        run(0.3);
        ASSERT_EQ(isUIOpen(UIType_UIBattleRobWagon), test.fought);
        if (test.fought) {
            run(1);
            EXPECT_EQ(header(), sides("主公", "lv.41", heroHead(OwnHero), "车主", "lv.42", heroHead(FogHero)));
            EXPECT_EQ(rewards, 0) << "before the fight is over";
            tap("_returnPvpButton");
            answer<msg::MapCitySubscribe>({});
            run(0.5);
        }
        EXPECT_EQ(rewards, test.rewards);
        EXPECT_TRUE(test.tip.empty() || shows(test.tip)) << test.tip;
        EXPECT_EQ(ListenerCount(GameEvent_RobFightPushed), 0u) << "the robbery waits no more";
        EXPECT_FALSE(isUIOpen(UIType_UIBattleRobWagon));
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
    }
}

// A team that the server finds without soldiers, while the map still counts those it lost, is led to its refill with
// the cart, and the map counts its ranks empty; its starter's other refusals say why, as the map's own do.
TEST_F(MapBattleSides, ARobberyRefusedForATeamWithoutSoldiersLeadsToItsRefill) {
    constexpr int32_t Cart = 99'000'001;
    logIn();
    writeMapData().gThreeCitys[0] = 500009;
    struct Case {
        int32_t result;
        std::optional<int32_t> refilled; ///< the cart led to the refill with
        int soldiers;                    ///< the active team's, as the map counts them afterwards
    };
    for (const Case& test : std::vector<Case>{{msg::RobWagon::NoSoldiers, Cart, 0},
                                              {msg::RobWagon::NotBeside, std::nullopt, 80},
                                              {PacketState::GX_EFAIL, std::nullopt, 80}}) {
        SCOPED_TRACE(test.result);
        writeMapData().g_teamId = 1;
        writeMapData()._CurrentSoldierTeam[0] = 80;
        writeMapData()._CurrentSoldierCount = 80;
        std::optional<int32_t> refilled;
        engine::Scope robbing;
        startRobbery(Cart, robbing, [&](int32_t cart, int32_t result) {
            if (result != msg::RobWagon::NoSoldiers) return false;
            refilled = cart;
            return true;
        });
        answer<msg::MapTeam>({});
        answer<msg::RobWagon>({.result = test.result});
        run(0.3);
        EXPECT_EQ(refilled, test.refilled);
        EXPECT_EQ(GetMapData()._CurrentSoldierCount, test.soldiers);
        EXPECT_EQ(GetMapData()._CurrentSoldierTeam[0], test.soldiers);
        EXPECT_EQ(shows("镖车已离开"), !test.refilled) << "a refill is no cart gone";
        EXPECT_EQ(ListenerCount(GameEvent_RobFightPushed), 0u) << "the robbery waits no more";
        EXPECT_FALSE(isUIOpen(UIType_UIBattleRobWagon));
        settle();
    }
}

// A robbery answered while its record is still to come waits for it only while its starter stands: the map left
// meanwhile, the record that comes opens no fight over the screen the lord went to.
TEST_F(MapBattleSides, ARobberyWhoseStarterHasGoneOpensNoFightForItsRecord) {
    logIn();
    writeMapData().gThreeCitys[0] = 500009;
    std::optional<engine::Scope> map{std::in_place};
    startRobbery(99'000'001, *map);
    answer<msg::MapTeam>({});
    answer<msg::RobWagon>({.win = 0});
    run(1);
    map.reset();
    test::deliver(msg::RobFightInfoNotify{{fight("主公", OwnHero, 41, "车主", FogHero, 42, 6)}}, Connection::Map);
    run(1);
    EXPECT_FALSE(isUIOpen(UIType_UIBattleRobWagon));
    EXPECT_EQ(ListenerCount(GameEvent_RobFightPushed), 0u);
    run(10);
    EXPECT_FALSE(isUIOpen(UIType_WorldMap)) << "nothing goes back to the map the lord left";
}

} // namespace
} // namespace velmora
