/*
 * Plays the client's network code against a test server whose world the tests can read directly.
 * The fixture turns net events into tips, dialog counts and a spinner delay. A typical test logs
 * in, makes the server refuse, stall, drop or go offline with a text command, lets time pass, then
 * compares those records with the session state. Login comes before map links and requests, since
 * both build on the game connection. Many time checks come in pairs, one just before a deadline
 * and one just after it.
 */
#include "engine/services/KeyValueStore.h"
#include "main/NetSystem/MapLink.h"
#include "main/NetSystem/Reconnection.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/PlayerSelfData.h"
#include "platform/CredentialStore.h"
#include "platform/Host.h"
#include "server/core/World.h"
#include "tests/support/OnlineRun.h"
#include "tests/support/ServerRun.h"

namespace velmora {
namespace {

using namespace PacketState;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto ConnectFailedTip = "连接服务器失败，请检测网络是否通畅！";

/// Replies with the selected team and the number that it was sent.
struct Echo {
    static constexpr auto id = PacketDefine(0x7F01);
    struct Request {
        int32_t number = 0;
        void fields(auto& io) { io(number); }
    };
    struct Reply {
        int32_t result = 0;
        int32_t team = 0;
        int32_t number = 0;
        void fields(auto& io) { io(result, team, number); }
    };
};

class NetSession : public test::OnlineRun {
protected:
    // Echo is known to neither side by default, so the client needs its packet type registered and
    // the server needs a handler before a test sends one. The handler leaves result at 0, which
    // the tests read as Success; other results come from the refuse command.
    NetSession() {
        GetNetSystem().packets().RegisterMsgPacket<RequestPacket<Echo>>();
        server().world().handle<Echo>([](server::Call& call, const Echo::Request& request) {
            return Echo::Reply{.team = call.team, .number = request.number};
        });
        AddEvent(GameEvent_NetTip, scope, [this](const std::string& tip) { tips.push_back(tip); });
        AddEvent(GameEvent_NetLost, scope, [this] { ++lostDialogs; });
        AddEvent(GameEvent_NetKicked, scope, [this] { ++kickDialogs; });
        AddEvent(GameEvent_NetWaitStarted, scope, [this](double delay) { spinnerDelay = delay; });
        AddEvent(GameEvent_NetWaitEnded, scope, [this] { spinnerDelay.reset(); });
    }

    // Returns once the link callback has run. The callback writes to a local by reference, so the
    // wait also keeps that local alive for as long as it is needed.
    void linkMaps() {
        bool linked = false;
        createMapLink(scope, [&] { linked = true; });
        runUntil([&] { return linked; });
    }

    // Waits until no request is outstanding, so that callbacks can be counted afterwards.
    void runUntilIdle() {
        runUntil([] { return !GetNetSystem().busy(); });
    }

    std::vector<std::string> tips;
    int lostDialogs = 0;
    int kickDialogs = 0;
    std::optional<double> spinnerDelay; ///< while touches are blocked
};

TEST_F(NetSession, RegistersLogsInAndLinksThreeTeams) {
    // After another lord, whose leaving must not take the new login's choices with it.
    logIn();
    initConnectData();
    const int32_t previous = session().gUid;

    session().g_PlayerName = "云中子龙";
    session().g_CountryID = 2;
    std::vector<int32_t> results;
    const auto enrol = [&] { SendRegisterMsg({"a.s5", "pw"}, scope, [&](int32_t code) { results.push_back(code); }); };
    enrol();
    // A refused registration brings no login to wait for, so a fixed span passes instead. The uid
    // must still be the earlier lord's.
    run(2);
    EXPECT_EQ(session().gUid, previous);

    // Only the name changes for the second try. The country chosen before the refusal must survive
    // it, which the check for 2 further down proves.
    session().g_PlayerName = "周公瑾";
    enrol();
    awaitLogin();
    EXPECT_THAT(results, ElementsAre(LordNameTaken, Success));
    EXPECT_TRUE(session().gStartRegister);
    EXPECT_EQ(GetPlayer()._UserName, "周公瑾");
    EXPECT_EQ(GetPlayer()._Country, 2);
    // The server files the account with the server number appended, while the client stores the
    // plain name and the number apart. The dot inside "a.s5" must not be taken for that suffix.
    EXPECT_EQ(session().gUid, server().world().accounts.named("a.s5.s1")->uid);
    EXPECT_EQ(engine::store().getString("username"), "a.s5");
    EXPECT_EQ(engine::store().getString("server"), "1");
    EXPECT_EQ(platform::host().credentials->password(), "pw");

    linkMaps();
    std::vector<int> teams;
    for (const server::Peer* peer : server().world().peers.of(session().gUid, server::Role::Map))
        teams.push_back(peer->team);
    EXPECT_THAT(teams, ElementsAre(0, 1, 2));
    EXPECT_EQ(writeMapData().gcity, 110137);
    EXPECT_EQ(GetMapData().gThreeCitys[2], 110137);
    EXPECT_THAT(tips, IsEmpty());
}

TEST_F(NetSession, AWrongPasswordStoresNothingAndEndsWithAClose) {
    bool closed = false;
    AddEvent(SocketTCP_EVENT_CLOSED, scope, [&] { closed = true; });
    SendLoginMsg({"demo", "wrong"});
    // The spinner is up as soon as the send returns, before any time has passed.
    EXPECT_TRUE(spinnerDelay);
    runUntil([&] { return closed; });
    EXPECT_THAT(tips, ElementsAre("密码错误，请重新输入"));
    EXPECT_FALSE(spinnerDelay);
    EXPECT_FALSE(GetNetSystem().busy());
    EXPECT_EQ(engine::store().getString("username"), "");
    EXPECT_EQ(platform::host().credentials->password(), "");
}

TEST_F(NetSession, RetriesWhileTheLoginServerIsBusy) {
    // The two refusals are used up by the first two tries, and the third gets through. Both codes
    // lead to the same queue tip, hence two equal tips.
    server().command("refuse 5");
    server().command("refuse 99");
    logIn();
    EXPECT_THAT(tips, ElementsAre("排队中，请稍后。", "排队中，请稍后。"));
}

TEST_F(NetSession, ThreeFailedTriesEndInTheDialog) {
    server().command("offline");
    SendLoginMsg({"demo", "demo"});
    // After 8.9 seconds two tries have failed and the client is still waiting. At 9.1 seconds the
    // third failure has added its tip, opened the dialog and ended the spinner.
    run(8.9);
    EXPECT_EQ(tips.size(), 2u);
    EXPECT_EQ(lostDialogs, 0);
    EXPECT_TRUE(spinnerDelay);
    run(0.2);
    EXPECT_THAT(tips, testing::AllOf(testing::SizeIs(3), Each(ConnectFailedTip)));
    EXPECT_EQ(lostDialogs, 1);
    EXPECT_FALSE(spinnerDelay);

    server().command("online");
    logIn();
    EXPECT_EQ(lostDialogs, 1);
}

TEST_F(NetSession, AReconnectionThatNeededRetriesTellsUnlessQuiet) {
    logIn();
    // The quiet round has to come first because lostDialogs is never reset: it stays 0 after that
    // round and reaches 1 after the loud one.
    for (const bool quiet : {true, false}) {
        server().command("offline");
        RelinkGame(quiet);
        run(4);
        server().command("online");
        awaitLogin();
        EXPECT_EQ(lostDialogs, quiet ? 0 : 1);
    }
}

TEST_F(NetSession, SelectsTheActiveTeamBeforeAllButExemptRequests) {
    logIn();
    // g_teamId counts from 1 and the server's team from 0, so 3 here shows up as 2 there. The
    // heartbeat is exempt and leaves the server at team 0; the echo is preceded by the team
    // select.
    writeMapData().g_teamId = 3;
    ask<msg::HeartBeat>();
    EXPECT_EQ(server().world().peers.of(session().gUid, server::Role::Game).at(0)->team, 0);
    EXPECT_EQ(ask<Echo>().team, 2);
}

TEST_F(NetSession, DropsARepeatedRequestUnlessForcedAndPairsEachReplyWithItsCallback) {
    logIn();
    std::vector<std::pair<int, int>> heard;
    const auto send = [&](int number, const engine::Lifetime& owner, IfInFlight rule) {
        // The number is captured by value because the callback runs long after send has returned;
        // heard outlives the wait and can be captured by reference.
        return SendMsg<Echo>(
            {number}, owner, [&, number](const Echo::Reply& reply) { heard.emplace_back(number, reply.number); }, rule);
    };
    EXPECT_TRUE(send(1, scope, IfInFlight::Drop));
    EXPECT_FALSE(send(2, scope, IfInFlight::Drop));
    // The temporary scope dies at the end of this statement, so reply 3 arrives with no owner to
    // hear it. It must still use up its own place: if it were handed to the next callback, the
    // list would hold (4, 3) instead of (4, 4).
    EXPECT_TRUE(send(3, engine::Scope(), IfInFlight::Force));
    EXPECT_TRUE(send(4, scope, IfInFlight::Force));
    runUntilIdle();
    EXPECT_THAT(heard, ElementsAre(std::pair(1, 1), std::pair(4, 4)));
}

TEST_F(NetSession, ARefusalReachesTheCallbackAsOne) {
    logIn();
    server().command("refuse 7");
    EXPECT_EQ(ask<Echo>().result, GX_EMORE);

    int successes = 0;
    server().command("refuse");
    // Force is needed, since the second request would otherwise be dropped as a repeat and no
    // success would remain. The single refusal hits one of the two, and onSuccess stays silent for
    // it.
    for (int request = 0; request < 2; ++request)
        SendMsg<Echo>({}, scope, onSuccess([&] { ++successes; }), IfInFlight::Force);
    runUntilIdle();
    EXPECT_EQ(successes, 1);
}

TEST_F(NetSession, AStalledRequestReconnectsAndDoublesNothing) {
    logIn();
    const auto holdings = [] {
        const auto& army = GetCharacterServerDataManager();
        return std::array{army._OwnLeaderList.size(), army._OwnSolderList.size(), army._AllZhenXingTable[1].size(),
                          GetItemDataManager()._AllItemTable.size()};
    };
    const auto before = holdings();
    // Empty lists would make the later comparisons pass without proving anything.
    ASSERT_THAT(before, Each(testing::Gt(0u)));

    server().command("stall");
    SendMsg<Echo>({}, scope, [](const Echo::Reply&) { ADD_FAILURE() << "nobody answered"; });
    EXPECT_EQ(spinnerDelay, 0.5);
    // The time-out falls between 10.4 and 10.55 seconds after the send. Up to then the session
    // counts as healthy, although the echo is still unanswered.
    run(10.4);
    EXPECT_FALSE(spinnerDelay) << "the reply to the team select lets touches through";
    EXPECT_FALSE(session().gRelinkStart);
    run(0.15);
    EXPECT_TRUE(session().gRelinkStart);
    // Reconnecting empties the models before the new login fills them again. Without that step the
    // pushed lists would be added to the old ones, and holdings would differ from before.
    EXPECT_THAT(holdings(), Each(0u));

    awaitLogin();
    EXPECT_EQ(holdings(), before);
    EXPECT_EQ(ask<Echo>({5}).number, 5);
    // Long enough for a time-out left over from the stalled request to fire; a third login would
    // betray it.
    run(20);
    EXPECT_FALSE(session().gRelinkStart);
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(lostDialogs + kickDialogs, 0);
}

TEST_F(NetSession, TouchesWaitNoLongerThanTheRequestsOfTheirSession) {
    logIn();
    server().command("stall");
    SendMsg<Echo>({}, scope, [](const Echo::Reply&) { ADD_FAILURE() << "the request was given up"; });
    ASSERT_TRUE(spinnerDelay);
    // What the login screen does as it opens, after a kick or a lost connection: no time-out is left to end the wait.
    initConnectData();
    EXPECT_FALSE(spinnerDelay);
    // Well past the request time-out of about 10.5 seconds, so a request that had outlived its
    // session would have started a reconnection by now.
    run(30);
    EXPECT_FALSE(session().gRelinkStart);

    // A second reconnection while the first one connects gives up the requests again, but not the attempt.
    logIn();
    RelinkGame(true);
    RelinkGame(true);
    EXPECT_TRUE(spinnerDelay);
    awaitLogin();
    run(3);
    EXPECT_FALSE(spinnerDelay);
    EXPECT_EQ(ask<Echo>({7}).number, 7);
}

TEST_F(NetSession, ALostConnectionIsNoticedByTheNextRequest) {
    logIn();
    server().command("drop");
    // No maps are linked here on purpose. With a map connection the heartbeat would itself be the
    // next request, and would notice the loss before the test does.
    run(30);
    EXPECT_FALSE(GetNetSystem().gameEntered());
    EXPECT_EQ(logins, 1);

    SendMsg<Echo>();
    awaitLogin();
    EXPECT_EQ(ask<Echo>().result, Success);
}

TEST_F(NetSession, TheHeartBeatsOnlyWithAMapConnectionAndReconnectsAfterThirteenSeconds) {
    logIn();
    server().command("stall 0x106");
    // Without a map connection no heartbeat goes out, so nothing is pending after a minute.
    run(60);
    EXPECT_FALSE(GetNetSystem().busy());

    linkMaps();
    // A wait delay of 3 marks the moment the heartbeat is sent; an empty optional never equals 3.
    // From there 12.9 seconds pass without effect, and 13.1 are enough to reconnect.
    runUntil([&] { return spinnerDelay == 3; }, 10);
    run(12.9);
    EXPECT_FALSE(session().gRelinkStart);
    run(0.2);
    EXPECT_TRUE(session().gRelinkStart);
}

TEST_F(NetSession, AConnectionLostUnderTheHeartBeatComesBackQuietlyWithinItsSpan) {
    logIn();
    linkMaps();
    run(4);
    server().command("drop");
    run(0.5);
    ASSERT_FALSE(GetNetSystem().gameEntered());
    EXPECT_FALSE(session().gRelinkStart) << "the close alone reconnects nothing";
    // The next heartbeat is the request that discovers the closed connection, so the reconnection
    // needs no action from the player.
    runUntil([] { return session().gRelinkStart; }, 10);
    awaitLogin();
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(lostDialogs + kickDialogs, 0);
    EXPECT_EQ(ask<Echo>({4}).number, 4);
    EXPECT_THAT(tips, IsEmpty());
}

TEST_F(NetSession, ARefusedMapLoginEndsTheChain) {
    logIn();
    createMapLink(scope, [] { ADD_FAILURE() << "team 1 was refused"; });
    // The refusal must wait until the first map login has been answered, or it would hit that one.
    // A city number other than 0 shows that the answer has arrived.
    runUntil([] { return writeMapData().gcity != 0; });
    server().command("refuse");
    run(2);
    EXPECT_TRUE(GetNetSystem().isConnected(Connection::Map1));
    EXPECT_FALSE(GetNetSystem().isConnected(Connection::Map2));
    // The refusal ends that chain but not the ability to link: a fresh chain must run to its
    // callback.
    linkMaps();
}

TEST_F(NetSession, ALoginElsewhereKicksWithoutAFightOverTheAccount) {
    logIn();
    linkMaps();
    // The rival enters in the two steps of a real login: the login role hands out a uid and a
    // session key, and the game role accepts them.
    const auto login = test::Visitor(server().world(), server::Role::Login).ask<msg::Login>({"demo.s1", "demo"});
    test::Visitor rival(server().world(), server::Role::Game);
    rival.ask<msg::ClientLogin>({login.uid, login.sessionKey});

    // If the kicked client logged in again, it would throw out the rival, and the counts of kicks
    // or logins would rise within this minute.
    run(60);
    EXPECT_EQ(kickDialogs, 1);
    // The server closed the connection once the notice had gone: what the lord asks now goes unanswered, and nothing
    // logs him in again.
    SendMsg<Echo>({}, scope, [](const Echo::Reply&) { ADD_FAILURE() << "served after the kick"; });
    run(20);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(rival.ask<Echo>().result, Success);
}

TEST_F(NetSession, AKickedLordWhoseRequestGoesUnansweredIsNotTakenBack) {
    logIn();
    linkMaps();
    server().command("stall");
    SendMsg<Echo>({}, scope, [](const Echo::Reply&) { ADD_FAILURE() << "nobody answered"; });
    // The kick has to arrive while the echo is still pending, so only one of its roughly 10.5
    // seconds passes first.
    run(1);
    const auto login = test::Visitor(server().world(), server::Role::Login).ask<msg::Login>({"demo.s1", "demo"});
    test::Visitor rival(server().world(), server::Role::Game);
    rival.ask<msg::ClientLogin>({login.uid, login.sessionKey});

    // Well past the time-out of the request, which would reconnect and kick the rival in turn.
    run(60);
    EXPECT_EQ(kickDialogs, 1);
    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(session().gRelinkStart);
    EXPECT_FALSE(spinnerDelay);
    EXPECT_EQ(rival.ask<Echo>().result, Success);

    // Logged in again from the login screen, the lord's requests reconnect as ever.
    initConnectData();
    logIn();
    server().command("stall");
    SendMsg<Echo>();
    run(10.6);
    EXPECT_TRUE(session().gRelinkStart);
    awaitLogin();
    EXPECT_EQ(ask<Echo>({3}).number, 3);
}

} // namespace
} // namespace velmora
