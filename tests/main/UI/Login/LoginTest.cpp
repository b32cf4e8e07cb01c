/*
 * Plays the login from sign-up to reconnection, and checks the server and notice lists around it.
 * The first group of tests runs journeys, scripts of taps, typing and server commands, and then
 * looks at the session, the player or the files left behind. The second group opens the list
 * screens directly with prepared data and compares their labels in reading order. Server commands
 * such as stall or refuse come before the step whose request they are meant to hit.
 */
#include "app/config/Configuration.h"
#include "engine/Engine.h"
#include "engine/widgets/TextField.h"
#include "main/NetSystem/NetSystem.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Login/UILogin.h"
#include "main/UI/Login/UINotice.h"
#include "main/UI/Login/UIServerSelect.h"
#include "main/UI/Navigation/LoadingArguments.h"
#include "platform/CredentialStore.h"
#include "platform/desktop/Script.h"
#include "protocol/PacketDefine.h"
#include "tests/support/PlayedRun.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

using platform::System;
using testing::ElementsAre;

using LoginTest = test::PlayedRun;

TEST_F(LoginTest, ThePasswordGoesToTheCredentialStoreAndToNoFile) {
    start();
    play(R"(include common/sign-up.journey
            until @UIType_WorldMap 60)");
    EXPECT_EQ(GetPlayer()._UserName, "常山少主");
    EXPECT_EQ(GetPlayer()._Country, 0);
    EXPECT_EQ(platform::host().credentials->password(), "secret-42");

    const auto files = filesOfHome();
    // The account name serves as the control: finding it shows that the run did write files and
    // that they were read, so the absence of the password in the next check means something.
    EXPECT_THAT(files, testing::Contains(testing::Pair(testing::_, testing::HasSubstr("newlord"))));
    EXPECT_THAT(files, testing::Each(testing::Pair(testing::_, testing::Not(testing::HasSubstr("secret-42")))));
}

TEST_F(LoginTest, ATakenNameKeepsTheScreenAndATakenAccountClosesIt) {
    start();
    // The restart keeps the two halves apart: the first ends with UIType_Country still open, while
    // the second must end with it gone.
    play(R"(tap Button_3
            type TextField_Name stranger
            type TextField_Code x
            tap Button_1
            type _inputText 云中子龙
            tap _confirmButton
            until "此昵称已存在！"
            expect @UIType_Country
            restart
            tap Button_3
            tap Button_2
            type _registerName demo
            type _registerPwd x
            type _registerConfirmPwd x
            tap _registerButton
            tap _confirmButton
            until "用户名已存在"
            expect-not @UIType_Country)");
}

TEST_F(LoginTest, ANameOfBlanksIsNoNameAndTheFieldTakesOnlyLettersThatShow) {
    start();
    play("tap Button_3\ntype TextField_Name stranger\ntype TextField_Code x\ntap Button_1\nuntil @UIType_Country");
    // Three ordinary spaces, then one ideographic space (U+3000), which a check for ASCII blanks
    // alone would let through. The two seconds at the end of the journey give a wrongly accepted
    // name time to leave the screen before it is checked.
    for (const char* blanks : {"   ", "\u3000"}) {
        SCOPED_TRACE(blanks);
        play(fmt::format("type _inputText \"{}\"\ntap _confirmButton\nuntil \"请输入玩家名字\"\nwait 2", blanks));
        EXPECT_TRUE(isUIOpen(UIType_Country));
    }
    // A zero-width space (U+200B) and a right-to-left override (U+202E) are typed among the two
    // visible characters, and the field has to drop both.
    play("type _inputText \"诚\u200b实\u202e\"");
    EXPECT_EQ(engine::director().scene().get<engine::TextField>("_inputText").string(), "诚实");
}

TEST_F(LoginTest, EnterInAFieldDoesWhatTheDialogsButtonDoes) {
    start();
    // The tap on _registerPwd moves the focus away from the last field typed in, so Enter is tried
    // from the middle of the dialog. The second half does the same from the name field.
    play(R"(tap Button_3
            tap Button_2
            type _registerName wanderer
            type _registerPwd pw
            type _registerConfirmPwd pw
            tap _registerPwd
            key Enter
            until @UIType_Country
            restart
            tap Button_3
            type TextField_Name demo
            type TextField_Code demo
            tap TextField_Name
            key Enter
            include common/reach-city.journey)");
}

TEST_F(LoginTest, ThePublishersSdkSuppliesTheAccountAndItsProof) {
    start({.edition = Edition::Tw, .system = System::Android, .channel = "tovrel"});
    play("until _facebookButton\nwait 1");
    // Both names are references: a new value in answer decides what the next login tap receives,
    // and sent shows the screen's credentials as they are at each check.
    const Credentials& sent = GetUIInstance(UIType_LoginUI)->credentials();
    auto& answer = platform::script().activityAnswers["loginTvl"];

    answer = "onCancel";
    play("tap _enterGameButton\nwait 1");
    EXPECT_EQ(sent.account, "");

    // The server checks the SDK's session, which the answer carries.
    answer = R"({"uid": 5, "fb_id": "77", "session_id": "s-77"})";
    play("tap _facebookButton\nwait 1");
    // The account is built on the fb_id, 77, and not on the uid, 5.
    EXPECT_EQ(sent.account, "TovrelFB77");
    EXPECT_EQ(sent.password, config().SDK_PASSWORD);
    EXPECT_EQ(sent.auth, "s-77");
    // The session keeps the whole answer as text, while the credentials above carry only its
    // session_id.
    EXPECT_EQ(session().gAuth, answer);
}

TEST_F(LoginTest, AReconnectionRestoresTheLordWithoutTheLoginScreens) {
    start();
    play("include common/login-demo.journey\nserver set demo gold 4321\nwait 3");
    // Only the heartbeat is stalled, by its id, so that the one sent below goes unanswered while
    // the messages of the new login still get through.
    play(fmt::format("server stall {}", msg::HeartBeat::id));
    const double oldKey = session().gSessionKey;
    SendMsg<msg::HeartBeat>();
    play("until _spinner\nwait 15\nexpect-not _spinner\nexpect-not @UIType_LoginUI\nexpect-not @UIType_LoadingUI");
    // A changed key shows that a new session was made and not the old one continued.
    EXPECT_NE(session().gSessionKey, oldKey);
    EXPECT_EQ(GetPlayer()._Gold, 4321);
}

TEST_F(LoginTest, AMapLoginThatIsRefusedEndsTheLoadingInTheNetworkDialog) {
    start();
    play("include common/login-demo.journey");
    play(fmt::format("server refuse 1 {}", PacketDefine_MapLogin_Send));
    OpenUI(UIType_LoadingUI, {.target = LoadingTarget::WorldMap});
    play("until \"你被网络打败了\"\ntap _confirmButton\nuntil-not @UIType_LoadingUI");
    EXPECT_FALSE(GetNetSystem().isConnected(Connection::Map));
}

// A loading that waits under the dialog would hold a player who closes it, and every way back, for ever.
TEST_F(LoginTest, AStalledMapLoginLeavesTheNetworkDialogAloneAndItsCloseLeadsBackToo) {
    start();
    play("include common/login-demo.journey");
    play("server stall");
    OpenUI(UIType_LoadingUI, {.target = LoadingTarget::WorldMap});
    // The loading screen is checked while the dialog is still up, before the tap on _closeButton
    // could have removed it.
    play("until \"你被网络打败了\" 60\nexpect-not @UIType_LoadingUI\ntap _closeButton\nuntil @UIType_MaincityUI 60");
}

TEST_F(LoginTest, ABattleLoadingCallsBackOnceAndTheCloudsPartEvenWithoutABattle) {
    start();
    play("include common/login-demo.journey");
    for (const auto target : {LoadingTarget::LiveStage, LoadingTarget::FormationFight}) {
        // The count starts again for each target and is read after the curtain has gone, so a
        // second call while the clouds part would also be noticed.
        int calls = 0;
        OpenUI(UIType_LoadingUI, {.target = target, .callback = [&] { ++calls; }});
        play("until _cloudCurtain\nuntil-not _cloudCurtain\nexpect-not @UIType_LoadingUI");
        EXPECT_EQ(calls, 1);
    }
}

struct LoginListsTest : test::ScreenRun {
    /// The visible labels of that name in a list, in reading order.
    static std::vector<std::string> labels(std::string_view list, std::string_view name) {
        // The map sorts by its key, and y grows upwards, so negating it puts the top row first and
        // x then orders each row from the left. Labels at (50, 200), (10, 100) and (10, 200) come
        // out as (10, 200), (50, 200), (10, 100). Two labels at exactly the same place would share
        // a key, and the later one would replace the earlier.
        std::map<std::pair<float, float>, std::string> byPlace;
        node(list).forEach([&](Node& label) {
            if (label.name() == name && label.shown())
                byPlace[{-label.worldPosition().y, label.worldPosition().x}] = label.as<Text>().string();
        });
        std::vector<std::string> texts;
        for (const auto& [place, text] : byPlace)
            texts.push_back(text);
        return texts;
    }

    // The ids and states come both as numbers and as quoted strings, and the parser has to take
    // either: the "9" is looked up as the number 9 below.
    const ServerList servers = parseServerList(R"({{id=7, name="甲", ip="a", port=1, state=2},
                                                   {id=8, name="乙", ip="a", port=1, state=0},
                                                   {id="9", name="丙", ip="a", port=1, state="4", r=1}})")
                                   .value();
};

TEST_F(LoginListsTest, ThePickerNumbersTheVisibleServersAndShowsTheLastFirst) {
    std::optional<int> chosen;
    open(UIType_Server, {servers, 9, [&](int id) { chosen = id; }});
    // 乙, with state 0, is left out and takes no number, so 甲 is 1 and 丙 is 2. The page lists the
    // higher number first, and the node of the last server repeats the number from the page.
    EXPECT_THAT(labels("_pageView", "_serverName"), ElementsAre("丙", "甲"));
    EXPECT_THAT(labels("_pageView", "_serverTag"), ElementsAre("2服", "1服"));
    EXPECT_THAT(labels("_lastServerNode", "_serverTag"), ElementsAre("2服"));
    tap(node("_lastServerNode").get("_serverButton"));
    settle();
    EXPECT_EQ(chosen, 9);

    // Under this edition and system a single server stays on the page and is numbered from 1
    // again. The last server is still named in its own node, although 乙 was not on the page above.
    buildSettings().SETUP_LANGUAGE = Edition::Dolm;
    platform::host().system = System::Ios;
    open(UIType_Server, {servers, 8});
    EXPECT_THAT(labels("_pageView", "_serverTag"), ElementsAre("1服"));
    EXPECT_THAT(labels("_lastServerNode", "_serverName"), ElementsAre("乙"));
}

TEST_F(LoginListsTest, AListWithAnUnusableServerIsNoList) {
    // In turn: no table at all, an entry that is no table, a server without a port, and a port one
    // above the highest, 65535. One bad entry is enough to reject the list.
    for (const auto answer : {"5", "{1}", "{{id=1, name='a', ip='b'}}", "{{id=1, name='a', ip='b', port=65536}}"})
        EXPECT_FALSE(parseServerList(answer)) << answer;
    // An empty table is a valid list with no servers, which differs from a failed parse.
    EXPECT_TRUE(parseServerList("{}"));
}

TEST_F(LoginListsTest, NoticesGoByTypeAndThenNewestFirst) {
    // The second number is the type, so 丙 with type 2 comes last although its 5 is above the 3 of
    // 乙. Within type 1, 7 goes before 3.
    open(UIType_UINotice, {.notices = {{5, 2, 2, "丙"}, {3, 1, 2, "乙"}, {7, 1, 1, "甲", {std::nullopt, "甲的正文"}}}});
    EXPECT_THAT(labels("_titleListView", "_titleName"), ElementsAre("甲", "乙", "丙"));
    EXPECT_TRUE(shows("甲的正文"));
    EXPECT_FALSE(shown("_groupButton"));
}

} // namespace
} // namespace velmora
