#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Formation.h"
#include "protocol/messages/Map.h"
#include "protocol/messages/Player.h"
#include "protocol/messages/Social.h"
#include "protocol/messages/War.h"
#include "server/features/map/Map.h"
#include "server/lord/Lord.h"
#include "tests/support/ServerRun.h"

namespace velmora::server {
namespace {

using namespace PacketState;
using map::landOf;
using map::mapOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr int32_t Capital = 530017, ProvisionGoal = 500078, ShuHome = 500009;
constexpr int32_t FirstBot = 95'000'001;

/// The demo lord of Shu, in the game and with his first team on the map; bots are placed by hand.
class Convoys : public test::ServerRun {
protected:
    Convoys() {
        mapOf(world()).botsPlaced = true;
        const auto login = connect(Role::Login).ask<msg::Login>({"demo.s1", "demo"});
        demo.ask<msg::ClientLogin>({login.uid, login.sessionKey});
        team.ask<msg::MapLogin>({ArmyId::of(login.uid, 0), login.sessionKey});
    }

    void change(const std::function<void(Lord&)>& change) {
        world().transact([&] {
            Lord lord({world(), demo.uid()});
            change(lord);
        });
    }
    int64_t value(PlayerValueType type) {
        int64_t result = 0;
        change([&](Lord& lord) { result = lord.value(type); });
        return result;
    }
    int64_t count(int32_t item) {
        int64_t result = 0;
        change([&](Lord& lord) { result = lord.count(item); });
        return result;
    }
    void command(const std::string& line) { world().runCommand(line); }

    /// A bot of the map, standing in a city of its country.
    void addBot(int32_t uid, MapSide side, int32_t city) {
        mapOf(world()).armies[ArmyId::of(uid, 0).value] = map::Army{.id = ArmyId::of(uid, 0),
                                                                    .bot = true,
                                                                    .name = fmt::format("bot{}", uid),
                                                                    .side = side,
                                                                    .level = 40,
                                                                    .city = city,
                                                                    .nextBotMove = INT64_MAX};
    }

    void pass(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            surroundings.time += 1;
            world().update();
        }
    }

    /// The roads from the capital, or another city, by the fewest legs.
    std::vector<int32_t> route(int32_t to, int32_t from = Capital) {
        const map::Land& land = landOf(world());
        std::map<int32_t, int32_t> before{{from, from}};
        std::vector<int32_t> open{from};
        for (size_t next = 0; next < open.size() && !before.contains(to); ++next)
            for (const int32_t city : land.cities.at(open[next]).roads)
                if (!land.isHome(city) && before.emplace(city, open[next]).second) open.push_back(city);
        std::vector<int32_t> path{to};
        while (path.front() != from)
            path.insert(path.begin(), before.at(path.front()));
        return path;
    }

    int32_t run(WagonType type, std::vector<int32_t> path, int32_t escort = 0) {
        return demo.ask<msg::RunWagon>({type, std::move(path), escort}).result;
    }

    test::Visitor demo = connect(Role::Game);
    test::Visitor team = connect(Role::Map);
};

TEST_F(Convoys, AStartIsCheckedOnTheServerAndUsesTheCartsItem) {
    const auto goal = [](WagonType type) { return installedTables().convoyRoute(0, int(type)).cityid2; };
    auto offRoad = route(ProvisionGoal);
    offRoad.erase(offRoad.begin() + 1);
    const std::vector<std::pair<std::vector<int32_t>, int32_t>> refused{
        {{Capital}, GX_EPARAM},
        {offRoad, GX_EPARAM},
        {{ShuHome, Capital}, GX_EPARAM},
        {route(goal(WagonType::Weapon)), GX_EPARAM}, // the weapon cart's goal for a provision cart
    };
    for (const auto& [path, code] : refused)
        EXPECT_EQ(run(WagonType::Provision, path), code) << path.size();

    // The weapon cart needs its item, and uses it.
    change([](Lord& lord) { lord.charge({30023, int(lord.count(30023))}); });
    EXPECT_EQ(run(WagonType::Weapon, route(goal(WagonType::Weapon))), GX_EFAIL);
    change([](Lord& lord) { lord.grant({30023, 1}); });
    EXPECT_EQ(run(WagonType::Weapon, route(goal(WagonType::Weapon))), Success);
    EXPECT_EQ(count(30023), 0);
    EXPECT_EQ(value(G_VALUE_RUN_WAGON), 1);
    // One cart at a time.
    EXPECT_EQ(run(WagonType::Provision, route(ProvisionGoal)), GX_EAGAIN);
}

TEST_F(Convoys, ATreasureCartsStartIsBroadcastToEveryoneOnline) {
    const ConvoyRow& row = installedTables().convoyRoute(0, int(WagonType::Treasure));
    change([&](Lord& lord) { lord.grant({row.itemid, std::max(1, row.num)}); });
    demo.send("");
    ASSERT_EQ(run(WagonType::Treasure, route(row.cityid2)), Success);
    const auto told = demo.pushes<msg::SystemMessageNotify>();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].templateId, 23);
    EXPECT_EQ(told[0].name, "云中子龙");
}

TEST_F(Convoys, ACartRestsInEachCityAndPaysOnArrival) {
    const auto path = route(ProvisionGoal);
    ASSERT_GE(path.size(), 2u);
    const int64_t copper = value(G_VALUE_COIN);
    ASSERT_EQ(run(WagonType::Provision, path), Success);
    const auto own = demo.pushes<msg::WagonNotify>();
    ASSERT_THAT(own, SizeIs(1));
    EXPECT_EQ(own[0].from, Capital);
    EXPECT_EQ(own[0].to, ProvisionGoal);
    const int legs = int(path.size()) - 1;
    EXPECT_EQ(own[0].totalTime, legs * map::LegSeconds + (legs - 1) * 20);

    // The first leg goes out as a convoy's move to all on the map.
    pass(1);
    const auto moves = team.pushes<msg::MoveNotify>();
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().type, 9);
    EXPECT_EQ(moves.back().from, Capital);
    EXPECT_EQ(moves.back().to, path[1]);
    EXPECT_NE(ArmyId{moves.back().army}.uid(), demo.uid());
    ASSERT_FALSE(team.pushes<msg::WagonListNotify>().empty());
    EXPECT_THAT(team.pushes<msg::WagonListNotify>().back().wagons,
                ElementsAre(msg::WagonPlace{moves.back().army, path[1]}));

    pass(own[0].totalTime + 1);
    EXPECT_GT(value(G_VALUE_COIN), copper);
    EXPECT_TRUE(team.pushes<msg::WagonListNotify>().back().wagons.empty());
    const auto history = demo.ask<msg::WagonHistory>().records;
    ASSERT_THAT(history, SizeIs(2));
    EXPECT_EQ(history[0].action, msg::WagonRecord::SetOut);
    EXPECT_EQ(history[1].action, msg::WagonRecord::Arrived);
    EXPECT_FALSE(history[1].items.empty());
}

TEST_F(Convoys, AnOwnerWhoOpensHisMapHearsOfHisCartStandingWhereTheListsHaveIt) {
    const auto path = route(ProvisionGoal);
    ASSERT_GE(path.size(), 3u);
    ASSERT_EQ(run(WagonType::Provision, path), Success);
    // On its first leg, resting at its end, and on the next leg: a cart counts as in the city it is bound for.
    const std::vector<std::pair<int, int32_t>> moments{{1, path[1]}, {map::LegSeconds, path[1]}, {20, path[2]}};
    for (const auto& [seconds, city] : moments) {
        pass(seconds);
        mapOf(world()).shownArmies.erase(demo.uid());
        demo.ask<msg::MexpOpen>();
        const auto own = demo.pushes<msg::WagonNotify>();
        ASSERT_THAT(own, SizeIs(1)) << "after " << seconds << " s more";
        EXPECT_EQ(own[0].from, Capital);
        EXPECT_EQ(own[0].to, ProvisionGoal);
        EXPECT_EQ(own[0].city, city);
        const auto listed = demo.ask<msg::WagonAllList>({0}).wagons;
        ASSERT_THAT(listed, SizeIs(1));
        EXPECT_EQ(listed[0].city, city);
        demo.ask<msg::MexpOpen>();
        EXPECT_THAT(demo.pushes<msg::WagonNotify>(), IsEmpty()) << "told once for each opening";
    }
}

TEST_F(Convoys, AnInvitedBotAcceptsAndTheStartNeedsHisAcceptanceWithinAMinute) {
    addBot(FirstBot, MapSide::Shu, Capital);
    const auto candidates = demo.ask<msg::ProtectList>().candidates;
    ASSERT_THAT(candidates, SizeIs(1));
    EXPECT_EQ(candidates[0].id, FirstBot);

    // Without an acceptance the escort is refused.
    EXPECT_EQ(run(WagonType::Provision, route(ProvisionGoal), FirstBot), GX_ENOTEXIST);
    change([](Lord& lord) { lord.set(G_VALUE_LEVEL, 30); });
    const msg::ChatSend::Request invitation{
        .channel = 2, .magic = 0, .text = "玩家@demo@邀请你@护送【粮草车】@|30", .msgType = 12, .target = FirstBot};
    ASSERT_EQ(demo.ask<msg::ChatSend>(invitation).result, Success);
    pass(6);
    const auto accepted = demo.pushes<msg::ProtectNotify>();
    ASSERT_THAT(accepted, SizeIs(1));
    EXPECT_EQ(accepted[0].escort, FirstBot);

    // An escort for another kind of cart is refused; the right one starts and is counted.
    change([](Lord& lord) { lord.grant({30023, 1}); });
    EXPECT_EQ(run(WagonType::Weapon, route(installedTables().convoyRoute(0, 1).cityid2), FirstBot), GX_EPARAM);
    ASSERT_EQ(run(WagonType::Provision, route(ProvisionGoal), FirstBot), Success);
    const auto listed = demo.ask<msg::WagonAllList>({0}).wagons;
    ASSERT_THAT(listed, SizeIs(1));
    EXPECT_EQ(listed[0].protectId, FirstBot);
    EXPECT_EQ(listed[0].canRob, 0) << "his own cart";
}

TEST_F(Convoys, ALordWhoAcceptsIsNamedToTheInviterAndCountedWhenTheCartStarts) {
    auto ally = registerLord("ally", 0);
    change([](Lord& lord) { lord.set(G_VALUE_LEVEL, 30); });
    const msg::ChatSend::Request invitation{
        .channel = 2, .magic = 0, .text = "玩家@demo@邀请你@护送【粮草车】@|30", .msgType = 12, .target = ally.uid()};
    ASSERT_EQ(demo.ask<msg::ChatSend>(invitation).result, Success);
    const auto lines = ally.pushes<msg::ChatNotify>();
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_EQ(lines[0].uid, demo.uid()) << "the server names the sender";

    ASSERT_EQ(ally.ask<msg::ResponseProtect>({demo.uid(), 0}).result, Success);
    const auto accepted = demo.pushes<msg::ProtectNotify>();
    ASSERT_THAT(accepted, SizeIs(1));
    EXPECT_EQ(accepted[0].escort, ally.uid());
    EXPECT_EQ(accepted[0].name, "ally");
    EXPECT_EQ(ally.ask<msg::ResponseProtect>({demo.uid(), 0}).result, GX_ENOTEXIST) << "once";

    ASSERT_EQ(run(WagonType::Provision, route(ProvisionGoal), ally.uid()), Success);
    int32_t escorts = 0;
    world().transact([&] { escorts = Lord({world(), ally.uid()}).value(G_VALUE_PROTECT_WAGON); });
    EXPECT_EQ(escorts, 1);
    EXPECT_EQ(demo.ask<msg::WagonAllList>({0}).wagons.at(0).protectName, "ally");
}

TEST_F(Convoys, AnAcceptanceAfterAMinuteHasExpiredAndOneWithoutEscortsLeftGetsItsCode) {
    addBot(FirstBot, MapSide::Shu, Capital);
    team.ask<msg::FormationUse>({FormationUseKind::Escort, 0});
    command("invite demo");
    const auto lines = demo.pushes<msg::ChatNotify>();
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_EQ(lines[0].msgType, 12);
    EXPECT_EQ(lines[0].uid, FirstBot);

    pass(61);
    EXPECT_EQ(demo.ask<msg::ResponseProtect>({FirstBot, 0}).result, GX_ENOTEXIST);

    command("invite demo");
    change([](Lord& lord) { lord.set(G_VALUE_PROTECT_WAGON, 2); });
    EXPECT_EQ(demo.ask<msg::ResponseProtect>({FirstBot, 0}).result, msg::ResponseProtect::NoEscortsLeft);
    change([](Lord& lord) { lord.set(G_VALUE_PROTECT_WAGON, 1); });
    EXPECT_EQ(demo.ask<msg::ResponseProtect>({FirstBot, 1}).result, GX_ENOTEXIST) << "another kind of cart";
    ASSERT_EQ(demo.ask<msg::ResponseProtect>({FirstBot, 0}).result, Success);
    EXPECT_EQ(value(G_VALUE_PROTECT_WAGON), 2);
    const auto carts = demo.ask<msg::WagonAllList>({0}).wagons;
    ASSERT_THAT(carts, SizeIs(1));
    EXPECT_EQ(carts[0].ownerId, FirstBot);
    EXPECT_EQ(carts[0].protectId, demo.uid());
}

TEST_F(Convoys, ARobberyIsFoughtWhereTheCartStandsAndPaysWhatItsReplyNames) {
    addBot(FirstBot, MapSide::Wei, 1060125);
    command(fmt::format("convoy {} 1", ShuHome));
    const auto carts = demo.ask<msg::WagonCityList>({ShuHome}).wagons;
    ASSERT_THAT(carts, SizeIs(1));
    EXPECT_EQ(carts[0].canRob, 1);
    const int32_t cart = carts[0].id;
    EXPECT_NE(cart % ArmyId::TeamStride, demo.uid());

    // No soldiers, no robbery, nor from another city, each refused with its reason; and none for a cart that is
    // not there.
    EXPECT_EQ(demo.ask<msg::RobWagon>({cart}).result, msg::RobWagon::NoSoldiers);
    EXPECT_EQ(demo.ask<msg::RobWagon>({cart + 1}).result, GX_ENOTEXIST);
    ASSERT_EQ(demo.ask<msg::Supplement>().result, Success);
    int32_t& camp = mapOf(world()).armies.at(ArmyId::of(demo.uid(), 0).value).city;
    camp = Capital;
    EXPECT_EQ(demo.ask<msg::RobWagon>({cart}).result, msg::RobWagon::NotBeside);
    camp = ShuHome;
    const int64_t copper = value(G_VALUE_COIN);
    const auto reply = demo.ask<msg::RobWagon>({cart});
    ASSERT_EQ(reply.result, Success);
    ASSERT_THAT(team.pushes<msg::RobFightInfoNotify>(), SizeIs(1));
    EXPECT_EQ(value(G_VALUE_ROB_WAGON), 1);
    const auto history = demo.ask<msg::WagonHistory>().records;
    if (reply.win == 1) {
        ASSERT_THAT(history, SizeIs(1));
        EXPECT_EQ(history[0].action, msg::WagonRecord::Robbed);
        EXPECT_EQ(history[0].items, reply.items);
        const auto paid = std::ranges::find(reply.items, CurrencyItemId::Copper, &msg::ItemEntry::itemId);
        if (paid != reply.items.end()) {
            EXPECT_EQ(value(G_VALUE_COIN), copper + paid->count);
        }
    } else {
        EXPECT_THAT(history, IsEmpty());
        EXPECT_THAT(reply.items, IsEmpty());
    }

    // Three a day: the cart is still one to rob, for the client to tell him of the day's limit when he taps, and the
    // refusal says why, as it does for a team taken to a prison.
    change([](Lord& lord) { lord.set(G_VALUE_ROB_WAGON, 3); });
    EXPECT_EQ(demo.ask<msg::WagonCityList>({ShuHome}).wagons.at(0).canRob, 1);
    EXPECT_EQ(demo.ask<msg::RobWagon>({cart}).result, msg::RobWagon::RobbedToday);
    command("capture demo 0");
    EXPECT_EQ(demo.ask<msg::RobWagon>({cart}).result, msg::RobWagon::Captive);
}

// A cart robbed as often as a cart may be is refused with that reason, which the lists' mark alone tells no lord who
// tapped before it changed.
TEST_F(Convoys, ACartRobbedOutIsRefusedAsSuch) {
    // A cart of a first-level lord, whose own guards at his level fall to demo's team.
    auto wei = registerLord("wei", 1);
    world().transact([&] { Lord({world(), wei.uid()}).state().formations.at(0).slots.clear(); });
    const ConvoyRow& row = installedTables().convoyRoute(1, int(WagonType::Provision));
    const auto path = route(row.cityid2, row.cityid1);
    ASSERT_GE(path.size(), 3u);
    ASSERT_EQ(wei.ask<msg::RunWagon>({WagonType::Provision, path, 0}).result, Success);
    pass(map::LegSeconds + 1);
    const int32_t cart = wei.ask<msg::WagonAllList>({0}).wagons.at(0).id;
    mapOf(world()).armies.at(ArmyId::of(demo.uid(), 0).value).city = path[1];
    // The first team's ranks filled anew for each try, beyond the day's refills.
    const auto refill = [this] {
        world().transact([&] { world().record<map::MapLordRecord>(demo.uid()).soldiers.at(0) = 160; });
    };
    int won = 0;
    for (int tries = 0; won < CartRobberies && tries < 10; ++tries) {
        change([](Lord& lord) { lord.set(G_VALUE_ROB_WAGON, 0); });
        refill();
        const auto reply = demo.ask<msg::RobWagon>({cart});
        ASSERT_EQ(reply.result, Success);
        won += reply.win;
    }
    ASSERT_EQ(won, CartRobberies) << "the lord's robberies won";
    change([](Lord& lord) { lord.set(G_VALUE_ROB_WAGON, 0); });
    refill();
    EXPECT_EQ(demo.ask<msg::RobWagon>({cart}).result, msg::RobWagon::RobbedOut);
}

// A lord's cart whose guarding team fields nobody is no fight against nobody: its own guards, at his level, fight.
TEST_F(Convoys, ACartWhoseKeeperFieldsNoTroopsIsGuardedAllTheSame) {
    auto wei = registerLord("wei", 1);
    world().transact([&] { Lord({world(), wei.uid()}).state().formations.at(0).slots.clear(); });
    const ConvoyRow& row = installedTables().convoyRoute(1, int(WagonType::Provision));
    const auto path = route(row.cityid2, row.cityid1);
    ASSERT_GE(path.size(), 3u);
    ASSERT_EQ(wei.ask<msg::RunWagon>({WagonType::Provision, path, 0}).result, Success);
    pass(map::LegSeconds + 1);
    const auto carts = wei.ask<msg::WagonAllList>({0}).wagons;
    ASSERT_THAT(carts, SizeIs(1));
    ASSERT_EQ(carts[0].city, path[1]) << "resting where its first leg ended";
    mapOf(world()).armies.at(ArmyId::of(demo.uid(), 0).value).city = path[1];
    ASSERT_EQ(demo.ask<msg::Supplement>().result, Success);
    ASSERT_EQ(demo.ask<msg::RobWagon>({carts[0].id}).result, Success);
    const auto fights = team.pushes<msg::RobFightInfoNotify>();
    ASSERT_THAT(fights, SizeIs(1));
    EXPECT_THAT(fights[0].record.attacker.teams, Not(IsEmpty()));
    EXPECT_THAT(fights[0].record.defender.teams, Not(IsEmpty()));
    EXPECT_EQ(fights[0].record.defender.name, "wei");
}

// The lists name a cart's owner and its escort; the escort, who came to guard it, is the one a robber fights, at his
// own level, with the owner's name nowhere on the guarding side.
TEST_F(Convoys, AnEscortedCartIsGuardedByItsEscort) {
    auto wei = registerLord("wei", 1);
    auto guard = registerLord("guard", 1);
    world().transact([&] {
        Lord({world(), wei.uid()}).set(G_VALUE_LEVEL, 60);
        Lord({world(), guard.uid()}).set(G_VALUE_LEVEL, 55);
    });
    const msg::ChatSend::Request invitation{
        .channel = 2, .magic = 1, .text = "玩家@wei@邀请你@护送【粮草车】@|60", .msgType = 12, .target = guard.uid()};
    ASSERT_EQ(wei.ask<msg::ChatSend>(invitation).result, Success);
    ASSERT_EQ(guard.ask<msg::ResponseProtect>({wei.uid(), 0}).result, Success);
    const ConvoyRow& row = installedTables().convoyRoute(1, int(WagonType::Provision));
    const auto path = route(row.cityid2, row.cityid1);
    ASSERT_EQ(wei.ask<msg::RunWagon>({WagonType::Provision, path, guard.uid()}).result, Success);
    pass(map::LegSeconds + 1);
    mapOf(world()).armies.at(ArmyId::of(demo.uid(), 0).value).city = path[1];
    const auto carts = wei.ask<msg::WagonAllList>({0}).wagons;
    ASSERT_THAT(carts, SizeIs(1));
    ASSERT_EQ(carts[0].city, path[1]);
    EXPECT_EQ(std::tuple(carts[0].name, int(carts[0].level), carts[0].protectName), std::tuple("wei", 60, "guard"));
    ASSERT_EQ(demo.ask<msg::Supplement>().result, Success);
    ASSERT_EQ(demo.ask<msg::RobWagon>({carts[0].id}).result, Success);
    const auto fights = team.pushes<msg::RobFightInfoNotify>();
    ASSERT_THAT(fights, SizeIs(1));
    const FightSide& defender = fights[0].record.defender;
    EXPECT_EQ(std::tuple(defender.uid, defender.name, int(defender.level)), std::tuple(guard.uid(), "guard", 55));
    EXPECT_THAT(defender.teams, Not(IsEmpty()));
}

TEST_F(Convoys, BotsSendCartsFromTheirCapitalNowAndThen) {
    command("fog demo 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"); // Wei's capital, where they start, lies open to him
    addBot(FirstBot, MapSide::Wei, 1060125);
    addBot(FirstBot + 1, MapSide::Wei, 1060125);
    pass(60);
    EXPECT_THAT(demo.ask<msg::WagonAllList>({0}).wagons, IsEmpty()) << "the map settles first";
    pass(40);
    const auto carts = demo.ask<msg::WagonAllList>({0}).wagons;
    ASSERT_THAT(carts, SizeIs(1));
    EXPECT_TRUE(carts[0].ownerId == FirstBot || carts[0].ownerId == FirstBot + 1);
    EXPECT_EQ(carts[0].canRob, 1) << "a cart of Wei, for a lord of Shu";
    const auto moves = team.pushes<msg::MoveNotify>();
    const auto first = std::ranges::find(moves, carts[0].id, &msg::MoveNotify::army);
    ASSERT_NE(first, moves.end());
    EXPECT_EQ(first->from, installedTables().convoyRoute(1, first->headId).cityid1);
}

// In a war hour the bots' carts are for the lords on the map to rob: the first as the war opens, each of a country he
// may rob, the countries taking turns, and on a way where his fog lets him find and reach it, so that his list is
// never empty.
TEST_F(Convoys, InAWarHourTheBotsCartsComeForTheLordOnTheMapToRob) {
    for (int32_t bot = 0; bot < 6; ++bot)
        addBot(FirstBot + bot, MapSide(bot % 3), installedTables().convoyRoute(bot % 3, 0).cityid1);
    pass(200);
    ASSERT_THAT(demo.ask<msg::WagonAllList>({0}).wagons, IsEmpty()) << "in peace they set out from their capitals";
    command("war on 60");
    std::set<int> countries;
    std::set<int32_t> carts;
    for (int second = 1; second <= 600; ++second) {
        pass(1);
        const auto listed = demo.ask<msg::WagonAllList>({0}).wagons;
        ASSERT_THAT(listed, Not(IsEmpty())) << second << " s into the war";
        for (const msg::WagonEntry& cart : listed) {
            EXPECT_EQ(cart.canRob, 1);
            countries.insert((cart.ownerId - FirstBot) % 3);
            carts.insert(cart.id);
        }
    }
    EXPECT_THAT(countries, ElementsAre(1, 2)) << "never a countryman's";
    EXPECT_GE(carts.size(), 4u) << "one after another";
}

// Both lists offer what the lord may rob, not his countrymen's carts, and his own, which he follows.
TEST_F(Convoys, TheListsOfferTheCartsTheLordMayRobAndHisOwn) {
    addBot(FirstBot, MapSide::Wei, 1060125);
    addBot(FirstBot + 1, MapSide::Shu, Capital);
    command(fmt::format("convoy {} 1", ShuHome)); // Wei's
    command(fmt::format("convoy {} 0", ShuHome)); // his countryman's
    const auto owners = [](const std::vector<msg::WagonEntry>& carts) {
        std::vector<int32_t> ids;
        for (const msg::WagonEntry& cart : carts)
            ids.push_back(cart.ownerId);
        return ids;
    };
    const auto listedAt = [&](int32_t city) { return demo.ask<msg::WagonCityList>({city}).wagons; };
    const auto all = [&] { return demo.ask<msg::WagonAllList>({0}).wagons; };
    for (const auto& carts : {all(), listedAt(ShuHome)}) {
        EXPECT_THAT(owners(carts), ElementsAre(FirstBot));
        EXPECT_EQ(carts.at(0).canRob, 1);
    }

    // His own cart, just started from his capital.
    ASSERT_EQ(run(WagonType::Provision, route(ProvisionGoal)), Success);
    EXPECT_THAT(owners(all()), ElementsAre(FirstBot, demo.uid()));
    const auto own = listedAt(Capital);
    ASSERT_THAT(owners(own), ElementsAre(demo.uid()));
    EXPECT_EQ(own[0].canRob, 0);
}

// A cart in a city under the lord's fog is none he can reach: the list of all carts leaves it out until he clears it.
TEST_F(Convoys, TheListOfAllCartsLeavesOutThoseUnderTheLordsFog) {
    addBot(FirstBot, MapSide::Wei, 1060125);
    command("convoy 1060125 1");
    EXPECT_THAT(demo.ask<msg::WagonAllList>({0}).wagons, IsEmpty()) << "Wei's capital lies under his fog";
    command("fog demo 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15");
    const auto carts = demo.ask<msg::WagonAllList>({0}).wagons;
    ASSERT_THAT(carts, SizeIs(1));
    EXPECT_EQ(carts[0].ownerId, FirstBot);
    EXPECT_EQ(carts[0].city, 1060125);
}

TEST_F(Convoys, ListsOfCitiesUnderFogAreRefused) {
    EXPECT_EQ(demo.ask<msg::WagonCityList>({600099}).result, GX_EPARAM);
    EXPECT_EQ(demo.ask<msg::WagonCityList>({12345}).result, GX_EPARAM);
    EXPECT_EQ(demo.ask<msg::WagonAllList>({0}).result, Success);
}

} // namespace
} // namespace velmora::server
