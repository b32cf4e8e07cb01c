/*
 * Answers each question from a source chosen by platform: constants, build settings or the
 * bridge's own functions on iOS and Windows, and otherwise a method called by name over the native
 * bridge. Such a call may bring no answer; the channel and the Android version pass that on, while
 * the other queries put a fixed text in its place.
 */
#include "app/config/AndroidLib.h"

#include "app/config/BuildSettings.h"
#include "platform/Host.h"
#include "platform/NativeBridge.h"

namespace velmora::AndroidLib {
namespace {

using platform::isAndroid;
using platform::isIos;
using platform::isWindows;

constexpr int VersionOffAndroid = 1000;
constexpr auto UnknownDevice = "android";

platform::NativeBridge& native() {
    return *platform::host().native;
}

} // namespace

std::optional<std::string> getChannel() {
    // Tested ahead of the platform, so a channel given at launch wins on iOS and Android too.
    if (buildSettings().channel) return buildSettings().channel;
    if (isIos()) return isDolmEdition() ? channel::Aggregator : channel::Publisher;
    if (isWindows()) return channel::Development;
    return native().callForText("getChannel");
}

std::string getChannelId() {
    if (isIos()) return channel::Own;
    if (isWindows()) return channel::Development;
    return native().callForText("getChannelId").value_or(channel::Development);
}

std::string getPayType() {
    if (isIos()) return paytype::Ios;
    if (isWindows()) return buildSettings().SETUP_PAY_TYPE;
    return native().callForText("getPayType").value_or(paytype::GooglePlay);
}

std::string getPackageName() {
    // No platform test here: the desktop answers too, because launch registers its package name
    // under this exact method name, underscore included.
    return native().callForText("getPackageName_").value_or("test");
}

std::string getDeviceId() {
    if (isIos()) return native().openDeviceId();
    if (isWindows()) return {};
    return native().callForText("getDeviceId").value_or(UnknownDevice);
}

std::string getDeviceName() {
    if (isIos()) return native().deviceName();
    if (isWindows()) return {};
    return native().callForText("getDeviceName").value_or(UnknownDevice);
}

std::optional<int> getAndroidVersion() {
    return isAndroid() ? native().callForInt("getAndroidVersion") : VersionOffAndroid;
}

void rebootApp() {
    if (isAndroid()) native().call("rebootApp", {}, {});
}

} // namespace velmora::AndroidLib
