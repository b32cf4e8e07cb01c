#include "app/config/BuildSettings.h"
#include "app/config/Edition.h"
#include "engine/Engine.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/WorldMap/MapMarchers.h"
#include "main/worldmap/WorldMap.h"
#include "tests/support/TempFolder.h"
#include "tools/drive/EditionText.h"
#include "tools/drive/Journey.h"
#include "tools/drive/Player.h"
#include "tools/drive/Rig.h"
#include "tools/drive/Target.h"
#include "tools/drive/TextAudit.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace velmora::drive {
namespace {

using namespace engine;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// A scene of its own making in place of the game's, which is kept from starting.
class DriverTest : public testing::Test {
protected:
    DriverTest() {
        resetServices();
        fonts().define("regular", "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf");
    }

    Layout& show(std::string_view nodes) {
        auto& layout = director().scene().addChild(layouts().build("test", fmt::format("<Layout>{}</Layout>", nodes)));
        layout.forEach([this](Node& node) {
            if (auto* button = dynamic_cast<Button*>(&node))
                button->setTouchHandler([this, button](const Touch& touch) {
                    if (touch.phase == TouchPhase::Ended) _tapped.push_back(button->tag());
                });
        });
        return layout;
    }

    /// A map with the lord's own plate at 480,200, the ground's pieces `under` and `over` the plates, and `controls`
    /// on the screen beside the merit bar.
    Layout& showLordsPlate(std::string_view under, std::string_view over, std::string_view controls) {
        return show(fmt::format(R"(<Panel name="Panel_TouchPanel" size="960,540">{}
              <Node name="_plateLayer">
                <Node name="_lord" pos="480,200">
                  <Panel name="_marcherPlate" pos="-65,65" size="130,30"><Text pos="10,10" text="(帅)曹操"/></Panel>
                </Node>
              </Node>{}
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">{}
              <Panel name="_featsBar" pos="300,0" size="200,40"/>
            </Panel>)",
                                under, over, controls));
    }

    /// The plates' layer with one plate 130 wide and `height` high at `plate` from its marcher's feet at `feet`.
    static std::string plateLayer(Vec2 feet, Vec2 plate, int height) {
        return fmt::format(R"(<Node name="_plateLayer"><Node pos="{},{}">
                  <Panel name="_marcherPlate" pos="{},{}" size="130,{}"><Text pos="10,5" text="(帅)刘备"/></Panel>
                </Node></Node>)",
                           feet.x, feet.y, plate.x, plate.y, height);
    }

    /// A map with `field` on it, and beside it the lord's name, which tells his plates, and the merit bar.
    Layout& showOnMap(std::string_view field) {
        return show(fmt::format(R"(<Panel name="Panel_TouchPanel" size="960,540">{}
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Text name="_playerNameText" pos="700,500" size="60,20" text="刘备"/>
              <Panel name="_featsBar" anchor="center" pos="480,520" size="300,20"/>
            </Panel>)",
                                field));
    }

    /// A map with a city's name at 100,200 and `ground` beside it, the merit bar over it, and `screens` over both.
    Layout& showNameUnder(std::string_view ground, std::string_view screens) {
        return show(fmt::format(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Text name="_cityLabel1" pos="100,200" size="28,18" text="临邛"/>{}
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Panel name="_featsBar" anchor="center" pos="480,520" size="300,20"/>
            </Panel>{})",
                                ground, screens));
    }

    /// Puts a control of the map's screen on a plate of its own, drawn over `area` in `color`, where it stood.
    static Panel& onPlate(const char* control, const Rect& area, Color color) {
        Node& node = director().scene().get(control);
        const Vec2 at = node.parent()->toWorld(node.position());
        auto& plate = director().scene().get("UIType_WorldMap").add<Panel>(area.size, color);
        plate.setPosition(area.origin);
        node.reparent(plate);
        node.setPosition(plate.toLocal(at));
        return plate;
    }

    /// A lord 60x90 over his feet, at 465,235 of the window, with his plate 130x40 at `plate` from them and the map's
    /// pieces `under` below the plates, where no city of the map lies within 300, whose plate a player would take his
    /// for: the map scrolled to show him there. Where his feet stand on the map, none where it has no such ground.
    std::optional<Vec2> showLordInTheOpen(Vec2 plate, std::string_view under = {}) {
        std::optional<Vec2> open;
        for (float x = 300; x <= 6000 && !open; x += 20)
            for (float y = 300; y <= 6000 && !open; y += 20)
                if (std::ranges::none_of(worldMap()._cities, [&](const auto& city) {
                        return cityGround(city.second).intersects({{x - 300, y - 300}, {600, 600}});
                    }))
                    open = Vec2{x, y};
        if (!open) return open;
        show(fmt::format(R"(<Panel name="Panel_TouchPanel" size="960,540">{4}
              <Node name="_plateLayer" pos="{2},{3}">
                <Node pos="{0},{1}">
                  <Panel name="_marcherPlate" pos="{5},{6}" size="130,40"><Text pos="10,10" text="(将)关羽"/></Panel>
                </Node>
                <Node name="_marcherFigure" pos="{0},{1}"><Panel pos="-30,0" size="60,90"/></Node>
              </Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Panel name="_featsBar" anchor="center" pos="480,520" size="300,20"/>
            </Panel>)",
                         open->x, open->y, 465 - open->x, 235 - open->y, under, plate.x, plate.y));
        return open;
    }

    void play(std::string_view journey) {
        for (const Step& step : parseJourney("test", journey))
            _player.play(step);
    }

    test::TempFolder _shots;
    Rig _rig{{}};
    Player _player{_rig, _shots.path()};
    std::vector<int> _tapped;
};

TEST_F(DriverTest, FindsTargetsByPathIndexAndText) {
    show(R"(<Button name="_ok" tag="1" pos="100,100" size="80,40" text="确定"/>
            <Row name="_list" pos="400,100"><Repeat count="2"><Button name="_ok" tag="1{i}" size="80,40"/></Repeat></Row>
            <Text pos="480,300" text="确定 # 要离开吗"/>)");
    play(R"(tap _list/_ok[1]  # a comment
            tap "确定"
            tap _ok
            tap 100,100
            expect "定 # 要"
            expect-not _ok[4])");
    EXPECT_THAT(_tapped, testing::ElementsAre(11, 1, 12, 1));
}

TEST_F(DriverTest, APointIsOnlyTouchedAndNeverLookedFor) {
    // Something stands at every point of the window, so a check of a point would hold whatever the game shows.
    show(R"(<Button name="_ok" tag="1" pos="100,100" size="80,40"/>)");
    for (const std::string_view check :
         {"expect 100,100", "expect-not 900,500", "until 100,100", "until-not 900,500 1", "follow-guide 480,270 1"}) {
        SCOPED_TRACE(check);
        EXPECT_THAT([&] { play(check); }, ThrowsMessage<Error>(HasSubstr("is a point")));
    }
    play("tap 100,100");
    EXPECT_THAT(_tapped, testing::ElementsAre(1));
}

TEST_F(DriverTest, TellsWhetherTwoTargetsLieApart) {
    show(R"(<Text pos="100,300" size="80,20" text="(帅)刘备"/><Text pos="100,320" size="80,20" text="(将)刘备"/>
            <Text pos="150,310" size="80,20" text="(将)关羽"/><Button name="_ok" pos="300,300" size="80,40"/>
            <Panel size="960,540" touch="true"/>)");
    play(R"(expect-apart "(帅)刘备" "(将)刘备"
            expect-apart "(将)关羽" _ok)");
    EXPECT_THAT([&] { play(R"(expect-apart "(帅)刘备" "(将)关羽")"); },
                ThrowsMessage<Error>(HasSubstr("\"(帅)刘备\" and \"(将)关羽\" overlap")));
    EXPECT_THAT([&] { play(R"(expect-apart "(将)关羽" "(帅)刘备")"); }, ThrowsMessage<Error>(HasSubstr("overlap")));
    EXPECT_THAT([&] { play(R"(expect-apart "(帅)刘备" "张飞")"); },
                ThrowsMessage<Error>(HasSubstr("\"张飞\" does not show")));
}

TEST_F(DriverTest, WeighsEveryMatchOfBothTargetsApartAndAFigureByItsPictures) {
    // Two heroes, figures of no size of their own: the first's picture reaches under the panel, the second's does not.
    show(R"(<Node name="_defenderHero" pos="700,200"><Sprite image="#button_left.png" pos="0,0"/></Node>
            <Node name="_defenderHero" pos="100,100"><Sprite image="#button_left.png" pos="0,0"/></Node>
            <Panel name="_rightBgPanel" pos="720,150" size="240,250"/>
            <Button name="_ok" pos="300,400" size="80,40"/>)");
    play("expect-apart _ok _defenderHero");
    EXPECT_THAT([&] { play("expect-apart _rightBgPanel _defenderHero"); },
                ThrowsMessage<Error>(HasSubstr("_rightBgPanel and _defenderHero overlap")));
}

TEST_F(DriverTest, WeighsAPictureOnAClearerSquareByItsInk) {
    // A city's walls stand on a taller square, clear above their roofs: a plate over that room alone lies apart from
    // them, one that reaches the roofs does not.
    Layout& layout = show(R"(<Sprite name="_walls" image="#UI_gzdt_cheng1.png" pos="300,200"/>
                             <Panel name="_plate" size="200,40"/>)");
    const Node& walls = layout.get<Node>("_walls");
    Node& plate = layout.get<Node>("_plate");
    const Rect square = walls.worldBounds(), ink = paintedBounds(walls);
    ASSERT_LT(ink.top(), square.top() - 2) << "the walls' square keeps clear room above the roofs";
    plate.setPosition({square.left(), ink.top() + 1});
    play("expect-apart _walls _plate");
    plate.setPosition({square.left(), ink.top() - 2});
    EXPECT_THAT([&] { play("expect-apart _walls _plate"); },
                ThrowsMessage<Error>(HasSubstr("_walls and _plate overlap")));
}

TEST_F(DriverTest, WeighsEveryPieceOfTheMapsFurnitureAgainstEveryOther) {
    // Of three cities the third's name runs onto the second's flag: a check of the first name alone would pass. The
    // first's name lies on its own flag, the map scrolls under the bar, and the bar and the clock meet by a sliver.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Text name="_cityLabel1" pos="100,100" size="60,20" text="成都"/>
              <Panel name="_cityFlag1" anchor="center" pos="100,100" size="96,24"/>
              <Text name="_cityLabel2" pos="300,100" size="60,20" text="江州"/>
              <Panel name="_cityFlag2" anchor="center" pos="500,100" size="96,24"/>
              <Text name="_cityLabel3" pos="560,110" size="60,20" text="汉中"/>
              <Text name="_cityLabel4" pos="2000,100" size="60,20" text="许昌"/>
              <Panel name="_prisonPlate1" anchor="center" pos="2040,100" size="96,24"/>
              <Button name="_cartButton" pos="480,520" size="40,40"/>
              <Node name="_plateLayer">
                <Node><Panel name="_marcherPlate" pos="-65,65" size="130,40"><Text pos="10,10" text="刘备"/></Panel></Node>
              </Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Text name="_playerNameText" pos="700,300" size="60,20" text="刘备"/>
              <Panel name="_featsBar" anchor="center" pos="480,520" size="300,20"/>
              <Panel name="_mapStatePanel" anchor="center" pos="480,498" size="100,28"/>
            </Panel>)");
    EXPECT_THAT([&] { play("expect-uncluttered"); },
                ThrowsMessage<Error>(HasSubstr("1 overlaps: the name \"汉中\" at 530,100 60x20 lies over the flag of "
                                               "\"江州\" at 452,88 96x24 by 18x12")));
    // Scrolled away, the fourth city's name meets the prison's plate.
    EXPECT_THAT([&] { play("expect-uncluttered map"); },
                ThrowsMessage<Error>(HasSubstr("the prison at 1992,88 96x24 lies over the name \"许昌\"")));
    // The lord's cart must stay within reach, out from under the bar.
    EXPECT_THAT(
        [&] { play("expect-uncluttered all"); },
        ThrowsMessage<Error>(HasSubstr("the control _featsBar at 330,510 300x20 lies over the cart _cartButton")));

    director().scene().get("_cityLabel3").setVisible(false);
    play("expect-uncluttered");
    // What comes back between two looks is seen at the tick that it comes, by a check that weighs every tick.
    Node& third = director().scene().get("_cityLabel3");
    third.after(0.5f, [&third] { third.setVisible(true); });
    play("expect-uncluttered");
    EXPECT_THAT([&] { play("expect-uncluttered fixed 1"); },
                ThrowsMessage<Error>(HasSubstr("lies over the flag of \"江州\" at 452,88 96x24 by 18x12, 0.50 s on")));
    third.setVisible(false);
    play("expect-uncluttered 0.5");
    director().scene().get("Panel_TouchPanel").setVisible(false);
    EXPECT_THAT([&] { play("expect-uncluttered"); }, ThrowsMessage<Error>(HasSubstr("nothing of the map's furniture")));
    director().scene().get("Panel_TouchPanel").setVisible(true);
    director().scene().get("UIType_WorldMap").setVisible(false);
    EXPECT_THAT([&] { play("expect-uncluttered"); }, ThrowsMessage<Error>(HasSubstr("none of the controls")));
    EXPECT_THAT([&] { play("expect-uncluttered some"); }, ThrowsMessage<Error>(HasSubstr("fixed, all or map")));
}

TEST_F(DriverTest, LetsAnotherLordsCartRollUnderTheControlsButNotUnderTheCallsToArms) {
    // Another lord's cart rolls under the controls with the map's ground, as along a road under the bottom row of
    // buttons; the lord's own cart, told by the plate that follows it, stays out from under them, and no cart passes
    // under the calls to arms, which the map shows through.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Node name="_cart" pos="560,30"><Button name="_cartButton" pos="0,18" size="64,52"/></Node>
              <Node name="_plateLayer">
                <Node name="_cartPlate" pos="560,30">
                  <Panel name="_marcherPlate" pos="-65,65" size="130,40"><Text pos="10,10" text="曹操"/></Panel>
                </Node>
                <Node pos="200,300">
                  <Panel name="_marcherPlate" pos="-65,65" size="130,40"><Text pos="10,10" text="(将)刘备"/></Panel>
                </Node>
              </Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Text name="_playerNameText" pos="700,500" size="60,20" text="刘备"/>
              <Button name="_warriorButton" image="#button_left.png" pos="528,0" size="62,70"/>
              <Panel name="_convente" pos="700,200" size="80,120"/>
            </Panel>)");
    Node& cart = director().scene().get("_cart");
    Node& plate = director().scene().get("_cartPlate");
    const struct {
        Vec2 at;
        std::string_view owner;
        std::string_view fault; ///< none where it passes
    } cases[] = {
        {{560, 30}, "曹操", ""},
        {{560, 30}, "刘备", "lies over the cart _cartButton"},
        {{740, 240}, "曹操", "lies over the cart _cartButton"},
        {{300, 200}, "刘备", ""},
    };
    for (const auto& [at, owner, fault] : cases) {
        SCOPED_TRACE(testing::Message() << "the cart of " << owner << " at " << at.x << "," << at.y);
        cart.setPosition(at);
        plate.setPosition(at);
        plate.get("_marcherPlate").children().front()->as<Text>().setString(std::string(owner));
        if (fault.empty())
            play("expect-uncluttered all");
        else
            EXPECT_THAT([&] { play("expect-uncluttered all"); }, ThrowsMessage<Error>(HasSubstr(std::string(fault))));
    }
}

TEST_F(DriverTest, WeighsACitysNameHalfUnderAButtonOfTheHud) {
    // The map scrolls under the merit bar, and under the HUD's buttons too; but a name half under one of those reads
    // beside its label as a piece of it.
    showNameUnder("", R"(<Panel name="UIType_BottomList" size="960,540">
              <Button name="_talkButton" image="#button_left.png" pos="40,40" size="62,70"/>
            </Panel>)");
    Node& name = director().scene().get("_cityLabel1");
    play("expect-uncluttered");
    const struct {
        const char* control;
        bool shows; ///< the name half under it reads beside it
    } cases[] = {{"_talkButton", true}, {"_featsBar", false}};
    for (const auto& [control, shows] : cases) {
        SCOPED_TRACE(control);
        const Rect over = drawnBounds(director().scene().get(control));
        name.setPosition({over.right() - 14, over.center().y});
        if (shows)
            EXPECT_THAT([&] { play("expect-uncluttered"); },
                        ThrowsMessage<Error>(HasSubstr(fmt::format("the control {} at", control))));
        else
            play("expect-uncluttered");
    }
}

TEST_F(DriverTest, WeighsAFloatingTipAgainstEveryButtonOffTheMap) {
    // A floating tip, over the map or over a dialog, lies over no button but those on the map's ground: it is weighed
    // against the dialog's button as it rises onto it, not against a bubble on the map.
    showNameUnder(R"(<Button name="_eventMarker" image="#button_left.png" pos="480,100"/>)",
                  R"(<Panel name="UIType_UIBossEventLayer" size="960,540">
              <Button name="_flyButton" image="#button_left.png" pos="700,300" size="96,44"/>
            </Panel>
            <Node name="_tip" pos="300,300">
              <Sprite name="_tipBar" image="#button_left.png"/>
              <Text name="_tipText" text="魔王伏诛"/>
            </Node>)");
    Node& tip = director().scene().get("_tip");
    Node& bar = director().scene().get("_tipBar");
    const auto barAt = [&](Vec2 middle) { tip.setPosition(tip.position() + middle - paintedBounds(bar).center()); };
    const Rect fly = drawnBounds(director().scene().get("_flyButton"));
    barAt(drawnBounds(director().scene().get("_eventMarker")).center());
    play("expect-uncluttered");
    barAt({fly.left() - paintedBounds(bar).size.width / 2 - 10, fly.center().y});
    play("expect-uncluttered");
    tip.run(act::moveBy(0.5f, {paintedBounds(bar).size.width, 0}));
    EXPECT_THAT(
        [&] { play("expect-uncluttered 1"); },
        ThrowsMessage<Error>(testing::AllOf(HasSubstr("the tip \"魔王伏诛\" at"),
                                            HasSubstr("lies over the control _flyButton"), HasSubstr(" s on"))));
}

TEST_F(DriverTest, PassesOverPiecesThatMeetWhollyUnderAControl) {
    // Two cities' names meet under the bar, where no player sees them; moved down, they meet half out from under it.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Text name="_cityLabel1" pos="400,515" size="60,10" text="成都"/>
              <Text name="_cityLabel2" pos="440,515" size="60,10" text="江州"/>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Panel name="_featsBar" anchor="center" pos="480,520" size="300,20"/>
            </Panel>)");
    play("expect-uncluttered");
    director().scene().get("_cityLabel1").setPosition({400, 505});
    director().scene().get("_cityLabel2").setPosition({440, 505});
    EXPECT_THAT([&] { play("expect-uncluttered"); },
                ThrowsMessage<Error>(HasSubstr(
                    "the name \"江州\" at 410,500 60x10 lies over the name \"成都\" at 370,500 60x10 by 20x10")));
}

TEST_F(DriverTest, WeighsTheCitiesNamesUnderTheControlsThatStandOnTheMapItself) {
    // The map scrolls under the merit bar; but the boss's button, the plate under his name and health and the calls'
    // strip on its plate stand on the map itself, beside its cities: a city's name or flag must not show under them,
    // nor its marker of carts or an event's bubble, which are its own as its name is and come and go with what they
    // mark: only `all` weighs them.
    showLordsPlate(R"(<Text name="_cityLabel1" pos="100,100" size="60,20" text="汶山"/>
              <Sprite name="_bubble" image="#button_left.png" pos="250,100">
                <Button name="_wagonMarker" image="#button_left.png" pos="50%,50%"/>
              </Sprite>)",
                   "",
                   R"(<Button name="_boosButton" image="#button_left.png" pos="800,420" size="62,70"/>
              <Panel name="_boosHpBg" pos="740,300" size="0,0">
                <Panel name="_bossPlate" size="140,60" color="#30180c"/>
              </Panel>
              <Panel name="_conveneList" pos="40,300" size="200,60" color="#30180c"/>)");
    Node& name = director().scene().get("_cityLabel1");
    Node& bubble = director().scene().get("_bubble");
    const struct {
        std::string_view control;
        bool shows; ///< the name or the bubble shows under it, piled with it
    } cases[] = {{"_boosButton", true}, {"_bossPlate", true}, {"_conveneList", true}, {"_featsBar", false}};
    for (const auto& [control, shows] : cases) {
        SCOPED_TRACE(control);
        const Rect over = paintedBounds(director().scene().get(control));
        name.setPosition({over.left() + 10, over.center().y});
        for (const char* scope : {"expect-uncluttered", "expect-uncluttered all"})
            if (shows)
                EXPECT_THAT([&] { play(scope); },
                            ThrowsMessage<Error>(HasSubstr(fmt::format("1 overlaps: the control {}", control))))
                    << scope;
            else
                play(scope);
        name.setPosition({100, 100});
        bubble.setPosition({over.left() + 10, over.center().y});
        play("expect-uncluttered");
        if (shows)
            EXPECT_THAT(
                [&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(testing::AllOf(HasSubstr(fmt::format("1 overlaps: the control {} at", control)),
                                                    HasSubstr("lies over the bubble _wagonMarker"))));
        else
            play("expect-uncluttered all");
        bubble.setPosition({250, 100});
    }
    play("expect-uncluttered all");
}

TEST_F(DriverTest, WeighsALordsFigureUnderALineOfTextOnNoPlate) {
    // The refill hint under the team cards stands over the map as a line of text: bare, its letters cross the head of
    // a lord under it, unless he draws faint there; on a plate of its own, a picture behind its letters, the map
    // passes under it as under any control.
    showLordsPlate(R"(<Text name="_cityLabel1" pos="600,100" size="60,20" text="汶山"/>
              <Node name="_marcherFigure" pos="130,100"><Panel pos="-30,0" size="60,90"/></Node>)",
                   "",
                   R"(<Text name="_formationDes" pos="130,180" text="整点回复2募兵次数">
                <Sprite name="_hintPlate" image="#button_left.png" pos="50%,50%" size="100%+16,24" z="-1"
                        visible="false"/>
              </Text>)");
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("1 overlaps: the control _formationDes \"整点回复2募兵次数\" at")));
    play("expect-uncluttered");
    Node& figure = director().scene().get("_marcherFigure");
    figure.setOpacity(FaintOverName);
    play("expect-uncluttered all");
    figure.setOpacity(255);
    director().scene().get("_hintPlate").setVisible(true);
    play("expect-uncluttered all");
}

TEST_F(DriverTest, WeighsALordsWarFlagAgainstTheCarts) {
    // A war flag that stands over a cart hides what a player taps to rob, whether the cart rests or rolls.
    showLordsPlate(R"(<Text name="_cityLabel1" pos="700,100" size="60,20" text="汶山"/>
              <Node name="_cart" pos="200,100"><Button name="_cartButton" pos="0,18" size="64,52"/></Node>
              <Node name="_warFlag" pos="210,110"><Panel pos="0,0" size="40,60"/></Node>)",
                   "", "");
    play("expect-uncluttered");
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("1 overlaps: the war flag _warFlag at 210,110 40x60 lies over the cart "
                                               "_cartButton")));
    director().scene().get("_warFlag").setPosition({300, 110});
    play("expect-uncluttered all");
}

TEST_F(DriverTest, WeighsTheFogOverTheLordsOwnPlateByItsClouds) {
    // The lord's own plate draws over the fog. Two clouds lie far apart, and the plate between them, on clear ground
    // inside the box that holds them both: what draws is weighed, not the box. Moved onto a cloud, it lies under it.
    showLordsPlate("", R"(<Node name="_fog1">
                <Sprite name="_cloud" image="#button_left.png" pos="300,280"/>
                <Sprite image="#button_left.png" pos="700,240"/>
              </Node>)",
                   R"(<Text name="_playerNameText" pos="700,500" size="60,20" text="曹操"/>)");
    const Rect cloud = paintedBounds(director().scene().get("_cloud"));
    const Rect plate = director().scene().get("_marcherPlate").worldBounds();
    ASSERT_FALSE(drawnBounds(director().scene().get("_fog1")).intersection(plate).empty());
    ASSERT_TRUE(cloud.intersection(plate).empty());
    play("expect-uncluttered all");
    director().scene().get("_lord").setPosition({cloud.center().x, cloud.center().y - 80});
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(testing::AllOf(HasSubstr("1 overlaps: the fog at "),
                                                    HasSubstr("lies over the plate _marcherPlate \"(帅)曹操\""))));
}

TEST_F(DriverTest, WeighsTheLordsPlatesByTheirName) {
    // A plate on the marchers' own layer lies over a city's name. Renamed, it is no plate: weighing all the furniture
    // of a map that shows none measured no plate at all, and must fail rather than call the map clear, unless a
    // city's panel is up.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Text name="_cityLabel1" pos="130,120" size="60,20" text="成都"/>
              <Node name="_plateLayer">
                <Node pos="185,45">
                  <Panel name="_marcherPlate" pos="-65,65" size="130,40"><Text pos="10,10" text="(将)关羽"/></Panel>
                </Node>
              </Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Panel name="_featsBar" anchor="center" pos="480,520" size="300,20"/>
            </Panel>)");
    play("expect-uncluttered");
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("the plate _marcherPlate \"(将)关羽\" at 120,110 130x40 lies over the "
                                               "name \"成都\" at 100,110 60x20 by 40x20")));
    // Moved off with its marcher it stands clear; moved away from its marcher no player tells whose it is.
    Node& plate = director().scene().get("_marcherPlate");
    plate.parent()->setPosition({465, 235});
    play("expect-uncluttered all");
    plate.setPosition({-65, 265});
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("1 plates astray: the plate _marcherPlate \"(将)关羽\"")));
    plate.setPosition({-65, 65});
    // A walker elsewhere under it is covered; those who stand on its marcher's spot stand under it by right.
    auto& layer = director().scene().get("_plateLayer");
    auto& crowd = layer.add<Node>();
    crowd.setName(std::string(MarcherFigureName));
    crowd.setPosition({465, 235});
    crowd.add<Panel>(Size{60, 90}).setPosition({-30, 0});
    play("expect-uncluttered all");
    crowd.setPosition({480, 260});
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("the figure _marcherFigure at 450,260 60x90 lies over the plate "
                                               "_marcherPlate \"(将)关羽\" at 400,300 130x40 by 60x40")));
    crowd.remove();
    director().scene().get("_marcherPlate").setName("");
    EXPECT_THAT([&] { play("expect-uncluttered all"); }, ThrowsMessage<Error>(HasSubstr("no lord's plate shows")));
    // While a city's panel is up the plates make way for it.
    auto& go = director().scene().get("Panel_TouchPanel").add<Panel>(Size{80, 40});
    go.setName("_buildButton_3");
    go.setPosition({700, 300});
    play("expect-uncluttered all");
}

TEST_F(DriverTest, LetsALordsFigureLieOverACitysNameOrFlagOnlyWhereItDrawsFaint) {
    // A lord walks over 成都's name and then its flag: the name must read through his figure, which draws faint there.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Sprite name="_cityFlag1" image="#button_left.png" pos="300,120"/>
              <Text name="_cityLabel1" pos="130,120" size="60,20" text="成都"/>
              <Node name="_marcherFigure" pos="130,100"><Panel pos="-30,0" size="60,90"/></Node>
              <Node name="_plateLayer">
                <Node pos="600,300">
                  <Panel name="_marcherPlate" pos="-65,65" size="130,40"><Text pos="10,10" text="(将)关羽"/></Panel>
                </Node>
              </Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Panel name="_featsBar" anchor="center" pos="480,520" size="300,20"/>
            </Panel>)");
    Node& figure = director().scene().get("_marcherFigure");
    for (const Vec2 at : {Vec2{130, 100}, Vec2{300, 100}}) {
        figure.setPosition(at);
        figure.setOpacity(255);
        EXPECT_THAT(
            [&] { play("expect-uncluttered all"); },
            ThrowsMessage<Error>(testing::AllOf(HasSubstr("1 overlaps: the figure _marcherFigure at"),
                                                HasSubstr(at.x < 200 ? "the name \"成都\"" : "the flag of \"成都\""))));
        figure.setOpacity(FaintOverName + 1);
        EXPECT_THAT([&] { play("expect-uncluttered all"); }, ThrowsMessage<Error>(HasSubstr("1 overlaps")));
        figure.setOpacity(FaintOverName);
        play("expect-uncluttered all");
        // So does a figure that fades within, by what of it draws.
        figure.setOpacity(255);
        Node& body = *figure.children().front();
        body.setOpacity(FaintOverName);
        play("expect-uncluttered all");
        body.setOpacity(FaintOverName + 1);
        EXPECT_THAT([&] { play("expect-uncluttered all"); }, ThrowsMessage<Error>(HasSubstr("1 overlaps")));
        body.setOpacity(255);
    }
    // Faint or not, he stands under the plates of none but the lords on his spot.
    figure.setOpacity(FaintOverName);
    figure.setPosition({600, 300});
    play("expect-uncluttered all");
    figure.setPosition({570, 330});
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("the plate _marcherPlate \"(将)关羽\" at 535,365 130x40 lies over the "
                                               "figure _marcherFigure at 540,330 60x90")));
}

TEST_F(DriverTest, WeighsALordsFigureAgainstANameOrFlagByEachOfItsPictures) {
    // A lord at rest beside 成都's flag, his body narrow and tall, the ring round his feet wide and low: the box round
    // both reaches over the flag, where neither draws. His body or his ring over it is clutter.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Sprite name="_cityFlag1" image="#button_left.png" pos="300,200"/>
              <Text name="_cityLabel1" pos="130,400" size="60,20" text="成都"/>
              <Node name="_marcherFigure">
                <Panel pos="-30,0" size="60,90"/>
                <Node><Panel pos="-50,-20" size="100,40"/></Node>
              </Node>
              <Node name="_plateLayer">
                <Node pos="600,300">
                  <Panel name="_marcherPlate" pos="-65,65" size="130,40"><Text pos="10,10" text="(将)关羽"/></Panel>
                </Node>
              </Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Panel name="_featsBar" anchor="center" pos="480,520" size="300,20"/>
            </Panel>)");
    const Rect flag = director().scene().get("_cityFlag1").worldBounds();
    ASSERT_LT(flag.size.height, 60);
    Node& figure = director().scene().get("_marcherFigure");
    const Vec2 beside{flag.right() + 31, flag.bottom() - 21};
    figure.setPosition(beside);
    play("expect-uncluttered all");
    for (const Vec2 by : {Vec2{-10, 0}, Vec2{0, 10}}) {
        figure.setPosition(beside + by);
        EXPECT_THAT([&] { play("expect-uncluttered all"); },
                    ThrowsMessage<Error>(testing::AllOf(HasSubstr("1 overlaps: the figure _marcherFigure at"),
                                                        HasSubstr("the flag of \"成都\""))))
            << by.x << "," << by.y;
    }
}

TEST_F(DriverTest, LetsAPlateStandOnePlateFartherOutWhileItReadsAsItsLords) {
    // A plate beside its lord's figure, one plate's width farther out than beside it: it stands where the plates go
    // whose spots near him are taken, and reads as his. Farther out, or nearer to another lord's figure, it is astray.
    const std::optional<Vec2> feet = showLordInTheOpen({135, 25});
    ASSERT_TRUE(feet) << "no open ground on the map";
    play("expect-uncluttered all");
    Node& plate = director().scene().get("_marcherPlate");
    const auto astray = [&] {
        EXPECT_THAT([&] { play("expect-uncluttered all"); },
                    ThrowsMessage<Error>(HasSubstr("1 plates astray: the plate _marcherPlate \"(将)关羽\"")));
    };
    // Its near edge 150 from the figure at most: a plate's width, twice the gap and the little it may move across.
    plate.setPosition({180, 25});
    play("expect-uncluttered all");
    plate.setPosition({182, 25});
    astray();
    plate.setPosition({135, 25});
    // Another lord halted beside it, nearer to it than its own.
    auto& other = director().scene().get("_plateLayer").add<Node>();
    other.setName(std::string(MarcherFigureName));
    other.setPosition(*feet + Vec2{325, 25});
    other.add<Panel>(Size{60, 90}).setPosition({-30, 0});
    astray();
    other.setPosition(*feet + Vec2{425, 25});
    play("expect-uncluttered all");
}

TEST_F(DriverTest, TakesAPlateOffItsColumnForAstrayWhereItsLordStandsUnderTheControls) {
    // The map scrolls under the controls. Another lord's plate by his figure, which a control hides whole or the most
    // of it, stands straight over him, up his column, where it goes under the control with him or shows over its edge;
    // slid aside, beside him or below him, it stands out in the open by no one a player sees. Half out from under the
    // control, he shows, and his plate may stand beside him.
    const std::optional<Vec2> feet = showLordInTheOpen({135, 25});
    ASSERT_TRUE(feet) << "no open ground on the map";
    Node& plate = director().scene().get("_marcherPlate");
    auto& control = director().scene().get("UIType_WorldMap").add<Panel>(Size{120, 130});
    control.setName("_mapStatePanel");
    struct Case {
        Vec2 control, plate;
        std::string_view fails; ///< nothing where the plate reads as his
    };
    const Case cases[] = {
        // Over the figure whole: beside it, below it, one plate farther out, slid aside over his head, the plate is
        // astray; in its column, a little across, not.
        {{405, 215}, {135, 25}, "whose figure is under the controls: it names no one in sight"},
        {{405, 215}, {-65, -50}, "whose figure is under the controls: it names no one in sight"},
        {{405, 215}, {180, 25}, "whose figure is under the controls: it names no one in sight"},
        {{405, 215}, {-15, 100}, "whose figure is under the controls: it names no one in sight"},
        {{405, 215}, {-65, 65}, ""},
        {{405, 215}, {-50, 100}, ""},
        {{405, 215}, {-65, 150}, ""},
        // All but a sliver at his left.
        {{441, 215}, {135, 25}, "whose figure is under the controls: it names no one in sight"},
        // Half out at his left, or the control away beside him: he shows.
        {{470, 215}, {135, 25}, ""},
        {{700, 50}, {135, 25}, ""},
    };
    for (const auto& [at, place, fails] : cases) {
        control.setPosition(at);
        plate.setPosition(place);
        if (fails.empty()) {
            EXPECT_NO_THROW(play("expect-uncluttered all")) << at.x << " " << place.x << "," << place.y;
            continue;
        }
        const std::string astray = fmt::format("1 plates astray: the plate _marcherPlate \"(将)关羽\" at {:.0f},{:.0f}",
                                               465 + place.x, 235 + place.y);
        EXPECT_THAT([&] { play("expect-uncluttered all"); },
                    ThrowsMessage<Error>(testing::AllOf(HasSubstr(astray), HasSubstr(std::string(fails)))))
            << at.x << " " << place.x << "," << place.y;
    }
}

TEST_F(DriverTest, TakesAPlateBesideALordAtTheGateOfACityWhereNoneStandsForHis) {
    // A lord walks out of a city left of its spot, his plate right of his figure, 60x90, over the city's ground and off
    // the figure by more than a sliver. Where no one stands on the city's spot, it names him, the only lord on its
    // ground; with a lord standing there, or with him beyond its gate, a player takes it for the city's.
    const auto& [id, city] = *worldMap()._cities.begin();
    struct Case {
        float out;
        bool standing, astray;
    };
    const Case cases[] = {{12, false, false}, {12, true, true}, {AtTheGate + 20, false, true}};
    for (const auto& [out, standing, astray] : cases) {
        SCOPED_TRACE(fmt::format("{} out, {}", out, standing ? "a lord on its spot" : "none there"));
        const Vec2 feet{float(city.x) - out, float(city.y)};
        const std::string there =
            standing
                ? fmt::format(R"(<Node name="_marcherFigure" pos="{},{}"><Panel pos="-30,0" size="60,90"/></Node>)",
                              city.x, city.y)
                : "";
        show(fmt::format(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Node name="_plateLayer" pos="{2},{3}">
                <Node pos="{0},{1}">
                  <Panel name="_marcherPlate" pos="36,-20" size="130,40"><Text pos="10,10" text="(将)关羽"/></Panel>
                </Node>
                <Node name="_marcherFigure" pos="{0},{1}"><Panel pos="-30,0" size="60,90"/></Node>{4}
              </Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Panel name="_featsBar" anchor="center" pos="480,520" size="300,20"/>
            </Panel>)",
                         feet.x, feet.y, 465 - feet.x, 235 - feet.y, there));
        if (!astray) {
            EXPECT_NO_THROW(play("expect-uncluttered all"));
            continue;
        }
        EXPECT_THAT([&] { play("expect-uncluttered all"); },
                    ThrowsMessage<Error>(HasSubstr(fmt::format("the plate _marcherPlate \"(将)关羽\" at 501,215 130x40 "
                                                               "stands over {}",
                                                               city.name))));
    }
}

TEST_F(DriverTest, TakesNoPlateForItsLordsPastACitysNameOrFlagFromHisFigure) {
    // A plate under the feet of its lord, 60x90 over them, as near as the map places one below him: with a city's name
    // or flag plate between them, a player reads it as that city's. Beside the room between them, or with the plate
    // over his head or beside him, it is his. The lord stands where no city of the map lies near, the map scrolled to
    // show him at 465,235.
    ASSERT_TRUE(
        showLordInTheOpen({-65, -70}, R"(<Panel name="_cityFlag1" anchor="center" pos="465,220" size="96,24"/>)"))
        << "no open ground on the map";
    Node& plate = director().scene().get("_marcherPlate");
    Node& flag = director().scene().get("_cityFlag1");
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("1 plates astray: the plate _marcherPlate \"(将)关羽\" at 400,165 "
                                               "130x40 stands past the flag at 417,208 96x24")));
    // Moved aside of the room under the feet, the flag stands by the plate, not between.
    flag.setPosition({580, 220});
    play("expect-uncluttered all");
    flag.setPosition({465, 220});
    plate.setPosition({-65, 92});
    play("expect-uncluttered all");
    plate.setPosition({50, 20});
    play("expect-uncluttered all");
    // Under the feet, the flag narrower than the room under them but wider than a sliver.
    plate.setPosition({-65, -70});
    flag.setSize({4, 24});
    EXPECT_THAT([&] { play("expect-uncluttered all"); }, ThrowsMessage<Error>(HasSubstr("stands past the flag")));
    flag.setSize({3, 24});
    play("expect-uncluttered all");
}

TEST_F(DriverTest, TakesAPlateForItsLordsByTheMapsOwnRuleGiveOrTakeTheFiguresSwing) {
    // A plate 130x40 without badges off the column over its lord's figure, 60x90 round his feet: beside it no more than
    // a little across, above or below it no farther than its height and its stray, as the map places it; farther out
    // one plate's width beside or one plate's step above, but under his feet no farther than a plate by them. The lord
    // stands where no city of the map lies near, whose plate a player would take it for.
    // The map scrolled to show it in the window's middle.
    ASSERT_TRUE(showLordInTheOpen({-65, 65})) << "no open ground on the map";
    Node& plate = director().scene().get("_marcherPlate");
    const Rect figure{{-30, 0}, {60, 90}};
    struct Case {
        Vec2 at;
        bool reads, byFigure; ///< to the driver; by the map's rule, as the map places it
        const char* where;
    };
    // The figure's right edge at 30, its feet at 0 and its top at 90; the plate's own place over the head at 65.
    const std::array cases{
        Case{{48, 0}, true, true, "beside the feet, as near as the map places it"},
        Case{{54, 40}, true, false, "beside, by the figure's swing farther, or a plate's width out"},
        Case{{48, 140}, true, true, "by the figure's top corner, its stray over it"},
        Case{{48, 182}, true, false, "by the top corner, a plate's step farther up"},
        Case{{48, 183}, false, false, "past that"},
        Case{{-65, -90}, true, true, "under the feet, its stray below them"},
        Case{{-65, -96}, true, false, "under the feet, by the swing farther"},
        Case{{-65, -97}, false, false, "under the feet, past the swing"},
        Case{{-65, -140}, false, false, "a plate's step under that, where no player reads it as his"},
    };
    for (const Case& one : cases) {
        plate.setPosition(one.at);
        if (one.reads) {
            EXPECT_NO_THROW(play("expect-uncluttered all")) << one.where;
        } else {
            EXPECT_THAT([&] { play("expect-uncluttered all"); },
                        ThrowsMessage<Error>(HasSubstr("1 plates astray: the plate _marcherPlate")))
                << one.where;
        }
        EXPECT_EQ(plateByFigure({one.at, plate.size()}, plate, figure, 0.5f), one.byFigure) << one.where;
    }
}

TEST_F(DriverTest, TakesAPlateThatTouchesItsLordForTheLordOfACityWhoseFigureItStandsOverNearer) {
    // A lord halted on the road 70 px short of a city, clear of any other, in whose spot another lord stands, each
    // figure 60x90 round the feet; a plate 130x40 without badges over them, touching its own lord's figure.
    const MapCity* lone = nullptr;
    for (const auto& entry : worldMap()._cities) {
        const MapCity& city = entry.second;
        if (!lone && std::ranges::none_of(worldMap()._cities, [&](const auto& other) {
                // Where the figures and the plate stand.
                const Rect near{{float(city.x) - 150, float(city.y) - 20}, {270, 170}};
                return other.first != entry.first && cityGround(other.second).intersects(near);
            }))
            lone = &city;
    }
    ASSERT_TRUE(lone) << "no lone city on the map";
    const float x = float(lone->x), y = float(lone->y);
    show(fmt::format(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Node name="_plateLayer" pos="{2},{3}">
                <Node pos="{4},{1}">
                  <Panel name="_marcherPlate" pos="-65,65" size="130,40"><Text pos="10,10" text="(将)关羽"/></Panel>
                </Node>
                <Node name="_marcherFigure" pos="{4},{1}"><Panel pos="-30,0" size="60,90"/></Node>
                <Node name="_marcherFigure" pos="{0},{1}"><Panel pos="-30,0" size="60,90"/></Node>
              </Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Panel name="_featsBar" anchor="center" pos="480,520" size="300,20"/>
            </Panel>)",
                     x, y, 480 - x, 235 - y, x - 70));
    Node& plate = director().scene().get("_marcherPlate");
    struct Case {
        Vec2 at;
        bool reads;
        const char* where;
    };
    // His figure from -30 to 30 and up to 90, the city's lord's from 40 to 100.
    const std::array cases{
        Case{{-65, 92}, true, "over his own head, a corner over the city's lord"},
        Case{{-30, 92}, true, "over his head, as near to both"},
        Case{{15, 90}, false, "touching his figure's corner, over the city's lord's head"},
        Case{{28, 40}, false, "touching his figure's side, over the city's lord"},
    };
    for (const Case& one : cases) {
        plate.setPosition(one.at);
        if (one.reads) {
            EXPECT_NO_THROW(play("expect-uncluttered all")) << one.where;
        } else {
            EXPECT_THAT([&] { play("expect-uncluttered all"); },
                        ThrowsMessage<Error>(HasSubstr("nearer him than its marcher's figure on the road")))
                << one.where;
        }
    }
}

TEST_F(DriverTest, TakesAPlateOverALordWhoMadeWayForTheCallsAsAstrayButFindsHimPastTheWindowsEdge) {
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Node name="_plateLayer">
                <Node pos="465,235">
                  <Panel name="_marcherPlate" pos="-65,-40" size="130,30"><Text pos="10,10" text="(帅)曹操"/></Panel>
                </Node>
                <Node name="_marcherFigure" pos="465,235" opacity="0"><Panel pos="-30,0" size="60,90"/></Node>
              </Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Panel name="_convente" pos="490,250" size="60,100"/>
            </Panel>)");
    // His figure faded out whole where its pictures came within a step of the call beside it: a player sees his name
    // with no one under it, at its own place over him, under his feet or a plate's height lower, as far off.
    Node& plate = director().scene().get("_marcherPlate");
    for (const Vec2 at : {Vec2{-65, 65}, {-65, -40}, {-65, -80}, {-65, -150}}) {
        plate.setPosition(at);
        EXPECT_THAT([&] { play("expect-uncluttered all"); },
                    ThrowsMessage<Error>(HasSubstr("1 plates astray: the plate _marcherPlate \"(帅)曹操\"")))
            << at.x << "," << at.y;
    }
    plate.setPosition({-65, -40});
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("names a lord who made way whole for the control _convente")));
    // Farther from the call, he has not made way for it, and no figure of his shows by the plate either.
    Node& call = director().scene().get("_convente");
    call.setPosition({520, 250});
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("1 plates astray: the plate _marcherPlate \"(帅)曹操\"")));
    // Past the window's edge, where the world goes on, his figure is out of sight, and his plate beside it at the
    // edge reads as his; farther off it does not.
    Node& figure = director().scene().get("_marcherFigure");
    figure.setOpacity(255);
    figure.setPosition({1000, 400});
    plate.parent()->setPosition({1000, 400});
    plate.setPosition({-170, 15});
    play("expect-uncluttered all");
    plate.setPosition({-340, 15});
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("1 plates astray: the plate _marcherPlate \"(帅)曹操\"")));
}

TEST_F(DriverTest, TakesAScrollingViewAsCoveringTheWindowOnlyByItsContent) {
    // A window wider than the widest field leaves bars beside it, into which a view's content goes on; what the view
    // draws past its content's ends, as a fog's fringe past the world's edge, covers nothing.
    play("resize 1800x720");
    const Size field = director().visibleSize();
    auto& view = director().scene().add<ScrollView>(field, ScrollView::Direction::Horizontal);
    view.setName("_view");
    view.setReachesWindowEdges(true);
    view.setContentSize({2000, field.height});
    view.content().add<Panel>(Size{2000, field.height}, Color::rgb(0x406080));
    for (const float x : {-100.f, 2000.f})
        view.content().add<Panel>(Size{100, field.height}, Color::rgb(0x808080)).setPosition({x, 0});
    EXPECT_THAT(
        [&] { play("expect-covering _view"); },
        ThrowsMessage<Error>(HasSubstr("its content stops short of the 1350x540 window's edges: 35 at the left")));
    view.setCoverBeyond(velmora::windowBars());
    play("expect-covering _view");
    view.scrollTo({-10000, 0});
    play("expect-covering _view");
    view.setCoverBeyond({});
    view.scrollTo({-10000, 0});
    EXPECT_THAT([&] { play("expect-covering _view"); }, ThrowsMessage<Error>(HasSubstr("35 at the right")));
}

TEST_F(DriverTest, LetsOnlyTheLordsOwnPlateStandOverAWarFlag) {
    // The lord's own plate stands over the other lords' figures and their war flags where no spot by his own figure is
    // free of them, as his is the plate he looks for; another lord's plate over a war flag is weighed.
    showOnMap(R"(<Node name="_warFlag" pos="200,130"><Sprite image="#button_left.png" pos="0,0"/></Node>)" +
              plateLayer({185, 45}, {-65, 65}, 40));
    play("expect-uncluttered all");
    director().scene().get("_marcherPlate").children().front()->as<Text>().setString("(帅)曹操");
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("the plate _marcherPlate \"(帅)曹操\" at 120,110 130x40 lies over the "
                                               "war flag _warFlag at 177,107 46x46 by 46x40")));
}

TEST_F(DriverTest, WeighsAWalkersPlateAgainstHisFaceButNotHisHair) {
    // A plate over its own walker's head may rest on his hair or what he wears there, but not lie across his face
    // below, the lord's own plate no more than another's.
    showOnMap(
        R"(<Node name="_marcherFigure" pos="200,100"><Sprite name="head" image="#button_left.png" pos="0,60"/></Node>)" +
        plateLayer({200, 100}, {-65, 80}, 30));
    play("expect-uncluttered all");
    Node& plate = director().scene().get("_marcherPlate");
    for (const char* lord : {"(帅)刘备", "(帅)曹操"}) {
        plate.children().front()->as<Text>().setString(lord);
        plate.setPosition({-65, 50});
        EXPECT_THAT([&] { play("expect-uncluttered all"); },
                    ThrowsMessage<Error>(HasSubstr("lies over the figure _marcherFigure at")))
            << lord;
        plate.setPosition({-65, 80});
        play("expect-uncluttered all");
    }
}

TEST_F(DriverTest, LetsACitysPlateRestOnTheHairOfTheLordsOwnWalkerAtItsGateOnly) {
    // The plate of the lords who stand in a city may rest on the hair of the lord's own walker within its gate, on his
    // way in or out, as over one it counts; not on his face, nor on any other lord's there, whom it does not count.
    const auto& [id, city] = *worldMap()._cities.begin();
    const Vec2 spot{float(city.x), float(city.y)};
    showOnMap(fmt::format(R"(<Node name="_plateLayer" pos="{2},{3}">
                <Node pos="{0},{1}">
                  <Panel name="_marcherPlate" pos="-65,65" size="130,30"><Text pos="10,5" text="(将)关羽"/></Panel>
                </Node>
                <Node pos="{0},{1}">
                  <Panel name="_marcherPlate" pos="30,20" size="130,30"><Text pos="10,5" text="(帅)刘备"/></Panel>
                </Node>
                <Node name="_marcherFigure" pos="{0},{1}"><Sprite name="head" image="#button_left.png" pos="0,60"/></Node>
              </Node>)",
                          spot.x, spot.y, 465 - spot.x, 235 - spot.y));
    Node& layer = director().scene().get("_plateLayer");
    Node& own = *layer.children()[1];
    Node& walker = *layer.children()[2];
    auto& name = own.children().front()->children().front()->as<Text>();
    struct Case {
        const char* lord;
        float from;        ///< the walker's feet below the city's spot, their plate at 65 to 95 over it
        const char* fails; ///< nothing where the plate stands clear of his face
    };
    const Case cases[] = {
        // His head at 83 to 37 from his feet, his face below its top 6.
        {"(帅)刘备", -14, ""},
        {"(帅)刘备", -5, "lies over the plate _marcherPlate \"(将)关羽\" at 400,300 130x30 by 46x7"},
        {"(帅)曹操", -14, "lies over the plate _marcherPlate \"(将)关羽\" at 400,300 130x30 by 46x4"},
    };
    for (const Case& c : cases) {
        name.setString(c.lord);
        own.setPosition(spot + Vec2{0, c.from});
        walker.setPosition(own.position());
        const auto trace = fmt::format("{} {} below", c.lord, -c.from);
        if (*c.fails == 0)
            EXPECT_NO_THROW(play("expect-uncluttered all")) << trace;
        else
            EXPECT_THAT([&] { play("expect-uncluttered all"); }, ThrowsMessage<Error>(HasSubstr(c.fails))) << trace;
    }
}

TEST_F(DriverTest, WeighsACitysBattleAgainstTheNamesButNotTheFiresBehindIt) {
    // A city's battle draws over the names, so neither its own name nor a neighbour's may lie under it; its fires
    // draw behind the names and the flags and may reach under them. A city's panel stands in for the lords' plates.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Node name="_cityFires1" pos="130,120"><Sprite image="#button_left.png" pos="0,0"/></Node>
              <Text name="_cityLabel1" pos="130,120" size="60,20" text="成都"/>
              <Text name="_cityLabel2" pos="530,120" size="60,20" text="江州"/>
              <Node name="_cityBattle1" pos="130,300"><Sprite image="#button_left.png" pos="0,0"/></Node>
              <Panel name="_buildButton_3" pos="800,300" size="80,40"/>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540"><Panel name="_mapStatePanel" pos="430,480" size="100,28"/></Panel>)");
    play("expect-uncluttered all");
    Node& battle = director().scene().get("_cityBattle1");
    for (const Vec2 at : {Vec2{130, 120}, Vec2{530, 120}}) {
        battle.setPosition(at);
        EXPECT_THAT([&] { play("expect-uncluttered all"); },
                    ThrowsMessage<Error>(testing::AllOf(HasSubstr("1 overlaps: the fire at"),
                                                        HasSubstr(at.x < 300 ? "\"成都\"" : "\"江州\""))));
    }
    // The fixed furniture alone weighs no battle.
    play("expect-uncluttered");
}

TEST_F(DriverTest, AsksAPlateOfEachLordAPlayerSeesOutFromUnderTheControls) {
    // The first lord shows his plate. The second stands wholly under the lord's card, a picture that takes a tap but
    // is no button, or under the merit bar, where no player sees him; half out from under either he shows, though his
    // middle lies under it, and must have a plate, unless he draws faint there.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Node name="_plateLayer">
                <Node pos="465,235">
                  <Panel name="_marcherPlate" pos="-65,65" size="130,30"><Text pos="10,10" text="(帅)曹操"/></Panel>
                </Node>
              </Node>
              <Node name="_marcherFigure" pos="465,235"><Panel pos="-30,0" size="60,60"/></Node>
              <Node name="_marcherFigure" pos="100,470"><Panel pos="-30,0" size="60,60"/></Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Image name="_card" pos="131,490" size="262,100" touch="true"/>
              <Panel name="_featsBar" pos="600,420" size="200,80"/>
              <Button name="_headImage" pos="700,200" size="50,50"><Sprite image="#button_left.png" pos="25,25"/></Button>
            </Panel>
            <Panel name="UIType_BottomList" size="960,540"/>)");
    Node& second = *director().scene().get("Panel_TouchPanel").children().back();
    struct Case {
        Vec2 at;
        std::string_view fails; ///< nothing where the lord stands wholly under a control
    };
    const Case cases[] = {
        {{100, 470}, ""},
        {{100, 420}, "1 of 2 lords without a plate: the figure _marcherFigure at 70,420 60x60"},
        {{700, 430}, ""},
        {{700, 395}, "1 of 2 lords without a plate: the figure _marcherFigure at 670,395 60x60"},
        {{840, 430}, "1 of 2 lords without a plate: the figure _marcherFigure at 810,430 60x60"},
        // At the window's top edge: the rim of his feet in it shows no lord, his middle in it does.
        {{400, 530}, ""},
        {{400, 500}, "1 of 2 lords without a plate: the figure _marcherFigure at 370,500 60x40"},
    };
    for (const auto& [at, fails] : cases) {
        second.setPosition(at);
        if (fails.empty())
            EXPECT_NO_THROW(play("expect-plated")) << at.x << "," << at.y;
        else
            EXPECT_THAT([&] { play("expect-plated"); }, ThrowsMessage<Error>(HasSubstr(std::string(fails))))
                << at.x << "," << at.y;
    }
    // Drawn faint where the card cuts into him, he has gone under it, plate and all, where the map marks him so as it
    // fades such a lord; but faint in the open, as over a name, or half out from under the merit bar drawn whole, he
    // must have his plate. So must one faint where the card cuts into him whom the map has not sent under it: he draws
    // faint over a name that lies there, and a player sees him by the card with no name.
    second.setOpacity(FaintOverName);
    second.setPosition({100, 420});
    EXPECT_THAT([&] { play("expect-plated"); },
                ThrowsMessage<Error>(HasSubstr("1 of 2 lords without a plate: the figure _marcherFigure at 70,420")))
        << "faint over a name under the card";
    second.setTag(UnderControlsTag);
    EXPECT_NO_THROW(play("expect-plated")) << "faint under the card";
    second.setPosition({300, 300});
    EXPECT_THAT([&] { play("expect-plated"); },
                ThrowsMessage<Error>(HasSubstr("1 of 2 lords without a plate: the figure _marcherFigure at 270,300")))
        << "faint in the open";
    // Fading out in the open past faint, he is still to be named, but where the map marks his look as going out of
    // sight over a name with no plate: the fade takes a fraction of a second, and no plate comes for him meanwhile.
    second.setTag(0);
    Node& look = *second.children().front();
    for (const int shown : {int(FaintOverName) - 1, 20})
        for (const bool going : {false, true}) {
            look.setOpacity(uint8_t(shown * 255 / FaintOverName));
            look.setTag(going ? OutOfSightTag : 0);
            if (going)
                EXPECT_NO_THROW(play("expect-plated")) << "going out of sight at " << shown;
            else
                EXPECT_THAT([&] { play("expect-plated"); },
                            ThrowsMessage<Error>(HasSubstr("1 of 2 lords without a plate: the figure _marcherFigure")))
                    << "fading at " << shown;
        }
    look.setOpacity(255);
    look.setTag(0);
    second.setTag(UnderControlsTag);
    // So under a button that has no picture of its own but the one it holds, as the lord's head in its ring: faint
    // where it cuts into him he has gone under it; whole there, he must have his plate.
    second.setPosition({660, 160});
    EXPECT_NO_THROW(play("expect-plated")) << "faint under the lord's head";
    second.setOpacity(255);
    EXPECT_THAT([&] { play("expect-plated"); },
                ThrowsMessage<Error>(HasSubstr("1 of 2 lords without a plate: the figure _marcherFigure at 630,160")))
        << "whole half under the lord's head";
    // So under the chat's last lines, a scrolling list and no button, which the map weighs among its controls and puts
    // the lords under with their plates: faint under them he has gone under them; half out from under them, he must
    // have his plate.
    auto& chat = director().scene().get("UIType_BottomList").add<ScrollView>(Size{300, 90});
    chat.setPosition({600, 20});
    chat.setContentSize({300, 90});
    chat.content().add<Panel>(Size{300, 90}, Color::rgb(0x202020));
    second.setOpacity(FaintOverName);
    second.setPosition({750, 30});
    EXPECT_NO_THROW(play("expect-plated")) << "faint under the chat";
    second.setOpacity(255);
    second.setPosition({750, 75});
    EXPECT_THAT([&] { play("expect-plated"); },
                ThrowsMessage<Error>(HasSubstr("1 of 2 lords without a plate: the figure _marcherFigure at 720,75")))
        << "half out from under the chat";
    // Under the controls alone, no lord stands in the open.
    for (const auto& part : director().scene().get("Panel_TouchPanel").children())
        if (part.get() != &second) part->setVisible(false);
    second.setPosition({100, 470});
    EXPECT_THAT([&] { play("expect-plated"); }, ThrowsMessage<Error>(HasSubstr("no lord's figure stands in the open")));
}

TEST_F(DriverTest, SeesALordOutFromUnderTheControlsByWhatOfHisFigureDraws) {
    // The second lord's figure is two parts, the one under the lord's card, the other under the merit bar at its lower
    // right; the corners of his rectangle between them are in the open, where nothing of him draws. Only where a fair
    // share of him comes out from under the controls, not a sliver, does a player see him, and must he have a plate.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Node name="_plateLayer">
                <Node pos="465,235">
                  <Panel name="_marcherPlate" pos="-65,65" size="130,30"><Text pos="10,10" text="(帅)曹操"/></Panel>
                </Node>
              </Node>
              <Node name="_marcherFigure" pos="465,235"><Panel pos="-30,0" size="60,60"/></Node>
              <Node name="_marcherFigure" pos="250,440">
                <Panel name="_upper" pos="-28,10" size="36,40"/>
                <Panel name="_lower" pos="16,-36" size="36,30"/>
              </Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Image name="_card" pos="131,490" size="262,100" touch="true"/>
              <Panel name="_featsBar" pos="262,380" size="200,60"/>
            </Panel>)");
    Node& second = *director().scene().get("Panel_TouchPanel").children().back();
    struct Case {
        std::string_view part;
        Vec2 at;
        std::string_view fails; ///< nothing where all he draws is under the controls
    };
    const Case cases[] = {
        {"_upper", {-28, 10}, ""},
        {"_upper", {-28, -6}, ""}, // a sliver of him below the card
        {"_upper", {-28, -30}, "1 of 2 lords without a plate: the figure _marcherFigure at 222,404"},
        {"_lower", {16, 4}, "1 of 2 lords without a plate: the figure _marcherFigure at 222,444"},
    };
    for (const auto& [part, at, fails] : cases) {
        Node& moved = second.get(std::string(part));
        const Vec2 was = moved.position();
        moved.setPosition(at);
        if (fails.empty())
            EXPECT_NO_THROW(play("expect-plated")) << part << " " << at.x << "," << at.y;
        else
            EXPECT_THAT([&] { play("expect-plated"); }, ThrowsMessage<Error>(HasSubstr(std::string(fails))))
                << part << " " << at.x << "," << at.y;
        moved.setPosition(was);
    }
}

TEST_F(DriverTest, AsksAPlateOfALordAtTheFogsRimButNotOfOneItHidesWhole) {
    // The lord shows his plate. Another, with none, stands under a cloud of the fog: wholly under it where
    // it draws near opaque, no player sees him; with his middle under it but his side or his head out of it, or under
    // a cloud that draws faint, as at the soft rim of a zone's clouds, he shows and must have a plate.
    showLordsPlate("", R"(<Node name="_marcherFigure" pos="480,200"><Panel pos="-30,0" size="60,60"/></Node>
              <Node name="_marcherFigure" pos="100,470"><Panel pos="-30,0" size="60,60"/></Node>
              <Node name="_fog1"><Sprite name="fog" image="#button_left.png" pos="780,270"/></Node>)",
                   R"(<Text name="_playerNameText" pos="700,500" size="60,20" text="曹操"/>)");
    Node& second = **(director().scene().get("Panel_TouchPanel").children().end() - 2);
    Node& cloud = director().scene().get("_fog1").get("fog");
    cloud.setScale(8);
    const Rect area = paintedBounds(cloud);
    ASSERT_GT(area.size.width, 200);
    ASSERT_GT(area.size.height, 200);
    const Vec2 middle = area.center();
    EXPECT_THAT([&] { play("expect-plated"); },
                ThrowsMessage<Error>(HasSubstr("1 of 2 lords without a plate: the figure _marcherFigure at 70,470")))
        << "in the open";
    second.setPosition({middle.x, middle.y - 30});
    EXPECT_NO_THROW(play("expect-plated")) << "wholly under the cloud";
    second.setPosition({area.right() - 25, middle.y - 30});
    EXPECT_THAT([&] { play("expect-plated"); },
                ThrowsMessage<Error>(HasSubstr("1 of 2 lords without a plate: the figure _marcherFigure")))
        << "his middle under the cloud, his side out of it";
    second.setPosition({middle.x, area.top() - 35});
    EXPECT_THAT([&] { play("expect-plated"); },
                ThrowsMessage<Error>(HasSubstr("1 of 2 lords without a plate: the figure _marcherFigure")))
        << "his head out of the cloud";
    // With no more than his spear's tip at the rim, the rest of him deep in the cloud, no player sees him: nor by the
    // corners of his rectangle beside it, where the map shows with no one on it.
    Panel& spear = second.add<Panel>(Size{4, 40});
    spear.setPosition({-2, 60});
    second.setPosition({middle.x, area.top() - 90});
    EXPECT_NO_THROW(play("expect-plated")) << "his spear's tip at the rim";
    spear.remove();
    second.setPosition({middle.x, middle.y - 30});
    cloud.setOpacity(180);
    EXPECT_THAT([&] { play("expect-plated"); },
                ThrowsMessage<Error>(HasSubstr("1 of 2 lords without a plate: the figure _marcherFigure")))
        << "under a faint cloud";
}

TEST_F(DriverTest, WeighsAPlateOverALordsFigureOnlyWhereThePlayerSeesHim) {
    // Another lord's plate over a lord's figure in the open, or at the fog's rim with his head out of its clouds, lies
    // over him; over one that the clouds hide whole, where they draw near opaque, it covers no one a player sees.
    showOnMap(R"(<Node name="_marcherFigure" pos="150,150"><Panel pos="-30,0" size="60,60"/></Node>)" +
              plateLayer({150, 110}, {-65, 65}, 40) +
              R"(<Node name="_fog1"><Sprite name="fog" image="#button_left.png" pos="780,270"/></Node>)");
    director().scene().get("_marcherPlate").children().front()->as<Text>().setString("(帅)曹操");
    Node& figure = director().scene().get("_marcherFigure");
    Node& feet = *director().scene().get("_marcherPlate").parent();
    Node& cloud = director().scene().get("_fog1").get("fog");
    cloud.setScale(8);
    const Rect area = paintedBounds(cloud);
    ASSERT_GT(area.size.width, 200);
    ASSERT_GT(area.size.height, 200);
    ASSERT_FALSE(area.intersects({{50, 100}, {200, 150}}));
    const auto standAt = [&](Vec2 at) {
        figure.setPosition(at);
        feet.setPosition(at - Vec2{0, 40});
    };
    const auto liesOver = [&](const char* where) {
        EXPECT_THAT([&] { play("expect-uncluttered all"); },
                    ThrowsMessage<Error>(HasSubstr("the plate _marcherPlate \"(帅)曹操\" at ")))
            << where;
        EXPECT_THAT([&] { play("expect-uncluttered all"); },
                    ThrowsMessage<Error>(HasSubstr("lies over the figure _marcherFigure at ")))
            << where;
    };
    liesOver("in the open");
    standAt({area.center().x, area.top() - 35});
    liesOver("his head out of the cloud");
    standAt({area.center().x, area.center().y - 30});
    EXPECT_NO_THROW(play("expect-uncluttered all")) << "wholly under the cloud";
    cloud.setOpacity(180);
    liesOver("under a faint cloud");
}

TEST_F(DriverTest, TakesALordForPlatedOnlyByAPlateWhoseNameReadsWholeOutFromUnderTheControls) {
    // The lord stands in the open by the lord's card; his plate's name reads only where none of it lies under the card,
    // though its middle may be clear of it.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Node name="_plateLayer">
                <Node pos="300,400">
                  <Panel name="_marcherPlate" pos="-65,65" size="130,30">
                    <Text pos="65,15" anchor="center" text="(帅)曹操军师祭酒"/>
                  </Panel>
                </Node>
              </Node>
              <Node name="_marcherFigure" pos="300,400"><Panel pos="-30,0" size="60,60"/></Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Image name="_card" pos="131,490" size="262,100" touch="true"/>
            </Panel>)");
    Node& plate = director().scene().get("_marcherPlate");
    const std::string unplated = "1 of 1 lords without a plate: the figure _marcherFigure at 270,400 60x60";
    struct Case {
        Vec2 at;
        std::string_view fails;
    };
    const Case cases[] = {
        {{-20, 65}, ""},
        {{-65, 65}, unplated},  // its middle clear of the card, the start of the name under it
        {{-150, 65}, unplated}, // its middle under the card
        {{-20, 140}, unplated}, // the top of the name past the window's edge
    };
    for (const auto& [at, fails] : cases) {
        plate.setPosition(at);
        if (fails.empty())
            EXPECT_NO_THROW(play("expect-plated")) << at.x << "," << at.y;
        else
            EXPECT_THAT([&] { play("expect-plated"); }, ThrowsMessage<Error>(HasSubstr(std::string(fails))))
                << at.x << "," << at.y;
    }
}

TEST_F(DriverTest, TakesALordForPlatedByAPlateOverACloudOnlyWhereThePlateDrawsOverTheFog) {
    // A lord in the open at the fog's rim, his plate over a cloud: drawn under the fog it reads faint and names no one;
    // drawn over it, it reads.
    const auto showWithFog = [&](bool fogFirst) {
        const std::string fog =
            R"(<Node name="_fog1"><Sprite name="fog" image="#button_left.png" pos="300,540"/></Node>)";
        show(fmt::format(R"(<Panel name="Panel_TouchPanel" size="960,540">{}
              <Node name="_plateLayer">
                <Node pos="300,400">
                  <Panel name="_marcherPlate" pos="-65,65" size="130,30"><Text pos="65,15" anchor="center" text="(帅)曹操"/></Panel>
                </Node>
              </Node>
              <Node name="_marcherFigure" pos="300,400"><Panel pos="-30,0" size="60,60"/></Node>{}
            </Panel>)",
                         fogFirst ? fog : "", fogFirst ? "" : fog));
        Node& cloud = director().scene().get("_fog1").get("fog");
        cloud.setScale(5);
        const Rect name = director().scene().get("_marcherPlate").children().front()->worldBounds();
        ASSERT_TRUE(paintedBounds(cloud).intersection(name) == name);
    };
    showWithFog(false);
    EXPECT_THAT([&] { play("expect-plated"); },
                ThrowsMessage<Error>(HasSubstr("1 of 1 lords without a plate: the figure _marcherFigure at 270,400")))
        << "the plate under the fog";
    director().scene().removeChildren();
    showWithFog(true);
    EXPECT_NO_THROW(play("expect-plated")) << "the plate over the fog";
}

TEST_F(DriverTest, TakesALordForPlatedByTheCountOfThoseHeWalksBesideOnlyWhereItTellsThemAll) {
    // The first lord's plate counts the lords whose figures stand one over the other beside his, within a stride and
    // a sliver: the second walks by him; the third, off the window till a case brings him, nearer or farther off. The
    // lord's own plate, hidden till the end, stands on the first one's spot.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Node name="_plateLayer">
                <Node pos="465,235">
                  <Panel name="_marcherPlate" pos="-65,65" size="130,30">
                    <Text pos="10,10" text="(帅)曹操"/><Text name="_othersCount" pos="100,10" text="+1"/>
                  </Panel>
                </Node>
                <Node pos="465,235">
                  <Panel name="_marcherPlate" pos="-65,65" size="130,30" visible="false">
                    <Text pos="10,10" text="(帅)刘备"/>
                  </Panel>
                </Node>
              </Node>
              <Node name="_marcherFigure" pos="465,235"><Panel pos="-30,0" size="60,60"/></Node>
              <Node name="_marcherFigure" pos="473,235"><Panel pos="-30,0" size="60,60"/></Node>
              <Node name="_marcherFigure" pos="2000,100"><Panel pos="-30,0" size="60,60"/></Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Panel name="_featsBar" pos="600,20" size="200,40"/>
              <Text name="_playerNameText" pos="700,500" size="60,20" text="刘备"/>
            </Panel>)");
    auto& map = director().scene().get("Panel_TouchPanel");
    Node& beside = *map.children()[2];
    Node& farther = *map.children()[3];
    auto& count = director().scene().get("_othersCount").as<Text>();
    const std::string besideUnplated = "1 of 2 lords without a plate: the figure _marcherFigure at 443,235 60x60";
    struct Case {
        std::string_view count;
        bool shown;
        Vec2 farther;
        std::string fails; ///< nothing where each lord has a plate
    };
    const Case cases[] = {
        {"+1", true, {2000, 100}, ""},
        {"+0", true, {2000, 100}, besideUnplated},
        {"+2", true, {2000, 100}, besideUnplated},
        {"+1", false, {2000, 100}, besideUnplated},
        // With a count that tells the second, the third beyond the stride has no plate; with one that would tell him
        // too, it is one over those who stand beside it, and neither has.
        {"+1", true, {481, 235}, "1 of 3 lords without a plate: the figure _marcherFigure at 451,235 60x60"},
        {"+2", true, {481, 235}, "2 of 3 lords without a plate"},
        {"+2", true, {478, 235}, ""},
    };
    for (const auto& c : cases) {
        count.setString(std::string(c.count));
        count.setVisible(c.shown);
        farther.setPosition(c.farther);
        const auto trace =
            fmt::format("{} {} at {},{}", c.count, c.shown ? "shown" : "hidden", c.farther.x, c.farther.y);
        if (c.fails.empty())
            EXPECT_NO_THROW(play("expect-plated")) << trace;
        else
            EXPECT_THAT([&] { play("expect-plated"); }, ThrowsMessage<Error>(HasSubstr(c.fails))) << trace;
    }
    // The plate with its count lies over the lords it counts, but over no other, nor once its count is hidden.
    count.setString("+1");
    count.setVisible(true);
    farther.setPosition({2000, 100});
    beside.setPosition({473, 245});
    play("expect-uncluttered all");
    count.setVisible(false);
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("the figure _marcherFigure at 443,245 60x60 lies over the plate "
                                               "_marcherPlate \"(帅)曹操\" at 400,300 130x30")));
    count.setVisible(true);
    beside.setPosition({2000, 100});
    farther.setPosition({485, 245});
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("the figure _marcherFigure at 455,245 60x60 lies over the plate "
                                               "_marcherPlate \"(帅)曹操\" at 400,300 130x30")));
    // Over their heads it tells them, and below their feet; a column's height over them, with no plate under it, it
    // names nobody, though its count stands for them; over the lord's own plate there, it tops their spot's column.
    beside.setPosition({473, 235});
    farther.setPosition({2000, 100});
    Node& plate = director().scene().get("_marcherPlate");
    Node& own = *director().scene().get("_plateLayer").children()[1]->children().front();
    const std::string overHeads = "2 of 2 lords without a plate: the figure _marcherFigure at 435,235 60x60 near no "
                                  "city has no plate: the plate _marcherPlate \"(帅)曹操\" at 400,385 130x30 stands 0 "
                                  "across and 100 up or down";
    for (const auto& [at, ownUnder, fails] :
         {std::tuple{Vec2{-65, -34}, false, std::string()}, std::tuple{Vec2{-65, 150}, false, overHeads},
          std::tuple{Vec2{-65, 100}, true, std::string()}}) {
        plate.setPosition(at);
        own.setVisible(ownUnder);
        if (fails.empty())
            EXPECT_NO_THROW(play("expect-plated")) << at.y << (ownUnder ? " over his own" : "");
        else
            EXPECT_THAT([&] { play("expect-plated"); }, ThrowsMessage<Error>(HasSubstr(fails))) << at.y;
    }
}

TEST_F(DriverTest, TakesALordAtACitysGateForPlatedByTheCountOfItsLordsOnlyUnderTheirPlate) {
    // The plate of the lords who stand in a city, scrolled to the window's middle, counts one more: a lord who walks
    // in on its road, his figure under their plate. Off a city the same count tells only those one over the other.
    const auto& [id, city] = *worldMap()._cities.begin();
    const Vec2 spot{float(city.x), float(city.y)};
    show(fmt::format(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Node name="_plateLayer" pos="{2},{3}">
                <Node pos="{0},{1}">
                  <Panel name="_marcherPlate" pos="-65,65" size="130,30">
                    <Text pos="10,10" text="(将)关羽"/><Text name="_othersCount" pos="100,10" text="+1"/>
                    <Panel name="_plateBadge" pos="45,32" size="40,20"/>
                  </Panel>
                </Node>
                <Node name="_marcherFigure" pos="{0},{1}"><Panel pos="-30,0" size="60,60"/></Node>
                <Node name="_marcherFigure" pos="{0},{1}"><Panel pos="-30,0" size="60,60"/></Node>
              </Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540"><Panel name="_featsBar" pos="600,20" size="200,40"/></Panel>)",
                     spot.x, spot.y, 465 - spot.x, 235 - spot.y));
    Node& layer = director().scene().get("_plateLayer");
    Node& lords = *layer.children()[0];
    Node& walker = *layer.children()[2];
    auto& count = director().scene().get("_othersCount").as<Text>();
    Node& badge = director().scene().get("_plateBadge");
    struct Case {
        std::string_view count;
        Vec2 from;          ///< the walker's feet from the city's spot, the plate over it at 65 to 95
        bool offTheCity;    ///< the lords, their plate and the walker moved together off the city's spot
        const char* fails;  ///< nothing where each lord has a plate
        bool badge = false; ///< the VIP badge shows over the plate's middle, at 97 to 117
        float rise = 0;     ///< where not 0, the plate's middle risen so far over its place, PlateRise over the spot
    };
    const Case cases[] = {
        {"+1", {0, 35}, false, ""},
        {"+1", {30, 20}, false, ""},
        {"+1", {0, 43}, false, ""},
        // Farther out on the road, while his figure is under their plate, to its top edge and its far corner.
        {"+1", {0, 94}, false, ""},
        {"+1", {-94, 90}, false, ""},
        {"+0", {0, 35}, false, "1 of 2 lords without a plate: the figure _marcherFigure at 435,270 60x60"},
        {"+2", {0, 35}, false, "1 of 2 lords without a plate: the figure _marcherFigure at 435,270 60x60"},
        // His figure off their plate: at the gate, or just past its top edge or its end.
        {"+1", {36, -10}, false, "1 of 2 lords without a plate: the figure _marcherFigure at 471,225 60x60"},
        {"+1", {0, 96}, false, "1 of 2 lords without a plate: the figure _marcherFigure at 435,331 60x60"},
        {"+1", {-96, 60}, false, "1 of 2 lords without a plate: the figure _marcherFigure at 339,295 60x60"},
        // The badge over the plate reads as a part of it: his figure under the badge alone is under their plate; past
        // the badge's top, or beside it past the plate's end, off it.
        {"+1", {0, 110}, false, "", true},
        {"+1", {0, 118}, false, "1 of 2 lords without a plate: the figure _marcherFigure at 435,353 60x60", true},
        {"+1", {-96, 100}, false, "1 of 2 lords without a plate: the figure _marcherFigure at 339,335 60x60", true},
        // The same off a city: no gate there, and the count tells only one who stands one figure over the other.
        {"+1", {0, 35}, true, "1 of 2 lords without a plate"},
        {"+1", {0, 12}, true, ""},
        // Risen off its place above the head of one who walks down out of the gate, it still counts him where his
        // figure reaches over where it stood before it rose; not farther down, nor past the gate, nor off the city.
        {"+1", {20, 0}, false, "", false, 24},
        {"+1", {36, 0}, false, "", false, 24},
        {"+1", {20, -12}, false, "1 of 2 lords without a plate: the figure _marcherFigure at 455,223 60x60", false, 24},
        {"+1", {44, 10}, false, "1 of 2 lords without a plate: the figure _marcherFigure at 479,245 60x60", false, 24},
        {"+1", {20, 0}, true, "1 of 2 lords without a plate", false, 24},
    };
    Node& plate = director().scene().get("_marcherPlate");
    for (const Case& c : cases) {
        const Vec2 shift = c.offTheCity ? Vec2{0, 200} : Vec2{};
        count.setString(std::string(c.count));
        lords.setPosition(spot + shift);
        layer.children()[1]->setPosition(spot + shift);
        layer.setPosition(Vec2{465, 235} - spot - shift);
        walker.setPosition(spot + shift + c.from);
        badge.setVisible(c.badge);
        plate.setPosition({-65, c.rise == 0 ? 65 : PlateRise - 15 + c.rise});
        const auto trace = fmt::format("{} at {},{}{}{} risen {}", c.count, c.from.x, c.from.y,
                                       c.offTheCity ? " off the city" : "", c.badge ? " with the badge" : "", c.rise);
        if (*c.fails == 0)
            EXPECT_NO_THROW(play("expect-plated")) << trace;
        else
            EXPECT_THAT([&] { play("expect-plated"); }, ThrowsMessage<Error>(HasSubstr(c.fails))) << trace;
    }
}

TEST_F(DriverTest, WeighsTheCallsToArmsAgainstTheMapUnderThem) {
    // The map scrolls under the merit bar, which may cover a name; the calls to arms stand on the map itself, so
    // neither a city's name nor another lord's plate may show under one.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Text name="_cityLabel1" pos="130,410" size="60,20" text="成都"/>
              <Text name="_cityLabel2" pos="530,410" size="60,20" text="江州"/>
              <Node name="_plateLayer">
                <Node pos="185,375">
                  <Panel name="_marcherPlate" pos="-65,65" size="130,30"><Text pos="10,10" text="(帅)曹操"/></Panel>
                </Node>
              </Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Panel name="_featsBar" anchor="center" pos="480,410" size="120,40"/>
              <Panel name="_convente" pos="110,380" size="60,100"/>
            </Panel>)");
    EXPECT_THAT([&] { play("expect-uncluttered"); },
                ThrowsMessage<Error>(HasSubstr("1 overlaps: the control _convente at 110,380 60x100 lies over the "
                                               "name \"成都\" at 100,400 60x20 by 50x20")));
    director().scene().get("_cityLabel1").setVisible(false);
    play("expect-uncluttered");
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("1 overlaps: the control _convente at 110,380 60x100 lies over the "
                                               "plate _marcherPlate \"(帅)曹操\" at 120,440 130x30 by 50x30")));
    // Moved off with its marcher.
    director().scene().get("_marcherPlate").parent()->setPosition({265, 375});
    play("expect-uncluttered all");
}

TEST_F(DriverTest, TakesAPlateByALordWhoseFigureHasFadedUnderTheCallsToArmsAsAstray) {
    // A rider stands where the calls to arms come down to his head though not to his feet: his figure makes way for
    // them, and a plate beside where he would draw, or farther off, names nobody a player sees. One whose figure fades
    // short of the calls has not made way for them: a plate aside of him is astray too.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Node name="_plateLayer">
                <Node pos="465,235">
                  <Panel name="_marcherPlate" pos="35,-10" size="130,30"><Text pos="10,10" text="(帅)曹操"/></Panel>
                </Node>
              </Node>
              <Node name="_marcherFigure" pos="465,235"><Panel pos="-30,0" size="60,140"/></Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Panel name="_convente" pos="430,370" size="60,100"/>
              <Panel name="_featsBar" pos="300,20" size="200,40"/>
            </Panel>)");
    Node& figure = director().scene().get("_marcherFigure");
    figure.setOpacity(0);
    Node& plate = director().scene().get("_marcherPlate");
    for (const float across : {35.f, 130.f, 150.f, 220.f}) {
        plate.setPosition({across, -10});
        EXPECT_THAT([&] { play("expect-uncluttered all"); },
                    ThrowsMessage<Error>(HasSubstr("1 plates astray: the plate _marcherPlate \"(帅)曹操\"")))
            << across;
    }
    plate.setPosition({35, -10});
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("names a lord who made way whole for the control _convente")));
    figure.children().front()->setSize({60, 120});
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("1 plates astray: the plate _marcherPlate \"(帅)曹操\"")));
}

TEST_F(DriverTest, WeighsTheLordsAndTheBubblesUnderTheCallsToArmsAndTheBossesHealth) {
    // The calls and the boss's name and health have no plate behind them: a lord's figure shows between and round
    // them, piled with them, as a bubble does; under the merit bar, a control, the map scrolls.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Text name="_cityLabel1" pos="880,100" size="60,20" text="成都"/>
              <Node name="_plateLayer">
                <Node pos="465,235">
                  <Panel name="_marcherPlate" pos="-65,65" size="130,30"><Text pos="10,10" text="(帅)曹操"/></Panel>
                </Node>
              </Node>
              <Node name="_marcherFigure" pos="140,300"><Panel pos="-30,0" size="60,90"/></Node>
              <Panel name="_eventMarker" pos="700,420" size="50,50"/>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Panel name="_convente" pos="110,380" size="60,100"/>
              <Panel name="_boosHpBg" pos="600,400" size="200,100">
                <Text name="_bossStateText" pos="60,60" size="80,20" text="魔王降临"/>
                <Panel name="_boosBarHpBg" pos="40,30" size="120,16"/>
              </Panel>
              <Panel name="_featsBar" pos="300,20" size="200,40"/>
            </Panel>)");
    // Under the plates alone a walker elsewhere is not weighed.
    play("expect-uncluttered");
    EXPECT_THAT(
        [&] { play("expect-uncluttered all"); },
        ThrowsMessage<Error>(testing::AllOf(HasSubstr("the control _convente at 110,380 60x100 lies over the figure "
                                                      "_marcherFigure at 110,300 60x90 by 60x10"),
                                            HasSubstr("the control _boosBarHpBg at 640,430 120x16 lies over the "
                                                      "bubble _eventMarker at 700,420 50x50 by 50x16"))));
    director().scene().get("_eventMarker").setVisible(false);
    Node& figure = director().scene().get("_marcherFigure");
    figure.setPosition({660, 440});
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("the control _bossStateText \"魔王降临\" at 620,450 80x20 lies over "
                                               "the figure _marcherFigure")));
    // Walked off under the merit bar, which the map scrolls under.
    figure.setPosition({400, 0});
    play("expect-uncluttered all");
}

TEST_F(DriverTest, WeighsTheLordsUnderAnEventsBubbleAndTheBossesButton) {
    // An event's bubble is its city's, by its ring round the button too, and the boss's button is his: a lord whose
    // figure draws over either piles with it. One whose figure has made way for either takes his plate with him:
    // left aside, it would name no one a player finds.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Sprite name="_ring" image="#button_left.png" pos="300,300"><Panel name="_eventMarker" size="10,10"/></Sprite>
              <Node name="_plateLayer">
                <Node name="_lordsPlate"><Panel name="_marcherPlate" size="130,30"><Text pos="10,10" text="(帅)曹操"/></Panel></Node>
              </Node>
              <Node name="_marcherFigure"><Panel pos="-30,0" size="60,90"/></Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Button name="_boosButton" image="#button_left.png" pos="800,300" size="62,70"/>
              <Panel name="_featsBar" pos="300,20" size="200,40"/>
            </Panel>)");
    const Rect ring = paintedBounds(director().scene().get("_ring"));
    ASSERT_GT(ring.size.width, 30);
    // The button on the ring at its top left, the figure at its bottom right, off the button.
    director().scene().get("_eventMarker").setPosition({0, ring.size.height - 10});
    const Rect boss = director().scene().get("_boosButton").worldBounds();
    Node& figure = director().scene().get("_marcherFigure");
    Node& lord = director().scene().get("_lordsPlate");
    const struct {
        Vec2 at;
        bool faded;
        std::string_view fault; ///< none where it passes
    } cases[] = {
        {{100, 100}, false, ""},
        {{ring.right() - 10, ring.bottom() - 60}, false, "lies over the bubble _eventMarker"},
        {{boss.center().x, boss.bottom() - 40}, false, "_boosButton"},
        {{ring.right() - 10, ring.bottom() - 60}, true, "names a lord who made way whole for the bubble _eventMarker"},
        {{boss.center().x, boss.bottom() - 40}, true, "names a lord who made way whole for the control _boosButton"},
    };
    for (const auto& [at, faded, fault] : cases) {
        SCOPED_TRACE(testing::Message() << "a lord at " << at.x << "," << at.y << (faded ? ", faded" : ""));
        figure.setPosition(at);
        figure.setOpacity(faded ? 0 : 255);
        lord.setPosition(at);
        // Over his head, or beside where he would draw where he has made way.
        lord.get("_marcherPlate").setPosition(faded ? Vec2{-162, -10} : Vec2{-65, 95});
        if (fault.empty())
            play("expect-uncluttered all");
        else
            EXPECT_THAT([&] { play("expect-uncluttered all"); },
                        ThrowsMessage<Error>(testing::AllOf(
                            HasSubstr(faded ? "the plate _marcherPlate \"(帅)曹操\"" : "figure _marcherFigure"),
                            HasSubstr(std::string(fault)))));
    }
}

TEST_F(DriverTest, WeighsTheCitiesPicturesUnderTheCallsToArmsAlone) {
    // A city's walls and palace stand among the names and the lords as the map draws them, and scroll under the merit
    // bar; a call to arms, with nothing behind it, piles on them, and on a plate of its own it hides them.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Sprite name="_cityPicture1" image="#button_left.png" pos="140,420"/>
              <Text name="_cityLabel1" pos="140,365" size="60,20" text="成都"/>
              <Sprite name="_cityPicture2" image="#button_left.png" pos="400,30"/>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Panel name="_convente" pos="110,380" size="60,100"/>
              <Panel name="_featsBar" pos="300,0" size="200,60"/>
            </Panel>)");
    EXPECT_THAT([&] { play("expect-uncluttered"); },
                ThrowsMessage<Error>(testing::AllOf(HasSubstr("1 overlaps: the control _convente at 110,380 60x100 "
                                                              "lies over the picture of \"成都\""))));
    Panel& tray = onPlate("_convente", {{100, 375}, {80, 110}}, Color{0, 0, 0, 120});
    play("expect-uncluttered");
    tray.setColor(color::Clear);
    EXPECT_THAT([&] { play("expect-uncluttered"); }, ThrowsMessage<Error>(HasSubstr("picture of \"成都\"")));
    director().scene().get("_cityPicture1").setPosition({140, 300});
    play("expect-uncluttered");
}

TEST_F(DriverTest, WeighsTheCityPanelsHeadingAgainstEveryCitysWalls) {
    // The city panel's heading keeps off the walls and palace of the city it is for, and off every other city's too,
    // over which it would read as that city's panel.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Sprite name="_cityPicture1" image="#button_left.png" pos="400,200"/>
              <Sprite name="_cityPicture2" image="#button_left.png" pos="400,300"/>
              <Node name="_buildLayout" pos="400,200">
                <Node name="_buildInfoPanel" pos="0,84">
                  <Sprite image="#button_left.png"/>
                  <Sprite name="_cityStateImage" image="#button_left.png" visible="false"/>
                </Node>
              </Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Panel name="_featsBar" pos="0,0" size="200,40"/>
            </Panel>)");
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(testing::AllOf(HasSubstr("1 overlaps: the city panel's _buildInfoPanel"),
                                                    HasSubstr("lies over the picture"))));
    Node& heading = director().scene().get("_buildInfoPanel");
    heading.setPosition({0, -84});
    play("expect-uncluttered all");
    heading.setPosition({0, 0});
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("1 overlaps: the city panel's _buildInfoPanel")));
    // Its name under the city and its summary put apart beside it: each is weighed where it stands, not the room
    // between them, which holds the city's palace; one over a neighbour's walls still piles on them.
    heading.setPosition({0, -84});
    Node& summary = director().scene().get("_cityStateImage");
    summary.setVisible(true);
    summary.setPosition({250, 84});
    play("expect-uncluttered all");
    summary.setPosition({0, 184});
    EXPECT_THAT([&] { play("expect-uncluttered all"); },
                ThrowsMessage<Error>(HasSubstr("1 overlaps: the city panel's _buildInfoPanel")));
}

TEST_F(DriverTest, WeighsTheLordsUnderACitysMarkerOfCarts) {
    // A city's marker of carts, by its ring, is its city's as an event's bubble is: a lord whose figure draws under it
    // piles with it. One who has made way for it takes his plate with him: left beside it, or astray, it names no one.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Sprite name="_ring" image="#button_left.png" pos="600,300"><Panel name="_wagonMarker" size="10,10"/></Sprite>
              <Node name="_plateLayer">
                <Node name="_lordsPlate" pos="600,300"><Panel name="_marcherPlate" size="130,30"><Text pos="10,10" text="(帅)曹操"/></Panel></Node>
              </Node>
              <Node name="_marcherFigure" pos="600,300"><Panel pos="-30,0" size="60,90"/></Node>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Panel name="_featsBar" pos="300,0" size="200,40"/>
            </Panel>)");
    Node& figure = director().scene().get("_marcherFigure");
    Node& plate = director().scene().get("_marcherPlate");
    for (const bool faded : {false, true}) {
        SCOPED_TRACE(faded ? "faded" : "drawn");
        figure.setOpacity(faded ? 0 : 255);
        // Over his head, or beside where he would draw where he has made way; a plate's width off that, astray.
        plate.setPosition(faded ? Vec2{-162, -10} : Vec2{-65, 95});
        if (faded) {
            EXPECT_THAT([&] { play("expect-uncluttered all"); },
                        ThrowsMessage<Error>(HasSubstr("1 plates astray: the plate _marcherPlate \"(帅)曹操\" at "
                                                       "438,290 130x30 names a lord who made way whole for the "
                                                       "bubble _wagonMarker")));
            plate.setPosition({-300, -10});
            EXPECT_THAT([&] { play("expect-uncluttered all"); },
                        ThrowsMessage<Error>(HasSubstr("1 plates astray: the plate _marcherPlate")));
        } else {
            EXPECT_THAT([&] { play("expect-uncluttered all"); },
                        ThrowsMessage<Error>(
                            testing::AllOf(HasSubstr("the figure _marcherFigure"), HasSubstr("bubble _wagonMarker"))));
        }
    }
}

TEST_F(DriverTest, WeighsTheCitiesPicturesUnderTheBossesNameAndHealthOnNoPlate) {
    // The boss's name and health, with nothing behind them, pile on a city's walls and palace; on a plate of their
    // own the map passes under them as under any control. So with his round button: walls under it show round it,
    // but for on a plate of its own.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Sprite name="_cityPicture1" image="#button_left.png" pos="640,420"/>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Button name="_boosButton" image="#button_left.png" pos="840,260" size="62,70"/>
              <Panel name="_boosHpBg" pos="600,400" size="0,0">
                <Panel name="_bossPlate" pos="0,0" size="140,60">
                  <Text name="_bossStateText" pos="20,30" size="80,20" text="魔王降临"/>
                  <Panel name="_boosBarHpBg" pos="10,5" size="120,16"/>
                </Panel>
              </Panel>
            </Panel>)");
    EXPECT_THAT([&] { play("expect-uncluttered"); },
                ThrowsMessage<Error>(testing::AllOf(
                    HasSubstr("2 overlaps"),
                    HasSubstr("the control _bossStateText \"魔王降临\" at 580,420 80x20 lies over the picture"),
                    HasSubstr("the control _boosBarHpBg at 610,405 120x16 lies over the picture"))));
    director().scene().get<Panel>("_bossPlate").setColor(Color{48, 24, 12, 180});
    play("expect-uncluttered");
    Node& picture = director().scene().get("_cityPicture1");
    picture.setPosition({850, 250});
    EXPECT_THAT([&] { play("expect-uncluttered"); },
                ThrowsMessage<Error>(HasSubstr("1 overlaps: the control _boosButton at 809,225 62x70 lies over the "
                                               "picture")));
    Panel& buttonTray = onPlate("_boosButton", {{805, 221}, {70, 78}}, Color{48, 24, 12, 180});
    play("expect-uncluttered");
    buttonTray.setColor(color::Clear);
    EXPECT_THAT([&] { play("expect-uncluttered"); }, ThrowsMessage<Error>(HasSubstr("the control _boosButton")));
    picture.setPosition({850, 150});
    play("expect-uncluttered");
}

TEST_F(DriverTest, WeighsTheCitiesNamesAndFlagsUnderTheFlamesBehindTheBossesButton) {
    // The flames rise over the boss's button with no plate behind them: a city's name or flag under them piles with
    // them. A city's walls show through them, as through its fires, and they draw behind the other controls and the
    // boss's own parts, as the map does.
    show(R"(<Panel name="Panel_TouchPanel" size="960,540">
              <Text name="_cityLabel1" pos="630,480" size="28,18" text="槐里"/>
              <Panel name="_cityFlag1" pos="600,478" size="96,22"/>
              <Sprite name="_cityPicture2" image="#button_left.png" pos="300,100"/>
            </Panel>
            <Panel name="UIType_WorldMap" size="960,540">
              <Panel name="_boosHpBg" pos="600,400" size="0,0">
                <Button name="_boosButton" image="#button_left.png" pos="10,10" size="62,62"/>
                <Node name="_bossFlames" pos="0,50"><Panel pos="0,0" size="86,84"/></Node>
              </Panel>
              <Panel name="_featsBar" pos="300,20" size="200,40"/>
            </Panel>)");
    EXPECT_THAT([&] { play("expect-uncluttered"); },
                ThrowsMessage<Error>(
                    testing::AllOf(HasSubstr("2 overlaps"),
                                   HasSubstr("the control _bossFlames at 600,450 86x84 lies over the flag of \"槐里\""),
                                   HasSubstr("the control _bossFlames at 600,450 86x84 lies over the name \"槐里\""))));
    // The name and flag gone elsewhere, the walls under the flames and the merit bar over them.
    director().scene().get("_cityLabel1").setPosition({200, 300});
    director().scene().get("_cityFlag1").setPosition({170, 298});
    director().scene().get("_cityPicture2").setPosition({640, 500});
    director().scene().get("_featsBar").setPosition({560, 510});
    play("expect-uncluttered");
}

TEST_F(DriverTest, TellsWhetherATargetStandsWhollyInsideTheWindow) {
    // The one at the right edge still shows in part, so `expect` alone would pass it.
    show(R"(<Text pos="480,300" size="80,20" text="刘备"/><Text pos="930,300" size="80,20" text="关羽"/>)");
    play(R"(expect "关羽"
            expect-inside "刘备")");
    EXPECT_THAT([&] { play(R"(expect-inside "关羽")"); }, ThrowsMessage<Error>(HasSubstr("beyond the window's edge")));
    EXPECT_THAT([&] { play(R"(expect-inside "张飞")"); }, ThrowsMessage<Error>(HasSubstr("does not show")));
}

// In a window wider than the widest field, a control by the window's edge stands out in the bar beside the field; one
// that keeps to the field's edge stands a bar's width in from it, and one past the edge is cut off.
TEST_F(DriverTest, TellsWhetherATargetStandsByAnEdgeOfTheWholeWindow) {
    play("resize 1920x720");
    const engine::Rect window = director().windowArea();
    ASSERT_LT(window.left(), -50); // bars of 80 units beside the field
    Layout& layout = show(R"(<Button name="_byWindow" size="60,40"/><Button name="_byField" size="60,40"/>
                             <Button name="_past" size="60,40"/>)");
    // Placed by their middles: 10 units in from the window's corner, from the field's edge, and half a button past.
    layout.get("_byWindow").setPosition({window.right() - 40, window.top() - 30});
    layout.get("_byField").setPosition({director().visibleSize().width - 40, 200});
    layout.get("_past").setPosition({window.left(), 40});
    for (const char* name : {"_byWindow", "_byField", "_past"})
        layout.get(name).setReachesWindowEdges(true);
    play(R"(expect-by-edge _byWindow right 12
            expect-by-edge _byWindow top 12)");
    EXPECT_THAT([&] { play("expect-by-edge _byField right 12"); },
                ThrowsMessage<Error>(HasSubstr("stands 90 units in from the window's right edge")));
    EXPECT_THAT([&] { play("expect-by-edge _past left 12"); },
                ThrowsMessage<Error>(HasSubstr("stands 30 units past the window's left edge")));
    EXPECT_THAT([&] { play("expect-by-edge _none left 12"); }, ThrowsMessage<Error>(HasSubstr("does not show")));
    EXPECT_THAT([&] { play("expect-by-edge _byWindow middle 12"); }, ThrowsMessage<Error>(HasSubstr("SIDE must")));
}

// In a wide window, a control that reaches the window's edges lies inside the window in the bar beside the field; one
// that does not is cut off by the field's edge there, where it draws nothing.
TEST_F(DriverTest, WeighsWhatReachesTheWindowsEdgesInsideTheWholeWindow) {
    play("resize 1920x720");
    Layout& layout = show(R"(<Button name="_inBar" pos="-20,200" size="60,40"/>)");
    EXPECT_THAT([&] { play("expect-inside _inBar"); }, ThrowsMessage<Error>(HasSubstr("beyond the window's edge")));
    layout.get("_inBar").setReachesWindowEdges(true);
    play("expect-inside _inBar");
}

// What a player sees of the map's view, by a city's place: a drag of a few units, or a second match that comes, is a
// move; a target never marked, or gone, fails either way.
TEST_F(DriverTest, TellsWhetherATargetStandsWhereItWasMarked) {
    Layout& layout = show(R"(<Node name="_view"><Text name="_cityLabel1" pos="400,300" size="80,20" text="成都"/></Node>
                             <Button name="_ok" pos="100,100" size="80,40"/>)");
    play(R"(mark _cityLabel1
            expect-unmoved _cityLabel1)");
    EXPECT_THAT([&] { play("expect-moved _cityLabel1"); }, ThrowsMessage<Error>(HasSubstr("where it was marked")));
    layout.get("_view").setPosition({0, 3});
    play("expect-moved _cityLabel1");
    EXPECT_THAT([&] { play("expect-unmoved _cityLabel1"); },
                ThrowsMessage<Error>(HasSubstr("it moved from 360,290 80x20 to 360,293 80x20")));
    play(R"(mark _cityLabel1
            expect-unmoved _cityLabel1)");
    layout.get("_view").addChild(layouts().build(
        "test", R"(<Layout><Text name="_cityLabel1" pos="600,300" size="80,20" text="成都"/></Layout>)"));
    play("expect-moved _cityLabel1");
    EXPECT_THAT([&] { play("expect-unmoved _cityLabel1"); },
                ThrowsMessage<Error>(HasSubstr("2 match now where 1 were marked")));
    EXPECT_THAT([&] { play("expect-unmoved _ok"); }, ThrowsMessage<Error>(HasSubstr("not marked")));
    play("mark _ok");
    layout.get("_ok").setVisible(false);
    for (const std::string_view check : {"expect-unmoved _ok", "expect-moved _ok"}) {
        SCOPED_TRACE(check);
        EXPECT_THAT([&] { play(check); }, ThrowsMessage<Error>(HasSubstr("does not show")));
    }
}

TEST_F(DriverTest, WeighsAShadeToTheWindowsEdgesWhereTheScreenBeneathDrawsIntoTheBars) {
    // A window wider than the widest field leaves bars beside it; a dialog's shade stops at the field.
    play("resize 1800x720");
    const Size field = director().visibleSize();
    Layout& beneath = show(R"(<Panel name="_world" size="10,10" color="#406080"/>)");
    Layout& dialog = show(R"(<Panel name="_shade" color="#000000" opacity="160">
                               <Button name="_ok" pos="400,200" size="80,40"/></Panel>)");
    auto& shade = dialog.get<Panel>("_shade");
    shade.setSize(field);
    // Over black bars the shade changes nothing, so one that stops at the field will do.
    play("expect-shaded _ok");
    // Beside a screen that goes on into the bars it leaves them at full brightness.
    beneath.get("_world").setReachesWindowEdges(true);
    EXPECT_THAT([&] { play("expect-shaded _ok"); },
                ThrowsMessage<Error>(HasSubstr("does not cover the window evenly")));
    shade.setReachesWindowEdges(true);
    shade.setCoverBeyond(velmora::windowBars());
    play("expect-shaded _ok");
}

TEST_F(DriverTest, TellsAPlainMarkFromAFaintOne) {
    // Over a pale ground: a faint gold glow, a deep orange one half under an opaque panel, and one wholly under it.
    show(R"(<Panel size="960,540" color="#ebe1cd"/>
            <Panel name="_faint" pos="200,200" size="200,200" color="#ffc45c" opacity="60"/>
            <Panel name="_plain" pos="600,200" size="200,200" color="#ff8228" opacity="160"/>
            <Panel name="_hidden" pos="700,450" size="100,60" color="#ff8228" opacity="160"/>
            <Panel pos="700,150" size="250,390" color="#203040"/>)");
    play("expect-plain _plain");
    EXPECT_THAT([&] { play("expect-plain _faint"); }, ThrowsMessage<Error>(HasSubstr("hard to see")));
    EXPECT_THAT([&] { play("expect-plain _hidden"); }, ThrowsMessage<Error>(HasSubstr("changes no pixel")));
    EXPECT_THAT([&] { play("expect-plain _none"); }, ThrowsMessage<Error>(HasSubstr("does not show")));
}

TEST_F(DriverTest, SeesAPlainMarkWhereverTheWindowPutsIt) {
    // A small mark by a corner of the scene, in windows that leave no bars, bars beside the field, and bars above it:
    // the picture is weighed where the window draws the mark, whatever the scale and the bars.
    for (const std::string_view size : {"1280x720", "1024x768", "1920x720", "1800x720", "960x900"}) {
        SCOPED_TRACE(size);
        play(fmt::format("resize {}", size));
        const Size field = director().visibleSize();
        Layout& layout = show(R"(<Panel name="_ground" color="#ebe1cd"/>
                                 <Panel name="_mark" pos="100,40" size="24,16" color="#ff8228" opacity="200"/>
                                 <Panel name="_far" size="24,16" color="#ff8228" opacity="200"/>)");
        layout.get<Panel>("_ground").setSize(field);
        layout.get("_far").setPosition({field.width - 130, field.height - 60});
        play("expect-plain _mark");
        play("expect-plain _far");
        layout.remove();
        director().step();
    }
}

TEST_F(DriverTest, WeighsEveryMatchAndAFigureByItsParts) {
    // Two figures of no size of their own: the second's feet stand inside, but half his body lies beyond the edge.
    show(R"(<Node name="_hero" pos="480,300"><Panel pos="-30,0" size="60,80"/></Node>
            <Node name="_hero" pos="20,300"><Panel pos="-30,0" size="60,80"/></Node>)");
    play("expect-inside _hero[1]");
    EXPECT_THAT([&] { play("expect-inside _hero[2]"); }, ThrowsMessage<Error>(HasSubstr("stands at -10,300 60x80")));
    EXPECT_THAT([&] { play("expect-inside _hero"); }, ThrowsMessage<Error>(HasSubstr("one of them stands at -10,300")));
}

TEST_F(DriverTest, WaitsUntilATargetIsUncoveredAndAtRest) {
    Node& button = show(R"(<Button name="_ok" tag="1" pos="100,100" size="80,40"/>)").get("_ok");
    Node& shade = show(R"(<Panel size="960,540" touch="true"/>)");
    EXPECT_THAT([&] { play("tap _ok"); }, ThrowsMessage<Error>(HasSubstr("stays covered")));

    shade.after(1, [&] { shade.remove(); });
    button.run(act::moveTo(2, {800, 100}));
    play("tap _ok");
    EXPECT_EQ(button.x(), 800);
    EXPECT_THAT(_tapped, testing::ElementsAre(1));
}

// A city's walls below the window's bottom edge, whose clear room alone above their roofs reaches in past it: what
// shows of them in the window is none of what they draw, and a touch there would land on the map beside them.
TEST_F(DriverTest, TouchesOnlyWhatATargetDrawsInTheWindow) {
    Layout& layout = show(R"(<Sprite name="_walls" image="#UI_gzdt_cheng1.png" pos="300,200"/>
                             <Button name="_ok" pos="480,300" size="80,40"/>)");
    Node& walls = layout.get<Node>("_walls");
    const float roofs = paintedBounds(walls).top();
    walls.setPosition({walls.x(), walls.y() - roofs - 1});
    ASSERT_GT(walls.worldBounds().top(), 1) << "the walls' clear room reaches into the window";
    for (const std::string_view step :
         {"tap _walls", "hold _walls 1", "drag _walls _ok", "drag _ok _walls", "type _walls 关羽"}) {
        SCOPED_TRACE(step);
        EXPECT_THAT([&] { play(step); }, ThrowsMessage<Error>(HasSubstr("beyond the edge of the 960x540 window")));
    }
    // With a unit of their roofs in sight, the middle of what shows of them still lies in the clear room above.
    walls.setPosition({walls.x(), walls.y() + 2});
    EXPECT_THAT([&] { play("tap _walls"); },
                ThrowsMessage<Error>(HasSubstr("not at the middle of what shows of it in the 960x540 window")));
    // Raised until their roofs show, they are touched there.
    walls.setPosition({walls.x(), walls.y() + 20});
    play(R"(tap _walls
            drag _walls _ok)");
}

TEST_F(DriverTest, FailsOnWhatReachesTheGuard) {
    director().scene().after(0.5, [] { images().frame("gone.png"); });
    EXPECT_THAT([&] { play("wait 1"); }, ThrowsMessage<Error>(HasSubstr("missing frame gone.png")));
}

TEST_F(DriverTest, AuditsOverflowingAndOverlappingTexts) {
    show(R"(<Text pos="100,400" size="40,20" text="天下大势"/>
            <Text pos="100,300" text="分久必合"/><Text pos="130,305" text="合久必分"/><Text pos="100,282" text="下一行"/>
            <Panel size="960,540" touch="true"><Text pos="100,300" text="弹窗"/></Panel>)");
    EXPECT_THAT(auditTexts(),
                testing::ElementsAre("\"天下大势\" overflows its box", "\"合久必分\" overlaps \"分久必合\""));
}

// A line is found however many came after it, and once: a step may log a great many, as a monkey's does.
TEST_F(DriverTest, FindsEachLineLoggedSinceTheLastOneFound) {
    logInfo("stalled request 0x803 of 10001");
    for (int line = 0; line < 2000; ++line)
        logInfo("line {}", line);
    play(R"(until-logged "stalled request" 1)");
    EXPECT_THAT([&] { play(R"(until-logged "stalled request" 1)"); },
                ThrowsMessage<Error>(HasSubstr("nothing was logged so after 1 s")));
}

// Only the lines after the one last found count against `expect-not-logged`, however many came before it.
TEST_F(DriverTest, ExpectsALineNotLoggedSinceTheLastOneFound) {
    logInfo("demo.s1 entered the game");
    logInfo("stalled request 0x803 of 10001");
    play(R"(until-logged "stalled request" 1
            expect-not-logged "entered the game")");
    logInfo("line 1");
    logInfo("demo.s1 entered the game");
    logInfo("line 2");
    EXPECT_THAT([&] { play(R"(expect-not-logged "entered the game")"); },
                ThrowsMessage<Error>(HasSubstr("demo.s1 entered the game")));
}

// In "tw" a text of the game in simplified script has missed the edition's words, but what the player typed has not,
// also within a text of the game's own.
TEST_F(DriverTest, TakesSimplifiedScriptForMissedWordsOnlyWhereThePlayerDidNotTypeIt) {
    buildSettings().SETUP_LANGUAGE = Edition::Tw;
    auto& typed = director().scene().addChild(make<RichText>());
    typed.addText("恭喜玩家").addVerbatim("刘备").addText("，");
    auto& missed = director().scene().addChild(make<RichText>());
    missed.addText("刘备").setPosition({0, 100});
    const auto faults = simplifiedTexts();
    buildSettings().SETUP_LANGUAGE = Edition::Default;
    EXPECT_THAT(faults, testing::ElementsAre("\"刘备\" is shown in simplified script"));
}

// What is kept stays as it was kept: the lord comes back with his values on the kept clock, however often, and
// whatever happened after the keep or after an earlier return.
TEST(RigTest, ResumesFromWhatItKeptOnItsClock) {
    const test::TempFolder kept;
    Rig rig{{}};
    EXPECT_THAT([&] { rig.resume(kept.path() / "lord"); }, ThrowsMessage<Error>(HasSubstr("nothing is kept")));
    rig.serverCommand("set demo gold 1234");
    rig.serverCommand("clock 2h");
    rig.wait(1);
    const std::string shown = rig.serverCommand("show demo"), clock = rig.serverCommand("clock");
    rig.keep(kept.path() / "lord");
    rig.serverCommand("set demo gold 1");
    for (int again = 0; again < 2; ++again) {
        rig.resume(kept.path() / "lord");
        EXPECT_EQ(rig.serverCommand("show demo"), shown);
        EXPECT_EQ(rig.serverCommand("clock"), clock);
        rig.serverCommand("set demo gold 1");
        rig.serverCommand("clock 1d");
    }
}

// On the wall clock a second of the journey takes a second: both clocks move with the wall, each frame is drawn, and a
// setting of the server holds over the restart that it brings, the lord and the clock kept.
TEST(RigTest, OnTheWallClockASecondTakesASecondAndTheFramesAreDrawn) {
    Rig rig{{}};
    rig.serverCommand("set demo gold 1234");
    rig.setServerSetting("map", "bots = 3");
    EXPECT_THAT(rig.serverCommand("show demo"), HasSubstr("1234"));
    EXPECT_FALSE(rig.wallClockRun());
    rig.runOnWallClock();
    const auto started = std::chrono::steady_clock::now();
    const double gameStart = wallClock().preciseNow();
    const long ticks = rig.ticks();
    rig.wait(1);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(took, 0.95);
    EXPECT_NEAR(wallClock().preciseNow() - gameStart, took, 0.05);
    EXPECT_EQ(rig.ticks() - ticks, 30);
    EXPECT_TRUE(director().drawsFrames());
    EXPECT_THAT(*rig.wallClockRun(), HasSubstr(" 30 ticks"));
    // The console's clock moves the wall clock's time on with the server's.
    rig.serverCommand("clock 2h");
    EXPECT_NEAR(wallClock().preciseNow() - gameStart, took + 7200, 1);
}

// Ticks dearer than their time, as under the sanitizers with hundreds of lords on the map, run several to a frame on
// the wall clock: each of them is stepped for a frame that is drawn, so that a screen still builds over the frames,
// and what is asked late in the frame is done once for all of its ticks, yet before the driver looks at the scene.
TEST(RigTest, OnTheWallClockSlowTicksShareTheWorkOfTheirFrame) {
    Rig rig{{}};
    // Past the launch, whose scene gives way to the game's.
    rig.wait(1);
    rig.runOnWallClock();
    const auto framesDrawn = [&] {
        const std::string run = *rig.wallClockRun();
        return std::stol(run.substr(run.find(" ticks, ") + 8));
    };
    const Scope owner;
    auto& shown = director().scene().addChild(make<Text>("none"));
    // Asked on each tick once for all of the frame, as the map's plates are placed.
    int asked = 0, done = 0, undrawn = 0;
    bool waiting = false;
    scheduler().every(0, owner, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(45));
        undrawn += !director().drawsFrames();
        ++asked;
        if (std::exchange(waiting, true)) return;
        lateInFrame(shown, [&] {
            waiting = false;
            ++done;
            shown.setString(fmt::format("tick {}", asked));
        });
    });
    const long before = framesDrawn();
    rig.wait(1);
    const long frames = framesDrawn() - before;
    EXPECT_EQ(asked, 30);
    EXPECT_LT(frames, 25) << "each tick took its frame";
    EXPECT_EQ(undrawn, 0);
    EXPECT_LE(done, frames + 1);
    // The driver sees the scene as it will draw, done late in the frame that is not drawn yet.
    for (int look = 0; look < 3; ++look) {
        rig.tick();
        EXPECT_TRUE(Target(fmt::format("\"tick {}\"", asked)).shows()) << "after tick " << asked;
    }
}

// Afresh, the server forgets what was done to its lords, and the clock goes on.
TEST(RigTest, StartsAfreshOnTheSameClock) {
    Rig rig{{}};
    const std::string fresh = rig.serverCommand("show demo");
    rig.serverCommand("set demo gold 1234");
    rig.serverCommand("clock 2h");
    const std::string clock = rig.serverCommand("clock");
    rig.startAfresh();
    EXPECT_EQ(rig.serverCommand("show demo"), fresh);
    EXPECT_EQ(rig.serverCommand("clock"), clock);
}

// A change of edition is a restart of both: the lord and the clock stay, and the server speaks the other edition,
// whose words name its talkers.
TEST(RigTest, SwitchesTheEditionOfBothAsARestartWould) {
    const test::TempFolder shots;
    Rig rig{{}};
    Player player{rig, shots.path()};
    rig.serverCommand("set demo gold 1234");
    rig.serverCommand("clock 2h");
    const std::string clock = rig.serverCommand("clock");
    EXPECT_THAT([&] { player.play({"x:1", {"edition", "zh"}}); }, ThrowsMessage<Error>(HasSubstr("no edition zh")));
    player.play({"x:2", {"edition", "tw"}});
    EXPECT_TRUE(isTwEdition());
    EXPECT_EQ(rig.serverCommand("clock"), clock);
    EXPECT_THAT(rig.serverCommand("show demo"), HasSubstr("1234"));
    EXPECT_THROW(rig.serverCommand("talk 关云长风 world 你好"), Error);
    EXPECT_NO_THROW(rig.serverCommand("talk 關雲長風 world 你好"));
    player.play({"x:3", {"edition", "cn"}});
    EXPECT_FALSE(isTwEdition());
    EXPECT_NO_THROW(rig.serverCommand("talk 关云长风 world 你好"));
}

TEST(JourneyTest, AFailureGivesItsLineAndAScreenshot) {
    const test::TempFolder shots;
    const auto failure =
        playJourney(parseJourney("x.journey", "options --size 640x480\n\nexpect _nothing"), {}, shots.path());
    EXPECT_THAT(failure, testing::Optional(HasSubstr("x.journey:3: expect _nothing: it does not show")));
    EXPECT_TRUE(std::filesystem::exists(shots.path() / "failure.png"));
}

// While the server is offline the monkey's walk back stops short of a start; the journey passes only when a way back
// reaches one after the server is up again.
TEST(JourneyTest, AMonkeyLeftShortOfAStartFailsItUnlessAWayBackFollowsOnceTheServerIsUp) {
    const struct {
        std::string_view after;
        std::optional<std::string_view> failure;
    } cases[] = {
        {"", "x.journey:3: monkey 1700 40: the way back of the monkey at x.journey:3 stopped while the server was "
             "offline, and no way-back reached a start after it"},
        {"way-back", "x.journey:4: way-back: no start is within reach while the server is offline"},
        {"server online\nway-back", std::nullopt},
    };
    for (const auto& [after, failure] : cases) {
        SCOPED_TRACE(after);
        const test::TempFolder shots;
        const auto journey =
            fmt::format("include common/login-demo.journey\nserver offline\nmonkey 1700 40\n{}", after);
        const auto failed = playJourney(parseJourney("x.journey", journey), {}, shots.path());
        if (failure)
            EXPECT_THAT(failed, testing::Optional(HasSubstr(*failure)));
        else
            EXPECT_EQ(failed, std::nullopt);
    }
}

} // namespace
} // namespace velmora::drive
