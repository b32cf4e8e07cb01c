/*
 * Hands the HeroTop screen replies made up by the test and checks the labels it draws from them.
 * Each test stalls the server first, opens the screen, injects its own reply as if it came over
 * the game connection, and reads the nodes once the screen has settled. The stall has to come
 * before the opening, or the server's own reply could arrive first.
 */
#include "main/Config/TableDataManager.h"
#include "main/NetSystem/NetSystem.h"
#include "protocol/messages/Rankings.h"
#include "server/Server.h"
#include "server/core/World.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

class RankingBoard : public test::ScreenRun {
protected:
    RankingBoard() { logIn(); }

    /// A reply the development server would never send, in the place of the one it holds back.
    template <class M>
    static void answer(const typename M::Reply& reply) {
        // The reply is encoded into a whole frame under the message's own id, so it takes the same
        // way in as received bytes.
        GetNetSystem().onReceiveCommand(Connection::Game,
                                        protocol::PacketFrame{M::id, protocol::encode(reply)}.bytes());
    }

    static msg::SoldierRankingList::Row lord(std::vector<int16_t> values) {
        msg::SoldierRankingList::Row row;
        row.uid = 1;
        row.country = 2;
        row.name = "短行";
        row.values = std::move(values);
        return row;
    }
};

TEST_F(RankingBoard, ACompositeRowShortOfValuesLeavesThemBlank) {
    server().world().runCommand("stall");
    OpenUI(UIType_HeroTop);
    run(0.5);
    answer<msg::SoldierRankingList>({.result = 0, .ownRank = 1, .rows = {lord({7})}});
    settle();
    EXPECT_EQ(textOf("_titleName"), "短行");
    EXPECT_EQ(textOf("_quality1"), "7");
    EXPECT_EQ(textOf("_quality2"), "");
    EXPECT_EQ(textOf("_quality3"), "");
    EXPECT_EQ(textOf("_myTopValue_4"), "7") << "the own panel reads the values the other way round";
    EXPECT_EQ(textOf("_myTopValue_2"), "");
}

TEST_F(RankingBoard, ALordsSoldierLinesWearTheirStagesAndUnknownUnitsAreLeftOut) {
    const auto& army = tables()._CharacterDataManager;
    // The unit is picked by its properties, not by a fixed id. The assertion after the search
    // keeps end() from being dereferenced when no row fits.
    const auto staged = std::ranges::find_if(army, [](const CharacterRow& row) {
        return !row.isHero() && row.type1 != CharacterRow::NoFamily && row.nametype == 2;
    });
    ASSERT_NE(staged, army.end());
    // One stall for each reply that the test supplies: the ranking list, then the soldier info.
    for (int held = 0; held < 2; ++held)
        server().world().runCommand("stall");
    OpenUI(UIType_HeroTop);
    run(0.5);
    answer<msg::SoldierRankingList>({.result = 0, .ownRank = 0, .rows = {lord({1, 2, 3})}});
    run(0.5);
    // Three units go in and two cells come out: 99999 is the unknown one, which leaves the staged
    // unit at level 30 and 10001 at level 12.
    answer<msg::PlayerSoldierInfo>({.result = 0, .units = {{staged->id, 30}, {99999, 5}, {10001, 12}}});
    settle();
    tap("_tabSoldierBtn");
    settle();
    auto& units = node<engine::TableView>("_armsView");
    ASSERT_EQ(units.count(), 2u) << "the unknown unit is not drawn";
    for (size_t at = 0; at < 2; ++at) {
        engine::Node& cell = *units.cellAt(at);
        // The cells are told apart by their level text, so the check does not depend on their
        // order.
        const bool isStaged = cell.get<engine::Text>("_level").string() == "lv30";
        EXPECT_EQ(cell.get("_soldierQuaFrameImage").visible(), isStaged) << "a first stage wears nothing";
        if (isStaged) {
            EXPECT_EQ(cell.get<engine::Text>("_soldierQuaText").string(), "+2");
        }
    }
}

} // namespace
} // namespace velmora
