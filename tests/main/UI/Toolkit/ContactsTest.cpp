/*
 * Tests the small dialogs that join players and teams: the tip on a talk line, escort calls, the
 * refill offer, the check for a formation, and the colouring of system lines. Most are called
 * directly as functions, without opening the screen they usually belong to. Answers come back
 * through the server, through a callback that the test counts, or as tips read from the screen.
 */
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Framework/RichTexts.h"
#include "main/UI/Toolkit/Escort.h"
#include "main/UI/Toolkit/TalkTip.h"
#include "main/UI/Toolkit/Teams.h"
#include "server/core/World.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

using namespace testing;

struct ContactsTest : test::ScreenRun {
    ContactsTest() { logIn(); }

    static TalkData lineOf(int32_t uid, std::string text, int msgType = MSGTEXT) {
        TalkData line;
        line.uid = uid;
        line.name = "关平";
        line.text = std::move(text);
        line.msgType = msgType;
        return line;
    }
    // Puts a bare node into the scene for the tip to stand by, taps one of its buttons and waits
    // until no request is pending, so that the caller's checks see the server's answer.
    void choose(std::string_view button, const TalkData& line) {
        Node& row = engine::director().scene().add();
        row.setPosition({400, 300});
        showTalkTip(row, line);
        run(0.1);
        shot("talk-tip");
        tap(button);
        runUntil([] { return !GetNetSystem().busy(); });
    }
};

TEST_F(ContactsTest, BefriendingAndBlockingShowOnlyWhenTheServerAgrees) {
    // The account has to exist in the server's world, or the requests that are meant to succeed
    // would have no lord to name.
    const int32_t other = server().world().accounts.add({.name = "b.s1", .lordName = "关平"}, "").uid;
    const TalkData line = lineOf(other, "在吗");
    GetTalkDataManager().insertTalkData(line);

    // Each request is refused once, and neither may leave a trace; the same two are then sent
    // again and agreed to.
    for (const auto button : {"_friendButton", "_pingbiButton"}) {
        server().command("refuse");
        choose(button, line);
    }
    EXPECT_FALSE(shows("好友") || GetPlayer().hasBlocked(other));

    choose("_friendButton", line);
    EXPECT_TRUE(shows("你已经添加关平为好友"));
    choose("_pingbiButton", line);
    EXPECT_TRUE(GetPlayer().hasBlocked(other));
    // Blocking also takes the lord's earlier lines out of the world list, here the one inserted
    // above.
    EXPECT_THAT(GetTalkDataManager()._WorldList, IsEmpty());
}

TEST_F(ContactsTest, AnEscortCanBeAcceptedAfterItsBannerHasGone) {
    DispatchEvent(GameEvent_EscortInvitation, lineOf(7, "@关平@的镖车已经出发，请求护送|1", 12));
    run(1);
    shot("escort-banner");
    tap("_response");
    run(10);
    EXPECT_FALSE(shown("_response"));
    // The number after the bar picks the convoy row, here 1. Two fifths of its amount are
    // promised, multiplied before dividing: 1003 gives 2006 / 5 = 401, while 2 / 5 first would
    // give 0.
    EXPECT_TRUE(shows(fmt::format("护送奖励:铜钱x{}", tables()._convoyGoldDataManager.at(1).typenum[0] * 2 / 5)));
    shot("escort-question");

    // An emptied team cannot be sent, so its button takes no touch, while team 2 can still be
    // picked.
    GetCharacterServerDataManager().GetZhenXingData(3).clear();
    tap("_confirmButton");
    settle();
    shot("team-picker");
    EXPECT_FALSE(node<Button>("_formationButton3").touchable());
    tap("_formationButton2");
    runUntil([] { return shows("护镖已过期"); });
}

TEST_F(ContactsTest, MalformedEscortCallsAreIgnored) {
    // Types 11 and 15 are ignored although their text is well formed. The others fail on the text:
    // no bar, nothing after it, a row that does not exist, or no number.
    for (const auto& [text, type] :
         {std::pair{"a|1", 11}, {"a|1", 15}, {"a", 12}, {"a|", 12}, {"a|9999", 12}, {"a|x", 14}}) {
        createProtect(lineOf(7, text, type));
        EXPECT_FALSE(shown("_response")) << text << " " << type;
    }
}

TEST_F(ContactsTest, OnlyItsMainButtonAcceptsTheOfferOfAFreeRefill) {
    std::vector<bool> answers;
    const auto owner = engine::make<View>("UIMapBuildInfo.csb");
    for (const auto button : {"_team1", "_team2", "_closeButton"}) {
        drawTeamTip(*owner, 3, [&](bool accepted) { answers.push_back(accepted); });
        settle();
        EXPECT_TRUE(shows("还可免费募兵3次"));
        shot("refill-offer");
        tap(button);
    }
    // One answer for each tip, in the order tapped, so a callback left out or called twice would
    // show as well.
    EXPECT_THAT(answers, ElementsAre(true, false, false));
}

TEST_F(ContactsTest, AFightNeedsOneFormation) {
    int runs = 0;
    // The teams are emptied one after another with a check after each. With team 1 empty team 2
    // still counts, so the action runs; once both are empty it runs no more and the tip appears.
    for (int team = 1; team <= TeamCount; ++team) {
        GetCharacterServerDataManager().GetZhenXingData(team).clear();
        CheckRunForFormation([&] { ++runs; });
    }
    EXPECT_EQ(runs, 1); // the demo lord's level has opened two formations
    EXPECT_TRUE(shows("请先部署一只队伍"));
}

TEST_F(ContactsTest, MarkedPartsOfASystemLineTakeTheirColours) {
    const Color blue{0, 0, 255}, green{0, 255, 0}, red{255, 0, 0};
    const auto label = createColorLabel("甲<乙>丙<丁>", {}, 16, {blue});
    std::vector<Color> colors;
    for (const engine::Letter& letter : label->letters())
        colors.push_back(letter.color.value_or(Color{}));
    // The brackets are not drawn, which leaves four letters. Unmarked ones are red, the first
    // marked one takes the blue passed in, and the second, for which no colour was given, turns
    // green.
    EXPECT_THAT(colors, ElementsAre(red, blue, red, green));
}

} // namespace
} // namespace velmora
