/*
 * Runs a game world inside the test process, lets test visitors send it packets, and compares
 * their replies, the pushes, the log and the stored records with worked-out values. The small
 * records and packets come first, then a fixture whose handlers spend coins from them, then the
 * tests. Handlers belong to the running world, so a test that restarts it must register them again
 * before it spends. Time moves when a test changes `surroundings.time` or gives the clock command.
 */
#include "engine/base/FileIo.h"
#include "tests/support/ServerRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WireBytes.h"

namespace velmora::server {
namespace {

using namespace PacketState;
using testing::ElementsAre;
using testing::HasSubstr;

struct Purse {
    static constexpr std::string_view key = "test purse";
    // A lord without a stored record starts with these 10 coins, and the sums in the tests below
    // count on it.
    int32_t coins = 10;
    void fields(auto& io) { io(coins); }
};

/// The same record after a later version has added to it.
struct WiderPurse {
    // Sharing the key makes this type read what was saved as a Purse. Coins come from the stored
    // record, while fields it lacks keep their defaults, so gems stays 7.
    static constexpr std::string_view key = Purse::key;
    int32_t coins = 0;
    int32_t gems = 7;
    std::map<int32_t, std::string> notes;
    void fields(auto& io) { io(coins, gems, keyed(notes)); }
};

/// One that stays loaded between transactions.
struct KeptPurse {
    static constexpr std::string_view key = "test kept purse";
    static constexpr bool kept = true;
    int32_t coins = 10;
    bool operator==(const KeptPurse&) const = default;
    void fields(auto& io) { io(coins); }
};

struct Spend {
    // On the wire this is 01 7f 00 00, which the test of bad requests spells out by hand, so a new
    // id must be changed there too.
    static constexpr auto id = PacketDefine(0x7F01);
    struct Request {
        int32_t coins = 0;
        void fields(auto& io) { io(coins); }
    };
    struct Reply {
        int32_t result = 0;
        int32_t team = 0;
        // The order here is the order on the wire: four bytes of result, then four of team.
        void fields(auto& io) { io(result, team); }
    };
};

struct Balance {
    static constexpr auto id = PacketDefine(0xFF01);
    int32_t coins = 0;
    void fields(auto& io) { io(coins); }
};

struct SpendKept {
    static constexpr auto id = PacketDefine(0x7F02);
    using Request = Spend::Request;
    using Reply = msg::ResultOnly;
};

class WorldTest : public test::ServerRun {
protected:
    WorldTest() { addSpending(); }

    /// Charges and pushes before it checks, so that there is something to undo.
    void addSpending() {
        world().handle<Spend>([](Call& call, const Spend::Request& request) {
            auto& purse = call.record<Purse>();
            purse.coins -= request.coins;
            call.push(Balance{purse.coins});
            // A negative amount stands for a handler's fault. By now -5 has raised the purse from
            // 10 to 15 and queued a push, and both must vanish.
            if (request.coins < 0) throw std::logic_error("a bug");
            require(purse.coins >= 0, GX_EMORE, "{} short", -purse.coins);
            return Spend::Reply{.team = call.team};
        });
    }
    /// The same from a kept purse.
    void addKeptSpending() {
        world().handle<SpendKept>([](Call& call, const Spend::Request& request) {
            auto& purse = call.record<KeptPurse>();
            purse.coins -= request.coins;
            if (request.coins < 0) throw std::logic_error("a bug");
            require(purse.coins >= 0, GX_EMORE, "{} short", -purse.coins);
        });
    }

    int32_t coinsOf(const test::Visitor& lord) { return world().record<Purse>(lord.uid()).coins; }
};

TEST_F(WorldTest, ARequestChangesItsOwnLordAndPushesBeforeItsReply) {
    auto other = registerLord("other");
    auto lord = logIn();
    lord.ask<msg::MapTeam>({2});

    EXPECT_EQ(lord.ask<Spend>({4}).team, 2);
    // The push and the reply to the spending. The answer to the team request before it is no
    // longer among the frames.
    ASSERT_EQ(lord.frames().size(), 2u);
    EXPECT_EQ(lord.pushes<Balance>().at(0).coins, 6);
    EXPECT_EQ(coinsOf(other), 10);
    EXPECT_TRUE(other.pushes<Balance>().empty());
}

TEST_F(WorldTest, ARefusalOrAFaultUndoesEverything) {
    auto lord = logIn();
    // 10 - 11 leaves -1, so the log says "1 short". The single frame is the reply, as the queued
    // push was dropped.
    EXPECT_EQ(lord.ask<Spend>({11}).result, GX_EMORE);
    EXPECT_EQ(lord.frames().size(), 1u);
    EXPECT_THAT(surroundings.log.back(), HasSubstr("1 short"));

    EXPECT_EQ(lord.ask<Spend>({-5}).result, GX_EFAIL);
    EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("a bug")));

    // Spending nothing succeeds and pushes again, which shows that the lord can still be served
    // and that the purse is back at 10.
    lord.ask<Spend>({0});
    EXPECT_EQ(lord.frames().size(), 2u);
    EXPECT_EQ(coinsOf(lord), 10);
}

/// It stays loaded from one transaction to the next, so what a refusal or a fault changed must go with it; and what
/// was saved is what a restart reads.
TEST_F(WorldTest, AKeptRecordIsUndoneByARefusalOrAFaultAndOutlivesARestart) {
    const test::TempFolder home;
    restartIn(home.path());
    addKeptSpending();
    auto lord = logIn();
    const int32_t uid = lord.uid();
    // Asks for the current world at each call, so it also works after the restart, when the uid is
    // what identifies the lord.
    const auto coins = [&] {
        int32_t held = 0;
        world().transact([&] { held = world().record<KeptPurse>(uid).coins; });
        return held;
    };
    EXPECT_EQ(lord.ask<SpendKept>({4}).result, Success);
    EXPECT_EQ(coins(), 6);
    EXPECT_EQ(lord.ask<SpendKept>({7}).result, GX_EMORE);
    EXPECT_EQ(coins(), 6);
    EXPECT_EQ(lord.ask<SpendKept>({-5}).result, GX_EFAIL);
    EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("a bug")));
    EXPECT_EQ(coins(), 6);
    // A success after the two failures: 6 - 1 leaves 5, the value that the restarted world must
    // read back.
    EXPECT_EQ(lord.ask<SpendKept>({1}).result, Success);

    restartIn(home.path());
    EXPECT_EQ(coins(), 5);
}

TEST_F(WorldTest, SumsUpTheRepeatedRefusalsOfOnePeerOnceASecond) {
    auto lord = logIn();
    auto other = registerLord("other");
    const size_t before = surroundings.log.size();
    const auto linesSince = [&](size_t start) {
        world().update();
        return std::vector(surroundings.log.begin() + ptrdiff_t(start), surroundings.log.end());
    };
    // Each refusal restores the purse to 10, so the shortfalls run from 1 to 50. The first is
    // logged at once and the other 49 are held back for the summary.
    for (int coins = 11; coins <= 60; ++coins)
        lord.ask<Spend>({coins});
    // Another peer is counted apart, so its first refusal gets its own line though the same second
    // has not ended.
    other.ask<Spend>({12});
    EXPECT_THAT(linesSince(before), ElementsAre(HasSubstr("1 short"), HasSubstr("2 short")));

    surroundings.time += 1;
    const size_t second = surroundings.log.size();
    EXPECT_THAT(linesSince(second), ElementsAre(HasSubstr("49 more in 1 s, the last: refused request 0x7f01")));
    EXPECT_THAT(surroundings.log.back(), HasSubstr("50 short"));
    // The next refusal starts a second of its own.
    lord.ask<Spend>({70});
    EXPECT_THAT(surroundings.log.back(), HasSubstr("60 short"));
}

TEST_F(WorldTest, AnswersBadRequestsUnderTheirOwnIdWithEveryField) {
    auto lord = logIn();
    const auto answer = [&](const std::string& bytes) {
        lord.send(bytes);
        // Gives an empty string unless exactly one frame came back, so silence or an extra frame
        // fails the comparison.
        return lord.frames().size() == 1 ? lord.frames()[0].bytes() : "";
    };
    // Length 14 in two bytes, low byte first and counting itself, then the id, the result 3 and a
    // team of 0. A refusal still carries the whole reply.
    const std::string refused = test::bytesOf("0e00 017f0000  03000000 00000000");
    // Two bytes of body where the coins need four.
    EXPECT_EQ(answer(test::bytesOf("0800 017f0000  0100")), refused);
    // 0x9c41 is 40001, the length of the whole packet, so the zeros fill what the six bytes of
    // length and id leave.
    EXPECT_EQ(answer(test::bytesOf("419c 017f0000") + std::string(40001 - 6, '\0')), refused);
    // No handler is registered for 0x7F02 in this test, so the reply holds just a result, 2 here.
    EXPECT_EQ(answer(test::bytesOf("0600 027f0000")), test::bytesOf("0a00 027f0000  02000000"));
    EXPECT_FALSE(lord.closed());

    // A length of 5 cannot cover the six bytes of length and id, and here the connection is closed
    // instead of answered.
    lord.send(test::bytesOf("0500 017f0000"));
    EXPECT_TRUE(lord.closed());
}

TEST_F(WorldTest, RecordsAndTheClockOutliveARestartAndNewFields) {
    const test::TempFolder home;
    restartIn(home.path());
    addSpending();
    const int32_t today = world().today();
    auto lord = logIn();
    const int32_t uid = lord.uid();
    lord.ask<Spend>({3});
    world().runCommand("clock 2d");
    // The first world is still running on this folder, so a second one must fail to start.
    EXPECT_THAT([&] { World(surroundings.options(home.path()), installFeatures); },
                testing::ThrowsMessage<engine::Error>(testing::EndsWith("velmora.db is open in another server")));

    restartIn(home.path());
    EXPECT_EQ(world().today(), today + 2);
    world().transact([&] { world().record<WiderPurse>(uid).notes = {{1, "a"}, {5, "b"}}; });
    const auto& purse = world().record<WiderPurse>(uid);
    // 10 - 3 was saved by the narrower type. The 7 gems are the default and match by chance.
    EXPECT_EQ(purse.coins, 7);
    EXPECT_EQ(purse.gems, 7);
    EXPECT_THAT(purse.notes, ElementsAre(std::pair(1, "a"), std::pair(5, "b")));
}

TEST_F(WorldTest, TimeCatchesUpEachSecondAndSurvivesARefusal) {
    auto lord = logIn();
    world().update();
    world().hooks.catchUp.add([](Call& call) { ++call.record<Purse>().coins; });
    // The clock has not moved since the last update, so the new hook does not run and the purse
    // stays at 10.
    world().update();
    EXPECT_EQ(coinsOf(lord), 10);
    surroundings.time += 1;
    world().update();
    EXPECT_EQ(coinsOf(lord), 11);
    // The charge of 99 is undone, but the coin added by catching up for this request stays, which
    // makes 12.
    EXPECT_EQ(lord.ask<Spend>({99}).result, GX_EMORE);
    EXPECT_EQ(coinsOf(lord), 12);
}

TEST_F(WorldTest, MischiefHitsOneRequestAndSparesTheRoutineOnes) {
    auto lord = logIn();
    world().runCommand("refuse 5");
    world().runCommand("stall");
    EXPECT_EQ(lord.ask<msg::MapTeam>().result, Success);
    // Staged faults are met in the order they were given: the refusal first, then the stall, which
    // leaves the request without an answer. The third request alone is charged, hence 9 coins.
    EXPECT_EQ(lord.ask<Spend>({1}).result, GX_EBUSY);
    EXPECT_THROW(lord.ask<Spend>({1}), engine::Error);
    EXPECT_EQ(lord.ask<Spend>({1}).result, Success);
    EXPECT_EQ(coinsOf(lord), 9);
}

TEST_F(WorldTest, LiftedMischiefMeetsNoLaterRequest) {
    auto lord = logIn();
    world().runCommand("stall");
    world().runCommand("refuse 5 99");
    EXPECT_EQ(world().runCommand("lift"), "2 lifted");
    EXPECT_EQ(lord.ask<Spend>({1}).result, Success);
    EXPECT_EQ(world().runCommand("lift"), "0 lifted");
    world().runCommand("refuse 5");
    EXPECT_EQ(lord.ask<Spend>({1}).result, GX_EBUSY) << "a fault staged after the lift is met";
}

TEST_F(WorldTest, ASeedMakesTheDrawsAfterItTheSameWhateverWasDrawnBefore) {
    const auto drawsAfterSeed = [&](int before) {
        for (int draw = 0; draw < before; ++draw)
            world().rng.next();
        world().runCommand("seed 7");
        // Braces evaluate from left to right, so the two draws keep their order.
        return std::array{world().rng.next(), world().rng.next()};
    };
    const auto fresh = drawsAfterSeed(0);
    EXPECT_EQ(drawsAfterSeed(3), fresh);
    engine::Random started(7);
    EXPECT_EQ(fresh[0], started.next()) << "as a server started with that seed";
}

TEST_F(WorldTest, ABadCommandSaysSoAndChangesNothing) {
    const int64_t before = world().now();
    for (const char* line :
         {"dance", "clock soon", "clock -1", "clock 1h more", "clock 99999999d", "kick", "kick x", "seed", "seed x"})
        EXPECT_THROW(world().runCommand(line), engine::Error) << line;
    EXPECT_EQ(world().now(), before);
}

TEST_F(WorldTest, SettingsInTheHomeOverrideKeyByKey) {
    const test::TempFolder home;
    // Mixes a comment, both kinds of line ending and stray spaces, which the parser must accept.
    // It has to be written before the restart, since the new world reads it as it starts.
    engine::writeFileAtomically(home.path() / "settings.ini", "# mine\n[account demo]\r\n  country =  2 \r\n");
    restartIn(home.path());
    EXPECT_EQ(world().accounts.at(logIn().uid()).country, 2);

    // The third line has no equals sign, and the error must name that line.
    EXPECT_THAT([] { Settings().merge("[a]\nb = 1\noops"); },
                testing::ThrowsMessage<engine::Error>(HasSubstr("line 3")));
}

} // namespace
} // namespace velmora::server
