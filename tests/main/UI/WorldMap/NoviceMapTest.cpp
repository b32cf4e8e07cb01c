// The practice map of the tutorial, made over the world map as the tutorial makes it, and taken city by city.

#include "main/UI/WorldMap/NoviceMap.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Sprite.h"
#include "main/GameEvent/BattleEvents.h"
#include "main/GameEvent/WarEvents.h"
#include "main/Guide/GuideActor.h"
#include "main/Logic/Fight.h"
#include "main/Logic/GameLevel.h"
#include "main/NetSystem/MapRequests.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/WorldMap/UIWorldMap.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

class NoviceMapRun : public test::ScreenRun {
protected:
    NoviceMapRun() {
        logIn();
        session().g_CountryID = 0;
        session().gGuideStep = 30;
        writeMapData().gThreeCitys[0] = 500009;
        AddEvent(GameEvent_NoviceMapGuide, listener, [this] { ++guides; });
        AddEvent(UIBattle_FightStart, listener, [this] { ++fights; });
    }

    /// What tutorial chapter 18 does: the map screen, and the novice map in its `_noviceMap`.
    NoviceMap& begin() {
        _screen = &open(UIType_WorldMap);
        run(1);
        NoviceMap& map = _screen->layNoviceMap([this] { ++taken; });
        settle();
        return map;
    }

    UIWorldMap& screen() { return *_screen; }

    /// The panel's buttons on display, by number.
    static std::vector<int> panelButtons() {
        std::vector<int> shownButtons;
        for (int number = 1; number <= 6; ++number)
            if (shown(fmt::format("_buildButton_{}", number))) shownButtons.push_back(number);
        return shownButtons;
    }

    static std::string flagOf(const NoviceMap& map, int city) {
        return map.bind<engine::Sprite>(fmt::format("_side{}", city)).frame()->name;
    }

    static Vec2 at(const NoviceMap& map, std::string_view point) { return map.bind(point).worldPosition(); }
    static bool standsAt(const NoviceMap& map, std::string_view point) {
        const Vec2 apart = map._playerNode->worldPosition() - at(map, point);
        return std::abs(apart.x) < 2 && std::abs(apart.y) < 2;
    }

    /// Opens the city's panel, marches there and waits for the two legs.
    void marchTo(NoviceMap& map, int city) {
        tap(fmt::format("_level200{}", city));
        settle();
        ASSERT_EQ(panelButtons(), std::vector<int>{3}) << city;
        tap("_buildButton_3");
        run(2 * NoviceMap::LegSeconds + 0.2);
        EXPECT_TRUE(standsAt(map, fmt::format("_qishidian{}", city)));
    }

    /// The city's fight, fought by the lord's formation and the stage's, which the battle driver ends by the map's
    /// callback, whichever side wins; `meanwhile` runs once it has started.
    void fight(NoviceMap& map, int city, const std::function<void()>& meanwhile = {}) {
        tap(fmt::format("_level200{}", city));
        settle();
        ASSERT_EQ(panelButtons(), std::vector<int>{1}) << city;
        tap("_buildButton_1");
        settle();
        ASSERT_TRUE(isUIOpen(UIType_BattleUI_PVP));
        runUntil([this, before = fights] { return fights > before; }, 10);
        int attackers = 0, defenders = 0;
        for (const fight::Unit& unit : GetGameLevel()->driver().battle().stage().units())
            ++(unit.side == fight::Side::Attacker ? attackers : defenders);
        EXPECT_GT(attackers, 0) << city << ": the lord's formation takes the field";
        EXPECT_GT(defenders, 0) << city << ": and so does the stage's";
        if (meanwhile) meanwhile();
        runUntil([] { return !isUIOpen(UIType_BattleUI_PVP); }, 300);
        settle();
        // The last city's fight takes the map off the screen, which frees it.
        if (city != LastCity) {
            EXPECT_EQ(map._sideCity[size_t(city)], GetPlayer()._Country) << city;
        }
    }

    static constexpr int LastCity = 4;

    engine::Node listener;
    int guides = 0;
    int taken = 0;
    int fights = 0;

private:
    UIWorldMap* _screen = nullptr;
};

TEST_F(NoviceMapRun, TheTutorialTakesTheFourCitiesInTurn) {
    GetPlayer()._VIPLevel = 0;
    NoviceMap& map = begin();
    const engine::Handle<NoviceMap> alive(&map);
    EXPECT_TRUE(standsAt(map, "_qishidian0"));
    EXPECT_EQ(flagOf(map, 0), "UI_gzdt_shu.png");
    for (int city = 1; city <= 4; ++city) {
        EXPECT_EQ(map._sideCity[size_t(city)], NoviceMap::YellowTurbans);
        EXPECT_EQ(flagOf(map, city), "UI_gzdt_huang.png");
    }
    EXPECT_EQ(map._playerInfoNode->children().size(), 1u) << "the name alone: no VIP picture at VIP 0";
    shot("novice-map");

    // City 1: the march shows the first road's dots and takes them away one a second.
    tap("_level2001");
    settle();
    EXPECT_EQ(panelButtons(), std::vector<int>{3});
    EXPECT_FALSE(map._playerInfoNode->visible()) << "the plate hides while a panel is up";
    shot("novice-city-panel");
    tap("_buildButton_3");
    run(0.1);
    EXPECT_TRUE(shown("dian0_5") && shown("dian0_1"));
    EXPECT_FALSE(shown("dian1_1"));
    run(1.2);
    shot("novice-march");
    EXPECT_FALSE(shown("dian0_1"));
    EXPECT_TRUE(shown("dian0_2"));
    run(1.7);
    EXPECT_TRUE(standsAt(map, "_guaidian0")) << "the turning point after one leg";
    run(3.1);
    EXPECT_TRUE(standsAt(map, "_qishidian1"));
    EXPECT_FALSE(shown("dian0_5"));
    EXPECT_EQ(map._sideCity[1], NoviceMap::MarchedTo);
    EXPECT_TRUE(map._stateAni && map._stateAni1);

    // The fight's record: the lord against the stage's first hero.
    tap("_level2001");
    settle();
    EXPECT_EQ(panelButtons(), std::vector<int>{1});
    const FightInfo record = map.fightRecord();
    EXPECT_EQ(record.attacker.name, GetPlayer()._UserName);
    EXPECT_EQ(record.defender.side, NoviceMap::YellowTurbans);
    EXPECT_EQ(record.defender.vip, 1);
    EXPECT_FALSE(record.defender.name.empty());
    tap("_buildButton_1");
    settle();
    ASSERT_TRUE(isUIOpen(UIType_BattleUI_PVP));
    // This one is fought to its end, which closes the fight through the map.
    runUntil([] { return !isUIOpen(UIType_BattleUI_PVP); }, 300);
    settle();
    EXPECT_EQ(map._sideCity[1], 0);
    EXPECT_EQ(flagOf(map, 1), "UI_gzdt_shu.png");
    EXPECT_FALSE(map._stateAni || map._stateAni1);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(guides, 1) << "0.1 s after the city falls";

    // A taken city where the figure stands opens nothing.
    tap("_level2001");
    settle();
    EXPECT_TRUE(panelButtons().empty());

    marchTo(map, 2);
    fight(map, 2);
    EXPECT_EQ(guides, 2);

    // City 3 surrenders: no fight, and no tutorial step of its own.
    marchTo(map, 3);
    ASSERT_TRUE(shown("_eventButton3"));
    tap("_eventButton3");
    settle();
    ASSERT_TRUE(map._eventcommitButton);
    EXPECT_TRUE(shows("受降"));
    shot("novice-surrender");
    tap(*map._eventcommitButton);
    settle();
    EXPECT_FALSE(shown("_eventButton3"));
    EXPECT_EQ(flagOf(map, 3), "UI_gzdt_shu.png");
    EXPECT_EQ(taken, 3);
    EXPECT_EQ(guides, 2);
    shot("novice-three-taken");

    marchTo(map, 4);
    fight(map, 4);
    EXPECT_EQ(taken, 4);
    EXPECT_FALSE(alive) << "the novice map leaves the screen after the last city";
    EXPECT_TRUE(screen().bind("_noviceMap").children().empty());
    EXPECT_FALSE(fightState().g_CallBack) << "a stage's fight after it reports its own end";
}

// A chapter that starts over lays a fresh map in place of the one left from its earlier entry, which is freed at the
// end of the frame, and a run that ends, as on a dropped connection, leaves the map on the screen: whichever way, the
// map that opened a fight hears its end.
TEST_F(NoviceMapRun, AFightEndsThroughTheMapThatOpenedItWhenTheMapIsLaidAgainOrTheRunEnds) {
    enum class Then { LaidAgain, RunEndsBefore, RunEndsDuring };
    begin();
    for (const auto& [then, what] : {std::pair{Then::LaidAgain, "laid again"},
                                     {Then::RunEndsBefore, "the run ends before the attack"},
                                     {Then::RunEndsDuring, "the run ends during the fight"}}) {
        SCOPED_TRACE(what);
        NoviceMap* map = &screen().layNoviceMap([this] { ++taken; });
        settle();
        if (then == Then::LaidAgain) {
            map = &screen().layNoviceMap([this] { ++taken; });
            settle();
        }
        marchTo(*map, 1);
        if (then == Then::RunEndsBefore) guide::clearGuid();
        const int before = taken;
        const bool endsDuring = then == Then::RunEndsDuring;
        fight(*map, 1, [endsDuring] {
            if (endsDuring) guide::clearGuid();
        });
        EXPECT_EQ(taken, before + 1);
    }
}

TEST_F(NoviceMapRun, APanelKeepsOffTheOtherStrongholdsAndTheControlsAndSaysWarBeforeTheLordsArmy) {
    NoviceMap& map = begin();
    const auto expectClear = [&map](int city, int button) {
        const std::vector<engine::Rect> parts{node("_buildInfoPanel").children().front()->worldBounds(),
                                              node("_cityStateImage").worldBounds(),
                                              node(fmt::format("_buildButton_{}", button)).worldBounds()};
        std::vector<std::pair<std::string, engine::Rect>> others;
        for (int other = 1; other <= NoviceMap::Cities; ++other)
            if (other != city)
                for (const auto& name : {fmt::format("_level200{}", other), fmt::format("_cityName{}", other)})
                    others.emplace_back(name, drawnBounds(*map.bind(name).parent()));
        others.emplace_back("_camp", drawnBounds(map.bind("_camp")));
        others.emplace_back("_event3", drawnBounds(map.bind("_event3")));
        for (const auto* control : {"_backButton", "_stateButton", "_helpButton", "_eventButton", "_headImage"})
            others.emplace_back(control, drawnBounds(node(control)));
        for (const engine::Rect& part : parts)
            for (const auto& [name, area] : others)
                EXPECT_TRUE(part.intersection(area).empty()) << name << " under the panel of city " << city;
        // The button reads as its city's: it stands nearer to that city than to any other.
        const auto apart = [](const engine::Rect& a, const engine::Rect& b) {
            return Vec2{std::max({0.f, a.left() - b.right(), b.left() - a.right()}),
                        std::max({0.f, a.bottom() - b.top(), b.bottom() - a.top()})}
                .length();
        };
        const float own = apart(parts.back(), drawnBounds(map.bind(fmt::format("_level200{}", city))));
        for (const auto& [name, area] : others)
            if (name.starts_with("_level") || name == "_camp") {
                EXPECT_LT(own, apart(parts.back(), area)) << name << " nearer the button of city " << city;
            }
    };
    for (int city = 1; city <= NoviceMap::Cities; ++city) {
        tap(fmt::format("_level200{}", city));
        settle();
        ASSERT_EQ(panelButtons(), std::vector<int>{3}) << city;
        EXPECT_EQ(node<engine::Sprite>("_cityStateImage").frame()->name, "UI_gzdt_heping.png");
        expectClear(city, 3);
        tap("_buildButton_3");
        run(2 * NoviceMap::LegSeconds + 0.2);
        tap(fmt::format("_level200{}", city));
        settle();
        ASSERT_EQ(panelButtons(), std::vector<int>{1}) << city;
        EXPECT_EQ(node<engine::Sprite>("_cityStateImage").frame()->name, "UI_gzdt_zhanzheng.png")
            << "the lord's army before the gate";
        EXPECT_EQ(node<engine::Button>("_buildButton_1").title().string(), "攻寨");
        expectClear(city, 1);
        shot(fmt::format("novice-besieged-{}", city));
        map.touchEvent(0);
        if (city < NoviceMap::Cities) map.battleResult();
    }
}

/// A stronghold's panel is named for it: the plate of its name stands nearer that stronghold, its walls or its name
/// under them, than any other, whatever the window, as a player reads a name by the walls nearest it; and neither
/// the name nor the state covers the stronghold itself.
TEST_F(NoviceMapRun, APanelsHeadingStandsNearerItsOwnStrongholdThanAnyOther) {
    NoviceMap& map = begin();
    const auto stronghold = [&map](int city) {
        return joined(drawnBounds(map.bind(fmt::format("_level200{}", city))),
                      drawnBounds(*map.bind(fmt::format("_cityName{}", city)).parent()));
    };
    const auto apart = [](const engine::Rect& a, const engine::Rect& b) {
        return Vec2{std::max({0.f, a.left() - b.right(), b.left() - a.right()}),
                    std::max({0.f, a.bottom() - b.top(), b.bottom() - a.top()})}
            .length();
    };
    const engine::PixelSize before = engine::director().frameSize();
    for (const engine::PixelSize window : {engine::PixelSize{960, 540}, {1280, 720}, {1024, 768}, {1800, 720}}) {
        engine::director().setFrameSize(window);
        settle();
        for (int city = 1; city <= NoviceMap::Cities; ++city) {
            tap(fmt::format("_level200{}", city));
            settle();
            ASSERT_EQ(panelButtons(), std::vector<int>{3}) << city;
            const engine::Rect heading = node("_buildInfoPanel").children().front()->worldBounds();
            for (const engine::Rect& part : {heading, node("_cityStateImage").worldBounds()})
                EXPECT_TRUE(part.intersection(stronghold(city)).empty())
                    << window.width << "x" << window.height << ": the heading of city " << city << " over it";
            const float own = apart(heading, stronghold(city));
            for (int other = 1; other <= NoviceMap::Cities; ++other)
                if (other != city) {
                    EXPECT_LT(own, apart(heading, stronghold(other)))
                        << window.width << "x" << window.height << ": the heading of city " << city << " nearer city "
                        << other;
                }
            map.touchEvent(0);
            settle();
        }
    }
    engine::director().setFrameSize(before);
}

// The fights are the client's alone: the first team keeps their survivors in the client's count, which the team
// panel and the refill's tip read, so that the refill the tutorial asks for next fills soldiers that are missing.
TEST_F(NoviceMapRun, AFightLeavesTheFirstTeamWithTheShareOfItsSoldiersThatSurvived) {
    constexpr int Full = 120;
    begin();
    FightInfo record;
    record.attacker.teams = {{.soldier_num = 20}, {.soldier_num = 20}};
    struct Case {
        int result;
        std::vector<int> survivors;
        int count; ///< of the first team, from Full
    };
    for (const auto& [result, survivors, count] : {
             Case{FightInfo::AttackerWon, {20, 20}, Full},
             Case{FightInfo::AttackerWon, {10, 0}, Full / 4},
             Case{FightInfo::AttackerWon, {0, 0}, 0},
             Case{FightInfo::DefenderWon, {}, 0},
             Case{FightInfo::OutOfSteps, {20, 20}, 0},
         }) {
        for (int team = 0; team < 3; ++team)
            writeMapData()._CurrentSoldierTeam[team] = Full;
        FightInfo outcome = record;
        outcome.result = result;
        outcome.attacker.teams.clear();
        for (const int left : survivors)
            outcome.attacker.teams.push_back({.soldier_num = left});
        keepSurvivors(0, record, outcome);
        EXPECT_EQ(GetMapData()._CurrentSoldierTeam[0], count) << result << " " << survivors.size();
        EXPECT_EQ(GetMapData()._CurrentSoldierCount, count) << "the active team's, which the refill's tip reads";
        EXPECT_THAT(textOf("_soldierCountLabel1"), testing::StartsWith(fmt::format("{}/", count)));
        EXPECT_EQ(GetMapData()._CurrentSoldierTeam[1], Full) << "the other teams fought nothing";
        EXPECT_EQ(GetMapData()._CurrentSoldierTeam[2], Full);
    }
}

TEST_F(NoviceMapRun, CitiesMayBeTappedOutOfTurn) {
    NoviceMap& map = begin();
    // City 2 first: its panel offers the march, along the second road.
    tap("_level2002");
    settle();
    EXPECT_EQ(panelButtons(), std::vector<int>{3});
    EXPECT_EQ(map._curLevel, 2);
    tap("_buildButton_3");
    run(0.1);
    EXPECT_TRUE(shown("dian1_1"));
    EXPECT_FALSE(shown("dian0_1"));
    run(NoviceMap::LegSeconds - 0.1);
    EXPECT_TRUE(standsAt(map, "_guaidian1"));
    run(NoviceMap::LegSeconds);
    EXPECT_TRUE(standsAt(map, "_qishidian2"));

    // A tap on another city while a panel is up changes the level but keeps the panel.
    tap("_level2002");
    settle();
    map.touchEvent(20001);
    EXPECT_EQ(map._curLevel, 1);
    EXPECT_EQ(panelButtons(), std::vector<int>{1});
    // The ground puts the panel away and brings the plate back.
    map.touchEvent(0);
    EXPECT_TRUE(panelButtons().empty());
    EXPECT_TRUE(map._playerInfoNode->visible());

    // A fight's end with no fight open still turns the current city and skips the animations it never started.
    map.battleResult();
    EXPECT_EQ(map._sideCity[1], 0);
    EXPECT_EQ(taken, 1);
}

TEST_F(NoviceMapRun, EveryControlTheTutorialPointsAtIsAFingerWide) {
    begin();
    for (const auto* name : {"_level2001", "_level2002", "_level2003", "_level2004", "_eventButton3"}) {
        const engine::Rect area = node(name).worldBounds();
        EXPECT_GE(std::min(area.size.width, area.size.height), 44) << name;
    }
    tap("_level2001");
    settle();
    const engine::Rect go = node("_buildButton_3").worldBounds();
    EXPECT_GE(std::min(go.size.width, go.size.height), 44);
}

} // namespace
} // namespace velmora
