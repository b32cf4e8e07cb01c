/*
 * Fetches the development server's files through the engine's own HTTP and zip services and
 * compares them with the exact text expected. Each test changes the server with console commands,
 * then calls get, which keeps the run going until the reply is in. Where a request should leave a
 * trace, the test reads the captured log.
 */
#include "engine/base/FileIo.h"
#include "engine/services/Http.h"
#include "engine/services/Zip.h"
#include "tests/support/OnlineRun.h"
#include "tests/support/TempFolder.h"

namespace velmora {
namespace {

using testing::StartsWith;

/// The development server's HTTP side, as the client's own HTTP and zip services see it.
class WebFiles : public test::OnlineRun {
protected:
    // The callback writes into a local variable, so this must not return while the request is
    // open. It advances the run on each pass instead of simply blocking.
    engine::HttpResponse get(const std::string& path) {
        engine::HttpResponse answer;
        engine::http().get(server().endpoint() + path, scope, [&](const auto& response) { answer = response; });
        while (engine::http().busy()) {
            std::this_thread::yield();
            run(Tick);
        }
        return answer;
    }
};

TEST_F(WebFiles, LeadFromTheVersionToTheLoginPort) {
    EXPECT_EQ(get("/version.txt").body, "1");
    // The second table stays empty until there are patches.
    EXPECT_EQ(get("/1/version/version1.txt").body, "{{0,\"" + server().endpoint() + "/serverlist\"},{}}");
    // In a format string a doubled brace prints one, so the four here give the two that open the
    // list.
    const auto firstServer = fmt::format(R"({{{{id=1,name="桃园结义",ip="127.0.0.1",port={},)", server().loginPort());
    EXPECT_THAT(get("/serverlist?channel=test&device=windows").body, StartsWith(firstServer + "state=2,r=1},"));

    // Each list that shows the maintenance is a line of the log, which tells that a player met it.
    const auto listsInMaintenance = [this] {
        // Counts whole lines equal to this text, so a change of wording in the log breaks the
        // test.
        return std::ranges::count(surroundings.log, "handed out the server list in maintenance");
    };
    EXPECT_EQ(listsInMaintenance(), 0);
    server().command("build 2");
    server().command("maintenance on");
    EXPECT_EQ(get("/version.txt").body, "2");
    // Reading the version during maintenance is not logged; only the server list is.
    EXPECT_EQ(listsInMaintenance(), 0);
    EXPECT_THAT(get("/serverlist").body, StartsWith(firstServer + "state=4,"));
    EXPECT_EQ(listsInMaintenance(), 1);
    server().command("maintenance off");
    EXPECT_THAT(get("/serverlist").body, StartsWith(firstServer + "state=2,"));
    EXPECT_EQ(listsInMaintenance(), 1);
}

TEST_F(WebFiles, NoticesStartWithTheMarkAndEscapeTheirTexts) {
    server().command(R"(notice 标题 a "b" \ c)");
    const std::string notices = get("/notice.txt").body;
    // The three bytes are the UTF-8 byte order mark. This is no format string, so both braces are
    // literal.
    EXPECT_THAT(notices, StartsWith("\xEF\xBB\xBF{{id="));
    EXPECT_THAT(notices, testing::EndsWith(R"(name="标题",des2="a \"b\" \\ c"}})"));
}

TEST_F(WebFiles, APatchIsListedAndUnpacks) {
    server().command("patch res/a.txt first");
    server().command("patch res/a.txt the second");
    // Two patches of the same file count separately: the number is 2 and the second table has two
    // entries.
    EXPECT_THAT(get("/1/version/version1.txt").body, testing::MatchesRegex(R"(\{\{2,.*\},\{(0\.000[1-9],){2}\}\})"));

    const test::TempFolder folder;
    // Both packages are unpacked into one folder in this order, so the later text has to win.
    for (const char* package : {"/obb10.zip", "/1/2/qorb.zip"}) {
        engine::writeFileAtomically(folder.path() / "package.zip", get(package).body);
        engine::unpackZip(folder.path() / "package.zip", folder.path());
    }
    EXPECT_EQ(engine::readFile(folder.path() / "res/a.txt"), "the second");

    // With two patches, 0 and 3 lie outside the range. The percent-encoded dots must not lead out
    // of the served tree either.
    for (const char* path : {"/1/0/qorb.zip", "/1/3/qorb.zip", "/velmora.db", "/1/%2e%2e/%2e%2e/etc/passwd", "/"})
        EXPECT_EQ(get(path).status, 404) << path;
}

TEST_F(WebFiles, AnErrorReportBecomesOneLineOfTheLog) {
    EXPECT_TRUE(get("/errorlog/?userid=7&name=%E4%BA%91&message=YQpiPg%3D%3D").ok());
    // The line feed inside the message is written as the four characters \x0a, which keeps the
    // report on one line.
    EXPECT_EQ(surroundings.log.back(), "client error of 7 (云): a\\x0ab>");
}

} // namespace
} // namespace velmora
