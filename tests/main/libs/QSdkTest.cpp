/*
 * Drives the SDK layer through login, payment, exit and reporting on the scripted desktop
 * platform. The fixture is also the game's client and records most of the requests it gets in the
 * same script as the SDK's calls, so one list shows both in their order. Tests usually call
 * start() first, act, and then let nextFrame() run the scheduler and hand over the calls. Taking
 * the calls empties the list, so each check sees just what happened since the last one.
 */
#include "main/libs/QSdk.h"

#include "engine/base/Clock.h"
#include "engine/base/Scheduler.h"
#include "engine/services/KeyValueStore.h"
#include "main/Config/TableDataManager.h"
#include "platform/Host.h"
#include "platform/desktop/DesktopAgent.h"
#include "platform/desktop/Script.h"
#include "tests/support/FreshRun.h"

namespace velmora::QSdk {
namespace {

using namespace testing;
using platform::PayResult;
using platform::script;
using platform::UserAction;

/// What the game is asked to do is recorded among the SDK's own calls.
struct QSdkTest : test::FreshRun, Client {
    // The clock is fixed because a payment report carries the time in its order id; the stored
    // user name turns up in the reports as "acct".
    QSdkTest() {
        setClient(*this, scope);
        engine::store().setString("username", "acct");
        engine::wallClock().setSource([] { return double(engine::toUnixSeconds({2030, 1, 2, 3, 4, 5})); });
        editableTables()._RechargeDataManager.set(901, {.name = "小袋", .yuanbao = 60, .rmb = 6});
    }

    Role role() const override { return lord; }
    void exitGame() override { script().record("exitGame"); }
    void endApp() override { script().record("endApp"); }
    void returnToLogin() override { script().record("returnToLogin"); }
    void setBlocked(bool value) override { blocked = value; }

    static std::vector<std::string> nextFrame() {
        engine::scheduler().update(0.03);
        return script().takeCalls();
    }
    // Raises an action as the platform would and returns the calls of the following frame. The
    // cast needs the desktop agent to be the one installed in the host.
    static std::vector<std::string> after(UserAction action, const std::string& message = {}) {
        static_cast<platform::DesktopAgent&>(*platform::host().sdkAgent).raiseUserAction(action, message);
        return nextFrame();
    }
    // Drops the calls that starting makes, so that a test's first check begins with its own.
    void start() {
        init(scope, {});
        nextFrame();
    }
    void buyProduct(int id) {
        buy(id, scope, [this](const std::string& orderId) { orders.push_back(orderId); });
    }

    // Not const, so a test can change the role between two reports.
    Role lord{.id = 42,
              .name = "玄德",
              .level = 1,
              .gold = 9,
              .vipLevel = 2,
              .country = 0,
              .serverId = "3",
              .loginAddress = "10.0.0.1"};
    bool blocked = false;
    std::vector<std::string> orders;
    engine::Scope scope;
};

TEST_F(QSdkTest, BeforeInitOnlyTheExitQuestionWorks) {
    login(scope, [](const std::string&) { FAIL(); });
    buyProduct(901);
    setAccount(AccountOperation::RoleLogin);
    submitLoginGameRole(RoleReportType::Login);
    onPurchase(PurchaseType::Gold, "convene", 1, 5);
    exit();
    // Five requests came before exit(), yet the list holds the exit question alone: they are
    // dropped, not kept until init.
    EXPECT_THAT(nextFrame(), ElementsAre("exitGame()"));
    EXPECT_EQ(getUserID(), std::nullopt);
    platform::host().system = platform::System::Ios;
    EXPECT_EQ(getChannelId() + getChannelName(), "iphone");
}

TEST_F(QSdkTest, ALoginStartedByOnReadyIsHeardUntilTheSdkSendsThePlayerBack) {
    std::vector<std::string> tokens;
    // Login is requested from inside the ready callback, and its call still falls into the same
    // frame as the start.
    init(scope, [&] { login(scope, [&](const std::string& token) { tokens.push_back(token); }); });
    EXPECT_THAT(nextFrame(), ElementsAre("agent.init()", "analytics.startSession()", "user.login()"));
    // No second login() is made: the callback given above stays registered and hears this success
    // too.
    after(UserAction::LoginSucceeded, "again");
    EXPECT_THAT(after(UserAction::ExitPage, "onGameExit"), ElementsAre("exitGame()"));
    EXPECT_THAT(after(UserAction::ExitPage, "confirmed"), ElementsAre("endApp()"));
    EXPECT_THAT(after(UserAction::ReturnToLogin), ElementsAre("returnToLogin()"));
    // Returning to the login page has ended the registration, so this token must not reach the
    // list.
    after(UserAction::LoginSucceeded, "unheard");
    EXPECT_THAT(tokens, ElementsAre("token-desktop", "again"));
}

TEST_F(QSdkTest, EveryPluginIsAskedToPayAndOnlyASuccessIsPassedOn) {
    // Stands for two plugins. Both get the same request, but the one still paying adds no order,
    // so a single order arrives.
    script().payResults = {PayResult::NowPaying, PayResult::Succeeded};
    start();
    buyProduct(901);
    EXPECT_TRUE(blocked);
    const auto request = AllOf(HasSubstr("EXT=10.0.0.1|42|901|,"), HasSubstr("Product_Price=6,"));
    EXPECT_THAT(script().takeCalls(), ElementsAre(request, request, HasSubstr("Order_Id=2030-01-02 03:04:05,")));

    // The outcome is handled a frame after the purchase; until then the game stays blocked.
    const auto reports = nextFrame();
    EXPECT_FALSE(blocked);
    // Must stop the test on failure, since orders[0] is read next.
    ASSERT_THAT(orders, SizeIs(1));
    EXPECT_THAT(reports,
                ElementsAre("agent.resetPayState()", AllOf(StartsWith("ads.onPay"), HasSubstr(orders[0])),
                            EndsWith("Payment_Type=墨川互动, Product_Name=小袋, Virtual_Currency_Amount=60)")));
}

TEST_F(QSdkTest, APurchaseThatCannotStartBlocksNothing) {
    // No plugin is left to pay. The two purchases together leave one start report and no block.
    script().payResults.clear();
    start();
    buyProduct(902);
    buyProduct(901);
    EXPECT_FALSE(blocked);
    EXPECT_THAT(nextFrame(), ElementsAre(StartsWith("ads.onStartToPay")));
}

TEST_F(QSdkTest, ReportsDependOnTheRoleAndOnWhatThePluginsSupport) {
    start();
    submitLoginGameRole(RoleReportType::Login);
    EXPECT_THAT(nextFrame(), ElementsAre("ads.onLevelUp(Level=1, Role_Id=42, Role_Name=玄德, User_Id=acct)"));

    // Two things change at once: the role now has a creation time, and the plugins no longer take
    // onLevelUp. The role submission, absent from the first report, therefore appears, and the
    // level report vanishes.
    lord.creationTime = 77;
    script().unsupportedFunctions = {"onLevelUp"};
    submitLoginGameRole(RoleReportType::LevelUp);
    EXPECT_THAT(nextFrame(),
                ElementsAre("user.submitLoginGameRole(balance=9, dataType=3, partyName=0, roleCTime=77, roleId=42, "
                            "roleLevel=1, roleLevelMTime=-1, roleName=玄德, vipLevel=2, zoneId=3, zoneName=空)"));

    setAccount(AccountOperation::RoleLogin);
    EXPECT_THAT(nextFrame(), ElementsAre(StartsWith("ads.onLogin"), StartsWith("ads.onCreateRole"),
                                         HasSubstr("Account_Name=玄德, Account_Operate=3")));
    // Registering reports a placeholder for the account name instead of the role's, while the
    // registration call itself uses the stored user name.
    setAccount(AccountOperation::Register);
    EXPECT_THAT(nextFrame(), ElementsAre("ads.onRegister(acct)", HasSubstr("Account_Name=未知, Account_Operate=2")));
}

} // namespace
} // namespace velmora::QSdk
