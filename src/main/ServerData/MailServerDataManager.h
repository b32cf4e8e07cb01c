#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Service.h"

#include <string>
#include <vector>

namespace velmora {

enum MailType { MailType_Mail = 0, MailType_ZhanBao = 1 };

struct ItemInfo {
    int32_t _ItemID = 0;
    int32_t _ItemCount = 0;
};

struct MailInfo {
    int32_t _MailPos = 0;
    int32_t _MailTime = 0;
    std::string _Content;
    MailType _Type = MailType_Mail;
    std::vector<ItemInfo> _ItemList;
    engine::Size _ContentSize; ///< as laid out by the screen that shows it
};

/// The arena's text reports. The mailbox itself is the session record's `_allMails`.
struct MailServerDataManager {
    static MailInfo CreateMail() { return {}; }
    static ItemInfo CreateItem() { return {}; }

    std::vector<MailInfo> _MailList;
};

inline MailServerDataManager& GetMailServerDataManager() {
    return engine::service<MailServerDataManager>();
}

} // namespace velmora
