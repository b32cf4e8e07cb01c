#include "main/ServerData/MailServerDataManager.h"

#include <algorithm>
#include <functional>

namespace velmora {

void MailServerDataManager::addMails(std::vector<MailRecord> mails) {
    std::ranges::move(mails, std::back_inserter(_allMails));
    // Of two mails sent in the same second, the later has the higher id.
    std::ranges::sort(_allMails, std::greater{}, [](const MailRecord& mail) { return std::pair(mail.time, mail.id); });
}

void MailServerDataManager::removeMail(double id) {
    std::erase_if(_allMails, [id](const MailRecord& mail) { return mail.id == id; });
}

void MailServerDataManager::forgetLogin() {
    MailServerDataManager fresh;
    fresh._hasNewMail = _hasNewMail;
    *this = std::move(fresh);
}

void MailServerDataManager::markRead(double id) {
    for (MailRecord& mail : _allMails)
        if (mail.id == id) mail.read = true;
}

} // namespace velmora
