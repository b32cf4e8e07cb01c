#include "tests/server/TutorialRun.h"

#include "main/Config/DataConstDefine.h"

namespace velmora::server {
namespace {

using namespace PacketState;

class TutorialKit : public test::TutorialRun {};

TEST_F(TutorialKit, ANewLordStartsAtTheDuelWithThreeSoldierLinesOfEachTroopAndNoHero) {
    const LordState kit = state();
    EXPECT_EQ(kit.value(G_VALUE_GUIDE), 0);
    EXPECT_TRUE(heroes().empty());
    // In the order of the battle's slots, which the tutorial's lines on troop types follow.
    std::vector<int> troops;
    for (const int32_t line : fightingLines()) {
        EXPECT_EQ(kit.units.at(line).level, 1);
        troops.push_back(unitRow(line).soldierType);
    }
    EXPECT_EQ(troops, (std::vector<int>{SoldierType_Gong, SoldierType_Dun, SoldierType_Qiang}));
    EXPECT_EQ(kit.units.size(), 3u) << "nothing waits in reserve";
    for (const auto& blocks : kit.formations)
        EXPECT_TRUE(blocks.slots.empty());
    int orders = 0;
    for (int stage = 1; stage <= 12; ++stage)
        orders += installedTables()._LevelDataManager.at(stage).tili;
    EXPECT_GE(kit.value(G_VALUE_MORDERS), orders);
}

TEST_F(TutorialKit, SeededLordsAndAnyoneRegisteredPastTheTutorialKeepTheirArmies) {
    const test::TempFolder home;
    // A seeded account that names no step has finished the tutorial too.
    engine::writeFileAtomically(home.path() / "settings.ini",
                                "[newcomer]\nguide = 23\n[account elder]\npassword = elder\nlord = 老将\ncountry = 1\n"
                                "heroes = 5444 1\n");
    restartIn(home.path());
    for (const char* name : {"demo", "elder"}) {
        const auto seeded = logIn(name);
        world().transact([&] {
            const Lord lord({world(), seeded.uid()});
            EXPECT_EQ(lord.value(G_VALUE_GUIDE), FinishedStep) << name;
            EXPECT_TRUE(lord.owns(5444)) << name;
        });
    }
    const auto veteran = registerLord("veteran");
    world().transact([&] {
        const Lord registered({world(), veteran.uid()});
        EXPECT_TRUE(registered.owns(5589) && registered.owns(5542) && registered.owns(5566));
        EXPECT_EQ(registered.state().formations[0].slots.size(), 3u);
    });
}

TEST_F(TutorialKit, TheConsoleChangesWhatTheNextNewcomersStartWith) {
    world().runCommand("newcomer guide 23");
    const auto veteran = registerLord("veteran");
    world().runCommand("newcomer guide 0");
    const auto novice = registerLord("second");
    // One who has followed the tutorial has its army, not that of a newcomer put past it.
    world().runCommand("newcomer followed 1");
    const auto follower = registerLord("follower");
    world().transact([&] {
        EXPECT_TRUE(Lord({world(), veteran.uid()}).owns(5589));
        EXPECT_FALSE(Lord({world(), novice.uid()}).owns(5589));
        EXPECT_EQ(Lord({world(), novice.uid()}).value(G_VALUE_GUIDE), 0);
        const Lord followed({world(), follower.uid()});
        EXPECT_EQ(followed.value(G_VALUE_GUIDE), FinishedStep);
        EXPECT_TRUE(followed.owns(GiftHero) && !followed.owns(5589));
        EXPECT_EQ(followed.stagesCleared(), 12);
    });
    for (const char* wrong : {"newcomer guide", "newcomer a]b 1", "newcomer"})
        EXPECT_THROW(world().runCommand(wrong), engine::Error) << wrong;
}

TEST_F(TutorialKit, TheConsolesShowOfAFollowerTellsEveryKeyOfWhatHeIsMadeWith) {
    // Each key of [followed] changed on its own, as someone who moves what the tutorial leaves would change it: the
    // journeys that follow the tutorial whole compare what `show` lists, so a key that it does not tell could drift.
    const std::map<std::string, std::string> changed = {
        {"guide", "22"},
        {"level", "11"},
        {"exp", "31"},
        {"gold", "359"},
        {"copper", "74801"},
        {"recruit", "3"},
        {"energy", "51"},
        {"stages", "11"},
        {"head", "5624"},
        {"heroes", "5525 2, 5624 1"},
        {"soldiers", "10001 2, 10076 1, 10151 1, 10176 1"},
        {"formation1", "5525 10076 1 1"},
        {"technologies", "11 1"},
        {"items", "30001 5"},
        {"worn", ""},
        {"boxes", ""},
        {"cooldowns", "3 7200"},
        {"drills", "5525 1 3600"},
        {"targets", "7 2, 4 1"},
        {"arena", "0"},
        {"9", "5602"},
        {"10", "5596"},
        {"11", "5563"},
        {"12", "5595"},
        {"19", "3"},
        {"29", "2"},
        {"31", "11"},
        {"33", "0"},
        {"34", "0"},
        {"36", "0"},
        {"44", "0"},
        {"90", "3"},
    };
    const auto shownWith = [&](const std::string& key, const std::string& value) {
        const test::TempFolder home;
        engine::writeFileAtomically(home.path() / "settings.ini",
                                    fmt::format("[newcomer]\nfollowed = 1\n[followed]\n{} = {}\n", key, value));
        restartIn(home.path());
        registerLord("follower");
        return world().runCommand("show follower");
    };
    const auto followed = world().settings.section("followed").values;
    const auto& [firstKey, firstValue] = *followed.begin();
    const std::string asGiven = shownWith(firstKey, firstValue);
    for (const auto& [key, value] : followed) {
        const auto change = changed.find(key);
        ASSERT_NE(change, changed.end()) << "what the test changes of " << key;
        EXPECT_TRUE(shownWith(key, change->second) != asGiven) << "show lists nothing that tells " << key;
    }
}

TEST_F(TutorialKit, EveryChapterFindsWhatItLeadsTo) {
    for (int chapter = 0; chapter < 23; ++chapter) {
        SCOPED_TRACE(fmt::format("chapter {}", chapter));
        switch (chapter) {
        case 2:
            play(chapter);
            EXPECT_GT(unitRow(_recruited).quality, 2) << "a hero worth the reveal";
            EXPECT_EQ(heroes(), std::vector{_recruited});
            continue;
        case 7: {
            const int64_t copper = value(G_VALUE_COIN);
            ASSERT_EQ(lord().ask<msg::ForgeRefresh>({msg::ForgeRefresh_Guide}).result, Success);
            const auto offers = lord().pushes<msg::ForgeNotify>();
            ASSERT_EQ(offers.size(), 1u);
            EXPECT_EQ(offers[0].entries.at(0).itemId, _forged);
            EXPECT_GE(installedTables()._PropDataManager.at(_forged).quality, 4) << "bought without a question";
            ASSERT_EQ(lord().ask<msg::ForgeBuy>({0}).result, Success);
            EXPECT_LT(value(G_VALUE_COIN), copper);
            EXPECT_EQ(count(_forged), 1);
            report(8);
            continue;
        }
        case 10:
            EXPECT_GE(value(G_VALUE_COIN), 12000);
            EXPECT_GE(value(G_VALUE_MONEY), 2);
            play(chapter);
            EXPECT_EQ(fightingLines().size(), 4u);
            continue;
        case 12: {
            EXPECT_EQ(count(GiftItem), 1) << "granted when the progress reached 12";
            // The bag shows gifts first.
            for (const auto& [serverId, item] : state().items)
                EXPECT_TRUE(item.tableId == GiftItem ||
                            !installedTables()._PropDataManager.at(item.tableId).isOpenable())
                    << item.tableId;
            play(chapter);
            EXPECT_EQ(count(GiftItem), 0);
            EXPECT_EQ(unitRow(GiftHero).isHero(), true);
            EXPECT_TRUE(state().units.at(GiftHero).inBattleLine);
            continue;
        }
        case 15:
            // Past stage 7, which the main city's hint sends him to first.
            EXPECT_GE(value(G_VALUE_COIN), 7000);
            EXPECT_GE(value(G_VALUE_MONEY), 2);
            play(chapter);
            continue;
        case 16:
            // After stages 8 and 9, his first card waits beside an empty formation.
            EXPECT_TRUE(state().formations[0].slots.empty());
            play(chapter);
            EXPECT_EQ(state().formations[0].slots.size(), 1u);
            continue;
        default: play(chapter);
        }
    }
    EXPECT_EQ(value(G_VALUE_GUIDE), FinishedStep);
    EXPECT_EQ(stagesCleared(), 12);
    EXPECT_EQ(count(GiftItem), 0) << "the gift came once";
}

} // namespace
} // namespace velmora::server
