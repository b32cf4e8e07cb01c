/*
 * Checks what the AndroidLib getters and joinQQGroup answer on each platform. The scripted
 * activity plays the Android side: activityAnswers holds what it returns, and takeCalls tells what
 * was called.
 */
#include "app/config/AndroidLib.h"

#include "app/config/Bridges.h"
#include "app/config/BuildSettings.h"
#include "app/config/Configuration.h"
#include "platform/Host.h"
#include "platform/desktop/Script.h"
#include "tests/support/FreshRun.h"

namespace velmora {
namespace {

using platform::script;
using platform::System;

using AndroidLibTest = test::FreshRun;

// Leaves the host on the given system, so code after the call still runs on that platform. "none"
// and -1 stand for getters that gave no value.
std::string answersOn(System system) {
    using namespace AndroidLib;
    platform::host().system = system;
    return fmt::format("{},{},{},{},{},{},{}", getChannel().value_or("none"), getChannelId(), getPayType(),
                       getDeviceId(), getDeviceName(), getPackageName(), getAndroidVersion().value_or(-1));
}

TEST_F(AndroidLibTest, EachPlatformHasItsAnswersAndFallbacks) {
    buildSettings().SETUP_PAY_TYPE = "Built";
    // No answer is scripted yet, so these are the fallbacks; the pay type is "GooglePlay" even
    // though the build says "Built".
    EXPECT_EQ(answersOn(System::Android), "none,test,GooglePlay,android,android,test,-1");

    script().activityAnswers = {{"getChannel", "c"},        {"getChannelId", "7"},  {"getPayType", "MyCard"},
                                {"getDeviceId", "id"},      {"getDeviceName", "n"}, {"getPackageName_", "p"},
                                {"getAndroidVersion", "33"}};
    EXPECT_EQ(answersOn(System::Android), "c,7,MyCard,id,n,p,33");
    // The scripted answers are still in place, but off Android just the package name "p" comes
    // from them. Windows takes its pay type from the build.
    EXPECT_EQ(answersOn(System::Windows), "test,test,Built,,,p,1000");
    EXPECT_EQ(answersOn(System::Ios), "tovrel,regna,ios,desktop,Desktop,p,1000");
    buildSettings().SETUP_LANGUAGE = Edition::Dolm;
    // Still on iOS from the last answersOn call: the Dolm edition replaces "tovrel".
    EXPECT_EQ(AndroidLib::getChannel(), "dolmsdk");
}

TEST_F(AndroidLibTest, EachPhoneJoinsTheGroupWithItsOwnKey) {
    config().QQ = "123";
    config().IOS_KEY = "ios-key";
    config().ANDROID_KEY = "android-key";
    // Windows refuses without a call. Android does call the activity, but no answer is scripted,
    // so the result stays empty rather than false.
    for (const auto& [system, answer] :
         {std::pair(System::Windows, std::optional(false)), std::pair(System::Ios, std::optional(true)),
          std::pair(System::Android, std::optional<bool>())}) {
        platform::host().system = system;
        EXPECT_EQ(joinQQGroup(), answer);
    }
    EXPECT_THAT(script().takeCalls(),
                testing::ElementsAre("community.join(123, ios-key)", "activity.joinQQGroup(android-key)"));
}

} // namespace
} // namespace velmora
