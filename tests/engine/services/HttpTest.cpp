/*
 * Runs the HTTP client against a loopback socket that the test answers itself, all on one thread.
 * A test starts a request, waits for it with receiveUpTo, sends all or part of an answer and calls
 * finish, which hangs up and runs the scheduler until the client is idle. Completions and progress
 * land in the fixture's fields, where the test reads them.
 */
#include "engine/services/Http.h"

#include "engine/base/FileIo.h"
#include "engine/base/Scheduler.h"
#include "tests/support/FreshRun.h"
#include "tests/support/TempFolder.h"

#include <netinet/in.h>
#include <thread>
#include <unistd.h>

namespace velmora::engine {
namespace {

/// Plays the server by hand, so that an answer can stop anywhere.
class HttpTest : public test::FreshRun {
protected:
    HttpTest() {
        // The port is left at zero, so the system picks a free one; getsockname then reads it back
        // for the url.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        listen(_listener, 1);
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
        url = fmt::format("http://127.0.0.1:{}/file", ntohs(address.sin_port));
    }
    ~HttpTest() override {
        hangUp();
        close(_listener);
    }

    // Sockets here never block, because the client advances only while this loop updates the
    // scheduler. The limit means at least ten seconds of real waiting before a failure.
    static void runUntil(const std::function<bool()>& done) {
        for (int frame = 0; !done(); ++frame) {
            ASSERT_LT(frame, 20'000);
            scheduler().update(0.03);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    std::string receiveUpTo(std::string_view ending = "\r\n\r\n") {
        std::string request;
        // Takes a new connection each time and overwrites the old descriptor, so an earlier peer
        // must be hung up first.
        runUntil([&] { return (_peer = accept4(_listener, nullptr, nullptr, SOCK_NONBLOCK)) >= 0; });
        runUntil([&] {
            for (char c = 0; read(_peer, &c, 1) == 1;)
                request += c;
            return request.ends_with(ending);
        });
        return request;
    }

    // MSG_NOSIGNAL turns writing to a connection the client has dropped into an error instead of a
    // signal that ends the process.
    void answer(std::string_view bytes) { send(_peer, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // The length is announced as given, whatever the body holds: 8 with "ab" leaves the answer
    // unfinished until more bytes or a hang-up follow.
    void answer(int status, size_t length, std::string_view body) {
        answer(fmt::format("HTTP/1.1 {} X\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}", status, length, body));
    }
    void hangUp() {
        // Forgets the descriptor as it closes it, so finish and the destructor can both call this.
        if (_peer >= 0) close(std::exchange(_peer, -1));
    }
    void finish() {
        hangUp();
        runUntil([] { return !http().busy(); });
    }

    void startDownload() {
        http().download(
            url, target, owner, [this](int percent) { progress.push_back(percent); }, keep);
        receiveUpTo();
    }

    std::string url;
    Scope owner;
    test::TempFolder folder;
    std::filesystem::path target = folder.path() / "new/patch.zip";
    std::vector<int> progress;
    std::optional<HttpResponse> response;
    HttpClient::Completion keep = [this](const HttpResponse& given) { response = given; };

private:
    int _listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    int _peer = -1;
};

TEST_F(HttpTest, ACompletionMayStartTheNextRequest) {
    http().get(url + "?a=1", owner,
               [this](const HttpResponse& first) { http().get(url + "?b=" + first.body, owner, keep); });
    EXPECT_THAT(receiveUpTo(), testing::StartsWith("GET /file?a=1 "));
    answer(200, 5, "hello");
    hangUp();

    EXPECT_THAT(receiveUpTo(), testing::StartsWith("GET /file?b=hello "));
    answer(404, 4, "gone");
    finish();
    EXPECT_EQ(response.value().status, 404);
    EXPECT_EQ(response.value().body, "gone");
}

TEST_F(HttpTest, ADownloadTellsItsProgressAndAppearsOnlyWhenWhole) {
    startDownload();
    answer(200, 8, "ab");
    // Holding back the rest until progress arrives makes 2 of 8 bytes show up as 25 before the
    // 100.
    runUntil([&] { return !progress.empty(); });
    EXPECT_FALSE(exists(target));
    answer("cdefgh");
    finish();
    EXPECT_THAT(progress, testing::ElementsAre(25, 100));
    EXPECT_TRUE(response.value().ok());
    EXPECT_EQ(readFile(target), "abcdefgh");
}

TEST_F(HttpTest, ACutOffOrRefusedDownloadLeavesNoFile) {
    // The first answer breaks off after 2 of 8 bytes and reports status 0 despite the 200 already
    // sent; the second is complete but refused, and keeps its 404. The folder must be empty, so no
    // partial file may remain under another name either.
    for (const auto& [sent, length, seen] : {std::tuple(200, 8, 0), std::tuple(404, 2, 404)}) {
        startDownload();
        answer(sent, length, "ab");
        finish();
        EXPECT_EQ(response.value().status, seen);
        EXPECT_FALSE(response.value().fileError);
        EXPECT_TRUE(is_empty(target.parent_path()));
    }
}

TEST_F(HttpTest, AnUnwritableTargetIsToldFromANetworkFailure) {
    // A plain file stands where the download needs a folder. The answer itself is whole, so only
    // the writing can fail.
    writeFileAtomically(target.parent_path(), "not a folder");
    startDownload();
    answer(200, 2, "ab");
    finish();
    EXPECT_FALSE(response.value().ok());
    EXPECT_TRUE(response.value().fileError);
}

TEST_F(HttpTest, ARequestEndsWithItsOwner) {
    startDownload();
    answer(200, 2, "ab");
    // The request has already been answered in full, yet dropping the owner must suppress the
    // completion and clear away what was written.
    owner.reset();
    finish();
    EXPECT_FALSE(response);
    EXPECT_TRUE(is_empty(target.parent_path()));
}

TEST_F(HttpTest, NoAddressReachesALocalFile) {
    writeFileAtomically(target, "secret");
    http().get("file://" + target.string(), owner, keep);
    // Even an address refused outright is reported later, from the scheduler, and never from
    // inside get.
    EXPECT_FALSE(response);
    finish();
    EXPECT_EQ(response.value().body, "");
    EXPECT_NE(response.value().error, "");
}

} // namespace
} // namespace velmora::engine
