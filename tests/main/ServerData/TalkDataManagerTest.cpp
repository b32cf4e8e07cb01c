/*
 * Checks which chat lists a line lands in when it is inserted, and that a full list drops its
 * oldest line. A case builds a line, inserts it into the shared manager, compares the five list
 * lengths as one string of digits, and removes the line by its sender so that the next case starts
 * empty. The lord's country, his black list and one convoy row are set first, because the filing
 * depends on them.
 */
#include "main/ServerData/TalkDataManager.h"

#include "tests/support/ModelFixture.h"

namespace velmora {
namespace {

using Talk = test::ModelFixture;
using Origin = TalkDataManager::Origin;

/// The lengths of the lists: all, system, world, country, private.
std::string filed() {
    const TalkDataManager& talk = GetTalkDataManager();
    // One digit stands for one list only while no list holds ten lines or more. "10100" reads as
    // one line in the list of all and one in the world list.
    return fmt::format("{}{}{}{}{}", talk._ZongHeList.size(), talk._SystemList.size(), talk._WorldList.size(),
                       talk._CountryList.size(), talk._SiliaoList.size());
}

TEST_F(Talk, ALineIsFiledUnderTheTabsThatShowIt) {
    struct Case {
        int uid, channel, msgType, country;
        Origin origin;
        const char* lists;
        const char* text = "";
    };
    // With the lord in country 1, a live country line from country 2 reaches only the list of all,
    // while the same line from History is filed under the country too.
    player()._Country = 1;
    // Lines from uid 13 must be filed nowhere, not even in the list of all.
    player()._blackList = {13};
    // The texts that end in "|28" count as invitations through this row, and go into all five
    // lists.
    editableTables()._convoyGoldDataManager.set(28, {.lv = 28});
    for (const Case& c : std::initializer_list<Case>{{1, gWorldChannel, 0, 2, Origin::Live, "10100"},
                                                     {13, gWorldChannel, 0, 1, Origin::Live, "00000"},
                                                     {1, gCountryChannel, 0, 1, Origin::Live, "10010"},
                                                     {1, gCountryChannel, 0, 2, Origin::Live, "10000"},
                                                     {1, gCountryChannel, 0, 2, Origin::History, "10010"},
                                                     {1, gSiliaoChannel, 1, 1, Origin::Live, "10001"},
                                                     {1, gSiliaoChannel, 12, 1, Origin::Live, "11111", "@a@|28"},
                                                     {1, gSiliaoChannel, 14, 1, Origin::History, "11111", "|28"},
                                                     // Only an invitation that names a lord level is one.
                                                     {1, gSiliaoChannel, 12, 1, Origin::Live, "10001", "@a@"},
                                                     {1, gSiliaoChannel, 12, 1, Origin::Live, "10001", "@a@|0"},
                                                     {1, gSiliaoChannel, 12, 1, Origin::Live, "10001", "@a@|28x"},
                                                     {1, gSiliaoChannel, 12, 1, Origin::Live, "10001", "@a@|9999"},
                                                     {1, gSiliaoChannel, 11, 1, Origin::Live, "10001", "@a@|28"},
                                                     {1, gSiliaoChannel, 15, 1, Origin::Live, "10001", "@a@|28"},
                                                     {1, gSystemChannel, 0, 1, Origin::Live, "11111"},
                                                     {1, gSystemChannel, -1, 1, Origin::Live, "11000"}}) {
        TalkData line = TalkDataManager::CreateTalk(c.uid);
        line.channel = c.channel;
        line.msgType = c.msgType;
        line.country = c.country;
        line.text = c.text;
        GetTalkDataManager().insertTalkData(line, c.origin);
        EXPECT_EQ(filed(), c.lists) << "channel " << c.channel << ", type " << c.msgType << " " << c.text;

        // The removal must reach every list the line was filed in, or the leftover would add to
        // the next case's digits.
        GetTalkDataManager().removeTalkData(c.uid);
        EXPECT_EQ(filed(), "00000");
    }
}

TEST_F(Talk, AListKeepsItsNewestFifty) {
    // Ascending uids show which end is cut: the 51st line pushes out uid 1, so uid 2 is then at
    // the front.
    for (int uid = 1; uid <= 51; ++uid)
        GetTalkDataManager().insertTalkData(TalkDataManager::CreateTalk(uid));
    EXPECT_EQ(GetTalkDataManager()._WorldList.size(), 50u);
    EXPECT_EQ(GetTalkDataManager()._WorldList.front().uid, 2);
}

} // namespace
} // namespace velmora
