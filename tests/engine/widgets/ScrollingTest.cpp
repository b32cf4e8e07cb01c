/*
 * Drives scroll, list, page and table views with simulated drags, taps and wheel turns, then
 * advances the director's clock so that motion can settle before positions are compared. The y
 * axis points up: the top of a view 200 high is at 200, and content scrolled to the left has a
 * negative x offset.
 */
#include "tests/engine/EngineTest.h"

namespace velmora::test {
namespace {

using ScrollingTest = EngineTest;
using Direction = ScrollView::Direction;

TEST_F(ScrollingTest, CoastsAfterAFlingAndSpringsBackFromTheEnds) {
    auto& view = scene().add<ScrollView>(Size{300, 300}, Direction::Horizontal);
    view.setContentSize({1300, 300});
    // This drag ends without coasting, so the offset is exactly its 100 to the left; the 60 of
    // vertical movement count for nothing in a horizontal view.
    drag({250, 100}, {150, 160}, 1);
    director().advance(2);
    EXPECT_EQ(view.offset(), Vec2(-100, 0));

    drag({250, 100}, {150, 100});
    director().advance(3);
    // The finger alone brings the offset to -200; whatever lies beyond comes from coasting.
    EXPECT_LT(view.offset().x, -240);
    EXPECT_FALSE(view.scrolling());

    view.scrollToPercent(100, 0.5);
    director().advance(0.5);
    // The end is the view's width less the content's: 300 - 1300 = -1000.
    EXPECT_EQ(view.offset().x, -1000);
    drag({250, 100}, {50, 100});
    EXPECT_LT(view.offset().x, -1000);
    director().advance(2);
    EXPECT_EQ(view.offset().x, -1000);
}

TEST_F(ScrollingTest, ContentThatMustCoverBeyondTheViewStopsWhereItStillDoes) {
    // 40 more to the left and 60 to the right, 20 below: dragged, scrolled, by percent and at a new size, the content
    // stays over all of that; along an axis where it is too short for that, it covers the view alone.
    auto& view = scene().add<ScrollView>(Size{300, 300}, Direction::Both);
    view.setContentSize({1300, 350});
    view.scrollTo({-500, 0});
    view.setCoverBeyond({.left = 40, .top = 0, .right = 60, .bottom = 20});
    // Content 350 high may lie between 300 - 350 = -50 and -20, where its lower edge still reaches
    // 20 below the view. The old y of 0 is therefore moved at once, while x is within its bounds
    // and stays.
    EXPECT_EQ(view.offset(), Vec2(-500, -20));
    view.setBounce(false);
    drag({50, 100}, {290, 100});
    EXPECT_EQ(view.offset().x, -260);
    drag({50, 100}, {290, 100});
    // Another 240 to the right would give -20, but 40 must stay covered on the left.
    EXPECT_EQ(view.offset().x, -40);
    view.scrollTo({-2000, 0});
    // The right end is 300 + 60 - 1300 = -940.
    EXPECT_EQ(view.offset(), Vec2(-940, -20));
    // Percent runs over the narrowed range of 900, so 50 gives -40 - 450 = -490.
    for (const auto& [percent, x] : {std::pair{0.f, -40.f}, {50.f, -490.f}, {100.f, -940.f}}) {
        view.scrollToPercent(percent);
        EXPECT_EQ(view.offset().x, x) << percent;
        EXPECT_NEAR(view.percent().x, percent, 0.01) << percent;
    }
    view.setCoverBeyond({.left = 40, .top = 30, .right = 60, .bottom = 30});
    view.scrollTo({0, 0});
    EXPECT_EQ(view.offset(), Vec2(-40, 0)) << "350 are too few to cover 360";
    view.setSize({400, 300});
    view.scrollTo({-2000, -100});
    // The wider view moves the right end to 400 + 60 - 1300 = -840. Vertically the extra cover is
    // still dropped, which leaves 300 - 350 = -50.
    EXPECT_EQ(view.offset(), Vec2(-840, -50));
}

TEST_F(ScrollingTest, AListStaysAtItsTopAsItGrowsAndMovesWithTheWheel) {
    auto& list = scene().add<ListView>(Size{200, 100});
    list.setGap(10);
    for (const int height : {40, 60, 80})
        list.addItem(make<Panel>(Size{100, height}));
    EXPECT_EQ(list.item(0).worldBounds(), (Rect{{50, 60}, {100, 40}}));
    // From the top at 100, the items and gaps before it take 40 + 10 + 60 + 10 = 120.
    EXPECT_EQ(list.item(2).worldBounds().top(), -20);

    input().wheel({100, 50}, -5);
    director().advance(1);
    // The content is 200 high in a view of 100, and the wheel stops where its last item rests on
    // the lower edge.
    EXPECT_EQ(list.item(2).worldBounds().bottom(), 0);
}

TEST_F(ScrollingTest, PagesTurnOnlyAfterAClearDrag) {
    auto& pages = scene().add<PageView>(Size{300, 100});
    for (int i = 0; i < 2; ++i)
        pages.addPage(make<Panel>(Size{300, 100}));
    std::vector<size_t> turned;
    pages.onPageChanged([&](size_t page) { turned.push_back(page); });
    // 30 of 300 is too short to turn. The first 120 turns to page 1, and the second finds no
    // further page, springs back and reports nothing.
    for (const int distance : {30, 120, 120}) {
        drag({250, 50}, {250 - distance, 50}, 1);
        director().advance(1);
    }
    EXPECT_THAT(turned, testing::ElementsAre(1));
    EXPECT_EQ(pages.offset().x, -300);
}

TEST_F(ScrollingTest, PagesFollowTheViewToANewSize) {
    // Pages narrower than the view stand in the middle of theirs; at a new width each stays in the middle of its own,
    // and the page at rest fills the view again, whether the view shrinks or grows.
    auto& pages = scene().add<PageView>(Size{500, 100});
    for (int i = 0; i < 3; ++i)
        pages.addPage(make<Panel>(Size{300, 100}));
    pages.turnToPage(1);
    director().advance(1);
    for (const float width : {400.f, 600.f}) {
        pages.setSize({width, 100});
        EXPECT_EQ(pages.currentPage(), 1u) << width;
        EXPECT_EQ(pages.offset().x, -width) << width;
        EXPECT_EQ(pages.page(1).worldBounds(), (Rect{{(width - 300) / 2, 0}, {300, 100}})) << width;
        // The neighbour's panel starts a margin beyond the view's edge: 50 at width 400, 150 at
        // width 600.
        EXPECT_GE(pages.page(2).worldBounds().left(), width) << "the next page stays out of sight at " << width;
        EXPECT_LE(pages.page(0).worldBounds().right(), 0) << "the one before too, at " << width;
    }
    drag({580, 50}, {20, 50});
    director().advance(1);
    EXPECT_EQ(pages.currentPage(), 2u);
    EXPECT_EQ(pages.page(2).worldBounds().left(), 150) << "a turn rests on the page at the new size";
}

// A table of 1000 rows, each 50 high, in a view that shows four. Every cell has a button in its
// left 50, and the counters tell how many cells were made and whether the button or the table took
// a tap.
class TableTest : public EngineTest {
protected:
    TableTest() {
        _table.setCells(
            [this] {
                ++_made;
                auto cell = make<Panel>(Size{200, 50});
                auto& button = cell->add<Panel>(Size{50, 50});
                button.setTouchHandler(
                    [this](const Touch& touch) { _buttonTaps += touch.released() && touch.nearStart(); });
                return cell;
            },
            [](Node& cell, size_t index) { cell.setTag(int(index)); });
        _table.onCellTapped([this](size_t index) { _tapped.push_back(index); });
        _table.reload(1000);
    }

    TableView& _table = scene().add<TableView>(Size{200, 200}, Direction::Vertical, Size{200, 50});
    int _made = 0;
    int _buttonTaps = 0;
    std::vector<size_t> _tapped;
};

TEST_F(TableTest, ReusesCellsAndKeepsItsPlaceOnReload) {
    _table.scrollToCell(500, 2);
    director().advance(2);
    // Four rows fill the view and a fifth is needed while rows straddle its edges. Passing 500
    // rows must not make more.
    EXPECT_LE(_made, 5);
    ASSERT_TRUE(_table.cellAt(500));
    EXPECT_EQ(_table.cellAt(500)->tag(), 500);
    EXPECT_EQ(_table.cellAt(500)->worldBounds().top(), 200);
    EXPECT_FALSE(_table.cellAt(499));

    _table.reload(900);
    EXPECT_EQ(_table.cellAt(500)->worldBounds().top(), 200);
    // Two rows are shorter than the view, so the old place cannot be kept and row 0 returns to the
    // top. Cells left over from before must be hidden, not merely unused.
    _table.reload(2);
    EXPECT_EQ(_table.cellAt(0)->worldBounds().top(), 200);
    EXPECT_EQ(std::ranges::count_if(_table.content().children(), &Node::visible), 2);
}

TEST_F(TableTest, OneTouchCanReachAButtonAndItsTableAndStillDrag) {
    // Height 125 lies 75 below the top, in row 1, and x 25 is on its button, which keeps the touch
    // from the table.
    input().tap({25, 125});
    EXPECT_EQ(_buttonTaps, 1);
    EXPECT_TRUE(_tapped.empty());

    _table.cellAt(1)->children()[0]->as<Widget>().setSwallowTouches(false);
    input().tap({25, 125});
    EXPECT_EQ(_buttonTaps, 2);

    // Starts on the button of row 3 and moves the content up by two rows. The next tap, 25 below
    // the top and right of the button, therefore hits row 2.
    drag({25, 25}, {25, 125}, 1);
    input().tap({150, 175});
    EXPECT_EQ(_buttonTaps, 2);
    EXPECT_THAT(_tapped, testing::ElementsAre(1, 2));
}

} // namespace
} // namespace velmora::test
