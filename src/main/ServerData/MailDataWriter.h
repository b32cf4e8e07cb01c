#pragma once

#include "main/ServerData/MailServerDataManager.h"

namespace velmora {

/// The mailbox as its packet classes and requests change it. Only the network layer and the models'
/// resets include this; screens read it through `GetMailServerDataManager()`.
inline MailServerDataManager& writeMailData() {
    return engine::service<MailServerDataManager>();
}

} // namespace velmora
