/*
 * Both ways out ask for the platform first: on Windows they show a message and return, so the
 * phone's SDK, browser and group calls run only elsewhere. The edition picks between page and
 * group in either case.
 */
#include "main/UI/Toolkit/Community.h"

#include "app/config/Bridges.h"
#include "app/config/Configuration.h"
#include "app/config/Edition.h"
#include "main/UI/Framework/UITip.h"
#include "main/libs/HSdk.h"
#include "platform/Host.h"
#include "platform/NativeBridge.h"

namespace velmora {

void openHelpDesk() {
    if (platform::isWindows()) {
        showMessage("在手机上，这里会打开客服对话。");
        return;
    }
    HSdk::showConversation();
}

void openCommunity() {
    if (platform::isWindows()) {
        showMessage(isTwEdition() ? "在手机上，这里会在浏览器中打开游戏的粉丝专页。" : "在手机上，这里会加入玩家群。");
        return;
    }
    if (isTwEdition())
        platform::host().native->openUrl(config().FB_PAGE_URL);
    else
        joinQQGroup();
}

} // namespace velmora
