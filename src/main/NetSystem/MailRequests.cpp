/*
 * Changes the client's mailbox directly, and sends a request only when a mail turns from unread to
 * read.
 */
#include "main/NetSystem/MailRequests.h"

#include "main/NetSystem/Requests.h"
#include "main/ServerData/MailDataWriter.h"
#include "protocol/messages/Social.h"

#include <algorithm>

namespace velmora {

void markMailRead(double id) {
    MailServerDataManager& mailbox = writeMailData();
    const auto unread = [id](const MailRecord& mail) { return mail.id == id && !mail.read; };
    // Checked before `markRead`, after which the mail would no longer pass as unread and nothing
    // would be sent.
    if (std::ranges::any_of(mailbox.allMails(), unread)) SendMsg<msg::MailSetRead>({id});
    mailbox.markRead(id);
}

void markMailboxSeen() {
    writeMailData().markMailboxSeen();
}

} // namespace velmora
