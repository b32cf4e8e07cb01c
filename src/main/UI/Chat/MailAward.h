#pragma once

#include "main/ServerData/MailServerDataManager.h"
#include "main/UI/Framework/Popup.h"

namespace velmora {

/// The word under a currency attachment of a single mail, 1 to 6; empty for any other id.
std::string_view mailCurrencyWord(int itemId);

/// A single mail with its attachments named, and the button that takes them.
class MailAward : public Popup {
public:
    explicit MailAward(MailRecord mail);

private:
    MailRecord _mail;
};

} // namespace velmora
