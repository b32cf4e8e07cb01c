/*
 * Runs a server with the demo lord's account and checks how formations are validated, stored,
 * seeded from settings and chosen for fights. Requests go through a logged-in visitor, and the
 * tests then read the result code and the messages pushed to him. Formation indexes in messages
 * count from 0, so block 1 is formation 2.
 */
#include "engine/base/FileIo.h"
#include "protocol/messages/Formation.h"
#include "protocol/messages/Player.h"
#include "tests/support/ServerRun.h"
#include "tests/support/TempFolder.h"

namespace velmora {
namespace {

using namespace PacketState;
using Slots = std::vector<msg::FormationSlot>;

// The demo lord's: the first four stand in formation 1, and the fifth in formation 2 beside the sixth.
constexpr int A = 5444, B = 5447, C = 5449, D = 5455, E = 5642, F = 5515, Spear = 10156;

class Formations : public test::ServerRun {};

TEST_F(Formations, UnsoundSavesAreRefusedWhole) {
    // A hero covers 5 by 8 tiles from his position. One at 1, 1 reaches 5, 8, so a second hero
    // placed there shares exactly that tile.
    const std::tuple<const char*, msg::FormationBlock, int> cases[] = {
        {"empty", {0, {}}, GX_EPARAM},
        {"locked", {2, {{A, Spear, 1, 1}}}, GX_EFAIL},
        {"over the limit",
         {0, {{A, Spear, 1, 1}, {B, Spear, 6, 1}, {C, Spear, 11, 1}, {D, Spear, 16, 1}, {F, Spear, 21, 1}}},
         GX_EMORE},
        {"another's hero", {0, {{5589, Spear, 1, 1}}}, GX_ENOTEXIST},
        {"a soldier as hero", {0, {{Spear, Spear, 1, 1}}}, GX_ENOTEXIST},
        {"a hero as soldier", {0, {{A, B, 1, 1}}}, GX_ENOTEXIST},
        {"above the grid", {0, {{A, Spear, 22, 1}}}, GX_EPARAM},
        {"right of the grid", {0, {{A, Spear, 1, 34}}}, GX_EPARAM},
        {"one shared tile", {0, {{A, Spear, 1, 1}, {B, Spear, 5, 8}}}, GX_EPARAM},
        {"in two formations", {0, {{E, Spear, 1, 1}}}, GX_EDUP},
    };
    auto lord = logIn();
    for (const auto& [what, block, result] : cases) {
        // The first block is sound by itself, so the absence of a push shows that a bad second
        // block stops the good one too. It also makes the last case a duplicate, as E then stands
        // in both blocks.
        EXPECT_EQ(lord.ask<msg::FormationSave>({{{1, {{E, Spear, 1, 1}}}, block}}).result, result) << what;
        EXPECT_TRUE(lord.pushes<msg::FormationNotify>().empty()) << what;
    }
}

TEST_F(Formations, ASeedFillsOnlyTheFormationsItsLevelHasOpened) {
    const test::TempFolder home;
    const auto seed = [&](int level) {
        engine::writeFileAtomically(home.path() / "settings.ini",
                                    fmt::format("[account demo]\nlevel = {}\nformation3 = 5487 10201 14 25\n", level));
        restartIn(home.path());
    };
    // Level 39 is one short of the 40 that opens index 2, and the restart itself throws.
    EXPECT_THAT([&] { seed(levelFormation[2] - 1); },
                testing::ThrowsMessage<engine::Error>(testing::HasSubstr("formation3 opens at 40")));
    seed(levelFormation[2]);
    EXPECT_EQ(logIn().pushes<msg::FormationNotify>().at(0).blocks.at(2).slots.size(), 1);
}

TEST_F(Formations, AHeroSavedIntoAnotherFormationLeavesHisOldOne) {
    auto lord = logIn();
    // F covers columns 25 to 32, so E fits beside him from 33. Both come out of formation 2, which
    // is left empty and can't be chosen for the arena.
    const Slots first{{E, Spear, 21, 33}, {F, Spear, 21, 25}};
    ASSERT_EQ(lord.ask<msg::FormationSave>({{{0, first}}}).result, Success);
    EXPECT_EQ(lord.ask<msg::FormationUse>({FormationUseKind::Arena, 1}).result, GX_ENOTEXIST);

    const auto blocks = logIn().pushes<msg::FormationNotify>().at(0).blocks;
    EXPECT_EQ(blocks.at(0).slots, first);
    EXPECT_EQ(blocks.at(1).slots, Slots{});
}

TEST_F(Formations, EachKindOfFightKeepsItsOwnChoice) {
    using enum FormationUseKind;
    auto lord = logIn();
    for (const auto& [kind, value] :
         {std::pair{MapTeam, G_VALUE_FORMATION_PVP}, std::pair{Arena, G_VALUE_FORMATION_ARENA},
          std::pair{Convoy, G_VALUE_FORMATION_WAGON}}) {
        ASSERT_EQ(lord.ask<msg::FormationUse>({kind, 1}).result, Success);
        const auto entry = lord.pushes<msg::ValueNotify>().at(0).entries.at(0);
        EXPECT_EQ(std::pair(entry.type, entry.value), std::pair(value, 1));
    }
    EXPECT_EQ(lord.ask<msg::FormationUse>({FormationUseKind(9), 1}).result, GX_EPARAM);
}

} // namespace
} // namespace velmora
