/*
 * Tables of inputs and expected texts for the countdown, date, amount, width and prefix helpers.
 * The rows sit at the edges where a helper changes its form or has to round. Only the countdown to
 * a moment depends on a clock, which the test replaces with a fixed one.
 */
#include "main/UI/Framework/Formatting.h"

#include "engine/base/Clock.h"
#include "tests/support/FreshRun.h"

namespace velmora {
namespace {

using Formatting = test::FreshRun;

TEST_F(Formatting, Countdowns) {
    const struct {
        double seconds;
        const char* minutes;
        const char* hours;
    } cases[] = {{-5, "00:00", "00:00:00"},   {59.7, "00:59", "00:00:59"}, {3599, "59:59", "00:59:59"},
                 {3600, "00:00", "01:00:00"}, {3725, "02:05", "01:02:05"}, {360000, "00:00", "100:00:00"}};
    for (const auto& [seconds, minutes, hours] : cases) {
        EXPECT_EQ(numberToTime(seconds), minutes);
        EXPECT_EQ(numberToTime2(seconds), hours);
    }

    // The clock counts in whole seconds here: 4725 - 1000 leaves 3725, where subtracting 1000.9
    // and cutting would show 01:02:04.
    engine::wallClock().setSource([] { return 1000.9; });
    EXPECT_EQ(CreateTimeString(1000 + 3725), "01:02:05");
    EXPECT_EQ(CreateTimeString(999), "00:00:00");
}

TEST_F(Formatting, LocalDatesPadMonthAndDay) {
    EXPECT_EQ(localDate(engine::toUnixSeconds({.year = 2026, .month = 3, .day = 7, .hour = 23, .minute = 59})),
              "2026年03月07日");
    EXPECT_EQ(localDate(engine::toUnixSeconds({.year = 2026, .month = 12, .day = 31, .hour = 0})), "2026年12月31日");
}

TEST_F(Formatting, LargeAmounts) {
    // From 10000 on, one digit of thousands follows the unit, cut and not rounded: 12345 leaves
    // 2345 and so a 2, while 10999 leaves 999 and no digit.
    const std::pair<int64_t, const char*> cases[] = {
        {9999, "9999"}, {10000, "1万"}, {10999, "1万"}, {12345, "1万2"}, {1234567, "123万4"}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(_bigN(amount), text);
}

TEST_F(Formatting, EstimatedWidths) {
    // At size 20 a Latin letter comes to 10.5 and a Chinese character to 20.5. A line break adds
    // nothing and does not start a new width.
    const std::pair<const char*, float> cases[] = {{"abc", 31.5f}, {"a\nb", 21}, {"三国", 41}, {"é a", 31}};
    for (const auto& [text, width] : cases)
        EXPECT_EQ(CalculateStringWidth(text, 20), width) << text;
}

TEST_F(Formatting, APrefixNeverCutsACharacter) {
    // Each of these characters takes three bytes in UTF-8, so a limit of 10 is cut back to 9, and
    // a limit of 2 leaves nothing.
    const std::pair<size_t, const char*> cases[] = {{2, ""}, {9, "常山赵"}, {10, "常山赵"}, {20, "常山赵子龙也"}};
    for (const auto& [bytes, prefix] : cases)
        EXPECT_EQ(subUTF8String("常山赵子龙也", bytes), prefix);
}

} // namespace
} // namespace velmora
