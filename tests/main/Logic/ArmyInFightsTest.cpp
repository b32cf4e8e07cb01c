/*
 * Plays a lord's progress against a running server and checks that it counts in his army. Changes
 * are made either inside a server transaction or by the client's own requests, and the client's
 * figures are then read from the data it has received. The first test compares client and server
 * after gear, research and a rune, then checks a full flag in the live army. The second finds a
 * stage that a bare hero and soldier line lose, improves both, logs in again and plays that stage
 * on the same seed. Both strip the lord before logging in, so that the client starts from the bare
 * state.
 */
#include "main/Config/TableDataManager.h"
#include "main/Logic/OwnArmy.h"
#include "main/NetSystem/Reconnection.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/Technology.h"
#include "main/fight/AutoPlayer.h"
#include "protocol/messages/Equipment.h"
#include "protocol/messages/Login.h"
#include "server/lord/Lord.h"
#include "tests/support/OnlineRun.h"

namespace velmora {
namespace {

class ArmyInFights : public test::OnlineRun {
protected:
    /// Returns once the client has heard of the change.
    void change(const std::function<void(server::Lord&)>& work) {
        server().world().transact([&] {
            server::Lord lord({server().world(), session().gUid});
            work(lord);
        });
        // A round trip after the change: without it the client could still hold its old data when
        // the test reads it.
        ask<msg::HeartBeat>();
    }
};

TEST_F(ArmyInFights, WhatTheLordDoesForHisArmyCountsOnBothSides) {
    using namespace PacketState;
    constexpr int Hero = 5444, Soldier = 10156, Team = 1;
    // He starts bare, and with nothing researched.
    server().world().runCommand(fmt::format("worn demo {} none", Hero));
    server().world().runCommand("research demo none");
    logIn();
    // Reads the formation afresh on each call, so it shows the client's present figures. An
    // unknown id fails the test but returns empty stats, so the remaining checks still run.
    const auto block = [&](int armyId) {
        for (const fight::FormationTeam& team : ownFormation(Team)) {
            if (team.heroId == armyId) return team.hero;
            if (team.soldierId == armyId) return team.soldier;
        }
        ADD_FAILURE() << armyId << " is not in team " << Team;
        return CombatStats{};
    };
    // The client's army against the server's, after each step; and the step changed it.
    CombatStats hero = block(Hero), soldier = block(Soldier);
    // The test passed in gets the hero's stats now and before, then the soldier's now and before.
    // The present ones become the baseline at the end, so each step has to raise the figures
    // beyond the step before it.
    const auto agreeAndRise = [&](const char* step, auto rose) {
        // Filled inside the server's transaction; change() returns only after its round trip, so
        // the client's blocks read below are up to date.
        CombatStats onServer[2];
        change([&](server::Lord& lord) {
            onServer[0] = lord.formationStats(Hero);
            onServer[1] = lord.formationStats(Soldier);
        });
        EXPECT_EQ(block(Hero), onServer[0]) << step;
        EXPECT_EQ(block(Soldier), onServer[1]) << step;
        EXPECT_TRUE(rose(block(Hero), hero, block(Soldier), soldier)) << step;
        hero = block(Hero);
        soldier = block(Soldier);
    };

    constexpr int Weapon = 25004;
    change([&](server::Lord& lord) { lord.grant({Weapon, 1}); });
    // The item's own id is looked up in the client's bag, which is why the grant must have reached
    // the client first.
    const int32_t weapon = int32_t(GetItemDataManager().GetItemGuid(Weapon).value_or(0));
    ASSERT_EQ(ask<msg::EquipUse>({Hero, weapon}).result, Success);
    agreeAndRise("worn", [](auto h, auto h0, auto, auto) { return h.attack > h0.attack; });
    ASSERT_EQ(ask<msg::WarriorStreng>({weapon, 5}).result, Success);
    agreeAndRise("strengthened", [](auto h, auto h0, auto, auto) { return h.attack > h0.attack; });

    const int heroType = GetCharacterServerDataManager().GetLeader(Hero)->_CharacterData->soldierType;
    ASSERT_TRUE(heroType >= 1 && heroType <= 3);
    // The type runs from 1 to 3 and the array from 0, so type 2 picks index 1, ShieldHeroHp. The
    // check above keeps the index within the array.
    const int heroHp =
        std::array{TechValType::SpearHeroHp, TechValType::ShieldHeroHp, TechValType::BowHeroHp}[size_t(heroType - 1)];
    const TechnologyRow* next = GetServerTechnologyDataManager().getNextLevelCfg(heroHp);
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(ask<msg::TechResearch>({next->id}).result, Success);
    // The same request a second time speeds up the research that the first one started, so the
    // test need not wait for it.
    ASSERT_EQ(ask<msg::TechResearch>({next->id}).result, Success) << "sped up";
    agreeAndRise("researched", [](auto h, auto h0, auto, auto) { return h.hp > h0.hp; });

    change([](server::Lord& lord) { lord.set(G_VALUE_LEVEL, 30); });
    const int soldierType = tables()._CharacterDataManager.at(Soldier).soldierType;
    // Grants the first rune in the table with this soldier type and effect and an id2 of 1, and
    // returns the id the client holds it under. If no row fits, the test fails and 0 is returned.
    const auto rune = [&](int type, int effect) {
        for (const PropRow& row : tables()._PropDataManager)
            if (row.isRune() && row.runeSoldierType() == type && row.runeEffect() == effect && row.id2 == 1) {
                change([&](server::Lord& lord) { lord.grant({row.id, 1}); });
                return int32_t(GetItemDataManager().GetItemGuid(row.id).value_or(0));
            }
        ADD_FAILURE() << "no rune";
        return 0;
    };
    ASSERT_EQ(ask<msg::ZhanqiMountRune>({1, rune(soldierType, 1)}).result, Success);
    agreeAndRise("a rune", [](auto, auto, auto s, auto s0) { return s.hp > s0.hp; });

    // A full flag counts in live stages, not between formations.
    const double live = ownLiveArmy().at(Soldier).stats.attack;
    ASSERT_EQ(ask<msg::ZhanqiMountRune>({0, rune(1, 4)}).result, Success);
    // Slots 0 and 1 are taken. Three types with three effects give nine runes, less the one
    // already in slot 1, and the loops stop as soon as the flag is full.
    uint8_t slot = 2;
    for (int type = 1; type <= 3 && slot < RuneSlotCount; ++type)
        for (int effect = 1; effect <= 3 && slot < RuneSlotCount; ++effect)
            if (type != soldierType || effect != 1) {
                ASSERT_EQ(ask<msg::ZhanqiMountRune>({slot++, rune(type, effect)}).result, Success);
            }
    // Makes sure the flag has a level at all before the next check credits it with the higher
    // attack.
    EXPECT_GT(armyBonuses().runeLevel(), 0);
    EXPECT_GT(ownLiveArmy().at(Soldier).stats.attack, live) << "the flag's level";
}

TEST_F(ArmyInFights, AStageTheBareLineLostIsWonAfterGearResearchRunesAndALogin) {
    using namespace PacketState;
    constexpr int Hero = 5444, Soldier = 10156, Seed = 7;
    // Bare: he wears nothing, and nothing is researched.
    server().world().runCommand(fmt::format("worn demo {} none", Hero));
    server().world().runCommand("research demo none");
    logIn();
    // One hero and one soldier line, as the automatic battle leads them, on the same seed before and after.
    const auto line = [&] {
        // Two units copied out of the whole army; at() throws if either is missing. Each call
        // reads the army anew, so a line taken later carries the improvements.
        std::map<int, fight::OwnedUnit> army = ownLiveArmy(), line;
        line[Hero] = army.at(Hero);
        line[Soldier] = army.at(Soldier);
        return line;
    };
    // The seed is fixed, so for the same stage a different result can come only from the army.
    const auto won = [](int stage, const std::map<int, fight::OwnedUnit>& army) {
        return fight::playLiveStage(tables(), {stage, army, Seed}).result == fight::StageResult::AttackerWon;
    };
    const std::map<int, fight::OwnedUnit> bare = line();
    int lost = 0;
    // Goes up the stages until the table has no row for the next number, passes over those with
    // pvp set, and stops at the first one lost. If none is lost, lost stays 0 and the assertion
    // below ends the test.
    for (int stage = 1; const LevelRow* row = tables()._LevelDataManager.find(stage); ++stage)
        if (row->pvp == 0 && !won(stage, bare)) {
            lost = stage;
            break;
        }
    ASSERT_GT(lost, 0) << "the bare line wins every stage";

    constexpr int Weapon = 25004;
    change([&](server::Lord& lord) {
        lord.grant({Weapon, 1});
        lord.set(G_VALUE_LEVEL, 30);
    });
    const int32_t weapon = int32_t(GetItemDataManager().GetItemGuid(Weapon).value_or(0));
    ASSERT_EQ(ask<msg::EquipUse>({Hero, weapon}).result, Success);
    ASSERT_EQ(ask<msg::WarriorStreng>({weapon, 20}).result, Success);
    const int soldierType = tables()._CharacterDataManager.at(Soldier).soldierType;
    // Returns nothing because ASSERT macros need a void function; rune below returns a value and
    // so reports with ADD_FAILURE.
    const auto research = [&](int valType) {
        const TechnologyRow* next = GetServerTechnologyDataManager().getNextLevelCfg(valType);
        ASSERT_NE(next, nullptr) << valType;
        ASSERT_EQ(ask<msg::TechResearch>({next->id}).result, Success);
        ASSERT_EQ(ask<msg::TechResearch>({next->id}).result, Success) << "sped up";
    };
    research(std::array{TechValType::SpearHeroHp, TechValType::ShieldHeroHp, TechValType::BowHeroHp}[size_t(
        GetCharacterServerDataManager().GetLeader(Hero)->_CharacterData->soldierType - 1)]);
    const auto rune = [&](int type, int effect) {
        for (const PropRow& row : tables()._PropDataManager)
            if (row.isRune() && row.runeSoldierType() == type && row.runeEffect() == effect && row.id2 == 1) {
                change([&](server::Lord& lord) { lord.grant({row.id, 1}); });
                return int32_t(GetItemDataManager().GetItemGuid(row.id).value_or(0));
            }
        ADD_FAILURE() << "no rune";
        return 0;
    };
    ASSERT_EQ(ask<msg::ZhanqiMountRune>({0, rune(1, 4)}).result, Success);
    // Slots 1 and 2 take effects 1 and 2 of the soldier's own type, so the filling below starts at
    // slot 3 and leaves out those two. For type 1 it begins with effect 3, then goes on to type 2.
    uint8_t slot = 1;
    for (const int effect : {1, 2})
        ASSERT_EQ(ask<msg::ZhanqiMountRune>({slot++, rune(soldierType, effect)}).result, Success);
    for (int type = 1; type <= 3 && slot < RuneSlotCount; ++type)
        for (int effect = 1; effect <= 3 && slot < RuneSlotCount; ++effect)
            if (type != soldierType || effect == 3) {
                ASSERT_EQ(ask<msg::ZhanqiMountRune>({slot++, rune(type, effect)}).result, Success);
            }
    ASSERT_GT(armyBonuses().runeLevel(), 0);

    // Logged in again, the client's army is built anew from what the server pushes.
    RelinkGame(true);
    awaitLogin();
    // One login from logIn and one from the relink, so the figures below come from the second.
    ASSERT_EQ(logins, 2);
    ASSERT_GT(armyBonuses().runeLevel(), 0);
    // The line is read again after the login, but the stage and the seed are those of the defeat,
    // so gear, level, research and runes must account for the win.
    EXPECT_TRUE(won(lost, line())) << "stage " << lost;
}

} // namespace
} // namespace velmora
