/*
 * Checks who hears a chat line, which lines are refused, how long a speaker must wait, what a
 * login brings back, and how the server's own talkers behave. A test speaks with say(), moves time
 * with pass(), and looks at what arrived with lines() or heard(). Both of these empty the
 * visitor's pushes, so each line is seen once and a later look shows only what is newer.
 */
#include "protocol/messages/Social.h"
#include "server/features/Talkers.h"
#include "tests/support/ServerRun.h"
#include "tests/support/TempFolder.h"

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr uint8_t WorldChannel = 0, CountryChannel = 1, PrivateChannel = 2;

class ChatTest : public test::ServerRun {
protected:
    /// A lord of Wei who may speak.
    test::Visitor speakerOfWei(const std::string& name) {
        // Country 1 is Wei. A new lord is raised to level 10 because at level 9 the server still
        // refuses his lines.
        auto lord = registerLord(name, 1);
        world().runCommand(fmt::format("set {} level 10", name));
        return lord;
    }
    // `magic` has to agree with the speaker's country: the Shu lords send 0 and those of Wei send
    // 1. The demo lord sending 1 gets GX_EPARAM.
    static int32_t say(test::Visitor& lord, uint8_t channel, std::string text, int32_t magic, int32_t target = 0,
                       uint8_t type = 0) {
        return lord.ask<msg::ChatSend>({channel, magic, std::move(text), 0, type, target}).result;
    }
    void pass(const std::string& span) {
        // Moving the clock does nothing by itself; the update lets the world act on the new time,
        // such as sending a talker's answer that has come due.
        world().runCommand("clock " + span);
        world().update();
    }
    /// What came since the last look.
    static std::vector<msg::ChatNotify> lines(test::Visitor& lord) {
        // The pushes are taken before the heartbeat, whose request then clears them. The other way
        // round they would be lost.
        auto pushed = lord.pushes<msg::ChatNotify>();
        lord.ask<msg::HeartBeat>();
        return pushed;
    }
    static std::vector<std::string> heard(test::Visitor& lord) {
        std::vector<std::string> texts;
        for (const auto& line : lines(lord))
            texts.push_back(line.text);
        return texts;
    }

    test::Visitor demo = logIn(); ///< of Shu, level 28
};

TEST_F(ChatTest, TheServerNamesTheSpeakerAndTheChannelChoosesWhoHears) {
    auto wei = speakerOfWei("wei");
    auto shu = registerLord("shu", 0);

    ASSERT_EQ(demo.ask<msg::ChatSend>({WorldChannel, 0, "天下大势", 0, 0, 0}).result, Success);
    const auto line = lines(wei);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].uid, demo.uid());
    EXPECT_EQ(line[0].name, "云中子龙");
    EXPECT_EQ(line[0].vip, 1);
    EXPECT_EQ(line[0].country, 0);
    EXPECT_EQ(line[0].headId, 5449);
    EXPECT_EQ(line[0].stamp, int32_t(world().now()));
    EXPECT_THAT(heard(demo), testing::ElementsAre("天下大势")) << "the speaker hears himself";
    EXPECT_THAT(heard(shu), testing::ElementsAre("天下大势"));

    // No time passes between the world, country and private lines: each channel keeps its own
    // wait.
    ASSERT_EQ(say(demo, CountryChannel, "蜀国同袍", 0), Success);
    EXPECT_THAT(heard(shu), testing::ElementsAre("蜀国同袍"));
    EXPECT_THAT(heard(demo), testing::ElementsAre("蜀国同袍"));
    EXPECT_TRUE(heard(wei).empty()) << "another country";

    ASSERT_EQ(say(demo, PrivateChannel, "只给你", 0, wei.uid()), Success);
    const auto whispered = lines(wei);
    ASSERT_EQ(whispered.size(), 1u);
    EXPECT_EQ(whispered[0].siliaoId, wei.uid());
    EXPECT_TRUE(heard(demo).empty()) << "the client echoes his own private line";
    EXPECT_TRUE(heard(shu).empty());
}

TEST_F(ChatTest, EachChannelHasItsWaitLessASecond) {
    auto wei = speakerOfWei("wei");
    const std::tuple<uint8_t, std::string, std::string> cases[] = {
        {WorldChannel, "58s", "1s"}, {CountryChannel, "8s", "1s"}, {PrivateChannel, "1s", "1s"}};
    // The waits are a second short of 60, 10 and 3. On the world channel a line after 58 s is
    // refused and one after 59 s accepted, which also shows that the refused line did not start
    // the wait again.
    for (const auto& [channel, tooSoon, enough] : cases) {
        const int32_t target = channel == PrivateChannel ? wei.uid() : 0;
        ASSERT_EQ(say(demo, channel, "一", 0, target), Success) << int(channel);
        pass(tooSoon);
        EXPECT_EQ(say(demo, channel, "二", 0, target), GX_EAGAIN) << int(channel);
        pass(enough);
        EXPECT_EQ(say(demo, channel, "三", 0, target), Success) << int(channel);
    }
}

TEST_F(ChatTest, HostileLinesAreRefused) {
    auto wei = speakerOfWei("wei");
    auto novice = registerLord("novice", 0);
    world().runCommand("set novice level 9");
    EXPECT_EQ(say(novice, WorldChannel, "我也想说话", 0), GX_EFAIL);

    // Each of these characters takes three bytes in UTF-8, so 150 of them are 450 bytes. The limit
    // counts characters, not bytes.
    std::string longest;
    for (int i = 0; i < 150; ++i)
        longest += "字";
    // The two lines of raw bytes are broken UTF-8: a character cut short, and an overlong form. An
    // invitation is refused on the world channel, with level 60 from a lord of level 28, or with
    // type 15. A private line needs another lord who exists.
    const std::tuple<uint8_t, std::string, int32_t, int32_t, uint8_t, int32_t> cases[] = {
        // channel, text, magic, target, type, result
        {3, "系统", 0, 0, 0, GX_EPARAM},
        {WorldChannel, "魏国", 1, 0, 0, GX_EPARAM},
        {WorldChannel, longest + "多", 0, 0, 0, GX_EPARAM},
        {WorldChannel, "\xe5\xad", 0, 0, 0, GX_EPARAM},
        {WorldChannel, "\xc0\xaf", 0, 0, 0, GX_EPARAM},
        {WorldChannel, "a\nb", 0, 0, 0, GX_EPARAM},
        {WorldChannel, "\x1b[31m", 0, 0, 0, GX_EPARAM},
        {WorldChannel, "voice", 0, 0, 1, GX_EPARAM},
        {WorldChannel, "玩家@a@邀请你@护送【粮草车】@|28", 0, 0, 12, GX_EPARAM},
        {PrivateChannel, "玩家@a@邀请你@护送【粮草车】@|60", 0, wei.uid(), 12, GX_EPARAM},
        {PrivateChannel, "玩家@a@邀请你@护送【粮草车】@|28", 0, wei.uid(), 15, GX_EPARAM},
        {PrivateChannel, "你好", 0, 12345, 0, GX_ENOTEXIST},
        {PrivateChannel, "你好", 0, demo.uid(), 0, GX_ENOTEXIST},
        {PrivateChannel, "你好", 0, 0, 0, GX_ENOTEXIST},
    };
    for (const auto& [channel, text, magic, target, type, result] : cases)
        EXPECT_EQ(demo.ask<msg::ChatSend>({channel, magic, text, 0, type, target}).result, result) << text;
    EXPECT_TRUE(heard(wei).empty());

    // Accepted at once after all the refusals on this channel, so a refused line costs no wait.
    EXPECT_EQ(say(demo, WorldChannel, longest, 0), Success) << "150 characters";
    // Takes the long world line away, so that the first line of the next look is the invitation.
    lines(wei);
    EXPECT_EQ(say(demo, PrivateChannel, "玩家@云中子龙@邀请你@护送【兵器车】@|28", 0, wei.uid(), 13), Success);
    EXPECT_EQ(lines(wei).at(0).msgType, 13);
}

TEST_F(ChatTest, ALineThatShowsNothingOrHoldsALetterNoFontDrawsIsRefusedWithItsCode) {
    auto wei = speakerOfWei("wei");
    // Blank lines and letters that cannot be drawn have separate codes. The filler U+3164 counts
    // as undrawn although it is the whole line.
    const std::pair<std::string, int32_t> refused[] = {
        {"", msg::ChatSend::BlankLine},
        {" ", msg::ChatSend::BlankLine},
        {"\u3000 \u3000", msg::ChatSend::BlankLine},
        {"你好\U0001F600", msg::ChatSend::UndrawnLetter}, // an emoji
        {"\u202e好你", msg::ChatSend::UndrawnLetter},     // right-to-left override
        {"\ufeff你好", msg::ChatSend::UndrawnLetter},     // byte order mark
        {"你\u200b好", msg::ChatSend::UndrawnLetter},     // zero-width space
        {"\u3164", msg::ChatSend::UndrawnLetter},         // a filler that fonts map to nothing visible
        {"你好\ufe0f", msg::ChatSend::UndrawnLetter},     // variation selector
        {"\uffff", msg::ChatSend::UndrawnLetter},         // noncharacters
        {"\ufdd0", msg::ChatSend::UndrawnLetter},
        {"\U0010FFFE", msg::ChatSend::UndrawnLetter},
        {"\ue000", msg::ChatSend::UndrawnLetter}, // private use
    };
    for (const auto& [text, result] : refused)
        EXPECT_EQ(say(wei, PrivateChannel, text, 1, demo.uid()), result) << text;
    EXPECT_TRUE(heard(demo).empty());

    // What the fonts draw goes through as it was written, blanks at either end included.
    const std::string shown[] = {" 天下大势，分久必合 ", "Zhao Yun: 1+1=2!", "★☆→《三国》…“好”", "かな 한글 Ωψ"};
    // The private channel has the shortest wait, and the 3 s after each line are enough for the
    // next.
    for (const std::string& text : shown) {
        ASSERT_EQ(say(wei, PrivateChannel, text, 1, demo.uid()), Success) << text;
        EXPECT_THAT(heard(demo), testing::ElementsAre(text));
        pass("3s");
    }
}

TEST_F(ChatTest, ALoginBringsThePublicHistoryAndTheLinesWrittenToHimWhileAway) {
    // Silenced so that their world lines do not take places among the fifty counted below.
    for (const auto& talker : talkers(world()))
        world().runCommand(fmt::format("talker {} offline", talker.id));
    // His uid is kept because the private line is written to him after he is gone.
    auto away = speakerOfWei("away");
    const int32_t awayId = away.uid();
    // A minute between lines outlasts the wait of the world channel. Of 52 lines the history keeps
    // the newest 50, so 1 and 2 fall out and 3 is the oldest left.
    for (int i = 1; i <= 52; ++i) {
        ASSERT_EQ(say(demo, WorldChannel, fmt::format("世界{}", i), 0), Success);
        pass("1m");
    }
    ASSERT_EQ(say(demo, CountryChannel, "蜀国", 0), Success);
    ASSERT_EQ(say(away, CountryChannel, "魏国", 1), Success);
    world().runCommand("kick away");
    ASSERT_EQ(say(demo, PrivateChannel, "你在吗", 0, awayId), Success);

    auto back = logIn("away");
    const auto history = back.pushes<msg::ChatHistoryNotify>();
    ASSERT_EQ(history.size(), 1u);
    std::vector<std::string> texts;
    for (const auto& line : history[0].lines)
        texts.push_back(line.text);
    // Exactly 50 although a country line and a private line came later: those do not push world
    // lines out.
    EXPECT_EQ(std::ranges::count_if(texts, [](const std::string& text) { return text.starts_with("世界"); }), 50);
    EXPECT_THAT(texts, testing::Contains("世界52"));
    EXPECT_THAT(texts, testing::Contains("世界3"));
    EXPECT_THAT(texts, testing::Not(testing::Contains("世界2")));
    EXPECT_THAT(texts, testing::Contains("魏国"));
    EXPECT_THAT(texts, testing::Not(testing::Contains("蜀国")));
    EXPECT_THAT(texts, testing::Contains("你在吗"));
}

TEST_F(ChatTest, TalkersSpeakNowAndThenAndAnswerAPrivateLine) {
    const auto talker = talkers(world()).front();
    ASSERT_TRUE(talker.online);
    ASSERT_EQ(say(demo, PrivateChannel, "你好", 0, talker.id), Success);
    // The answer must come after the first second and by the sixth, 1 + 5.
    pass("1s");
    EXPECT_TRUE(heard(demo).empty()) << "he takes a few seconds";
    pass("5s");
    const auto answer = lines(demo);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].uid, talker.id);
    EXPECT_EQ(answer[0].siliaoId, demo.uid());
    EXPECT_EQ(answer[0].channel, PrivateChannel);

    size_t spoken = 0;
    for (int minute = 0; minute < 20; ++minute) {
        pass("1m");
        for (const auto& line : lines(demo)) {
            EXPECT_TRUE(isTalker(line.uid));
            // The demo lord is of Shu, so a country line that reaches him must come from country
            // 0.
            EXPECT_TRUE(line.channel == WorldChannel || (line.channel == CountryChannel && line.country == 0));
            ++spoken;
        }
    }
    EXPECT_GE(spoken, 3u);

    world().runCommand(fmt::format("talker {} offline", talker.name));
    ASSERT_EQ(say(demo, PrivateChannel, "还在吗", 0, talker.id), Success);
    // Longer than the six seconds within which the same talker answered while online.
    pass("10s");
    // Other talkers may still speak in public meanwhile, so only a line addressed to the demo lord
    // counts as an answer.
    for (const auto& line : lines(demo))
        EXPECT_NE(line.siliaoId, demo.uid()) << "an offline talker does not answer";
}

TEST_F(ChatTest, TheTalkersLinesOfTheHistoryComeInTheEditionThatTheServerNowSpeaks) {
    // The server spoke to the default edition, and comes back for the players of "tw" with its history.
    test::TempFolder home;
    // Both runs of the server use this folder; through it the history outlives the second restart.
    restartIn(home.path());
    auto listener = logIn();
    std::vector<std::string> said;
    for (int minute = 0; minute < 30; ++minute) {
        pass("1m");
        for (const auto& line : lines(listener))
            if (isTalker(line.uid) && line.channel == WorldChannel) said.push_back(line.text);
    }
    ASSERT_FALSE(said.empty());
    restartIn(home.path(), "tw");
    // The world lines of the new edition as one text, in which each line of the history is looked
    // up.
    const std::string all = world().settings.section("talk").text("world");
    // If the old wording were also in the new text, finding it there would prove nothing about the
    // change of edition.
    ASSERT_EQ(all.find(said.front()), all.npos) << "the settings speak tw now";
    const auto history = logIn().pushes<msg::ChatHistoryNotify>();
    ASSERT_EQ(history.size(), 1u);
    const auto names = talkers(world());
    size_t shown = 0;
    for (const auto& line : history[0].lines) {
        if (!isTalker(line.uid) || line.channel != WorldChannel) continue;
        ++shown;
        EXPECT_NE(all.find(line.text), all.npos) << line.text << " is one of the tw lines";
        // The name has to follow the edition as well, so it is compared with the talkers as they
        // are named after the restart.
        EXPECT_TRUE(std::ranges::any_of(names, [&](const LordCard& card) { return card.name == line.name; }))
            << line.name;
    }
    // No line may be lost in the change. This holds as long as the talkers said no more than the
    // history keeps.
    EXPECT_EQ(shown, said.size());
}

TEST_F(ChatTest, TheConsoleSpeaksForTalkersAndBroadcasts) {
    const auto talker = talkers(world()).front();
    world().runCommand(fmt::format("talk {} world 大家好", talker.name));
    world().runCommand(fmt::format("invite {} demo 14", talker.name));
    world().runCommand("broadcast 16 demo 88");
    world().runCommand("systext {'<一>与<二>', 1, 2}");
    // Read before lines(), whose heartbeat would clear the broadcasts along with the chat.
    const auto broadcasts = demo.pushes<msg::SystemMessageNotify>();
    const auto said = lines(demo);
    // The talk, the invitation and the systext arrive as chat lines, in the order of the commands;
    // the broadcast is a message of another kind.
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[0].text, "大家好");
    EXPECT_EQ(said[1].msgType, 14);
    EXPECT_EQ(said[1].text, fmt::format("玩家@{}@邀请你@护送【珍宝车】@|{}", talker.name, talker.level));
    // The channel of the server itself: a lord who sends on it is refused with GX_EPARAM.
    EXPECT_EQ(said[2].channel, 3);
    ASSERT_EQ(broadcasts.size(), 1u);
    EXPECT_EQ(broadcasts[0].templateId, 16);
    EXPECT_EQ(broadcasts[0].name, "云中子龙");
    EXPECT_THAT(broadcasts[0].values, testing::ElementsAre(88));
    EXPECT_THROW(world().runCommand("broadcast 25"), engine::Error);
}

} // namespace
} // namespace velmora::server
