/*
 * Changes a lord on the server and checks that the client's models follow without a new login. The
 * fixture's change() edits the server's lord inside a transaction and then makes a round trip,
 * after which the army, guide and item managers can be compared with what was done. The demo lord
 * and a newly registered one serve as starting points.
 */
#include "main/Config/TableDataManager.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Technology.h"
#include "protocol/messages/Formation.h"
#include "protocol/messages/Login.h"
#include "server/lord/Lord.h"
#include "tests/support/OnlineRun.h"

namespace velmora {
namespace {

class MirroredLord : public test::OnlineRun {
protected:
    /// Returns once the client has heard of the change.
    void change(const std::function<void(server::Lord&)>& work) {
        server().world().transact([&] {
            server::Lord lord({server().world(), session().gUid});
            work(lord);
        });
        // The reply comes behind the pushes that the change set off, so once it is here they have
        // been handled. Without this round trip the tests would read the models as they were
        // before.
        ask<msg::HeartBeat>();
    }

    static int inBattleLine(const auto& units) {
        return int(std::ranges::count_if(units, [](const auto& unit) { return unit.second.inBattleLine(); }));
    }

    CharacterServerDataManager& _army = GetCharacterServerDataManager();
};

TEST_F(MirroredLord, TheDemoLordIsReadyForEveryScreen) {
    logIn();
    EXPECT_EQ(GetPlayer()._Level, 28);
    EXPECT_EQ(GetPlayer()._MaxLevel, 26);
    EXPECT_EQ(session().gGuideOpen.size(), 9u);
    EXPECT_NE(_army.GetLeader(GetPlayer()._HeadId), nullptr);
    EXPECT_EQ(inBattleLine(_army._OwnLeaderList), 5);
    EXPECT_EQ(inBattleLine(_army._OwnSolderList), 5);
    EXPECT_TRUE(_army.GetSoldierLess());
    // Each formation that his level has opened holds heroes, and no other.
    for (int team = 1; team <= TeamCount; ++team) {
        const ZhenXing& formation = _army.GetZhenXingData(team);
        // Compares two truths, so it fails both for an opened formation left empty and for a
        // closed one that holds heroes. Teams count from 1 and the level table from 0: team 1
        // reads levelFormation[0].
        EXPECT_EQ(formation.empty(), GetPlayer()._Level < levelFormation[size_t(team - 1)]) << team;
        EXPECT_LE(std::ssize(formation), GetServerTechnologyDataManager().getMaxPvp());
    }
}

TEST_F(MirroredLord, ALordRegisteredPastTheTutorialGainsFeaturesAsHeClearsStages) {
    // Comes before the registration, since it settles how far a new lord has got in the guide.
    server().world().runCommand("newcomer guide 23");
    session().g_PlayerName = "新人";
    SendRegisterMsg({"new", "secret"}, scope, [](int32_t) {});
    awaitLogin();
    EXPECT_EQ(inBattleLine(_army._OwnLeaderList), 3);
    EXPECT_EQ(inBattleLine(_army._OwnSolderList), 3);
    EXPECT_TRUE(_army.GetSoldierLess());
    EXPECT_FALSE(session().gGuideOpen.contains(GuideFeature::Formation));

    change([](server::Lord& lord) { lord.setStagesCleared(9); });
    EXPECT_TRUE(session().gGuideOpen.contains(GuideFeature::Formation));
}

TEST_F(MirroredLord, BothSidesAgreeOnAHeroAsHisWeaponChanges) {
    constexpr int Hero = 5444;
    constexpr int Weapon = 25004;
    uint32_t weapon = 0;
    // The server's stats are taken in the same transaction as the work, so they already include
    // it. The client then works out its own from its mirrored hero and army bonuses, and the two
    // must be equal.
    const auto step = [&](const std::function<void(server::Lord&)>& work, UnitStats worn) {
        CombatStats onServer;
        change([&](server::Lord& lord) {
            work(lord);
            onServer = lord.formationStats(Hero);
        });
        const WuJiangData& hero = *_army.GetLeader(Hero);
        EXPECT_EQ(hero.equipStats(), worn);
        EXPECT_EQ(formationStats(*hero._CharacterData, hero.baseStats(), hero.equipStats(), armyBonuses()), onServer);
    };
    // If both levels gave the same attack, the second step would pass even when the client missed
    // the change of level.
    ASSERT_LT(equipmentStats(tables(), Weapon, 1).attack, equipmentStats(tables(), Weapon, 5).attack);
    server().world().runCommand(fmt::format("worn demo {} none", Hero)); // he starts bare
    logIn();

    step(
        [&](server::Lord& lord) {
            lord.grant({Weapon, 1});
            // The id of the item just granted goes into the hero's first slot and is kept for the
            // later steps.
            lord.unit(Hero).equipment[0] = weapon = lord.state().lastItemId;
        },
        equipmentStats(tables(), Weapon, 1));
    // Touches the item and not the hero who wears it, yet his equipment stats on the client must
    // change.
    step([&](server::Lord& lord) { lord.state().items.at(weapon).level = 5; }, equipmentStats(tables(), Weapon, 5));
    step(
        [&](server::Lord& lord) {
            // The slot is emptied before the weapon is taken, so the hero never points at an item
            // that is gone.
            lord.unit(Hero).equipment[0] = 0;
            lord.charge({Weapon, 1});
        },
        {});
    EXPECT_EQ(GetItemDataManager().GetItem(weapon), nullptr);
}

} // namespace
} // namespace velmora
