#pragma once

#include "platform/Host.h"
#include "platform/NativeBridge.h"

namespace velmora::HSdk {

/// Opens the help desk's conversation. Only Android has one.
inline void showConversation() {
    if (platform::isAndroid()) platform::host().native->call("HSdk.showConversation", {}, {});
}

} // namespace velmora::HSdk
