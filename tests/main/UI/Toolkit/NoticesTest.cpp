/*
 * Checks the short-lived messages of the interface: floating tips, coloured text, the broadcast
 * bar and the info boxes. Broadcast records are filled into patterns to give rich text, or pushed
 * into the shared global queue, from which the bar takes them one after another as the clock runs.
 * Other tests open and close screens around the bar to see when it shows and where it stands. The
 * edition, the tables and the text filter are shared state too, and the tests that change the
 * edition or the filter put them back before they compare.
 */
#include "app/config/BuildSettings.h"
#include "app/config/Edition.h"
#include "engine/base/Install.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/UnitData.h"
#include "main/UI/Framework/BroadcastText.h"
#include "main/UI/Framework/RichTexts.h"
#include "main/UI/Framework/Tips.h"
#include "main/UI/Toolkit/InfoPopups.h"
#include "tests/main/UI/Framework/ProbeScreens.h"

namespace velmora {
namespace {

constexpr int GuanYu = 5444, Spearmen = 10151;

BroadcastRecord broadcast(int guid, std::vector<int32_t> ids = {}) {
    BroadcastRecord record;
    record.guid = guid;
    // The name itself looks like a marker. If the filled text were scanned for markers a second
    // time, its "#id>" would be replaced and the expected strings would no longer match.
    record.name = "vip#id>";
    record.vip = 3;
    record.ids = std::move(ids);
    return record;
}

class Notices : public test::ProbeScreens {
protected:
    static void queue(BroadcastRecord record) {
        // The record must be in the queue before the event is sent, so that whoever handles the
        // event finds it there.
        GetGlobalData()._BroadData.push_back(std::move(record));
        DispatchEvent(GameEvent_BroadcastQueued);
    }
};

TEST_F(Notices, ATipWaitsRisesAndGoes) {
    CreateTipAction("元宝不足", {}, 1);
    // At 0.9 seconds the tip still stands at the middle, at 1.4 it has risen about 50 units, and
    // by 1.9 it is gone.
    run(0.9);
    EXPECT_EQ(node("_floatingTip").position(), Vec2(480, 270));
    run(0.5);
    EXPECT_NEAR(node("_floatingTip").y(), 320, 5);
    run(0.5);
    EXPECT_FALSE(shows("元宝不足"));
}

TEST_F(Notices, MarksSwitchBetweenWhiteAndRed) {
    // Each @ switches the colour and is not drawn itself: "a@bc@d" gives a white, bc red and d
    // white again. Two marks together cancel out, and a mark at the start makes the first letter
    // red.
    const std::pair<const char*, const char*> cases[] = {
        {"a@bc@d", "wrrw"}, {"a@b", "wr"}, {"@a@", "r"}, {"a@@b", "ww"}};
    for (const auto& [text, expected] : cases) {
        const auto label = createMarkedText(text);
        std::string colors;
        for (const auto& letter : label->letters())
            colors += letter.color == engine::color::Red ? 'r' : 'w';
        EXPECT_EQ(colors, expected) << text;
    }
}

TEST_F(Notices, BroadcastMarkersAreFilledFromTheRecord) {
    // The record's guid decides what an id means: a character for 1, an item for 18, a plain
    // number for 16. With {-7} no country is found, so the marker's own word "country1" is drawn;
    // an unknown marker likewise leaves its word, "#>" leaves nothing, and a last "#11" without
    // its closing ">" stays as written.
    const struct {
        const char* pattern;
        BroadcastRecord record;
        std::string expected;
    } cases[] = {{"#11name>得#id>元宝", broadcast(16, {88}), "vip#id>得88元宝"},
                 {"#id>", broadcast(1, {GuanYu}), tables()._CharacterDataManager.at(GuanYu).name},
                 {"#id>", broadcast(18, {30001}), tables()._PropDataManager.at(30001).name},
                 {"#11country1>和#11country2>", broadcast(22, {1, 2}), "魏国和吴国"},
                 {"#11country1>主公#id>", broadcast(24, {31}), "魏国主公曹操"},
                 {"#11country1>#11第一>#>#11", broadcast(21, {-7}), "country1第一#11"},
                 // A value that names no row is drawn as its number; a fifth marker and what follows are not drawn.
                 {"#id>", broadcast(1, {4444}), "4444"},
                 {"#id>", broadcast(5, {2001}), "2001"},
                 {"#max>", broadcast(18, {99999}), "99999"},
                 {"#11country1>主公#id>", broadcast(24, {99999}), "country1主公99999"},
                 {"a#01b>c#01d>e#01f>g#01h>i#01j>k", broadcast(8), "abcdefgh"}};
    for (const auto& [pattern, record, expected] : cases)
        EXPECT_EQ(SplitBroad(pattern, record, 16)->string(), expected);
}

TEST_F(Notices, TheTwEditionReadsABroadcastInItsOwnScript) {
    // Both texts have to be built while the edition is Tw, as the setting is read during the
    // filling; the comparisons can wait until it is back.
    buildSettings().SETUP_LANGUAGE = Edition::Tw;
    editableTables().loadTw({engine::installRoot()});
    const std::string recruited =
        SplitBroad(tables()._BroadcastDataManager.at(1).des, broadcast(1, {GuanYu}), 16)->string();
    const std::string ruler = SplitBroad("#11country1>#id>", broadcast(24, {31, 31}), 16)->string();
    buildSettings().SETUP_LANGUAGE = Edition::Default;
    EXPECT_NE(recruited.find("招賢獲得武將"), std::string::npos) << recruited;
    EXPECT_NE(recruited.find("關羽"), std::string::npos) << recruited;
    EXPECT_EQ(recruited.find("通过"), std::string::npos) << recruited;
    EXPECT_EQ(ruler, "魏國曹操");
}

TEST_F(Notices, ALordsNameIsShownAsHeWroteItInEveryEdition) {
    // In "tw" a name that is also one of the game's texts would be converted, in a broadcast among the edition's words.
    buildSettings().SETUP_LANGUAGE = Edition::Tw;
    editableTables()._TWDataManager.set("刘备", "劉備");
    editableTables()._TWDataManager.set("恭喜玩家#11name>得#id>元宝", "恭喜玩家#11name>得#id>元寶");
    // The filter sends drawn text through the same conversion as the tables. The name has just
    // been given an entry there, so a name that passed through the filter would come out as "劉備".
    engine::setTextFilter([](std::string_view text) { return _T(text); });
    BroadcastRecord record = broadcast(16, {88});
    record.name = "刘备";
    const auto line = SplitBroad("恭喜玩家#11name>得#id>元宝", record, 16);
    const auto badged = createRichText("刘备", 3, 16);
    engine::setTextFilter({});
    buildSettings().SETUP_LANGUAGE = Edition::Default;
    EXPECT_EQ(line->string(), "恭喜玩家刘备得88元寶");
    std::string typed;
    for (const engine::Letter& letter : line->letters())
        typed += letter.verbatim ? 'v' : '-';
    // Four letters of the pattern, two of the name, then the five of "得88元寶". Only the name
    // carries the verbatim mark.
    EXPECT_EQ(typed, "----vv-----");
    EXPECT_THAT(badged->string(), testing::EndsWith("刘备")) << "the arena's lords";
}

TEST_F(Notices, AVipLevelWithoutABadgeDrawsTheNameAlone) {
    // Values below, just above and far above the levels that have a badge; the marker must then
    // leave no gap or text behind.
    for (const int vip : {-1, 15, 99}) {
        BroadcastRecord record = broadcast(16, {88});
        record.vip = vip;
        EXPECT_EQ(SplitBroad("#11name>#11vip>得#id>元宝", record, 16)->string(), "vip#id>得88元宝") << vip;
    }
}

TEST_F(Notices, BroadcastsTakeTurnsAndAnUrgentOneComesNext) {
    show(City);
    queue(broadcast(1, {GuanYu}));
    queue(broadcast(12));
    // Pushed to the front without an event: the broadcast on display keeps its turn, and this one
    // is taken next, ahead of 12 which was queued earlier.
    GetGlobalData()._BroadData.push_front(broadcast(15));
    run(2.9);
    EXPECT_TRUE(shows("通过招贤"));
    CreateTipAction(TIPSMESSAGE);
    shot("broadcast-and-tip");
    run(0.7);
    EXPECT_TRUE(shows("国战进入和平状态"));
    run(3.5);
    EXPECT_TRUE(shows("国战进入战争状态"));
    run(3.5);
    EXPECT_FALSE(shown("_broadcastBar"));
    EXPECT_TRUE(GetGlobalData()._BroadData.empty());
}

TEST_F(Notices, BroadcastsShowOverChatAndAreUsedUpBehindOtherScreens) {
    show(City);
    queue(broadcast(12));
    OpenUI(Chat);
    EXPECT_TRUE(shown("_broadcastBar"));
    OpenUI(Plain);
    // This guid cannot be shown and is expected to report one failure that names it. It must still
    // leave the queue, or 15 behind it would never be used up.
    queue(broadcast(999));
    queue(broadcast(15));
    for (int second = 0; second < 8; ++second, run(1))
        EXPECT_FALSE(shown("_broadcastBar"));
    EXPECT_TRUE(GetGlobalData()._BroadData.empty());
    EXPECT_THAT(takeFailures(), testing::ElementsAre(testing::HasSubstr("999")));
}

// A dialog over a panel, closed, leaves the panel in front: the bar does not draw over the panel's title, and shows
// again once the panel has gone.
TEST_F(Notices, APanelThatADialogLeavesInFrontKeepsTheBarOffIt) {
    show(City);
    show(Plain);
    show(OtherFull);
    CloseUI(OtherFull, Closing::AtOnce);
    settle();
    queue(broadcast(12));
    for (int second = 0; second < 4; ++second, run(1))
        EXPECT_FALSE(shown("_broadcastBar")) << second;
    CloseUI(Plain, Closing::AtOnce);
    settle();
    queue(broadcast(15));
    run(1);
    EXPECT_TRUE(shown("_broadcastBar"));
}

// A row of buttons stands at the bar's height under the top edge, as the calls to arms and the boss's button on the
// world map at 4:3: the bar draws under them, at every height of the window, and goes back up once they have gone.
TEST_F(Notices, TheBarCoversNoButtonOfTheScreenUnderIt) {
    engine::Node& row = show(City).add<engine::Node>();
    for (const float x : {300.f, 480.f, 640.f}) {
        auto& button = row.add<engine::Button>("#button_left.png");
        button.setSize({60, 100});
        button.setPosition({x, 0});
    }
    for (const float height : {540.f, 720.f, 640.f}) {
        SCOPED_TRACE(height);
        engine::director().setFrameSize({960, int(height)});
        run(0.1f);
        // The row is placed again for every height, so that it keeps its distance of 100 from the
        // top edge as the window changes.
        row.setPosition({0, height - 100});
        queue(broadcast(12));
        run(0.1f);
        ASSERT_TRUE(shown("_broadcastBar"));
        const engine::Rect bar = node("_broadcastBar").worldBounds();
        for (const auto& button : row.children())
            EXPECT_TRUE(bar.intersection(button->worldBounds()).empty()) << bar.top();
        EXPECT_GT(bar.bottom(), 0);
        // Lets this broadcast finish, so that the next height starts with a new one.
        run(4);
    }
    row.setVisible(false);
    queue(broadcast(12));
    run(0.1f);
    // 640 is the last height the loop has set; with the row hidden the bar's centre is back at 90
    // under the top edge.
    EXPECT_FLOAT_EQ(node("_broadcastBar").worldBounds().center().y, 640 - 90);
}

TEST_F(Notices, OneInfoBoxShowsAtATimeAndStaysInTheWindow) {
    // The point lies near the right edge of a window 960 wide, so the box has to be moved inwards
    // to fit. The gold box that follows is refused while this one is open.
    OpenTipsInfo({900, 500}, InfoTip::BattleValue, 4200);
    OpenTipsInfo({}, InfoTip::Gold, 77);
    EXPECT_TRUE(shows("4200") && !shows("77"));
    EXPECT_LE(node("_infoGround").worldBounds().right(), 960);
    shot("info-battle-value");

    const CharacterRow& hero = tables()._CharacterDataManager.at(GuanYu);
    // Empty until a box answers, which keeps "not answered yet" apart from false, the answer of a
    // tap elsewhere.
    std::optional<bool> answer;
    OpenWarriorTips({350, 50}, hero, 11, [&](bool pressed) { answer = pressed; });
    // The hero's values at level 11 are the base plus ten steps, as level 1 has the base alone.
    // Unlike the gold box, this one takes the place of the box that was open.
    EXPECT_TRUE(shows(fmt::format("生命：{}", hero.hp + 10 * hero.hpup)) && !shows("4200"));
    shot("info-hero");
    engine::input().tap({900, 20});
    EXPECT_EQ(answer, false);

    // Opening in the same moment as the tap that closed the last box does nothing; a quarter of a
    // second later a box opens again.
    OpenTipsInfo({}, InfoTip::Gold, 77);
    EXPECT_FALSE(shown("_infoPopup"));
    run(0.25);
    SoldierData spearmen(Spearmen);
    spearmen.setLevel(5);
    OpenSoldierTips({350, 50}, spearmen, [&](bool pressed) { answer = pressed; });
    shot("info-soldier");
    tap("_infoButton");
    EXPECT_EQ(answer, true);
    EXPECT_FALSE(shown("_infoPopup"));
}

} // namespace
} // namespace velmora
