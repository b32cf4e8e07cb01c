/*
 * Writes small layout files into the test's folder, loads them through layouts() and checks the
 * nodes that come out: their places, styles and errors, and how their timelines play. Positions
 * are checked in world units, after includes, percentages and rows have been worked out. The
 * timeline tests move time with the director, at thirty ticks a second against sixty timeline
 * frames.
 */
#include "tests/engine/EngineTest.h"

namespace velmora::test {
namespace {

using LayoutTest = EngineTest;
using testing::HasSubstr;

TEST_F(LayoutTest, ResolvesStylesIncludesRepeatsAndRows) {
    writeFile("csb/styles.xml",
              R"(<Styles><Style name="big" font-size="30"/><Style name="red" style="big" color="#ff0000"/></Styles>)");
    writeFile("window.csb", R"(<Layout size="10,10" anchor="center">
        <Param name="title" default="无题"/>
        <Text name="title" style="red" font-size="20" pos="50%,100%-20" text="{title}"/>
        <Node name="body" size="100%,50%"><Slot/></Node>
    </Layout>)");
    writeFile("screen.csb", R"(<Layout size="960,540">
        <Include file="window.csb" name="window" pos="50%,50%" size="400,200" title="设置">
            <Row name="row" pos="50%,50%" gap="10"><Repeat count="3"><Panel name="slot{i}" size="40,20"/></Repeat></Row>
        </Include>
    </Layout>)");

    // The including file's 400x200 overrides the window's 10x10, and centred on (480, 270) it
    // begins at (280, 170). The title at 50%,100%-20 is then (200, 180) inside it, or (480, 350)
    // in the world. Its own font-size of 20 beats the 30 that "red" takes over from "big".
    Layout& screen = scene().addChild(layouts().load("screen.csb"));
    const auto& title = screen.get<Text>("window/title");
    EXPECT_EQ(title.string(), "设置");
    EXPECT_EQ(title.fontSize(), 20);
    EXPECT_EQ(title.color(), color::Red);
    EXPECT_EQ(title.worldPosition(), Vec2(480, 350));
    // The body is the window's lower half, so the row's centre is (480, 220). Three slots of 40
    // and two gaps of 10 make 140, from 410 to 550, and the third begins at 510.
    EXPECT_EQ(screen.get("body/slot3").worldBounds(), (Rect{{510, 210}, {40, 20}}));

    screen.get("slot1").setVisible(false);
    // The row closes up on the next frame: two slots and a gap make 90, from 435, so the third
    // slot begins at 485.
    director().step();
    EXPECT_EQ(screen.get("slot3").worldBounds().left(), 485);
    // A fresh load shows slot1 again, so hiding it touched that one instance.
    EXPECT_TRUE(layouts().load("screen.csb")->get("slot1").visible());
}

TEST_F(LayoutTest, AMistakeNamesItsFileAndLine) {
    // The nested repeats ask for nearly 100 million nodes, so they must be refused before they are
    // built.
    const std::pair<const char*, const char*> cases[] = {
        {"<Sprit/>", "unknown element <Sprit>"},
        {"<Node colour='1'/>", "unknown attribute 'colour'"},
        {"<Node pos='1,x'/>", "'x' is not a number"},
        {"<Node style='none'/>", "unknown style 'none'"},
        {"<Sprite image='#gone.png'/>", "missing frame gone.png"},
        {"<Include file='bad.csb'/>", "includes itself"},
        {"<Repeat count='9999'><Repeat count='9999'><Node/></Repeat></Repeat>", "too large"},
        {"<Timeline><Track node='x' property='pos'>0:0,0</Track></Timeline>", "no node 'x'"},
        {"<Node pos=1/>", "attribute"}};
    for (const auto& [element, reason] : cases) {
        writeFile("bad.csb", fmt::format("<Layout>\n{}\n</Layout>", element));
        // The cases share one file name, so what was loaded from it before must be dropped.
        layouts().forget();
        EXPECT_THAT([] { layouts().load("bad.csb"); },
                    testing::ThrowsMessage<Error>(testing::AllOf(HasSubstr("bad.csb:2: "), HasSubstr(reason))));
    }
}

class TimelineTest : public EngineTest {
protected:
    TimelineTest() {
        writeFile("unit.csb", R"(<Layout><Node name="arm"/><Timeline>
            <Clip name="Walk" from="0" to="20"/><Clip name="Attack" from="30" to="90"/>
            <Track node="arm" property="rotation">0:0 20:20 30:100 90:160</Track>
            <Track node="arm" property="visible">0:true 60:false</Track>
        </Timeline></Layout>)");
    }
    static Layout& unit() { return scene().addChild(layouts().load("unit.csb")); }
};

TEST_F(TimelineTest, AClipCompletesOnceAtSixtyFramesASecondTimesItsSpeed) {
    Layout &fast = unit(), &idle = unit();
    int completions = 0;
    fast.setSpeed(2);
    fast.play("Attack", false, [&] { ++completions; });
    EXPECT_EQ(fast.get("arm").rotation(), 100);

    // At speed 2 a tick covers 4 timeline frames: 14 ticks take Attack from 30 to 86, and the
    // fifteenth reaches its end at 90.
    director().advance(14 / 30.0);
    EXPECT_EQ(fast.currentFrame(), 86);
    EXPECT_FALSE(fast.get("arm").visible());
    EXPECT_EQ(completions, 0);
    director().step();
    EXPECT_TRUE(fast.done());
    director().advance(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(fast.get("arm").rotation(), 160);
    EXPECT_EQ(idle.get("arm").rotation(), 0);
    EXPECT_THAT([&] { fast.play("Dance"); }, testing::ThrowsMessage<Error>(HasSubstr("'Dance' in unit.csb")));
}

TEST_F(TimelineTest, LoopsPausesAndMayBeRemovedByItsCompletion) {
    Layout& walker = unit();
    walker.play("Walk", true);
    director().advance(0.5);
    // Half a second is 30 timeline frames; Walk is 20 long, so it has gone round once and stands
    // at 10.
    EXPECT_EQ(walker.currentFrame(), 10);

    const auto paused = pauseAllActions();
    director().advance(0.1);
    EXPECT_EQ(walker.currentFrame(), 10);
    resumeActions(paused);

    const Handle<> handle = walker;
    // The completion removes the very layout that is being played, which must survive until the
    // call is over.
    walker.play("Attack", false, [&] { walker.remove(); });
    director().advance(1);
    EXPECT_FALSE(handle);
}

} // namespace
} // namespace velmora::test
