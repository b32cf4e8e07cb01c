/*
 * Feeds argument lists to parseCommandLine and checks the options, operands and help flag that it
 * gives back, or the option named in the error that it throws.
 */
#include "app/ClientOptions.h"

#include "engine/base/Guard.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

TEST(ClientOptions, AreReadOnTopOfEarlierOnes) {
    // The second parameter holds the earlier options: the edition changes from Dolm to Tw, while
    // the channel, which no argument names, stays "regna".
    const auto [options, operands, help] =
        parseCommandLine({"--endpoint", "http://host:1/", "first", "--size=1280x720", "--edition", "tw", "--platform",
                          "ios", "--pay-type", "MyCard", "-"},
                         {.edition = Edition::Dolm, .channel = "regna"});
    EXPECT_EQ(options.endpoint, "http://host:1");
    EXPECT_EQ(options.size, engine::Size(1280, 720));
    EXPECT_EQ(options.edition, Edition::Tw);
    EXPECT_EQ(options.system, platform::System::Ios);
    EXPECT_EQ(options.payType, "MyCard");
    EXPECT_EQ(options.channel, "regna");
    // A lone "-" is an operand, not an option without a name.
    EXPECT_THAT(operands, testing::ElementsAre("first", "-"));
    EXPECT_FALSE(help);
}

TEST(ClientOptions, AWrongOneIsNamed) {
    // The message need only hold the part before "=", so "--size=960" must be reported with
    // "--size".
    for (const std::string argument : {"--size=960", "--size=960x540x", "--size=0x540", "--edition=en",
                                       "--platform=mac", "--endpoint=file:///", "--home", "--unknown"})
        EXPECT_THAT([&] { parseCommandLine({argument}); },
                    testing::ThrowsMessage<engine::Error>(testing::HasSubstr(argument.substr(0, argument.find('=')))));
}

} // namespace
} // namespace velmora
