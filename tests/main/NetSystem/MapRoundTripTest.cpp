/*
 * Plays one lord's session against a running server, from login through the map link to a march,
 * and checks that what he asks for comes back as model data or as events. The steps share one
 * login and build on each other: the march sets out from the city that the link's pushes gave, and
 * the briefs are asked of the city it reached. Answers arrive while the run is stepped, so a
 * result is waited for before it is checked.
 */
#include "main/NetSystem/MapLink.h"
#include "main/NetSystem/MapRequests.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/MapEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "tests/support/OnlineRun.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class MapRoundTrip : public test::OnlineRun {
protected:
    void linkMaps() {
        bool linked = false;
        createMapLink(scope, [&] { linked = true; });
        runUntil([&] { return linked; });
    }
};

TEST_F(MapRoundTrip, TheRequestsReachTheServerAndItsPushesTheModels) {
    logIn();
    linkMaps();
    EXPECT_EQ(GetMapData()._BuidId.size(), 254u);
    EXPECT_EQ(GetMapData().gSystemMapTime, int64_t(surroundings.time));
    EXPECT_EQ(GetMapData()._TotalSoldierTeam[0], 160);
    EXPECT_EQ(std::ranges::count(GetMapData()._fogData, true), 2);
    EXPECT_THAT(GetMapData().gThreeCitys, ElementsAre(500009, 500009, 500009));

    bool refilled = false;
    refillTeam(0, scope, [&] { refilled = true; });
    runUntil([&] { return refilled; });
    EXPECT_EQ(GetMapData()._CurrentSoldierTeam[0], 160);

    std::vector<MapMarch> marches;
    std::vector<MapArrival> arrivals;
    // The guid filter makes marches[0] his own even if another lord's march is told first. Both
    // handlers stand before the move is sent, so neither event can slip by.
    AddEvent(GameEvent_UIMap_Move, scope, [&](const MapMarch& march) {
        if (march.guid == session().gUid) marches.push_back(march);
    });
    AddEvent(GameEvent_UIMap_Move_City, scope, [&](const MapArrival& arrival) { arrivals.push_back(arrival); });
    sendMapMove(MapMoveType::Go, {530017});
    runUntil([&] { return !marches.empty(); });
    EXPECT_EQ(std::tuple(marches[0].from, marches[0].to, marches[0].isSelf), std::tuple(500009, 530017, true));
    // He is still on the road after five seconds: an arrival told together with the start of the
    // march would fail here.
    run(5);
    EXPECT_THAT(arrivals, IsEmpty());
    runUntil([&] { return !arrivals.empty(); }, 2);
    EXPECT_THAT(arrivals, ElementsAre(MapArrival{530017, 0}));

    // Briefs asked together are each answered.
    int briefs = 0;
    for (int brief = 0; brief < 2; ++brief)
        askBrief(530017, scope, [&](const CityBattleBrief& answer) {
            EXPECT_THAT(answer.defenders, IsEmpty());
            ++briefs;
        });
    runUntil([&] { return briefs == 2; });

    // An award is claimed by its place counted from 1, which travels counted from 0.
    claimMapAward(3);
    runUntil([&] { return !GetNetSystem().busy(); });
    run(0.5);
    EXPECT_THAT(surroundings.log, testing::Contains(HasSubstr("no award 2")));
}

} // namespace
} // namespace velmora
