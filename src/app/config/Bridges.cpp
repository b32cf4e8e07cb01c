/*
 * Routes two phone calls by platform, with fixed answers on Windows and arguments taken from the
 * loaded configuration.
 */
#include "app/config/Bridges.h"

#include "app/config/Configuration.h"
#include "platform/Host.h"

namespace velmora {

using platform::host;

std::optional<std::string> checkObb(std::string_view method) {
    if (platform::isIos()) return "";
    if (platform::isWindows()) return "C:/Users/Administrator/AppData/Local/Zarn/";
    return host().native->callForText(method);
}

std::optional<bool> joinQQGroup() {
    if (platform::isIos()) return host().native->joinCommunityGroup(config().QQ, config().IOS_KEY);
    // False is an answer, unlike an empty optional, which means that the call failed.
    if (platform::isWindows()) return false;
    return host().native->callForBool("joinQQGroup", {config().ANDROID_KEY});
}

} // namespace velmora
