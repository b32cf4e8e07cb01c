/*
 * Writes values through one key-value store and reads them through a second one opened on the same
 * path, which stands for a restart. Damaged and unwritable files are made by hand, and the
 * failures reported during the run are then taken and compared.
 */
#include "engine/services/KeyValueStore.h"

#include "engine/base/FileIo.h"
#include "tests/support/FreshRun.h"
#include "tests/support/TempFolder.h"

namespace velmora::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct KeyValueStoreTest : test::FreshRun {
    KeyValueStore reopened() {
        KeyValueStore store;
        store.open(file);
        return store;
    }

    test::TempFolder folder;
    std::filesystem::path file = folder.path() / "settings.xml";
};

TEST_F(KeyValueStoreTest, EveryKindSurvivesARestartExactly) {
    const std::string awkward = " 刘备 <&\"'>\n\ttail ";
    auto before = reopened();
    before.setBool("flag", true);
    before.setInt("int", -2147483647);
    before.setFloat("float", 0.1f);
    before.setDouble("double", 1.0 / 3);
    before.setString("text", awkward);

    // The first store is still alive here, so its values must have reached the file without
    // waiting for its end.
    const auto after = reopened();
    EXPECT_TRUE(after.getBool("flag"));
    EXPECT_EQ(after.getInt("int"), -2147483647);
    EXPECT_EQ(after.getFloat("float"), 0.1f);
    EXPECT_EQ(after.getDouble("double"), 1.0 / 3);
    EXPECT_EQ(after.getString("text"), awkward);
    // A key read as another kind gives that kind's default, just as an absent key does.
    EXPECT_EQ(after.getString("int"), "");
    EXPECT_EQ(after.getInt("never written"), 0);
}

TEST_F(KeyValueStoreTest, ADamagedFileIsSetAsideWhole) {
    for (const std::string content : {"", "<settings><int key='a' value='1'/>", "<other/>",
                                      "<settings><int key='a' value='1'/><int key='b' value='x'/></settings>"}) {
        writeFileAtomically(file, content);
        auto store = reopened();
        EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("settings.xml"))) << content;
        // The last content holds a valid a of 1, yet 0 is expected: one bad value discards the
        // good ones too.
        EXPECT_EQ(store.getInt("a"), 0);
        EXPECT_EQ(readFile(file.string() + ".damaged"), content);

        store.setInt("a", 2);
        EXPECT_EQ(reopened().getInt("a"), 2);
    }
}

TEST_F(KeyValueStoreTest, AValueThatCannotBeSavedIsReportedAndKeptForTheRun) {
    // A plain file now stands where the path needs a folder, so nothing can be created below it.
    writeFileAtomically(file, "not a folder");
    KeyValueStore store;
    store.open(file / "settings.xml");
    store.setInt("a", 5);
    EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("cannot write")));
    EXPECT_EQ(store.getInt("a"), 5);
}

} // namespace
} // namespace velmora::engine
