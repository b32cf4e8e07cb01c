/*
 * Drives a lord's saved state through transactions, console commands, client requests and a clock
 * moved by hand, then compares the state with what the client was pushed. Changes go through a
 * Lord built inside a transaction: a commit reaches the client as pushes and the record on disk,
 * while an exception undoes the whole transaction. A visitor gathers pushes until it next sends
 * something, so a test that expects silence, or a push from one change alone, first clears what
 * came before. Tests that restart the server work in a temporary folder that outlives both runs.
 */
#include "server/lord/Lord.h"

#include "engine/base/FileIo.h"
#include "engine/base/Lookup.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Army.h"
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
    // Runs the work on a Lord that lives no longer than the transaction. An exception from the
    // work passes through to the caller, so a test can expect the refusal here and then look at
    // what was undone.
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

    // Folds the pushes into the last value sent for each type, in the order of the type. Reading
    // takes nothing away, so it can be called twice on the same pushes.
    static std::map<PlayerValueType, int32_t> pushedValues(Visitor& visitor) {
        std::map<PlayerValueType, int32_t> values;
        for (const auto& push : visitor.pushes<msg::ValueNotify>())
            for (const auto& [type, value] : push.entries)
                values[type] = value;
        return values;
    }

    // Sending drops the pushes gathered so far, and an empty string does so without asking the
    // server for anything.
    static void forgetPushes(Visitor& visitor) { visitor.send(""); }

    // Returns a copy, so that it still shows the state of this moment after later transactions
    // have changed the record.
    LordState stateOf(int32_t uid) {
        LordState copy;
        world().transact([&] { copy = world().record<LordState>(uid); });
        return copy;
    }

    // Moving the clock does nothing by itself; the single update afterwards has to catch up on the
    // whole span, be it a second or thirty days.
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
    // One kind of push may fill several frames in a row, which count once here. Only neighbours
    // are merged, so a kind that came back after another would still show up as out of order.
    order.erase(std::unique(order.begin(), order.end()), order.end());
    // Taking the first four of a shorter span would be undefined, so the test stops here if there
    // are fewer.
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

TEST_F(LordTest, TheSeededLordHasResearchedAndDressedAsOneWhoPlayedToHisLevel) {
    Visitor demo = logIn();
    const auto& tables = installedTables();
    // What his login tells the client: the level reached of each technology, the pieces and whom they dress.
    std::map<int, int> researched;
    const auto reachedOf = [&](int valtype) {
        const int* reached = engine::findIn(researched, valtype);
        return reached ? *reached : 0;
    };
    for (const auto& push : demo.pushes<msg::TechNotify>())
        for (const auto& entry : push.entries)
            researched[entry.kind + 1] = entry.cur == 0 ? 0 : tables._TechnologyDataManager.at(entry.cur).lv;
    std::map<uint32_t, msg::ItemNotify::Entry> items;
    for (const auto& push : demo.pushes<msg::ItemNotify>())
        for (const auto& entry : push.entries)
            items[entry.serverId] = entry;
    // Hero, then equipment subtype, then the server id of the piece worn. The first equipment
    // value stands for subtype 2, the next for 3 and so on; a value of 0 is an empty slot and is
    // left out.
    std::map<int32_t, std::map<int, uint32_t>> wornBySubtype;
    for (const auto& push : demo.pushes<msg::SoldierValueNotify>())
        for (const auto& [type, value] : push.entries)
            if (type >= G_SOLIDER_EQUIP1 && type < G_SOLIDER_EQUIP1 + EquipSlotCount && value != 0)
                wornBySubtype[push.armyId][type - G_SOLIDER_EQUIP1 + 2] = uint32_t(value);
    const LordState state = stateOf(demo.uid());
    const int level = state.value(G_VALUE_LEVEL);

    // Research within what his level opens, on every tab of the screen, and half of the levels open to him or more.
    int open = 0, done = 0;
    std::set<int> tabs;
    // The table has a row for each level, so the set brings the rows down to one entry per
    // technology.
    std::set<int> valtypes;
    for (const TechnologyRow& row : tables._TechnologyDataManager)
        valtypes.insert(row.valtype);
    for (const int valtype : valtypes) {
        const auto levels = tables.technologyLevels(valtype);
        const int reached = reachedOf(valtype);
        ASSERT_LE(reached, std::ssize(levels)) << valtype;
        // Level n is at index n - 1. Its lock is checked for the highest level reached only, and a
        // technology at 0 has no such row and opens no tab.
        if (reached > 0) {
            EXPECT_FALSE(levels[size_t(reached - 1)]->lockedAt(level)) << "technology " << valtype << " at " << reached;
            tabs.insert(levels[0]->type);
        }
        open += int(std::ranges::count_if(levels, [&](const auto* row) { return !row->lockedAt(level); }));
        done += reached;
    }
    EXPECT_EQ(tabs.size(), 4u);
    // A technology with five levels open and three reached adds 5 to open and 3 to done. Doubling
    // done compares with half of open without rounding: 7 of 15 fails, as 14 is less than 15.
    EXPECT_GE(2 * done, open) << done << " of the " << open << " levels that level " << level << " opens";

    // The heroes of his first team: their troop types researched, each dressed, some pieces strengthened, none past
    // his level; what the bag keeps is no better than what each of them wears in its slot.
    int strengthened = 0;
    for (const auto& slot : state.formations[0].slots) {
        const int troop = tables._CharacterDataManager.at(slot.heroId).soldierType;
        // A hero's troop type picks the hit point technology, and the attack technology of the
        // same troops has the next valtype. Whatever is neither of the two types named here is
        // taken for a bowman.
        const int hp = troop == SoldierType_Qiang ? TechValType::SpearHeroHp
                       : troop == SoldierType_Dun ? TechValType::ShieldHeroHp
                                                  : TechValType::BowHeroHp;
        EXPECT_GT(reachedOf(hp), 0) << slot.heroId << "'s hit points";
        EXPECT_GT(reachedOf(hp + 1), 0) << slot.heroId << "'s attack";
        // A hero who wears nothing gets an empty map here, so the count below fails with his id
        // where a lookup with at() would throw.
        const auto& worn = wornBySubtype[slot.heroId];
        EXPECT_GE(worn.size(), 5u) << slot.heroId;
        for (const auto& [subtype, serverId] : worn) {
            const auto& piece = items.at(serverId);
            EXPECT_EQ(piece.used, 1);
            EXPECT_LE(int(piece.level), level) << piece.tableId;
            // A piece at level 1 counts as not strengthened.
            strengthened += piece.level > 1;
        }
        for (const auto& [serverId, piece] : items) {
            const PropRow& row = tables._PropDataManager.at(int(piece.tableId));
            if (piece.used || !row.isEquipment()) continue;
            const uint32_t* there = engine::findIn(worn, row.subtype);
            // An empty slot fails as well: if the bag holds a piece for it, the hero should be
            // wearing one. Equal quality passes, so spare copies in the bag are allowed.
            EXPECT_TRUE(there && tables._PropDataManager.at(int(items.at(*there).tableId)).quality >= row.quality)
                << slot.heroId << " would rather wear " << piece.tableId << " from the bag";
        }
    }
    EXPECT_GT(strengthened, 0);
}

TEST_F(LordTest, ASeedGivesOnlyWhatPlayCouldHaveBroughtByHisLevel) {
    // Valid by itself, as the accepted seed at the end shows, so a refusal below comes from the
    // one line added to it. The lord's level of 28 is the bound: the same piece is refused at 29
    // and accepted at 28.
    const std::string sage =
        "[account sage]\npassword = sage\nlord = 司马徽\ncountry = 0\nlevel = 28\nheroes = 5444 28\n";
    for (const char* beyond :
         {"technologies = 1 2", "technologies = 12 2", "worn = 5444 25004 29", "worn = 5444 30001 1"}) {
        // A new folder for each seed, so that no case finds accounts saved by another.
        const test::TempFolder home;
        engine::writeFileAtomically(home.path() / "settings.ini", sage + beyond + "\n");
        EXPECT_THROW(restartIn(home.path()), engine::Error) << beyond;
    }
    const test::TempFolder home;
    engine::writeFileAtomically(home.path() / "settings.ini",
                                sage + "technologies = 5 4\nworn = 5444 25004 28, 5444 25012\n");
    restartIn(home.path());
    const std::string shown = world().runCommand("show sage");
    EXPECT_THAT(shown, testing::HasSubstr("wearing 25004 at level 28, wearing 25012\n"));
    // The seed asks for level 4 of technology 5, whose row is at index 3.
    EXPECT_THAT(shown, testing::HasSubstr(
                           fmt::format("technology 5 at row {}", installedTables().technologyLevels(5).at(3)->id)));
}

TEST_F(LordTest, LettingTheServerChooseTheCountryPaysGold) {
    // Both lords are new and differ only in how the country was chosen, so the subtraction cancels
    // the starting gold and leaves the bonus.
    EXPECT_EQ(valueOf(registerLord("any", msg::Register::AnyCountry), G_VALUE_MONEY) -
                  valueOf(registerLord("shu", 0), G_VALUE_MONEY),
              500);
}

TEST_F(LordTest, EnergyPurchasesClimbTheLadderUpToTheDailyLimit) {
    Visitor lord = logIn();
    world().runCommand("set demo vip 14");
    world().runCommand("set demo gold 299");
    // Worked out before the purchase: the energy held now and three times what one purchase brings
    // at this VIP level.
    const int32_t energy = valueOf(lord, G_VALUE_MORDERS) + 3 * installedTables()._VipDataManager.at(14).energynum;

    EXPECT_EQ(lord.ask<msg::BuyEnergy>({3}).result, Success);
    // Three purchases take 299 gold down to 99, and the same 200 is counted as spent for the
    // wheel. The list is complete, so a push of any other value would fail.
    EXPECT_THAT(pushedValues(lord), ElementsAre(Pair(G_VALUE_MONEY, 99), Pair(G_VALUE_MORDERS, energy),
                                                Pair(G_VALUE_TIGER_USE_TIMES, 3), Pair(G_VALUE_DIALCONSUM, 200)))
        << "the gold spent while the wheels turn earns spins";

    // After the three purchases, one more fails with 99 gold left, zero is a bad parameter, and
    // 255 is over the daily limit. None of them may push anything.
    for (const auto& [purchases, result] : {std::pair{1, GX_EFAIL}, {0, GX_EPARAM}, {255, GX_EMORE}}) {
        EXPECT_EQ(lord.ask<msg::BuyEnergy>({uint8_t(purchases)}).result, result);
        EXPECT_THAT(pushedValues(lord), IsEmpty());
    }
}

TEST_F(LordTest, EnergyComesBackUpToTheCapAndIsNotSavedUpBeyondIt) {
    Visitor lord = logIn();
    const int cap = installedTables()._VipDataManager.at(1).tilimax;
    world().runCommand("set demo energy 0");
    // One energy comes back every 360 s. 719 s bring one and leave 359 s over, which must be kept:
    // the single second that follows completes 720 and brings the second.
    pass(719);
    EXPECT_EQ(pushedValues(lord).at(G_VALUE_MORDERS), 1);
    pass(1);
    EXPECT_EQ(pushedValues(lord).at(G_VALUE_MORDERS), 2);
    // Time for 1000 energy, of which only what fits under the cap is given.
    pass(360 * 1000);
    EXPECT_EQ(pushedValues(lord).at(G_VALUE_MORDERS), cap);

    // From 0, one period brings exactly 1, so the long time at the cap was not saved up. Energy
    // already above the cap neither grows nor is cut down to it.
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
    // The test clock starts at noon, so this stops one second short of midnight. The empty list
    // also shows that no energy came back in these hours.
    pass(12 * 3600 - 1);
    EXPECT_THAT(pushedValues(lord), IsEmpty());

    pass(1);
    // The two daily counters return to 5 and 0 whatever they held. G_VALUE_SIGN_FORM was set to 1
    // and is not in the list, because the month is still the same.
    EXPECT_THAT(pushedValues(lord),
                ElementsAre(Pair(G_VALUE_CHALLENGE, 5), Pair(G_VALUE_VIT_PVE, 0), Pair(G_VALUE_SIGN_TODAY, 1),
                            Pair(G_VALUE_DAY_FROM_CREATE, 1), Pair(G_VALUE_CUR_DAY_TIME, 20455)));

    // From day 20455 to day 20485, which lies in the next month, so the sign-ins are cleared now.
    pass(30 * World::SecondsPerDay);
    EXPECT_EQ(pushedValues(lord).at(G_VALUE_SIGN_FORM), 0);
    EXPECT_EQ(pushedValues(lord).at(G_VALUE_SIGN_TODAY), 0);
}

TEST_F(LordTest, ExperienceCarriesOverLevelsAndUnitsStayBelowTheirLord) {
    const auto& levels = installedTables()._SoldierExpDataManager;
    change(registerLord("new"), [&](Lord& lord) {
        // Pays for levels 1 and 2 exactly, with 1 point over that must be carried into level 3.
        lord.grant({CurrencyItemId::Experience, levels.at(1).selfExp + levels.at(2).selfExp + 1});
        EXPECT_EQ(lord.level(), 3);
        EXPECT_EQ(lord.value(G_VALUE_EXP), 1);

        // Far more than the unit can use: it climbs to its lord's level 3 and stops there with the
        // bar of that level full.
        lord.addUnitExperience(10001, INT32_MAX);
        EXPECT_EQ(lord.unit(10001).level, 3);
        EXPECT_EQ(lord.unit(10001).exp, levels.at(3).soldierExp);

        // Added to the 1 point already held this exceeds 32 bits, so the sum must not wrap. The
        // lord ends at the last level of the table.
        lord.grant({CurrencyItemId::Experience, INT32_MAX});
        EXPECT_EQ(lord.level(), levels.keys().back());
    });
}

TEST_F(LordTest, ItemsStackButEquipmentDoesNotAndWhatIsWornIsNotCharged) {
    change(registerLord("new"), [](Lord& lord) {
        // A new lord may come with items of his own; without them the sizes below count only what
        // is granted here.
        lord.state().items.clear();
        lord.grant({DrillOrder, 2});
        lord.grant({DrillOrder, 3});
        lord.grant({Weapon, 2});
        // One stack of 5 drill orders and two separate weapons.
        ASSERT_EQ(lord.state().items.size(), 3u);

        // The last entry is a weapon, as those were granted last. With it worn, only one of the
        // two can be charged.
        lord.state().items.rbegin()->second.used = 1;
        EXPECT_THROW(lord.charge({Weapon, 2}), Refusal);
        // A negative charge would be a gift, so it is refused for items and currencies alike.
        EXPECT_THROW(lord.charge({DrillOrder, -1}), Refusal);
        EXPECT_THROW(lord.charge({CurrencyItemId::Gold, -1}), Refusal);
        // The refusals above were caught inside the same transaction, so nothing rolled them back:
        // the free weapon is still here only if the refused charge took nothing before it threw.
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
        // The gold goes first, so that there is something to undo when the unit, which the lord
        // already has, is refused.
        own.charge({CurrencyItemId::Gold, 10});
        own.addUnit(10001);
    };
    EXPECT_THROW(change(lord, secondArchers), Refusal);
    for (const char* line :
         {"set demo level 0", "set demo vip 15", "set demo luck 1", "item demo 999999", "unit demo 5444 99"})
        EXPECT_THROW(world().runCommand(line), engine::Error) << line;

    EXPECT_EQ(world().runCommand("show demo"), before);
    // Not even a push of the gold and its return may reach the client.
    EXPECT_THAT(lord.frames(), IsEmpty());
}

TEST_F(LordTest, AFullBagSurvivesARestartAndIsPushedInSeveralFrames) {
    const test::TempFolder home;
    restartIn(home.path());
    // Adds up over all item pushes, as the bag does not fit in one. Weapons do not stack, so each
    // one is an entry of its own.
    const auto weapons = [](Visitor lord) {
        int64_t count = 0;
        for (const auto& push : lord.pushes<msg::ItemNotify>())
            count += std::ranges::count(push.entries, uint32_t{Weapon}, &msg::ItemNotify::Entry::tableId);
        return count;
    };
    // The seeded lord may own this weapon already, so his count is taken before the 5000 are
    // added.
    const int64_t seeded = weapons(logIn());
    world().runCommand(fmt::format("item demo {} 5000", Weapon));
    const std::string before = world().runCommand("show demo");

    restartIn(home.path());
    EXPECT_EQ(world().runCommand("show demo"), before);
    EXPECT_EQ(weapons(logIn()), seeded + 5000);
}

/// Each part of the state, changed in one commit and then changed back in the next: the client hears of both, a
/// refusal between them leaves nothing behind, and a restart finds what was committed last.
TEST_F(LordTest, EachCommittedChangeReachesTheClientAndTheSavedRecord) {
    const test::TempFolder home;
    restartIn(home.path());
    world().runCommand("research demo 11 1"); // the technology case raises it to the second level and back
    const LordState seeded = stateOf(logIn().uid());
    // An item that nobody wears, so that taking it away touches no unit and the case stays about
    // the bag alone.
    const auto spare = std::ranges::find(seeded.items, uint8_t{0}, [](const auto& item) { return item.second.used; });
    ASSERT_NE(spare, seeded.items.end());
    // Named apart, not bound: some compilers take no binding into a lambda.
    const auto itemId = spare->first;
    // Full copies, because the cases erase and raise the originals and later need the old values
    // to put back.
    const auto item = spare->second;
    const auto armyId = seeded.units.begin()->first;
    const auto unit = seeded.units.begin()->second;
    const int level = seeded.value(G_VALUE_LEVEL);
    const auto stages = installedTables().technologyLevels(TechValType::SoldierStage);
    const auto& props = installedTables()._PropDataManager;
    const auto rune = std::ranges::find_if(props, &PropRow::isRune);
    ASSERT_TRUE(stages.size() >= 2 && rune != props.end());

    // The client must hear the count and level that the state now holds, or a count of 0 if the
    // item is gone. The first entry for the item decides.
    const auto itemHeard = [itemId](Visitor& lord, const LordState& now) {
        const Item* held = engine::findIn(now.items, itemId);
        for (const auto& push : lord.pushes<msg::ItemNotify>())
            for (const auto& entry : push.entries)
                if (entry.serverId == itemId)
                    return held ? entry.count == uint32_t(held->count) && entry.level == uint32_t(held->level)
                                : entry.count == 0;
        return false;
    };
    struct Case {
        const char* part;
        // Two edits of the bare state, of which the second undoes the first. As a case ends where
        // it began, the next one can start from the same values.
        std::function<void(LordState&)> first, second;
        // Compares the pushes with a state copied after the commit, so one check serves both
        // directions.
        std::function<bool(Visitor&, const LordState&)> heard;
    };
    const Case cases[] = {
        {"a value", [&](LordState& own) { own.values[G_VALUE_LEVEL] = level + 1; },
         [&](LordState& own) { own.values[G_VALUE_LEVEL] = level; },
         [](Visitor& lord, const LordState& now) {
             return pushedValues(lord).contains(G_VALUE_LEVEL) &&
                    pushedValues(lord).at(G_VALUE_LEVEL) == now.value(G_VALUE_LEVEL);
         }},
        {"an item's level", [&](LordState& own) { ++own.items.at(itemId).level; },
         [&](LordState& own) { own.items.at(itemId).level = item.level; }, itemHeard},
        {"an item gone and back", [&](LordState& own) { own.items.erase(itemId); },
         [&](LordState& own) { own.items[itemId] = item; }, itemHeard},
        {"a unit", [&](LordState& own) { ++own.units.at(armyId).exp; },
         [&](LordState& own) { own.units.at(armyId).exp = unit.exp; },
         [&](Visitor& lord, const LordState& now) {
             for (const auto& push : lord.pushes<msg::SoldierValueNotify>())
                 for (const auto& [type, value] : push.entries)
                     if (push.armyId == armyId && type == G_SOLIDER_EXP) return value == now.units.at(armyId).exp;
             return false;
         }},
        {"a formation", [&](LordState& own) { own.formations[1] = own.formations[0]; },
         [&](LordState& own) { own.formations[1] = seeded.formations[1]; },
         [](Visitor& lord, const LordState& now) {
             for (const auto& push : lord.pushes<msg::FormationNotify>())
                 for (const auto& block : push.blocks)
                     if (block.teamIndex == 1) return block.slots == now.formations[1].slots;
             return false;
         }},
        {"a technology", [&](LordState& own) { own.technologyRows[TechValType::SoldierStage] = stages[1]->id; },
         [&](LordState& own) { own.technologyRows[TechValType::SoldierStage] = stages[0]->id; },
         [](Visitor& lord, const LordState& now) {
             for (const auto& push : lord.pushes<msg::TechNotify>())
                 for (const auto& entry : push.entries)
                     if (entry.kind == TechValType::SoldierStage - 1)
                         return entry.cur == now.technologyRows.at(TechValType::SoldierStage);
             return false;
         }},
        {"a technology forgotten", [&](LordState& own) { own.technologyRows.erase(TechValType::SoldierStage); },
         [&](LordState& own) { own.technologyRows[TechValType::SoldierStage] = stages[0]->id; },
         [](Visitor& lord, const LordState& now) {
             // A forgotten technology has no row in the state, and the client must then be told 0
             // and not be left with the old row.
             const int32_t* row = engine::findIn(now.technologyRows, TechValType::SoldierStage);
             for (const auto& push : lord.pushes<msg::TechNotify>())
                 for (const auto& entry : push.entries)
                     if (entry.kind == TechValType::SoldierStage - 1) return entry.cur == (row ? *row : 0);
             return false;
         }},
        {"a rune", [&](LordState& own) { own.runes[0] = rune->id; },
         [&](LordState& own) { own.runes[0] = seeded.runes[0]; },
         [](Visitor& lord, const LordState& now) {
             for (const auto& push : lord.pushes<msg::ZhanqiRuneNotify>())
                 for (const auto& [slot, runeId] : push.entries)
                     if (slot == 0) return runeId == now.runes[0];
             return false;
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.part);
        // A new login for each case, as the restart at the end of the one before took its
        // connection away.
        Visitor lord = logIn();
        // The login has just pushed the whole state, which would satisfy the check without any
        // change.
        forgetPushes(lord);
        change(lord, [&](Lord& own) { each.first(own.state()); });
        const LordState first = stateOf(lord.uid());
        EXPECT_TRUE(each.heard(lord, first)) << "the first change";

        forgetPushes(lord);
        // The edit is made before the refusal, so there is a real change for the transaction to
        // take back.
        EXPECT_THROW(change(lord,
                            [&](Lord& own) {
                                each.second(own.state());
                                throw Refusal(GX_EFAIL, "refused");
                            }),
                     Refusal);
        EXPECT_EQ(stateOf(lord.uid()), first);
        // An empty commit would send whatever the refused one had left marked as changed, so
        // silence shows that the marks were undone along with the state.
        change(lord, [](Lord&) {});
        EXPECT_THAT(lord.frames(), IsEmpty()) << "after the refusal";

        change(lord, [&](Lord& own) { each.second(own.state()); });
        const LordState second = stateOf(lord.uid());
        EXPECT_TRUE(each.heard(lord, second)) << "the change back";
        // Read before the restart, which ends the server that this visitor is connected to.
        const int32_t uid = lord.uid();
        restartIn(home.path());
        EXPECT_EQ(stateOf(uid), second) << "after a restart";
    }
}

} // namespace
} // namespace velmora::server
