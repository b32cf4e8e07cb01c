#include "server/lord/Lord.h"

#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Items.h"
#include "protocol/messages/Player.h"
#include "tests/support/ServerRun.h"
#include "tests/support/TempFolder.h"

namespace velmora::server {
namespace {

using namespace PacketState;
using test::Visitor;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr int Weapon = 25004;
constexpr int DrillOrder = 30008;

class LordTest : public test::ServerRun {
protected:
    void change(const Visitor& visitor, const std::function<void(Lord&)>& work) {
        world().transact([&] {
            Lord lord({world(), visitor.uid()});
            work(lord);
        });
    }

    int32_t valueOf(const Visitor& visitor, PlayerValueType type) {
        int32_t value = 0;
        change(visitor, [&](Lord& lord) { value = lord.value(type); });
        return value;
    }

    static std::map<PlayerValueType, int32_t> pushedValues(Visitor& visitor) {
        std::map<PlayerValueType, int32_t> values;
        for (const auto& push : visitor.pushes<msg::ValueNotify>())
            for (const auto& [type, value] : push.entries)
                values[type] = value;
        return values;
    }

    static void forgetPushes(Visitor& visitor) { visitor.send(""); }

    void pass(double seconds) {
        surroundings.time += seconds;
        world().update();
    }
};

TEST_F(LordTest, ALoginPushesTheWholeStateInTheOrderTheClientNeeds) {
    Visitor lord = logIn();
    std::vector<int32_t> order;
    for (const auto& frame : lord.frames())
        if (frame.id >= PacketDefine_ValueNotify && frame.id <= PacketDefine_ZhanqiRuneNotify)
            order.push_back(frame.id);
    order.erase(std::unique(order.begin(), order.end()), order.end());
    ASSERT_GE(order.size(), 4u);
    EXPECT_THAT(std::span(order).first(4),
                testing::ElementsAre(PacketDefine_ValueNotify, PacketDefine_ItemNotify, PacketDefine_SoldierValueNotify,
                                     PacketDefine_FormationNotify));

    const auto values = lord.pushes<msg::ValueNotify>().front().entries;
    EXPECT_TRUE(std::ranges::is_sorted(values, {}, &msg::ValueNotify::Entry::type));
    EXPECT_THAT(pushedValues(lord), testing::IsSupersetOf({Pair(G_VALUE_STAGE, 1025), Pair(G_VALUE_FUND_BOX, 0),
                                                           Pair(G_VALUE_CUR_DAY_TIME, 20454)}));
    EXPECT_GT(pushedValues(lord).at(G_VALUE_SCORE), 0);
}

TEST_F(LordTest, LettingTheServerChooseTheCountryPaysGold) {
    EXPECT_EQ(valueOf(registerLord("any", msg::Register::AnyCountry), G_VALUE_MONEY) -
                  valueOf(registerLord("shu", 0), G_VALUE_MONEY),
              500);
}

TEST_F(LordTest, EnergyPurchasesClimbTheLadderUpToTheDailyLimit) {
    Visitor lord = logIn();
    world().runCommand("set demo vip 14");
    world().runCommand("set demo gold 299");
    const int32_t energy = valueOf(lord, G_VALUE_MORDERS) + 3 * installedTables()._VipDataManager.at(14).energynum;

    EXPECT_EQ(lord.ask<msg::BuyEnergy>({3}).result, Success);
    EXPECT_THAT(pushedValues(lord), ElementsAre(Pair(G_VALUE_MONEY, 99), Pair(G_VALUE_MORDERS, energy),
                                                Pair(G_VALUE_TIGER_USE_TIMES, 3), Pair(G_VALUE_DIALCONSUM, 200)))
        << "the gold spent while the wheels turn earns spins";

    for (const auto& [purchases, result] : {std::pair{1, GX_EFAIL}, {0, GX_EPARAM}, {255, GX_EMORE}}) {
        EXPECT_EQ(lord.ask<msg::BuyEnergy>({uint8_t(purchases)}).result, result);
        EXPECT_THAT(pushedValues(lord), IsEmpty());
    }
}

TEST_F(LordTest, EnergyComesBackUpToTheCapAndIsNotSavedUpBeyondIt) {
    Visitor lord = logIn();
    const int cap = installedTables()._VipDataManager.at(1).tilimax;
    world().runCommand("set demo energy 0");
    pass(719);
    EXPECT_EQ(pushedValues(lord).at(G_VALUE_MORDERS), 1);
    pass(1);
    EXPECT_EQ(pushedValues(lord).at(G_VALUE_MORDERS), 2);
    pass(360 * 1000);
    EXPECT_EQ(pushedValues(lord).at(G_VALUE_MORDERS), cap);

    for (const int energy : {0, cap + 50}) {
        world().runCommand(fmt::format("set demo energy {}", energy));
        pass(360);
        EXPECT_EQ(pushedValues(lord).at(G_VALUE_MORDERS), energy == 0 ? 1 : energy);
    }
}

TEST_F(LordTest, MidnightResetsTheDayAndOnlyANewMonthTheSignIns) {
    Visitor lord = logIn();
    change(lord, [](Lord& own) {
        own.set(G_VALUE_VIT_PVE, 4);
        own.set(G_VALUE_CHALLENGE, 0);
        own.set(G_VALUE_SIGN_FORM, 1);
    });
    forgetPushes(lord);
    pass(12 * 3600 - 1);
    EXPECT_THAT(pushedValues(lord), IsEmpty());

    pass(1);
    EXPECT_THAT(pushedValues(lord),
                ElementsAre(Pair(G_VALUE_CHALLENGE, 5), Pair(G_VALUE_VIT_PVE, 0), Pair(G_VALUE_SIGN_TODAY, 1),
                            Pair(G_VALUE_DAY_FROM_CREATE, 1), Pair(G_VALUE_CUR_DAY_TIME, 20455)));

    pass(30 * World::SecondsPerDay);
    EXPECT_EQ(pushedValues(lord).at(G_VALUE_SIGN_FORM), 0);
    EXPECT_EQ(pushedValues(lord).at(G_VALUE_SIGN_TODAY), 0);
}

TEST_F(LordTest, ExperienceCarriesOverLevelsAndUnitsStayBelowTheirLord) {
    const auto& levels = installedTables()._SoldierExpDataManager;
    change(registerLord("new"), [&](Lord& lord) {
        lord.grant({CurrencyItemId::Experience, levels.at(1).selfExp + levels.at(2).selfExp + 1});
        EXPECT_EQ(lord.level(), 3);
        EXPECT_EQ(lord.value(G_VALUE_EXP), 1);

        lord.addUnitExperience(10001, INT32_MAX);
        EXPECT_EQ(lord.unit(10001).level, 3);
        EXPECT_EQ(lord.unit(10001).exp, levels.at(3).soldierExp);

        lord.grant({CurrencyItemId::Experience, INT32_MAX});
        EXPECT_EQ(lord.level(), levels.keys().back());
    });
}

TEST_F(LordTest, ItemsStackButEquipmentDoesNotAndWhatIsWornIsNotCharged) {
    change(registerLord("new"), [](Lord& lord) {
        lord.state().items.clear();
        lord.grant({DrillOrder, 2});
        lord.grant({DrillOrder, 3});
        lord.grant({Weapon, 2});
        ASSERT_EQ(lord.state().items.size(), 3u);

        lord.state().items.rbegin()->second.used = 1;
        EXPECT_THROW(lord.charge({Weapon, 2}), Refusal);
        EXPECT_THROW(lord.charge({DrillOrder, -1}), Refusal);
        EXPECT_THROW(lord.charge({CurrencyItemId::Gold, -1}), Refusal);
        lord.charge({Weapon, 1});
        lord.charge({DrillOrder, 5});
        ASSERT_EQ(lord.state().items.size(), 1u);
        EXPECT_EQ(lord.state().items.begin()->second.used, 1);
    });
}

TEST_F(LordTest, ABundleGrantsCurrenciesAndItems) {
    change(registerLord("new"), [](Lord& lord) {
        const int64_t copper = lord.count(CurrencyItemId::Copper);
        EXPECT_EQ(lord.grantReward(20130).size(), 4u);
        EXPECT_EQ(lord.value(G_VALUE_COIN), copper + 100000);
        EXPECT_EQ(lord.count(15070), 10);
    });
}

TEST_F(LordTest, ARefusalUndoesWhatCameBeforeIt) {
    Visitor lord = logIn();
    forgetPushes(lord);
    const std::string before = world().runCommand("show demo");
    const auto secondArchers = [](Lord& own) {
        own.charge({CurrencyItemId::Gold, 10});
        own.addUnit(10001);
    };
    EXPECT_THROW(change(lord, secondArchers), Refusal);
    for (const char* line :
         {"set demo level 0", "set demo vip 15", "set demo luck 1", "item demo 999999", "unit demo 5444 99"})
        EXPECT_THROW(world().runCommand(line), engine::Error) << line;

    EXPECT_EQ(world().runCommand("show demo"), before);
    EXPECT_THAT(lord.frames(), IsEmpty());
}

TEST_F(LordTest, AFullBagSurvivesARestartAndIsPushedInSeveralFrames) {
    const test::TempFolder home;
    restartIn(home.path());
    world().runCommand(fmt::format("item demo {} 5000", Weapon));
    const std::string before = world().runCommand("show demo");

    restartIn(home.path());
    EXPECT_EQ(world().runCommand("show demo"), before);
    int64_t weapons = 0;
    for (const auto& push : logIn().pushes<msg::ItemNotify>())
        weapons += std::ranges::count(push.entries, uint32_t{Weapon}, &msg::ItemNotify::Entry::tableId);
    EXPECT_EQ(weapons, 5000);
}

} // namespace
} // namespace velmora::server
