/*
 * Plays the phone's native side on a desktop: requests are noted in the shared Script, and
 * questions are answered from its table of activity answers. The typed getters and call() share
 * one lookup, but call() first offers its method to the billing object, which keeps purchase state
 * between calls. Getters answer at once, while listeners hear their answer on a later frame.
 */
#include "platform/desktop/DesktopBridge.h"

#include "engine/base/Scheduler.h"
#include "platform/desktop/Script.h"

namespace velmora::platform {
namespace {

// Notes the question before looking it up, so takeCalls() also shows the ones that had no answer.
std::optional<std::string> askActivity(std::string_view method, const NativeBridge::Arguments& arguments = {}) {
    script().record("activity." + std::string(method), arguments);
    const auto found = script().activityAnswers.find(method);
    if (found == script().activityAnswers.end()) return std::nullopt;
    return found->second;
}

} // namespace

std::optional<std::string> DesktopBridge::callForText(std::string_view method) {
    return askActivity(method);
}

std::optional<int> DesktopBridge::callForInt(std::string_view method) {
    const auto answer = askActivity(method);
    // A scripted answer must begin with a number, because std::stoi throws on other text; only a
    // missing answer gives nothing.
    return answer ? std::optional(std::stoi(*answer)) : std::nullopt;
}

std::optional<bool> DesktopBridge::callForBool(std::string_view method, const Arguments& arguments) {
    const auto answer = askActivity(method, arguments);
    // Only the exact text "true" counts as true, so "1" gives false rather than nothing.
    return answer ? std::optional(*answer == "true") : std::nullopt;
}

void DesktopBridge::call(std::string_view method, const Arguments& arguments, Listener listener) {
    // Billing goes first, so a scripted activity answer for a method that it serves is not looked
    // at.
    if (_billing.call(method, arguments, listener)) {
        // A proof is named by its order alone.
        script().record("activity." + std::string(method), {arguments.empty() ? "" : arguments.back()});
        return;
    }
    auto answer = askActivity(method, arguments);
    // The publisher's login on Android answers as its iOS form does, unless a journey scripts another answer.
    if (!answer && method == "loginTvl") answer = script().publisherLogin();
    if (answer && listener) engine::scheduler().nextFrame(_scope, [=] { listener(*answer); });
}

std::string DesktopBridge::openDeviceId() {
    return script().deviceId;
}

std::string DesktopBridge::deviceName() {
    return script().deviceName;
}

bool DesktopBridge::joinCommunityGroup(const std::string& group, const std::string& key) {
    script().record("community.join", {group, key});
    return true;
}

void DesktopBridge::publisherLogin(int kind, Listener listener) {
    script().record("publisher.login", {std::to_string(kind)});
    // The login text is built when the frame runs, so a user id changed in the script meanwhile is
    // the one heard.
    engine::scheduler().nextFrame(_scope, [=] { listener(script().publisherLogin()); });
}

void DesktopBridge::openUrl(const std::string& url) {
    script().record("openUrl", {url});
}

void DesktopBridge::showActivityIndicator() {
    script().record("activityIndicator.show");
}

void DesktopBridge::hideActivityIndicator() {
    script().record("activityIndicator.hide");
}

void DesktopBridge::showAlert(const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttons) {
    std::vector<std::string> arguments{title, message};
    arguments.insert(arguments.end(), buttons.begin(), buttons.end());
    script().record("alert", arguments);
}

void DesktopBridge::showMessageBox(const std::string& message, const std::string& title) {
    script().record("messageBox", {message, title});
}

} // namespace velmora::platform
