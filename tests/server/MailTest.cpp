#include "protocol/messages/Login.h"
#include "protocol/messages/Social.h"
#include "server/lord/Lord.h"
#include "tests/support/ServerRun.h"

namespace velmora::server {
namespace {

using namespace PacketState;
using Mail = msg::AddMailNotify::Mail;

class MailTest : public test::ServerRun {
protected:
    static std::vector<Mail> mailsPushed(test::Visitor& lord) {
        std::vector<Mail> mails;
        for (const auto& push : lord.pushes<msg::AddMailNotify>())
            mails.insert(mails.end(), push.mails.begin(), push.mails.end());
        return mails;
    }
    int64_t count(int32_t itemId) {
        int64_t result = 0;
        world().transact([&] { result = Lord({world(), demo.uid()}).count(itemId); });
        return result;
    }

    test::Visitor demo = logIn();
};

TEST_F(MailTest, TakingAMailGrantsItsAttachmentsAndDeletesIt) {
    const auto mails = mailsPushed(demo);
    ASSERT_EQ(mails.size(), 3u);
    const auto gift = std::ranges::find_if(mails, [](const Mail& mail) { return mail.awards.size() == 2; });
    ASSERT_NE(gift, mails.end());
    EXPECT_THAT(gift->awards, testing::ElementsAre(msg::ItemEntry{1, 100}, msg::ItemEntry{30001, 2}));
    EXPECT_LT(mails[0].mailId, mails[1].mailId);
    EXPECT_LT(mails[1].mailId, mails[2].mailId);

    const int64_t gold = count(1), scrolls = count(30001);
    EXPECT_EQ(demo.ask<msg::MailFetch>().result, Success);
    ASSERT_EQ(demo.ask<msg::MailTake>({gift->mailId}).result, Success);
    EXPECT_EQ(count(1), gold + 100);
    EXPECT_EQ(count(30001), scrolls + 2);
    EXPECT_FALSE(demo.frames().empty()) << "what changed is pushed before the reply";
    EXPECT_EQ(demo.ask<msg::MailTake>({gift->mailId}).result, GX_ENOTEXIST);
    EXPECT_EQ(demo.ask<msg::MailTake>({gift->mailId + 100}).result, GX_ENOTEXIST);

    const double letter = mails.back().mailId;
    auto rival = registerLord("rival");
    EXPECT_EQ(rival.ask<msg::MailTake>({letter}).result, GX_ENOTEXIST) << "another lord's";
    EXPECT_EQ(rival.ask<msg::MailSetRead>({letter}).result, GX_ENOTEXIST);

    EXPECT_EQ(demo.ask<msg::MailSetRead>({letter}).result, Success);
    auto again = logIn();
    const auto kept = mailsPushed(again);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(std::ranges::count(kept, uint8_t(1), &Mail::read), 1);
}

TEST_F(MailTest, AConsoleMailArrivesAndThenTheNewMailSignal) {
    demo.ask<msg::HeartBeat>();
    world().runCommand("mail demo 赏赐 请收下 2 500 30006 1");
    const auto& frames = demo.frames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1].id, PacketDefine_AddMailNotify);
    EXPECT_EQ(frames[2].id, PacketDefine_NewMailNotify);
    const auto mail = mailsPushed(demo).at(0);
    EXPECT_EQ(mail.title, "赏赐");
    EXPECT_EQ(mail.desc, "请收下");
    EXPECT_EQ(mail.time, int32_t(world().now()));
    EXPECT_THROW(world().runCommand("mail demo 多 多 1 1 1 1 1 1 1 1 1 1 1 1"), engine::Error) << "six attachments";
}

TEST_F(MailTest, ALoginSendsTheMailboxInFramesUnderTheLimit) {
    const std::string body(3000, 'x');
    for (int i = 0; i < 40; ++i)
        world().runCommand(fmt::format("mail demo t{} {} 2 1", i, body));
    auto again = logIn();
    size_t frames = 0;
    for (const auto& frame : again.frames())
        if (frame.id == PacketDefine_AddMailNotify) {
            ++frames;
            EXPECT_LT(frame.bytes().size(), 40000u);
        }
    EXPECT_GE(frames, 3u);
    EXPECT_EQ(mailsPushed(again).size(), 43u);
}

} // namespace
} // namespace velmora::server
