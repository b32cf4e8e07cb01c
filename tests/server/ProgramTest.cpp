#include "tests/support/Program.h"
#include "engine/base/FileIo.h"
#include "engine/base/Install.h"
#include "server/Server.h"
#include "server/net/HttpServer.h"
#include "tests/support/ServerRun.h"
#include "tests/support/TempFolder.h"

#include <csignal>
#include <poll.h>
#include <sys/wait.h>

namespace velmora::server {
namespace {

using test::connectTo;
using test::numberAfter;
using test::readThrough;

/// Whether the peer closed in good order once all had come, rather than resetting.
bool closesInGoodOrder(const test::RawSocket& peer) {
    std::array<char, 4096> chunk;
    for (;;) {
        pollfd readable{peer.descriptor(), POLLIN};
        if (poll(&readable, 1, test::ProgramPatienceMilliseconds) <= 0) return false;
        const ssize_t size = recv(peer.descriptor(), chunk.data(), chunk.size(), 0);
        if (size <= 0) return size == 0;
    }
}

/// The real server on a home of its own.
class Program : public test::Program {
public:
    explicit Program(const std::filesystem::path& home, const std::filesystem::path& terminal = {})
        : test::Program("velmora-server", {"--home", home.string(), "--port", "0"}, terminal) {}
};

using ServerProgram = test::ServerRun;

TEST_F(ServerProgram, LosesNothingAcknowledgedWhenKilled) {
    const test::TempFolder home;
    const int32_t today = world().today();
    {
        const Program program(home.path());
        const int httpPort = numberAfter("listening on http://127.0.0.1:", readThrough(*program.console, "\n"));
        program.console->send("dance\nclock 3d\n");
        EXPECT_THAT(readThrough(*program.console, "on day"), testing::StartsWith("error: "));
        shutdown(program.console->descriptor(), SHUT_WR);

        const auto web = connectTo(httpPort);
        web.send("GET /serverlist HTTP/1.1\r\n\r\n");
        const auto login = connectTo(numberAfter("port=", readThrough(web, "}}")));
        const msg::Register::Request request{.account = "late.s1", .password = "late", .lordName = "late"};
        login.send(protocol::PacketFrame{msg::Register::id, protocol::encode(request)}.bytes());
        readThrough(login, protocol::PacketFrame{msg::Register::id, protocol::encode(msg::ResultOnly{})}.bytes());
    }
    restartIn(home.path());
    EXPECT_EQ(world().today(), today + 3);
    EXPECT_EQ(world().accounts.at(logIn("late").uid()).lordName, "late");
}

/// What a program that the signal ended left in its log folder, all its reports in one.
std::string crashReportsIn(const std::filesystem::path& folder) {
    std::string reports;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        reports += engine::readFile(file.path());
    return reports;
}

TEST_F(ServerProgram, ASegmentationFaultLeavesAReportInItsLogFolderAndOnTheTerminal) {
    const test::TempFolder home;
    Program program(home.path(), home.path() / "terminal.txt");
    readThrough(*program.console, "listening on");
    const int status = program.crash(SIGSEGV);
    EXPECT_TRUE(test::endedBy(status, SIGSEGV)) << status;

    const std::string report = crashReportsIn(home.path() / "logs");
    EXPECT_THAT(report, testing::HasSubstr("\nSERVER ERROR: SIGSEGV (segmentation fault), sent by process "));
    EXPECT_THAT(report, testing::HasSubstr("\nvelmora-server of build 1, process "));
    EXPECT_THAT(report, testing::HasSubstr(" main+0x")); // wherever in its loop the signal finds it
    EXPECT_THAT(engine::readFile(home.path() / "terminal.txt"), testing::HasSubstr(report));
}

TEST_F(ServerProgram, RefusesAPortThatIsTakenAndSaysWhichOne) {
    const test::Listener other;
    const auto inUse =
        testing::ThrowsMessage<engine::Error>(fmt::format("port {} is in use by another program", other.port()));
    EXPECT_THAT([&] { HttpServer(other.port(), [](const HttpRequest&) { return ""; }); }, inUse);
    // The login server listens on the port after the HTTP server's, and starts first.
    auto options = surroundings.options();
    options.port = uint16_t(other.port() - 1);
    EXPECT_THAT([&] { Server{options}; }, inUse);
}

TEST_F(ServerProgram, HangsUpOnAnEndlessHttpRequestAndGoesOn) {
    const HttpServer files(0, [](const HttpRequest&) { return "the file"; });
    const std::string flood(1 << 20, 'a');
    for (const std::string_view start : {"GET /", "GET / HTTP/1.1\r\nHost: "}) {
        const auto peer = connectTo(files.port());
        const auto sends = [&](std::string_view bytes) {
            return send(peer.descriptor(), bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0;
        };
        ASSERT_TRUE(sends(start));
        // Far more than the sockets' own buffers hold.
        int megabytes = 64;
        while (megabytes > 0 && sends(flood))
            --megabytes;
        EXPECT_GT(megabytes, 0) << start;
    }
    const auto peer = connectTo(files.port());
    peer.send("GET / HTTP/1.1\r\n\r\n");
    EXPECT_THAT(readThrough(peer, "the file"), testing::StartsWith("HTTP/1.1 200"));
}

TEST_F(ServerProgram, AnswersAHeadOrBodyOverItsLimitWithItsCodeAndNoReset) {
    const HttpServer files(0, [](const HttpRequest&) { return "the file"; });
    const std::pair<std::string, std::string_view> cases[] = {
        {"GET / HTTP/1.1\r\nCookie: " + std::string(9000, 'a') + "\r\n\r\n", "HTTP/1.1 431 "},
        {"GET / HTTP/1.1\r\nCookie: " + std::string(9000, 'a'), "HTTP/1.1 431 "},
        {"POST / HTTP/1.1\r\nContent-Length: 100000\r\n\r\n" + std::string(100000, 'b'), "HTTP/1.1 413 "},
        {"POST / HTTP/1.1\r\ncontent-length:  12\r\n\r\nthe body too", "HTTP/1.1 404 "},
    };
    for (const auto& [request, status] : cases) {
        const auto peer = connectTo(files.port());
        peer.send(request);
        EXPECT_THAT(readThrough(peer, "\r\n\r\n"), testing::StartsWith(std::string(status))) << request.substr(0, 40);
        EXPECT_TRUE(closesInGoodOrder(peer)) << request.substr(0, 40);
    }
}

TEST_F(ServerProgram, ClientsThatSendTheirHeadSlowlyHoldUpNobodyAndAreTimedOut) {
    const HttpServer files(0, [](const HttpRequest&) { return "the file"; });
    std::vector<test::RawSocket> slow;
    for (int client = 0; client < 40; ++client) {
        slow.push_back(connectTo(files.port()));
        slow.back().send("GET /version.txt HTTP/1.1\r\n");
    }
    const auto prompt = connectTo(files.port());
    prompt.send("GET / HTTP/1.1\r\n\r\n");
    EXPECT_THAT(readThrough(prompt, "the file"), testing::StartsWith("HTTP/1.1 200"));
    for (const auto& client : slow)
        EXPECT_THAT(readThrough(client, "\r\n\r\n"), testing::StartsWith("HTTP/1.1 408"));
}

} // namespace
} // namespace velmora::server
