#pragma once

#include "engine/base/Service.h"
#include "main/Config/rows/ItemAmount.h"

#include <string>
#include <vector>

namespace velmora {

struct MailRecord {
    double id = 0;
    std::string title;
    std::string desc;
    int32_t time = 0;
    bool read = false;
    std::vector<ItemAmount> awards;
};

/// The lord's mailbox, and the arena's text reports. The mail packets change it; screens read it.
class MailServerDataManager {
public:
    /// Newest first.
    const std::vector<MailRecord>& allMails() const { return _allMails; }
    /// Files the mails among the others, newest first.
    void addMails(std::vector<MailRecord> mails);
    /// Every mail of that id.
    void removeMail(double id);
    /// Every mail of that id counts as read.
    void markRead(double id);
    void clearMails() { _allMails.clear(); }

    /// Whether the server has told of a new mail since the lord last opened the mailbox.
    bool hasNewMail() const { return _hasNewMail; }
    void noteNewMail() { _hasNewMail = true; }
    void markMailboxSeen() { _hasNewMail = false; }

    /// When the login screen opens: the mails go, while the mark of a new one waits for the lord to open the mailbox.
    void forgetLogin();

private:
    std::vector<MailRecord> _allMails;
    bool _hasNewMail = false;
};

/// What the screens see. Its packet classes write it through `writeMailData()` (`MailDataWriter.h`).
inline const MailServerDataManager& GetMailServerDataManager() {
    return engine::service<MailServerDataManager>();
}

} // namespace velmora
