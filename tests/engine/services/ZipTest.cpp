/*
 * Packs small archives with libzip and unpacks them over a folder that already holds one file. A
 * refusal must come before anything is replaced: most archives therefore carry a new kept.txt
 * ahead of the bad entry, and the old content must still be there afterwards.
 */
#include "engine/services/Zip.h"

#include "engine/base/FileIo.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <zip.h>

namespace velmora::engine {
namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string name;
    std::string content;
    bool link = false;
};

struct ZipTest : testing::Test {
    ZipTest() { writeFileAtomically(target / "kept.txt", "old"); }

    void pack(const std::vector<Entry>& entries) {
        auto* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        // libzip reads these buffers only in zip_close and does not copy them, so the entries must
        // outlive that call.
        for (const auto& [name, content, link] : entries) {
            const auto index =
                zip_file_add(zip, name.c_str(), zip_source_buffer(zip, content.data(), content.size(), 0), 0);
            // Stored without compression, the content stands literally in the archive, where the
            // damage test looks for it.
            zip_set_file_compression(zip, index, ZIP_CM_STORE, 0);
            // The upper 16 bits of the attributes hold the Unix mode, hence the shift; the entry's
            // content is the link's destination.
            if (link) zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX, uint32_t(S_IFLNK | 0777) << 16);
        }
        ASSERT_EQ(zip_close(zip), 0);
    }

    void expectRefused(const char* reason, ZipLimits limits = {}) {
        EXPECT_THAT([&] { unpackZip(archive, target, limits); },
                    testing::ThrowsMessage<Error>(testing::HasSubstr(reason)));
        EXPECT_EQ(readFile(target / "kept.txt"), "old");
        EXPECT_FALSE(fs::exists(folder.path() / "escaped"));
    }

    test::TempFolder folder;
    fs::path archive = folder.path() / "patch.zip";
    fs::path target = folder.path() / "target";
};

TEST_F(ZipTest, KeepsPathsAndReplacesFiles) {
    const std::string large(200'000, 'x');
    pack({{"kept.txt", "new"}, {"empty/", ""}, {"res/a..b/图.png", large}});
    unpackZip(archive, target);
    EXPECT_EQ(readFile(target / "kept.txt"), "new");
    EXPECT_EQ(readFile(target / "res/a..b/图.png"), large);
    EXPECT_TRUE(fs::is_directory(target / "empty"));
    // The three are kept.txt, empty and res, so no working folder may be left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(target), {}), 3);
}

TEST_F(ZipTest, NoEntryLeavesTheFolder) {
    // The link leads out of the target, so door/escaped would land beside it although the name
    // looks harmless.
    fs::create_directory_symlink(folder.path(), target / "door");
    for (const std::string& name : std::vector<std::string>{"../escaped", "a/../../escaped", "..\\escaped",
                                                            "door/escaped", folder.path() / "escaped"}) {
        SCOPED_TRACE(name);
        pack({{"kept.txt", "new"}, {name, "x"}});
        expectRefused("would leave the folder");
    }
    pack({{"up", "..", true}, {"up/escaped", "x"}});
    expectRefused("is a link");
}

TEST_F(ZipTest, AnEntryWithoutAPlaceOfItsOwnChangesNothing) {
    fs::create_directory(target / "res");
    // In turn: a folder stands where the file should go, a file stands where a folder is needed,
    // two names mean one file, and a name falls into .unpacking.
    for (const auto& [name, reason] : {std::pair("res", "in the way"),
                                       {"kept.txt/x", "in the way"},
                                       {"./kept.txt", "twice"},
                                       {".unpacking/x", "would leave"}}) {
        SCOPED_TRACE(name);
        pack({{"kept.txt", "new"}, {name, "x"}});
        expectRefused(reason);
    }
}

TEST_F(ZipTest, AnOversizedOrDamagedArchiveChangesNothing) {
    pack({{"kept.txt", "new"}, {"second.txt", "payload"}});
    // The contents take 3 + 7 = 10 bytes, one more than allowed.
    expectRefused("too large", {.unpackedBytes = 9});
    expectRefused("too many", {.entries = 1});

    auto bytes = readFile(archive);
    // Only one byte of content changes and no length does, so just the entry's checksum can tell.
    bytes[bytes.find("payload")] = 'P';
    writeFileAtomically(archive, bytes);
    expectRefused("second.txt is damaged");

    // A zip keeps its directory at the end, so the first 40 bytes alone cannot be opened as an
    // archive.
    writeFileAtomically(archive, bytes.substr(0, 40));
    expectRefused("patch.zip");
}

} // namespace
} // namespace velmora::engine
