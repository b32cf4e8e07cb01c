#include "engine/widgets/TableView.h"
#include "main/GameEvent/WarEvents.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/Session.h"
#include "main/UI/War/BossView.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

constexpr int32_t Lord = 4242;

/// The world boss's fight with its damage ranking slid in, a full list of lines, the lord's own first team among them.
class BossRanking : public test::ScreenRun {
protected:
    BossRanking() {
        session().gUid = Lord;
        writeMapData().g_teamId = 1;
    }

    /// The ranking's lines on display, top first.
    static std::vector<engine::Rect> lines() {
        std::vector<engine::Rect> found;
        node("_gridView2").forEach([&found](engine::Node& line) {
            if (line.name() == "_playerListItemPanel" && line.visible() && line.parent()->visible())
                found.push_back(line.worldBounds());
        });
        std::ranges::sort(found, std::greater{}, [](const engine::Rect& line) { return line.top(); });
        return found;
    }
};

// The lord's own line is marked by a band of the line's own size and place, wherever it stands in the list, and the
// panel's arrow stands beside the panel over no line's height, in every shape of window: level with a line, it read as
// that line's button.
TEST_F(BossRanking, TheOwnLinesBandIsTheLineAndTheArrowStandsBesideNoLine) {
    for (const engine::PixelSize window :
         {engine::PixelSize{1280, 720}, engine::PixelSize{1024, 768}, engine::PixelSize{1920, 720}})
        for (const size_t own : {size_t{0}, size_t{3}, size_t{5}}) {
            SCOPED_TRACE(fmt::format("{}x{}, the lord's line {}", window.width, window.height, own + 1));
            engine::director().setFrameSize(window);
            OpenUI(UIType_UIBattleMapBoss);
            run(Settled);
            std::vector<BossDamage> ranking;
            for (size_t place = 0; place < 6; ++place)
                ranking.push_back({.playerId = place == own ? Lord : Lord + 1 + int32_t(place),
                                   .side = uint8_t(place % 3),
                                   .name = fmt::format("lord{}", place),
                                   .damage = 6000 - 1000 * int32_t(place)});
            writeMapData()._playerInfo = ranking;
            DispatchEvent(GameEvent_Boss_Info);
            run(0.2);
            tap("_defenderTeamButton");
            run(1);
            const std::vector<engine::Rect> shown = lines();
            ASSERT_EQ(shown.size(), 6u);
            std::vector<engine::Rect> marks;
            node("_gridView2").forEach([&marks](engine::Node& mark) {
                if (mark.name() == "_ownMark" && mark.visible() && mark.parent()->visible())
                    marks.push_back(mark.worldBounds());
            });
            ASSERT_EQ(marks.size(), 1u);
            const engine::Rect& line = shown[own];
            EXPECT_NEAR(marks[0].left(), line.left(), 0.5);
            EXPECT_NEAR(marks[0].right(), line.right(), 0.5);
            EXPECT_NEAR(marks[0].bottom(), line.bottom(), 0.5);
            EXPECT_NEAR(marks[0].top(), line.top(), 0.5);
            const engine::Rect arrow = node("_defenderTeamButton").worldBounds();
            for (const engine::Rect& each : shown)
                EXPECT_TRUE(arrow.bottom() >= each.top() - 0.5f || arrow.top() <= each.bottom() + 0.5f)
                    << fmt::format("the arrow, {:.0f} to {:.0f} high, stands beside a line {:.0f} to {:.0f} high",
                                   arrow.bottom(), arrow.top(), each.bottom(), each.top());
            CloseUI(UIType_UIBattleMapBoss, Closing::AtOnce);
            settle();
        }
}

} // namespace
} // namespace velmora
