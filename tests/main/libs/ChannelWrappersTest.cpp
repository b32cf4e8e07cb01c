/*
 * Checks two payment wrappers against a scripted platform. The fixture plants the products and
 * acts as the game's client, a purchase reports through the callback from collect(), and the
 * script both supplies the platform's answers and records the calls made to it. Calls are read
 * after nextFrame() has advanced the scheduler, and reading them empties the record.
 */
#include "app/config/AndroidLib.h"
#include "app/config/BuildSettings.h"
#include "app/config/Configuration.h"
#include "engine/base/Scheduler.h"
#include "main/Config/TableDataManager.h"
#include "main/libs/ESdk.h"
#include "main/libs/Iap.h"
#include "main/libs/QSdk.h"
#include "platform/Host.h"
#include "platform/desktop/Script.h"
#include "tests/support/FreshRun.h"

namespace velmora {
namespace {

using namespace testing;
using platform::script;
using Payment = platform::Script::Payment;

/// An Android phone with the lord logged in; the wrappers' results are collected as "code order product".
struct ChannelWrappers : test::FreshRun, QSdk::Client {
    // Product 6 costs 1 and 901 costs 6, while 902 is given no price, to serve as a product that
    // cannot be bought.
    ChannelWrappers() {
        QSdk::setClient(*this, scope);
        platform::host().system = platform::System::Android;
        editableTables()._RechargeDataManager.set(6, {.name = "红包", .rmb = 1});
        editableTables()._RechargeDataManager.set(901, {.name = "袋", .rmb = 6});
        editableTables()._RechargeDataManager.set(902, {.name = "空"});
    }

    // These values come back in the expected calls: the login address and 42 joined by "|", and
    // the highest stage, 7, at the end of the payment report.
    QSdk::Role role() const override {
        return {.id = 42, .level = 3, .gold = 9, .loginAddress = "10.0.0.1", .highestStage = 7};
    }
    void exitGame() override {}
    void endApp() override {}
    void returnToLogin() override {}
    void setBlocked(bool) override {}

    // An empty order id leaves two spaces in the line, as in "1  901".
    auto collect() {
        return [this](const std::string& code, const std::string& orderId, int iapId) {
            results.push_back(fmt::format("{} {} {}", code, orderId, iapId));
        };
    }
    static std::vector<std::string> nextFrame() {
        engine::scheduler().update(0.03);
        return script().takeCalls();
    }

    engine::Scope scope;
    std::vector<std::string> results;
};

TEST_F(ChannelWrappers, ThePhoneMakersPaymentReportsNotPaidOnAnyOtherChannel) {
    buildSettings().channel = "tovrel";
    // The answer comes within the call itself; no frame has to pass.
    Iap::buy(901, collect());
    EXPECT_THAT(results, ElementsAre("1  901"));

    buildSettings().channel = Iap::Channel;
    // Neither purchase may report anything: the list checked below has no entry for 902 or 903.
    Iap::buy(902, collect());
    Iap::buy(903, collect());
    script().takeCalls();
    // A paid answer carries its order after the comma, so "0,M-7" becomes code 0 with order M-7; a
    // bare "1" leaves the order empty.
    for (const auto* answer : {"0,M-7", "1"}) {
        script().activityAnswers["MiSdk.buyProduct"] = answer;
        Iap::buy(901, collect());
        const auto calls = nextFrame();
        ASSERT_THAT(calls, Not(IsEmpty()));
        EXPECT_THAT(calls.front(), HasSubstr("activity.MiSdk.buyProduct(6, , 10.0.0.1|42, "));
    }
    EXPECT_THAT(results, ElementsAre("1  901", "0 M-7 901", "1  901"));
    // The loop left "1" as the answer, so a paid one has to be set again.
    script().activityAnswers["MiSdk.buyProduct"] = "0,M-8";
    Iap::buy(901, collect());
    EXPECT_THAT(nextFrame(), Contains("analytics.paymentMade(M-8, 901, 6, rmb, xiaomi, 7)"));
}

TEST_F(ChannelWrappers, TheSecondAggregatorNamesItsOrderFirstAndReportsNotPaidElsewhere) {
    buildSettings().channel = "tovrel";
    ESdk::buy(901, collect());
    EXPECT_THAT(results, ElementsAre("1  901"));
    results.clear();

    buildSettings().channel = config().SECOND_AGGREGATOR_CHANNEL;
    ESdk::buy(902, collect());
    script().takeCalls();
    // The purchase of 902 yields no result, and this one gets the order E1.
    ESdk::buy(6, collect());
    EXPECT_THAT(nextFrame(), Contains("aggregator.pay(100, 红包1, 1, 10.0.0.1|42|6, )"));
    script().payment = Payment::Cancelled;
    ESdk::buy(901, collect());
    nextFrame();
    // A cancelled payment still names its order, E2, unlike the refusal on a foreign channel.
    EXPECT_THAT(results, ElementsAre("0 E1 6", "1 E2 901"));
}

// Even with the right channel set, neither callback runs here: a purchase is not even answered
// with "not paid", as it is on another channel.
TEST_F(ChannelWrappers, TheSecondAggregatorDoesNothingOffAndroid) {
    platform::host().system = platform::System::Ios;
    buildSettings().channel = config().SECOND_AGGREGATOR_CHANNEL;
    ESdk::buy(901, collect());
    ESdk::login([this](const std::string&) { results.push_back("login"); });
    nextFrame();
    EXPECT_THAT(results, IsEmpty());
    EXPECT_THAT(script().takeCalls(), IsEmpty());
}

} // namespace
} // namespace velmora
