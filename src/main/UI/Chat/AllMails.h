#pragma once

#include "main/ServerData/MailServerDataManager.h"
#include "main/UI/Framework/Screen.h"

namespace velmora {

/// "%d-%d-%d" of a mail's time, in local time and without leading zeros.
std::string mailDate(int32_t time);

/// The mailbox: the mails newest first, the one selected, and the button that takes its attachments.
class AllMails : public UIBase {
public:
    AllMails();
    void Open();

    void initView();
    void refreshCurMail();
    void freshAwardView(const std::vector<ItemAmount>& awards);
    void onOkBtnClick();
    /// Tells the server when the mail was unread; it counts read at once.
    void setRead(double id);
    void setAllDeSelected();

private:
    void select(size_t index);
    void refreshMailState(View& row, const MailRecord& mail) const;

    std::optional<size_t> _selected;
    engine::ListView& _mailListView = bind<engine::ListView>("_mailListView");
};

/// Sends the mailbox request, and opens the mailbox when the server agrees.
void openMailbox();

} // namespace velmora
