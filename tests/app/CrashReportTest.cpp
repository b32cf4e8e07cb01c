#include "engine/base/FileIo.h"
#include "tests/support/Program.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// Waits until a program has written the text to its terminal's file, and gives all that it wrote.
std::string awaitText(const fs::path& terminal, std::string_view text) {
    for (int tries = 0; tries < test::ProgramPatienceMilliseconds / 50; ++tries) {
        if (std::string written = engine::readFile(terminal); written.find(text) != written.npos) return written;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw engine::Error("{} never came: {}", text, engine::readFile(terminal));
}

/// The real client and the real server, each on a home of its own; the client draws into no window.
class ClientProgram : public testing::Test {
protected:
    ClientProgram() {
        const int port = test::numberAfter("listening on http://127.0.0.1:", test::readThrough(*server.console, "\n"));
        endpoint = fmt::format("http://127.0.0.1:{}", port);
        // The client's settings come from its home before its installed files.
        engine::writeFileAtomically(client.path() / "config.xml", "<config><UPLOAD_ERROR>true</UPLOAD_ERROR></config>");
    }

    test::Program play() const {
        return {"velmora",
                {"--home", client.path().string(), "--endpoint", endpoint},
                client.path() / "terminal.txt",
                {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}};
    }

    const test::TempFolder serverHome, client;
    const fs::path serverLog = serverHome.path() / "terminal.txt";
    test::Program server{"velmora-server", {"--home", serverHome.path().string(), "--port", "0"}, serverLog};
    std::string endpoint;
};

TEST_F(ClientProgram, ASegmentationFaultLeavesAReportThatTheNextStartUploadsOnce) {
    // A report that an earlier run left: its upload tells that the client reports crashes by now. Its stack is as deep
    // and as long-named as one in the standard library's templates, more than the error log reads in one request.
    std::string earlier = "an earlier crash\n";
    for (int frame = 0; frame < 60; ++frame)
        earlier += fmt::format(
            "  #{} 0x5645e7e2dbbd std::__invoke_impl<void, std::_Bind_front<void (velmora::UIUpdateLayer::*)"
            "(velmora::engine::HttpResponse const&), velmora::UIUpdateLayer*>&>(std::__invoke_other)+0x{:x}\n",
            frame, frame);
    engine::writeFileAtomically(client.path() / "logs/crash-20260101-000000-1.txt", earlier);
    {
        test::Program player = play();
        const std::string told = awaitText(serverLog, "client error of 0 (unknow): an earlier crash");
        EXPECT_THAT(told, HasSubstr("#0 0x5645e7e2dbbd std::__invoke_impl"));
        EXPECT_THAT(told, HasSubstr("more lines left out"));
        const int status = player.crash(SIGSEGV);
        EXPECT_TRUE(test::endedBy(status, SIGSEGV)) << status;
    }
    std::string report;
    for (const auto& file : fs::directory_iterator(client.path() / "logs"))
        if (file.path().extension() == ".txt") report += engine::readFile(file.path());
    EXPECT_THAT(report, HasSubstr("\nGAME ERROR: SIGSEGV (segmentation fault), sent by process "));
    EXPECT_THAT(report, HasSubstr("\nvelmora 1.11.0 (build 1), process "));
    EXPECT_THAT(report, HasSubstr("\nscreens on display: "));
    // Stopped inside the heap's own functions (the client allocates all through its start), the report spells the
    // names as the linker does, for the demangler would wait on the heap's lock.
    const auto namesPlay = testing::AnyOf(HasSubstr(" (anonymous namespace)::play(velmora::ClientOptions const&)+0x"),
                                          HasSubstr(" _ZN12_GLOBAL__N_14playERKN7velmora13ClientOptionsE+0x"));
    EXPECT_THAT(report, namesPlay);
    EXPECT_THAT(engine::readFile(client.path() / "terminal.txt"), HasSubstr(report));

    const test::Program again = play();
    const std::string log = awaitText(serverLog, "GAME ERROR: SIGSEGV");
    EXPECT_THAT(log, namesPlay);
    size_t uploads = 0;
    for (size_t at = 0; (at = log.find("client error of", at)) != log.npos; ++at)
        ++uploads;
    EXPECT_EQ(uploads, 2u) << log;
}

} // namespace
} // namespace velmora
