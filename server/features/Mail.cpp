#include "server/features/Mail.h"

#include "protocol/PacketFrame.h"
#include "protocol/messages/Social.h"
#include "server/lord/Lord.h"

// The mailbox: mails kept for each lord, the attachments that taking a mail grants, and the mails of the console.

namespace velmora::server {
namespace {

using namespace PacketState;

using Mail = msg::AddMailNotify::Mail;

constexpr size_t MostAttachments = 5;
/// The client takes frames up to `PACKET_MAX_LEN` bytes, header included; a push keeps a few bytes to spare.
constexpr size_t LargestPush = protocol::PACKET_MAX_LEN - 16;

struct Mailbox {
    static constexpr std::string_view key = "mailbox";
    std::vector<Mail> mails; ///< oldest first
    void fields(auto& io) { io(msg::counted<int32_t>(mails)); }
};

/// Mail ids rise across all lords, so that no two are ever equal.
struct LastMailId {
    static constexpr std::string_view key = "last-mail-id";
    double id = 0;
    void fields(auto& io) { io(id); }
};

Mail& mailOf(Call& call, double mailId) {
    auto& mails = call.record<Mailbox>().mails;
    const auto found = std::ranges::find(mails, mailId, &Mail::mailId);
    require(found != mails.end(), GX_ENOTEXIST, "has no mail {}", mailId);
    return *found;
}

/// In pushes small enough for the client, each with as many mails as fit.
void pushMailbox(Call& call) {
    msg::AddMailNotify push;
    for (const Mail& mail : call.record<Mailbox>().mails) {
        push.mails.push_back(mail);
        if (protocol::encode(push).size() <= LargestPush) continue;
        push.mails.pop_back();
        if (!push.mails.empty()) call.push(std::exchange(push, {}));
        push.mails.push_back(mail);
        if (protocol::encode(push).size() > LargestPush) {
            call.world.log("mail {} is too large to send", mail.mailId);
            push.mails.clear();
        }
    }
    if (!push.mails.empty()) call.push(push);
}

void take(Call& call, const msg::MailTake::Request& request) {
    const Mail mail = mailOf(call, request.mailId);
    Lord lord(call);
    for (const msg::ItemEntry& attachment : mail.awards)
        lord.grant({attachment.itemId, attachment.count});
    std::erase_if(call.record<Mailbox>().mails, [&](const Mail& one) { return one.mailId == request.mailId; });
}

std::vector<ItemAmount> attachmentsIn(Arguments& arguments) {
    std::vector<ItemAmount> attachments;
    while (!arguments.empty()) {
        const int32_t id = arguments.integer();
        attachments.push_back({id, arguments.integer()});
    }
    return attachments;
}

/// A seeded lord finds the mails of the [mail NAME] sections addressed to his account.
void seedMails(Call& call, const Origin& origin) {
    for (const SettingsSection& section : call.world.settings.sections("mail")) {
        if (section.text("to") != origin.seed.name) continue;
        // The arguments read the text in place, so it is kept until they are done.
        const std::string listed = section.has("attachments") ? section.text("attachments") : "";
        Arguments attachments(listed);
        sendMail(call, section.text("title"), section.text("body"), attachmentsIn(attachments));
    }
}

} // namespace

void sendMail(const Call& call, std::string title, std::string body, std::vector<ItemAmount> attachments) {
    require(attachments.size() <= MostAttachments, GX_EMORE, "{} attachments", attachments.size());
    Mail mail{.mailId = ++call.world.record<LastMailId>().id,
              .title = std::move(title),
              .desc = std::move(body),
              .time = int32_t(call.world.now()),
              .read = 0,
              .awards = {}};
    for (const ItemAmount attachment : attachments)
        mail.awards.push_back({attachment.id, attachment.count});
    call.record<Mailbox>().mails.push_back(mail);
    call.push(msg::AddMailNotify{{mail}});
    call.push(msg::NewMailNotify{});
}

void installMail(World& world) {
    world.handle<msg::MailFetch>([](Call&, const msg::Empty&) {});
    world.handle<msg::MailSetRead>(
        [](Call& call, const msg::MailSetRead::Request& request) { mailOf(call, request.mailId).read = 1; });
    world.handle<msg::MailTake>(take);
    world.hooks.lordCreated.add(seedMails);
    world.hooks.login.add(pushMailbox);
    world.command("mail", "LORD TITLE BODY [ITEM COUNT]... - mails a lord; ids 1 to 6 are currencies",
                  [&world](Arguments& arguments) {
                      const Call call = world.lordOf(arguments);
                      std::string title = arguments.word();
                      std::string body = arguments.word();
                      sendMail(call, std::move(title), std::move(body), attachmentsIn(arguments));
                  });
}

} // namespace velmora::server
