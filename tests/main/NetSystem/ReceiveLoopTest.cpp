/*
 * Feeds raw bytes to the client's sockets and checks which notes reach their handler, in what
 * order, and when a connection counts as lost. A test listener plays both the game and the map
 * server; a note it sends is decoded by NotePacket, which dispatches Heard with the team's number
 * in front, and the fixture gathers these texts in one list beside "lost". Nothing is read until
 * poll() steps the scheduler by a socket tick, so sending and polling alternate.
 */
#include "engine/base/Scheduler.h"
#include "main/NetSystem/NetSystem.h"
#include "main/NetSystem/Requests.h"
#include "tests/support/FreshRun.h"
#include "tests/support/Listener.h"
#include "tests/support/WireBytes.h"

namespace velmora {
namespace {

using test::bytesOf;
using testing::ElementsAre;

// On the wire a note is a two-byte length that counts itself, a four-byte id, a four-byte text
// length and the text: 10 bytes and the text, so note("a") is 11 bytes long.
struct Note {
    static constexpr auto id = PacketDefine(0xFF01);
    std::string text;
    void fields(auto& io) { io(text); }
};

constexpr Event<std::string> Heard{"Heard"};

class NotePacket : public PushPacket<Note> {
    void Execute(const Push& note) override {
        if (note.text == "fail") throw engine::Error("the handler failed");
        if (note.text == "close") return GetNetSystem().CloseConnect();
        DispatchEvent(Heard, fmt::format("{}:{}", getTeamId(), note.text));
    }
};

std::string note(const std::string& text) {
    return protocol::PacketFrame{Note::id, protocol::encode(Note{text})}.bytes();
}

class ReceiveLoop : public test::FreshRun {
protected:
    ReceiveLoop() {
        GetNetSystem().packets().RegisterMsgPacket<NotePacket>();
        // Game and map connections reach the same listener, so each is accepted as soon as it is
        // made, or the peers could not be told apart.
        GetNetSystem().setMapAddress({"127.0.0.1", listener.port()});
        AddEvent(Heard, scope, [this](const std::string& text) { heard.push_back(text); });
        AddEvent(SocketTCP_EVENT_CLOSED, scope, [this] { heard.push_back("lost"); });
    }

    test::RawSocket connectGame(engine::Callback connected = {}) {
        GetNetSystem().CreateGameConnect({"127.0.0.1", listener.port()}, std::move(connected));
        return accept();
    }

    test::RawSocket connectMap(int team) {
        GetNetSystem().CreateMapConnect(team, {});
        return accept();
    }

    test::RawSocket accept() {
        auto peer = listener.accept();
        poll();
        return peer;
    }

    static void poll() { engine::scheduler().update(SocketTCP::SOCKET_TICK_TIME); }

    test::Listener listener;
    std::vector<std::string> heard;
    // Declared last and so destroyed first: the handlers bound to it are gone before the list they
    // write to.
    engine::Scope scope;
};

TEST_F(ReceiveLoop, JoinsFramesSplitAtEveryByteAndNeverAcrossConnections) {
    const auto game = connectGame();
    const auto map = connectMap(2);
    // Both streams are 11 + 12 = 23 bytes long, so one cut from 1 to 22 fits either.
    const std::string first = note("a") + note("bc");
    const std::string second = note("xy") + note("z");

    for (size_t cut = 1; cut < first.size(); ++cut) {
        game.send(first.substr(0, cut));
        map.send(second.substr(0, cut));
        poll();
        // The map's frames are completed while the game's first part still waits; a buffer shared
        // by the connections would mix the two.
        map.send(second.substr(cut));
        poll();
        game.send(first.substr(cut));
        poll();
        // The order between connections depends on the cut. Sorting by the team's digit alone, and
        // stably, evens that out but keeps the order within each connection.
        std::ranges::stable_sort(heard, {}, [](const std::string& text) { return text.front(); });
        ASSERT_THAT(std::exchange(heard, {}), ElementsAre("0:a", "0:bc", "2:xy", "2:z")) << "cut at " << cut;
    }
}

TEST_F(ReceiveLoop, GoesOnAfterFramesItCannotUse) {
    const auto game = connectGame();
    // With the 10 bytes around the text, its frame is exactly as long as the limit allows.
    const std::string longest(protocol::PACKET_MAX_LEN - 10, 'x');
    // The length 419c is 0x9c41, or 40001, and a whole note lies inside the body. The loop has to
    // pass over the full length; reading on right after the header would deliver "smuggled".
    const std::string oversized = bytesOf("419c 01ff0000") + note("smuggled");
    // The number is how many failures are recorded: none for a frame dropped before any handler,
    // one for a body that cannot be decoded or a handler that throws.
    const std::pair<std::string, size_t> cases[] = {
        {bytesOf("0800 02ff0000  0102"), 0},                       // an unknown id
        {oversized + std::string(40001 - oversized.size(), 0), 0}, // one byte too long
        {bytesOf("0a00 06010000  00000000"), 0},                   // a reply to no request
        {bytesOf("0b00 01ff0000  ffffff7f 'a'"), 1},               // a text longer than its body
        {note("fail"), 1},
    };
    for (const auto& [bytes, failures] : cases) {
        game.send(bytes + note("next"));
        poll();
        EXPECT_THAT(std::exchange(heard, {}), ElementsAre("0:next"));
        EXPECT_EQ(takeFailures().size(), failures);
    }
    game.send(note(longest));
    poll();
    EXPECT_THAT(heard, ElementsAre("0:" + longest));
}

TEST_F(ReceiveLoop, ReportsOneLossAfterWhatCameBeforeIt) {
    // The third ending gives a length of 5, less than the 6 bytes of length and id, so no next
    // frame can be found and the connection is given up with what follows.
    const std::function<void(test::RawSocket&)> endings[] = {
        [](test::RawSocket& peer) { peer.close(); },
        [](test::RawSocket& peer) { peer.reset(); },
        [](test::RawSocket& peer) { peer.send(bytesOf("0500 01ff0000") + note("behind a short length")); },
    };
    for (const auto& end : endings) {
        auto game = connectGame();
        game.send(note("last"));
        end(game);
        poll();
        // A second poll would bring out a loss reported twice.
        poll();
        EXPECT_THAT(std::exchange(heard, {}), ElementsAre("0:last", "lost"));
        EXPECT_FALSE(GetNetSystem().gameEntered());
    }
}

TEST_F(ReceiveLoop, AHandlerMayCloseItsOwnConnection) {
    const auto old = connectGame();
    // "late" arrives in the same read as "close" and is dropped with the 8 of 17 bytes of
    // "partial", which must not run into the next connection's data. Closing by oneself also
    // reports no "lost".
    old.send(note("close") + note("late") + note("partial").substr(0, 8));
    poll();
    const auto fresh = connectGame();
    fresh.send(note("fresh"));
    poll();
    EXPECT_THAT(heard, ElementsAre("0:fresh"));
}

TEST_F(ReceiveLoop, AMalformedReplyFreesItsIdAndCallsNobody) {
    const auto game = connectGame();
    SendMsg<msg::HeartBeat>({}, scope, [](const msg::ResultOnly&) { ADD_FAILURE(); });
    // One byte of body is too short for the result, so decoding fails; the request must still stop
    // waiting, or the client would stay busy.
    game.send(bytesOf("0700 06010000  00"));
    poll();
    EXPECT_EQ(takeFailures().size(), 1u);
    EXPECT_FALSE(GetNetSystem().busy());
}

TEST_F(ReceiveLoop, OnlyAReconnectionsGameLoginFollowsATeamSelect) {
    const auto logIn = [] { SendMsg<msg::ClientLogin>({7, 1}); };
    const std::string login = "1200 03010000  07000000 000000000000f03f";
    EXPECT_EQ(connectGame(logIn).take(), bytesOf(login));

    GetNetSystem().packets().resetMsgPacket();
    GetNetSystem().CloseConnect();
    EXPECT_EQ(connectGame(logIn).take(), bytesOf("0a00 05010000  00000000" + login));
}

} // namespace
} // namespace velmora
