/*
 * Checks the friend list, the blacklist, the recommendations and the search through requests of
 * one logged-in lord. Friends and blocked lords share a single list, where a flag tells them
 * apart, and both the recommendations and the fifty-friend limit are tested against what has been
 * put on it. Talkers, which the server provides itself, can be listed and found just like
 * registered lords.
 */
#include "protocol/messages/Social.h"
#include "server/features/Talkers.h"
#include "tests/support/ServerRun.h"

namespace velmora::server {
namespace {

using namespace PacketState;

class FriendsTest : public test::ServerRun {
protected:
    // Logs in while the fixture is being constructed, after its base, so every test body starts
    // with a connected lord.
    test::Visitor demo = logIn();
};

TEST_F(FriendsTest, ListsFriendsAndBlockedLordsWithTheirState) {
    const auto talker = talkers(world()).front();
    auto rival = registerLord("rival", 2);
    world().runCommand("set rival level 12");

    EXPECT_TRUE(demo.ask<msg::FriendList>().entries.empty());
    EXPECT_EQ(demo.ask<msg::AddFriend>({talker.id}).result, Success);
    EXPECT_EQ(demo.ask<msg::AddFriend>({talker.id}).result, GX_EDUP);
    EXPECT_EQ(demo.ask<msg::AddFriend>({rival.uid()}).result, Success);
    EXPECT_EQ(demo.ask<msg::AddFriend>({demo.uid()}).result, GX_EPARAM);
    EXPECT_EQ(demo.ask<msg::AddFriend>({FirstTalkerId + 99}).result, GX_ENOTEXIST);
    // Blocking a friend keeps one entry for him and sets its flag, so the list below has two
    // entries and not three.
    EXPECT_EQ(demo.ask<msg::SetBlack>({rival.uid(), 1}).result, Success);

    const auto entries = demo.ask<msg::FriendList>().entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, talker.id);
    EXPECT_EQ(entries[0].name, talker.name);
    EXPECT_EQ(entries[0].level, talker.level);
    EXPECT_EQ(entries[0].black, 0);
    EXPECT_EQ(entries[0].online, 1);
    EXPECT_EQ(entries[1].id, rival.uid()) << "blocking takes him off the friends";
    EXPECT_EQ(entries[1].black, 1);
    EXPECT_EQ(entries[1].level, 12);
    EXPECT_EQ(entries[1].side, 2);
    EXPECT_EQ(entries[1].online, 1);

    EXPECT_EQ(demo.ask<msg::DelFriend>({talker.id}).result, Success);
    EXPECT_EQ(demo.ask<msg::DelFriend>({talker.id}).result, GX_ENOTEXIST);
    // Unblocking removes the entry altogether and does not make him a friend again. That is why a
    // second unblock finds nobody and the list ends up empty.
    EXPECT_EQ(demo.ask<msg::SetBlack>({rival.uid(), 0}).result, Success);
    EXPECT_EQ(demo.ask<msg::SetBlack>({rival.uid(), 0}).result, GX_ENOTEXIST);
    EXPECT_TRUE(demo.ask<msg::FriendList>().entries.empty());

    // The talker was deleted as a friend above, so this also shows that a lord can be blocked
    // without being a friend first. The blacklist is then pushed at the next login without a
    // request.
    EXPECT_EQ(demo.ask<msg::SetBlack>({talker.id, 1}).result, Success);
    auto again = logIn();
    const auto blacklists = again.pushes<msg::BlackListNotify>();
    ASSERT_EQ(blacklists.size(), 1u);
    EXPECT_THAT(blacklists[0].playerIds, testing::ElementsAre(talker.id));
}

TEST_F(FriendsTest, AddsFiftyFriendsAtMost) {
    // With the twelve talkers these make 51 ids, one more than the limit, so the last add can fail
    // for no reason but the full list.
    for (int i = 0; i < 39; ++i)
        registerLord(fmt::format("lord{}", i));
    std::vector<int32_t> ids;
    for (const auto& talker : talkers(world()))
        ids.push_back(talker.id);
    // His own id must stay out, because adding oneself is refused with GX_EPARAM and would break
    // the run of fifty successes.
    for (const Account& account : world().accounts.all())
        if (account.uid != demo.uid()) ids.push_back(account.uid);
    // Guards the reads up to ids[50] below.
    ASSERT_GT(ids.size(), 50u);
    for (size_t i = 0; i < 50; ++i)
        ASSERT_EQ(demo.ask<msg::AddFriend>({ids[i]}).result, Success) << i;
    EXPECT_EQ(demo.ask<msg::AddFriend>({ids[50]}).result, GX_EMORE);
}

TEST_F(FriendsTest, RecommendsUpToSixUnlistedLordsOfLevelTenOrMore) {
    registerLord("low", 1); // level 1
    // Each round takes two talkers out of the pool, one as a friend and one as blocked. The rounds
    // therefore start with 12, 10, 8 and 6 candidates, just enough for a full six each time, and 4
    // remain afterwards.
    for (int round = 0; round < 4; ++round) {
        const auto candidates = demo.ask<msg::FriendRefresh>().candidates;
        ASSERT_EQ(candidates.size(), 6u);
        for (const auto& candidate : candidates) {
            EXPECT_NE(candidate.id, demo.uid());
            EXPECT_GE(candidate.level, 10);
            EXPECT_NE(candidate.name, "low");
        }
        demo.ask<msg::AddFriend>({candidates.front().id});
        demo.ask<msg::SetBlack>({candidates.back().id, 1});
    }
    // Twelve talkers, eight of them listed now: what is left is fewer than six.
    const auto left = demo.ask<msg::FriendRefresh>().candidates;
    EXPECT_EQ(left.size(), 4u);
    const auto listed = demo.ask<msg::FriendList>().entries;
    for (const auto& candidate : left)
        EXPECT_TRUE(std::ranges::none_of(listed, [&](const auto& entry) { return entry.id == candidate.id; }));
}

TEST_F(FriendsTest, SearchesByIdOrByExactName) {
    const auto talker = talkers(world()).at(3);
    auto rival = registerLord("rival", 2);
    // A request carries either an id or a name, with the other left at zero or empty. A failed
    // search returns a found id of 0, a part of a name does not match, and the searching lord
    // can't find himself.
    const std::tuple<int32_t, std::string, int32_t, int32_t> cases[] = {
        // id, name, result, found
        {talker.id, "", Success, talker.id},
        {0, talker.name, Success, talker.id},
        {rival.uid(), "", Success, rival.uid()},
        {0, "rival", Success, rival.uid()},
        {0, "riv", GX_ENOTEXIST, 0},
        {0, "", GX_ENOTEXIST, 0},
        {12345, "", GX_ENOTEXIST, 0},
        {demo.uid(), "", GX_ENOTEXIST, 0},
        {0, "云中子龙", GX_ENOTEXIST, 0},
    };
    for (const auto& [id, name, result, found] : cases) {
        const auto reply = demo.ask<msg::FriendSearch>({id, name});
        EXPECT_EQ(reply.result, result) << id << name;
        EXPECT_EQ(reply.found.id, found) << id << name;
    }
    EXPECT_EQ(demo.ask<msg::FriendSearch>({0, talker.name}).found.level, talker.level);
}

} // namespace
} // namespace velmora::server
