/*
 * Drives the chat, mail and friend screens by taps and text, and checks both what the player sees
 * and what the data managers keep. A test opens a screen, acts, and then either looks at once, to
 * catch what happens before the server's reply, or settles first, to see what the reply changed.
 * Moving a settle() can therefore change what a check proves. Chat views fill from the stored
 * lines and from update events, and some tests feed one without the other. The last test calls the
 * friend search's text rule directly, without a screen.
 */
#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/services/Audio.h"
#include "main/Config/TableDataManager.h"
#include "main/GameEvent/EventBus.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Chat/AllMails.h"
#include "main/UI/Chat/Friend.h"
#include "main/UI/Chat/MailAward.h"
#include "main/UI/Chat/UIFriends.h"
#include "main/UI/Chat/UITalk.h"
#include "main/UI/Chat/VoiceCallbacks.h"
#include "main/UI/Toolkit/TalkTip.h"
#include "platform/Host.h"
#include "platform/desktop/DesktopShare.h"
#include "platform/desktop/DesktopVoice.h"
#include "protocol/messages/Social.h"
#include "tests/support/ScreenRun.h"
#include "tests/support/TempFolder.h"

#include <fstream>

namespace velmora {
namespace {

class TalkScreen : public test::ScreenRun {
protected:
    TalkScreen() {
        logIn();
        installVoiceCallbacks();
    }

    UITalk& openTab(int tab) {
        UITalk& window = open(UIType_TalkUI, {.tab = tab});
        settle();
        return window;
    }
    /// Whether the window refused at once, with that tip; the reply has come by the return.
    bool refused(std::string_view text, std::string_view tip = "您发言太过频繁，请稍后再试") {
        // The tip is read between the tap and settle(): a refusal by the window itself shows
        // without the server, and settling first would mix it with what the reply brings.
        node<engine::TextField>("_inputText").setString(text);
        tap("_sendButton");
        const bool tipped = shows(tip);
        settle();
        return tipped;
    }
    static size_t rows(std::string_view view) { return node<engine::ListView>(view).itemCount(); }
    // The cast is unchecked and holds because the tests run on the desktop host, whose voice
    // service records its calls as strings.
    static platform::DesktopVoice& voice() { return static_cast<platform::DesktopVoice&>(*platform::host().voice); }

    static TalkData lineFrom(int32_t uid, int channel, std::string text) {
        TalkData line = TalkDataManager::CreateTalk(uid);
        line.name = fmt::format("lord{}", uid);
        line.country = GetPlayer()._Country;
        line.channel = channel;
        line.text = std::move(text);
        return line;
    }
};

TEST_F(TalkScreen, EachChannelWaitsItsTimeAndTheAllTabSharesTheCountrys) {
    openTab(UITalk::WORLD_BUTTON_TAG);
    EXPECT_FALSE(refused("第一句"));
    EXPECT_TRUE(shows("第一句"));
    run(58);
    EXPECT_TRUE(refused("太快了")) << "59 seconds on";
    EXPECT_EQ(node<engine::TextField>("_inputText").string(), "太快了") << "a refused text stays";
    // So short a step is enough, which shows that a refused try does not start the wait over.
    run(1);
    EXPECT_FALSE(refused("第二句"));
    EXPECT_TRUE(shows("第二句"));

    tap("_countryButton");
    settle();
    // The world line has just gone out, yet the country channel accepts, so the two waits are
    // separate.
    EXPECT_FALSE(refused("国家"));
    tap("_zongheButton");
    settle();
    // Refused after 5 seconds and accepted after 6 more: the wait that applies is the country's,
    // far shorter than the world's.
    run(5);
    EXPECT_TRUE(refused("综合")) << "the all tab speaks on the country channel";
    run(6);
    EXPECT_FALSE(refused("综合"));
}

TEST_F(TalkScreen, TheFieldTakesOnlyWhatTheFontsDrawAndTheServersRefusalsShowTheirTip) {
    openTab(UITalk::WORLD_BUTTON_TAG);
    auto& field = node<engine::TextField>("_inputText");
    // Typed text goes to the focused field. The byte order mark, the emoji, the direction
    // override, the zero-width space, the variation selector and U+FFFF drop out; the full-width
    // mark, the blank and the star stay.
    engine::input().setFocus(&field);
    engine::input().typeText("\ufeff天下\U0001F600\u202e大势\u200b！\ufe0f \uffff★");
    engine::input().setFocus(nullptr);
    EXPECT_EQ(field.string(), "天下大势！ ★");

    // Blanks alone are sent, and the server's refusal says why; so does a letter that came in without typing, here a
    // filler that a font maps to a blank.
    const auto answer = [&](std::string_view text, std::string_view tip) {
        // setString() goes past the typing filter, which is how the filler reaches the server at
        // all.
        field.setString(text);
        tap("_sendButton");
        runUntil([] { return !GetNetSystem().busy(); });
        return shows(tip);
    };
    EXPECT_TRUE(answer("\u3000 ", "发言不能为空"));
    settle();
    // No long run lies between these sends, so a text that the server refused must not have
    // started the world channel's wait.
    EXPECT_TRUE(answer("好\u3164", "发言含有无法显示的字符"));
    EXPECT_EQ(field.string(), "好\u3164") << "a refused text stays";
    settle();
    // Both refusals above contain this word. The blanks around the text are sent and shown as they
    // are, not trimmed.
    EXPECT_FALSE(answer(" 天下大势 ", "发言"));
    settle();
    EXPECT_TRUE(shows(" 天下大势 "));
}

TEST_F(TalkScreen, APrivateLineNeedsAPartnerAndShowsBeforeTheReply) {
    openTab(UITalk::SILIAO_BUTTON_TAG);
    EXPECT_TRUE(refused("你好", "请选择私聊对象"));
    EXPECT_EQ(rows("_siliaoListView"), 0u);

    TalkData partner = lineFrom(91'000'002, gWorldChannel, "");
    partner.name = "卧龙先生";
    DispatchEvent(GameEvent_PrivateTalkChosen, partner);
    settle();
    EXPECT_EQ(node<engine::Button>("_siliaoNameButton").title().string(), "卧龙先生");
    node<engine::TextField>("_inputText").setString("先生可在？");
    tap("_sendButton");
    // One private line makes two rows, counted here before settle() lets the reply in.
    EXPECT_EQ(rows("_siliaoListView"), 2u) << "before the reply";
    // The player's own line is filed under the partner's uid, not the sender's.
    EXPECT_EQ(GetTalkDataManager()._SiliaoList.back().uid, partner.uid);
    settle();

    // A line that the server refuses, as blank or with a letter no font draws, leaves no row behind.
    for (const std::string_view text : {"\u3000 ", "好\u3164"}) {
        // Lets the private channel's wait pass, so that the refusal comes from the server and not
        // from the window.
        run(10);
        const size_t shown = rows("_siliaoListView"), kept = GetTalkDataManager()._SiliaoList.size();
        node<engine::TextField>("_inputText").setString(text);
        tap("_sendButton");
        // A private line shows at the tap, so the refusal has to take it back from the view and
        // from the store alike.
        settle();
        EXPECT_EQ(rows("_siliaoListView"), shown) << text;
        EXPECT_EQ(GetTalkDataManager()._SiliaoList.size(), kept) << text;
    }
}

TEST_F(TalkScreen, ViewsKeepTheirNewestHundredRowsAndDropBlockedSenders) {
    UITalk& window = openTab(UITalk::WORLD_BUTTON_TAG);
    // Empties the store and rebuilds the views from it, so that earlier lines do not enter the
    // counts.
    GetTalkDataManager().init();
    window.refreshChannelListView();
    // Odd numbers go to lord 101 and even ones to lord 100, which gives 26 and 25 lines. At two
    // rows a line, 51 lines make 102 rows, so the cap of 100 pushes out just the first line.
    for (int i = 1; i <= 51; ++i) {
        const TalkData line = lineFrom(100 + i % 2, gWorldChannel, fmt::format("第{}句", i));
        // The event adds to the open views, while a later refresh reads the store, so both are
        // fed.
        GetTalkDataManager().insertTalkData(line);
        DispatchEvent(GameEvent_UITalkUpdate_Succeed, line);
    }
    settle();
    EXPECT_EQ(rows("_worldListView"), 100u);
    EXPECT_EQ(window.bind<engine::ListView>("_zongheListView").itemCount(), 100u);
    EXPECT_FALSE(shows("第1句"));

    GetPlayer()._blackList.push_back(101);
    GetTalkDataManager().removeTalkData(101);
    window.refreshChannelListView();
    settle();
    EXPECT_EQ(rows("_worldListView"), 50u) << "two rows each for the other sender's 25 lines";
    // This line comes by event alone and is not stored, so the view itself has to check the black
    // list.
    const TalkData later = lineFrom(101, gWorldChannel, "还在吗");
    DispatchEvent(GameEvent_UITalkUpdate_Succeed, later);
    EXPECT_EQ(rows("_worldListView"), 50u);
}

TEST_F(TalkScreen, ThePartnerMemoryKeepsTheLastThree) {
    UITalk& window = openTab(UITalk::SILIAO_BUTTON_TAG);
    // Four partners for three places: the first falls out, and slots 1 to 3 show 2, 3 and 4,
    // oldest first.
    for (int32_t id = 1; id <= 4; ++id) {
        window.setSiliaoId({id, fmt::format("友{}", id), 0, 0});
        window.refreshSiLiaoNameList();
    }
    window.refreshSiLiaoNameList();
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(window.bind<engine::Button>(fmt::format("_siliaoNameBtn{}", slot)).title().string(),
                  fmt::format("友{}", slot + 1));
}

TEST_F(TalkScreen, VoiceCallbacksReachTheSdkAndTheRow) {
    UITalk& window = openTab(UITalk::WORLD_BUTTON_TAG);
    auto& listener = *platform::host().voice->listener();
    const auto file = std::filesystem::temp_directory_path() / "velmora-voice.amr";
    std::ofstream(file) << "voice";

    // The limit lies at 500 milliseconds, which itself counts as long enough.
    listener.recordingFinished(499, file.string(), "7");
    EXPECT_TRUE(voice().calls.empty());
    EXPECT_FALSE(std::filesystem::exists(file)) << "a short recording is deleted";
    std::ofstream(file) << "voice";
    listener.recordingFinished(500, file.string(), "7");
    EXPECT_THAT(voice().calls,
                testing::ElementsAre("speechToText " + file.string() + " 7 upload", "upload " + file.string()));
    std::filesystem::remove(file);

    listener.uploadFinished(0, "", "f1", "http://voice/1", 100);
    // An upload that reports success without an address must not replace the last good one.
    listener.uploadFinished(0, "", "f2", "", 100);
    EXPECT_EQ(UITalk::state().lastVoiceUrl, "http://voice/1");

    // Lengths round up to whole seconds, so 2200 milliseconds read 3' and 4500 read 5'. The longer
    // voice also gets the wider bubble, 160 against 120.
    const std::pair<int, std::string> lengths[] = {{2200, "3'"}, {4500, "5'"}};
    for (const auto& [milliseconds, label] : lengths) {
        auto row = window.creatMsgVoice("", milliseconds, 0);
        EXPECT_EQ(row->bind<engine::Text>("_voiceTime").string(), label);
        EXPECT_EQ(row->bind("_voiceImage").size().width, milliseconds == 2200 ? 120 : 160);
    }

    // The game's music holds still while a voice plays.
    const test::TempFolder tracks;
    // An empty file is enough, as the checks ask for the playback's state and not its sound.
    std::filesystem::create_directories(tracks.path() / "audio");
    std::ofstream(tracks.path() / "audio/bgm_01.mp3") << "";
    auto searchPaths = engine::files().searchPaths();
    searchPaths.push_back(tracks.path());
    engine::files().setSearchPaths(searchPaths);
    engine::audio().playMusic("audio/bgm_01.mp3", {.loop = true});
    const auto musicPaused = [] {
        const auto plays = engine::audio().playing();
        // A failed EXPECT_EQ does not leave the lambda, so the emptiness test below is what keeps
        // front() off an empty list.
        EXPECT_EQ(plays.size(), 1u);
        return !plays.empty() && plays.front().paused;
    };
    EXPECT_FALSE(musicPaused());

    auto& list = node<engine::ListView>("_worldListView");
    auto& row = list.addItem(window.creatMsgVoice("/tmp/a.amr", 2200, 0));
    settle();
    // Drops the calls of the recording part, so that the match below sees those of the tap alone.
    voice().calls.clear();
    tap(row.bind("_voiceImage"));
    // An earlier voice is stopped before the new one starts. The double blank is an empty argument
    // between the path and the 0.
    EXPECT_THAT(voice().calls, testing::ElementsAre("stopPlayback", "playFile /tmp/a.amr  0"));
    EXPECT_FALSE(row.bind("_voiceSprite").visible());
    EXPECT_TRUE(musicPaused());
    listener.playbackFinished(0, "", "0");
    EXPECT_TRUE(row.bind("_voiceSprite").visible());
    EXPECT_FALSE(musicPaused());

    tap("_talkButton");
    EXPECT_TRUE(shows("暂未开放"));
}

TEST_F(TalkScreen, TheMailboxReadsTheNewestMailAndTheServerKeepsItRead) {
    const auto& mails = GetMailServerDataManager().allMails();
    ASSERT_GE(mails.size(), 2U);
    ASSERT_TRUE(std::ranges::none_of(mails, &MailRecord::read));
    // The id is kept by value, because the login refills the list and a position in it may then
    // mean another mail.
    const double newest = mails.front().id;
    openMailbox();
    settle();
    EXPECT_TRUE(mails.front().read);
    EXPECT_TRUE(static_cast<View&>(node<engine::ListView>("_mailListView").item(0)).bind("_readSprite").visible());
    EXPECT_FALSE(mails.back().read);

    tap("_closeButton");
    settle();
    logIn();
    settle();
    const auto again = std::ranges::find(mails, newest, &MailRecord::id);
    ASSERT_NE(again, mails.end()) << "the login pushes the mailbox afresh";
    EXPECT_TRUE(again->read) << "the server heard";
    EXPECT_EQ(std::ranges::count_if(mails, &MailRecord::read), 1);
}

TEST_F(TalkScreen, TheSingleMailNamesItsAttachmentsAndTakesThem) {
    const auto& mails = GetMailServerDataManager().allMails();
    const auto gift = std::ranges::find_if(mails, [](const MailRecord& mail) { return mail.awards.size() == 2; });
    ASSERT_NE(gift, mails.end());
    // Copied out first, since taking the attachments removes the record that gift points to.
    const double id = gift->id;
    openPopup<MailAward>(*gift);
    settle();
    shot("mail-award");
    EXPECT_EQ(textOf("_nameText1"), "元宝");
    EXPECT_EQ(textOf("_nameText2"), tables()._PropDataManager.at(30001).name);
    EXPECT_FALSE(shown("_frame3"));
    const int64_t gold = GetPlayer()._Gold;
    tap("_receiveBtn");
    settle();
    EXPECT_EQ(GetPlayer()._Gold, gold + 100);
    EXPECT_FALSE(shown("_mailNameText"));
    EXPECT_TRUE(shown("_commitBtn")) << "the reward popup";
    EXPECT_TRUE(std::ranges::none_of(mails, [id](const MailRecord& mail) { return mail.id == id; }));

    const std::pair<int, std::string_view> words[] = {{1, "元宝"}, {2, "铜钱"}, {3, "经验"}, {4, "功勋"},
                                                      {5, "招募"}, {6, "军令"}, {7, ""},     {0, ""}};
    // Codes 1 to 6 have a word; 0 and 7, just outside on either side, give an empty one.
    for (const auto& [itemId, word] : words)
        EXPECT_EQ(mailCurrencyWord(itemId), word) << itemId;
}

TEST_F(TalkScreen, TheOlderFriendPanelHasInvitesAndShares) {
    for (const int32_t talker : {91'000'001, 91'000'006}) {
        SendMsg<msg::AddFriend>({talker});
        settle();
    }
    Friend& panel = Friend::open(engine::director().scene());
    settle();
    shot("friend-older");
    auto& friends = node<engine::ListView>("_friendListView");
    ASSERT_EQ(friends.itemCount(), 2u) << "one lord a row";
    EXPECT_TRUE(shows("孙家二小姐")) << "an offline friend";

    auto& share = static_cast<platform::DesktopShare&>(*platform::host().share);
    // The same button shares a link from the first tab and sends an invitation from the invite
    // tab, as the two recorded calls show in order.
    tap("_shareButton");
    panel.showFBList(Friend::InviteTab);
    settle();
    EXPECT_FALSE(shown("_friendListView"));
    EXPECT_EQ(node<engine::ListView>("_inviteListView").itemCount(), 5u);
    EXPECT_TRUE(shows("成功邀请5位好友"));
    EXPECT_TRUE(shows("500"));
    tap("_shareButton");
    ASSERT_EQ(share.calls.size(), 2u);
    EXPECT_TRUE(share.calls[0].starts_with("shareLink"));
    EXPECT_TRUE(share.calls[1].starts_with("invite"));

    panel.showFBList(FriendBook::FriendsTab);
    settle();
    const auto rowAt = [](size_t index) -> View& {
        return static_cast<View&>(*node<engine::ListView>("_friendListView").item(index).children().back());
    };
    // Row 1 is the offline lord, so the chat action ends in a tip. Row 0, tapped later, is online
    // and becomes the chat's partner.
    tap(rowAt(1).bind("_itemButton"));
    tap("Button_1");
    EXPECT_TRUE(shows("玩家不在线！"));
    EXPECT_TRUE(shown("Button_1")) << "the actions stay";
    engine::input().tap({5, 5});
    settle();
    EXPECT_FALSE(shown("Button_1"));
    tap(rowAt(0).bind("_itemButton"));
    tap("Button_1");
    settle();
    EXPECT_FALSE(shown("_inviteButtoon")) << "the panel closes before the chat opens";
    EXPECT_EQ(node<engine::Button>("_siliaoNameButton").title().string(), "关云长风");
}

// A lord blocked in the friend book leaves the ticker of the bar over the city at once, and a lord let go again does
// not bring back the lines that went.
TEST_F(TalkScreen, BlockingAFriendTakesHisLinesOffTheTicker) {
    constexpr int32_t Talker = 91'000'001;
    SendMsg<msg::AddFriend>({Talker});
    settle();
    GetTalkDataManager().init();
    // Stored before the bar opens, so the ticker has a line to fill with from the start.
    GetTalkDataManager().insertTalkData(lineFrom(Talker, gWorldChannel, "城下见"));
    open(UIType_BottomList);
    ASSERT_GT(rows("_talkMiniListView"), 0u);

    open(UIType_Friends);
    // The same third action blocks from the friend list and lets go from the black list, so one
    // helper serves both.
    const auto toggleBlockOfFirst = [this](std::string_view list) {
        tap(static_cast<View&>(*node<engine::ListView>(list).item(0).children().back()).bind("_itemButton"));
        tap("Button_3");
        settle();
    };
    toggleBlockOfFirst("_friendListView");
    EXPECT_TRUE(GetPlayer().hasBlocked(Talker));
    EXPECT_EQ(rows("_talkMiniListView"), 0u);

    tap("_blackButton");
    settle();
    toggleBlockOfFirst("_blackListView");
    EXPECT_FALSE(GetPlayer().hasBlocked(Talker));
    EXPECT_EQ(rows("_talkMiniListView"), 0u);
}

TEST(FriendSearch, ATextIsAnIdWhenItIsAShortNumber) {
    // Either the id or the name is filled. 2147483647 is the largest 32-bit id, and one more falls
    // back to a name. Eleven digits are a name even when their value is 1, so length counts as
    // well as size. A sign, a leading blank or full-width digits make a name too.
    const std::tuple<std::string, int32_t, std::string> cases[] = {
        {"345", 345, ""},
        {"abc", 0, "abc"},
        {"2147483647", 2147483647, ""},
        {"2147483648", 0, "2147483648"},
        {"00000000001", 0, "00000000001"},
        {"12345678901234567890123456789012345678901234567890", 0, "12345678901234567890123456789012345678901234567890"},
        {"-5", 0, "-5"},
        {" 5", 0, " 5"},
        {"１２", 0, "１２"},
    };
    for (const auto& [text, id, name] : cases) {
        const auto request = searchRequestOf(text);
        EXPECT_EQ(request.playerId, id) << text;
        EXPECT_EQ(request.name, name) << text;
    }
}

} // namespace
} // namespace velmora
