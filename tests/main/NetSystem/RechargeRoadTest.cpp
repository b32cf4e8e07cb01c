#include "app/config/AndroidLib.h"
#include "app/config/BuildSettings.h"
#include "engine/services/Http.h"
#include "engine/services/KeyValueStore.h"
#include "main/Config/TableDataManager.h"
#include "main/GameEvent/NetEvents.h"
#include "main/NetSystem/LoginFlow.h"
#include "main/NetSystem/Recharge.h"
#include "main/NetSystem/Reconnection.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/libs/QSdk.h"
#include "main/libs/TovrelSdk.h"
#include "platform/Host.h"
#include "platform/desktop/Script.h"
#include "protocol/messages/Rewards.h"
#include "server/lord/Lord.h"
#include "tests/support/OnlineRun.h"

#include <nlohmann/json.hpp>

namespace velmora {
namespace {

using platform::script;
using Payment = platform::Script::Payment;

constexpr int GoldPack = 2;

/// A phone of the publisher's channel, whose stores are those of the development server.
struct RechargeRoad : test::OnlineRun, QSdk::Client {
    RechargeRoad() {
        QSdk::setClient(*this, scope);
        platform::host().system = platform::System::Android;
        buildSettings().channel = channel::Publisher;
        script().activityAnswers["getPayType"] = paytype::GooglePlay;
        script().activityAnswers["getPackageName_"] = "com.velmora.desktop";
        script().askStore = [this](const std::string& path, std::function<void(const std::string&)> answered) {
            engine::http().get(server().endpoint() + path, scope, [answered](const engine::HttpResponse& response) {
                answered(response.ok() ? response.body : "");
            });
        };
        AddEvent(GameEvent_NetTip, scope, [this](const std::string& tip) { tips.push_back(tip); });
        logIn();
    }

    QSdk::Role role() const override { return {.id = session().gUid, .loginAddress = "127.0.0.1"}; }
    void exitGame() override {}
    void endApp() override {}
    void returnToLogin() override {}
    void setBlocked(bool) override {}

    /// Steps time for so long, waiting on the stores' answers, which come in real time.
    void settle(double seconds = 3) {
        for (int frames = 0; frames < int(seconds / Tick) || engine::http().busy(); ++frames) {
            if (engine::http().busy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (frames > 100'000) throw engine::Error("the stores never answer");
            run(Tick);
        }
    }

    /// Buys, and gives the gold that came of it once all has settled.
    int64_t buy(int product = GoldPack) {
        const int64_t before = GetPlayer()._Gold;
        SendMsg<msg::Recharge>({uint8_t(product)}, scope, onSuccess([this] { ++credited; }));
        settle();
        return GetPlayer()._Gold - before;
    }

    /// Buys while the game server is away: the payment is made and its credit kept.
    void buyWhileAway() {
        server().command("offline");
        run(1);
        SendMsg<msg::Recharge>({uint8_t(GoldPack)}, scope, onSuccess([this] { ++credited; }));
        settle(2);
    }

    static int64_t packGold() {
        const RechargeRow& row = tables()._RechargeDataManager.at(GoldPack);
        return row.yuanbao + row.addyuanbao;
    }

    int credited = 0;
    std::vector<std::string> tips;
};

TEST_F(RechargeRoad, TheServerChecksTheStoresProofAndTheGoldArrivesOnce) {
    EXPECT_EQ(buy(), packGold());
    EXPECT_EQ(credited, 1);
    EXPECT_THAT(pendingCredits().kept(), testing::IsEmpty());
    EXPECT_EQ(engine::store().getString("pendingCredits"), "[]");

    script().activityAnswers["getPayType"] = paytype::MyCard;
    EXPECT_EQ(buy(), packGold());
    EXPECT_EQ(credited, 2);
    EXPECT_THAT(tips, testing::IsEmpty());
}

TEST_F(RechargeRoad, APaymentThatIsNotMadeSendsNothing) {
    for (const Payment payment : {Payment::Cancelled, Payment::Fails}) {
        script().payment = payment;
        for (const auto* payType : {paytype::GooglePlay, paytype::MyCard}) {
            script().activityAnswers["getPayType"] = payType;
            EXPECT_EQ(buy(), 0) << payType;
        }
    }
    EXPECT_EQ(credited, 0);
    EXPECT_THAT(pendingCredits().kept(), testing::IsEmpty());
    EXPECT_THAT(tips, testing::IsEmpty());
}

TEST_F(RechargeRoad, AProofWhoseReplyIsLostGoesAgainAfterTheNextLoginAndIsCreditedOnce) {
    // Paid, and kept, while the game server is away.
    const int64_t before = GetPlayer()._Gold;
    buyWhileAway();
    ASSERT_EQ(pendingCredits().kept().size(), 1U) << fmt::format("{}", fmt::join(script().takeCalls(), "\n"));
    const std::string kept = engine::store().getString("pendingCredits");
    EXPECT_THAT(kept, testing::HasSubstr("orgJson"));

    // The app ends; the kept proof is all that is left of the payment.
    pendingCredits() = {};
    engine::store().setString("pendingCredits", kept);
    server().command("online");
    logIn();
    settle();
    EXPECT_EQ(GetPlayer()._Gold - before, packGold());
    EXPECT_THAT(pendingCredits().kept(), testing::IsEmpty());
    EXPECT_EQ(credited, 0) << "a resent credit has no callback";
    EXPECT_THAT(tips, testing::IsEmpty()) << "a credit given already is not told";
}

// A store's proof kept for one lord does not go under another's login, where the server would refuse it and tell him a
// recharge failed; it goes when its lord is back.
TEST_F(RechargeRoad, AKeptProofWaitsForTheLordWhoPaidIt) {
    const int64_t before = GetPlayer()._Gold;
    buyWhileAway();
    ASSERT_EQ(pendingCredits().kept().size(), 1U);
    server().command("online");

    session().g_PlayerName = "second";
    SendRegisterMsg({"second", "secret"}, scope, [](int32_t) {});
    awaitLogin();
    settle();
    EXPECT_THAT(tips, testing::IsEmpty()) << "nothing of his failed";
    EXPECT_EQ(pendingCredits().kept().size(), 1U);

    logIn();
    settle();
    EXPECT_EQ(GetPlayer()._Gold - before, packGold());
    EXPECT_THAT(pendingCredits().kept(), testing::IsEmpty());
    EXPECT_THAT(tips, testing::IsEmpty());
}

TEST_F(RechargeRoad, RefusesWhileDelayedOrdersArePending) {
    GetGlobalData()._badBuyOrders = {7};
    EXPECT_EQ(buy(), 0);
    EXPECT_THAT(tips, testing::ElementsAre("您有延迟订单未到账，请稍后！"));
}

TEST_F(RechargeRoad, OnIosTheReceiptIsCheckedAndAFailureIsAlerted) {
    platform::host().system = platform::System::Ios;
    std::vector<std::string> notices;
    int rewardPopups = 0;
    AddEvent(GameEvent_NetNotice, scope, [&](const std::string& text) { notices.push_back(text); });
    AddEvent(GameEvent_RewardsGranted, scope, [&] { ++rewardPopups; });

    script().payment = Payment::Cancelled;
    script().takeCalls();
    EXPECT_EQ(buy(), 0);
    EXPECT_THAT(script().takeCalls(),
                testing::IsSupersetOf({"activityIndicator.hide()", "alert(购买, 购买失败，请重试, 确认)"}));

    script().payment = Payment::Made;
    EXPECT_EQ(buy(), packGold());
    EXPECT_EQ(credited, 1);

    // Paid, and credited later: the delay is told, and the reward shows when the grant comes.
    server().command("credit-later 8");
    const int64_t before = GetPlayer()._Gold;
    SendMsg<msg::Recharge>({uint8_t(GoldPack)}, scope, onSuccess([this] { ++credited; }));
    settle(4);
    EXPECT_THAT(notices, testing::ElementsAre("已充值成功，到账有延迟，请耐心等待！如有问题，联系客服。"));
    EXPECT_EQ(rewardPopups, 0);
    SendMsg<msg::Recharge>({uint8_t(GoldPack)}, scope, onSuccess([this] { ++credited; }));
    EXPECT_THAT(tips, testing::ElementsAre("您有延迟订单未到账，请稍后！"));
    EXPECT_EQ(GetPlayer()._Gold, before);
    settle(5);
    EXPECT_EQ(GetPlayer()._Gold - before, packGold());
    EXPECT_EQ(rewardPopups, 1);
    EXPECT_THAT(GetGlobalData()._badBuyOrders, testing::IsEmpty());
    EXPECT_EQ(credited, 1);
}

/// The desktop's own road, which pays nothing, and which the development server credits.
struct DesktopRecharge : test::OnlineRun {
    DesktopRecharge() {
        buildSettings().channel = channel::Development;
        AddEvent(GameEvent_NetTip, scope, [this](const std::string& tip) { tips.push_back(tip); });
        logIn();
    }

    int64_t serverGold() { return goldOf(session().gUid); }

    int64_t goldOf(int32_t uid) {
        int64_t gold = 0;
        server().world().transact([&] { gold = server::Lord({server().world(), uid}).value(G_VALUE_MONEY); });
        return gold;
    }

    /// Another lord, new on the server, logs in on this device.
    int32_t logInAnother(const std::string& account) {
        session().g_PlayerName = account;
        SendRegisterMsg({account, "secret"}, scope, [](int32_t) {});
        awaitLogin();
        run(2);
        return session().gUid;
    }

    /// The gold that a new lord starts with, seen on one who registers on this device with nothing kept; then the first
    /// lord is back.
    int64_t startingGold() {
        const int64_t gold = goldOf(logInAnother("baseline"));
        logIn();
        return gold;
    }

    void buy() {
        SendMsg<msg::Recharge>({uint8_t(GoldPack)}, scope, onSuccess([this] { ++credited; }));
    }

    /// The app ends, unread replies and all, and starts again with what it kept.
    void restartApp() {
        GetNetSystem().CloseConnect();
        pendingCredits() = {};
        GetGlobalData()._badBuyOrders.clear();
        pendingCredits().resend();
    }

    int credited = 0;
    std::vector<std::string> tips;
};

TEST_F(DesktopRecharge, ACreditWhoseReplyTheAppNeverReadIsGrantedOnceWhenItGoesAgain) {
    const int64_t before = serverGold();
    buy();
    const std::string kept = engine::store().getString("pendingCredits");
    ASSERT_THAT(kept, testing::HasSubstr("googleplay"));
    // The server grants it, and the app ends before it reads the reply.
    for (int frames = 0; serverGold() == before; ++frames) {
        if (frames > 300) throw engine::Error("the credit never arrives");
        run(Tick);
    }
    restartApp();
    ASSERT_EQ(engine::store().getString("pendingCredits"), kept);
    logIn();
    runUntil([] { return pendingCredits().kept().empty(); });
    run(1);
    EXPECT_EQ(serverGold() - before, RechargeRoad::packGold());
    EXPECT_EQ(engine::store().getString("pendingCredits"), "[]");
    EXPECT_THAT(tips, testing::IsEmpty()) << "a credit given already is not told";
}

// A purchase kept while the server was away belongs to the lord who paid. Another lord who logs in on the device, after
// the app ended or after a logout, is not credited it; the payer is, when he is back.
TEST_F(DesktopRecharge, AKeptCreditWaitsForTheLordWhoPaidWhoeverLogsInBetween) {
    const int32_t payer = session().gUid;
    const int64_t startingGold = this->startingGold();
    for (const bool appEnds : {true, false}) {
        SCOPED_TRACE(appEnds ? "the app ends" : "the lord logs out");
        const int64_t before = serverGold();
        server().command("offline");
        run(1);
        buy();
        ASSERT_EQ(pendingCredits().kept().size(), 1U);
        if (appEnds) restartApp();
        server().command("online");

        const int32_t other = logInAnother(appEnds ? "second" : "third");
        ASSERT_NE(other, payer);
        EXPECT_EQ(goldOf(other), startingGold) << "another lord is credited nothing of it";
        EXPECT_EQ(goldOf(payer), before);
        EXPECT_EQ(pendingCredits().kept().size(), 1U) << "kept for the payer";

        logIn();
        ASSERT_EQ(session().gUid, payer);
        runUntil([] { return pendingCredits().kept().empty(); });
        run(1);
        EXPECT_EQ(serverGold() - before, RechargeRoad::packGold());
        EXPECT_EQ(goldOf(other), startingGold);
    }
    EXPECT_EQ(credited, 0) << "the payer's screen was gone";
    EXPECT_THAT(tips, testing::IsEmpty());
}

// A credit kept by an earlier build names no lord: nothing better being known, it goes under the first lord who logs
// in, as it always did, and it is his from then on: when the app ends before his reply, it goes under no other login.
TEST_F(DesktopRecharge, ACreditKeptWithoutItsLordGoesUnderTheFirstLordWhoLogsInAndHisAlone) {
    const int32_t demo = session().gUid;
    const int64_t startingGold = this->startingGold();
    server().command("offline");
    run(1);
    buy();
    auto kept = nlohmann::json::parse(engine::store().getString("pendingCredits"));
    ASSERT_EQ(kept.size(), 1U);
    kept[0] = {{"product", kept[0]["product"]}, {"orderId", "5151"}, {"payload", ""}, {"type", kept[0]["type"]}};
    engine::store().setString("pendingCredits", kept.dump());
    restartApp();
    server().command("online");

    // The first lord's login sends it, the server grants it, and the app ends before it reads the reply.
    session().g_PlayerName = "second";
    SendRegisterMsg({"second", "secret"}, scope, [](int32_t) {});
    awaitLogin();
    const int32_t first = session().gUid;
    for (int frames = 0; goldOf(first) == startingGold; ++frames) {
        if (frames > 300) throw engine::Error("the credit never arrives");
        run(Tick);
    }
    ASSERT_EQ(pendingCredits().kept().size(), 1U);
    restartApp();
    const int64_t before = goldOf(demo);
    logIn();
    run(2);
    EXPECT_EQ(goldOf(demo), before) << "not sent again under another login";
    ASSERT_EQ(pendingCredits().kept().size(), 1U);

    SendLoginMsg({"second", "secret"});
    awaitLogin();
    runUntil([] { return pendingCredits().kept().empty(); });
    run(1);
    EXPECT_EQ(goldOf(first) - startingGold, RechargeRoad::packGold());
    EXPECT_EQ(engine::store().getString("pendingCredits"), "[]");
    EXPECT_THAT(tips, testing::IsEmpty());
}

TEST_F(DesktopRecharge, AnOrderCreditedAlreadyIsDoneWhenItComesAgainAsAPurchase) {
    // As when the store's late word of an order comes after a login has credited it.
    const int64_t before = serverGold();
    for (int sent = 0; sent < 2; ++sent) {
        SendMsg<msg::Recharge>({uint8_t(GoldPack), "4242"}, scope, onSuccess([this] { ++credited; }));
        runUntil([] { return pendingCredits().kept().empty(); });
        run(1);
    }
    EXPECT_EQ(serverGold() - before, RechargeRoad::packGold());
    EXPECT_EQ(credited, 1);
    EXPECT_THAT(tips, testing::IsEmpty()) << "the gold came: nothing failed";
}

TEST_F(DesktopRecharge, ACardHeldAlreadyIsToldAsAFailureNotTakenForARepeat) {
    for (int bought = 0; bought < 2; ++bought) {
        SendMsg<msg::Recharge>({uint8_t(products::MonthCard)}, scope, onSuccess([this] { ++credited; }));
        runUntil([] { return pendingCredits().kept().empty(); });
        run(1);
    }
    EXPECT_EQ(credited, 1);
    EXPECT_THAT(tips, testing::ElementsAre("充值失败！")) << "the month card runs still";
}

TEST_F(DesktopRecharge, TheOrderIdsItMakesUpNeverRepeatSoEachPurchaseIsCredited) {
    server().command("offline");
    run(1);
    const int64_t before = serverGold();
    // Ten purchases within one second, and one more after a restart with the clock set back.
    for (int bought = 0; bought < 10; ++bought)
        buy();
    restartApp();
    surroundings.time -= 3600;
    buy();
    std::vector<int64_t> ids;
    for (const msg::Recharge::Request& request : pendingCredits().kept())
        ids.push_back(std::stoll(request.orderId));
    ASSERT_EQ(ids.size(), 11U);
    EXPECT_TRUE(std::ranges::adjacent_find(ids, std::greater_equal<>{}) == ids.end())
        << fmt::format("{}", fmt::join(ids, " "));
    EXPECT_GT(ids.front(), 0);

    server().command("online");
    logIn();
    runUntil([] { return pendingCredits().kept().empty(); });
    run(1);
    EXPECT_EQ(serverGold() - before, 11 * RechargeRoad::packGold());
    EXPECT_THAT(tips, testing::IsEmpty());
}

// The ids of one lord's devices, each with settings of its own, do not meet, though they buy in one second; nor do
// they run into one when the clock is far on.
TEST_F(DesktopRecharge, TheOrderIdsOfTheLordsDevicesNeverMeetWhateverTheClock) {
    const int64_t before = serverGold();
    std::set<std::string> ids;
    const auto buyOnANewDevice = [&] {
        engine::store() = engine::KeyValueStore{};
        for (int bought = 0; bought < 2; ++bought) {
            buy();
            ids.insert(pendingCredits().kept().back().orderId);
            runUntil([] { return pendingCredits().kept().empty(); });
            run(1);
        }
    };
    buyOnANewDevice();
    buyOnANewDevice();
    // In 2100: the client's clock alone, which the server's days do not follow.
    engine::wallClock().setSource([] { return 4'102'444'800.0; });
    buyOnANewDevice();
    engine::wallClock().setSource([this] { return surroundings.time; });

    EXPECT_EQ(ids.size(), 6U) << fmt::format("{}", fmt::join(ids, " "));
    for (const std::string& id : ids)
        EXPECT_GE(std::stoll(id), 1 << 27) << "above the ids made before, " << id;
    EXPECT_EQ(serverGold() - before, 6 * RechargeRoad::packGold());
    EXPECT_THAT(tips, testing::IsEmpty());
}

// Two devices of the lord that drew the same start, as two draws may: the second's purchase, answered as a repeat of
// the first's, takes a new id and is credited, and so are those of both devices after it.
TEST_F(DesktopRecharge, AnIdThatAnotherDeviceTookIsMadeAgainAndThePurchaseCredited) {
    const int64_t before = serverGold();
    constexpr int Start = 1 << 28;
    std::array<engine::KeyValueStore, 2> devices;
    for (engine::KeyValueStore& device : devices)
        device.setInt("nextMadeUpOrderId", Start);
    const auto buyOn = [&](engine::KeyValueStore& device) {
        engine::store() = device;
        buy();
        runUntil([] { return pendingCredits().kept().empty(); });
        run(1);
        device = engine::store();
    };
    buyOn(devices[0]);
    buyOn(devices[1]);
    EXPECT_EQ(credited, 2);
    EXPECT_EQ(serverGold() - before, 2 * RechargeRoad::packGold());
    EXPECT_THAT(tips, testing::IsEmpty());
    EXPECT_NE(devices[1].getInt("nextMadeUpOrderId"), Start + 1) << "the second counts on from a start of its own";
    buyOn(devices[0]);
    buyOn(devices[1]);
    EXPECT_EQ(credited, 4);
    EXPECT_EQ(serverGold() - before, 4 * RechargeRoad::packGold());
}

// A server that takes every id for a repeat gets a few new ones, and then the purchase is told as failed, never left
// unsaid.
TEST_F(DesktopRecharge, APurchaseRefusedAsARepeatUnderEachNewIdIsToldAsFailed) {
    for (int refused = 0; refused < 10; ++refused)
        server().command(fmt::format("refuse {} {}", PacketState::GX_EDUP, int(PacketDefine_Recharge_Send)));
    buy();
    runUntil([] { return pendingCredits().kept().empty(); });
    run(1);
    EXPECT_EQ(credited, 0);
    EXPECT_THAT(tips, testing::ElementsAre("充值失败！"));
    EXPECT_EQ(server().command("lift"), "6 lifted") << "four ids tried";
}

// A purchase paid while the game login is under way sends the oldest kept credit before the login's reply, and the
// login sends the kept ones again: each reply answers its own sending, so no purchase is credited twice or left out.
TEST_F(DesktopRecharge, APurchasePaidWhileTheLoginIsUnderWayLeavesEachCreditedOnce) {
    server().command("offline");
    run(1);
    const int64_t before = serverGold();
    buy();
    buy();
    server().command("online");
    SendLoginMsg({"demo", "demo"});
    runUntil([] { return GetNetSystem().packets().GetMsgPacket<msg::ClientLogin>()->inFlight(); });
    buy();
    awaitLogin();
    runUntil([] { return pendingCredits().kept().empty(); });
    run(1);
    EXPECT_EQ(serverGold() - before, 3 * RechargeRoad::packGold());
    EXPECT_THAT(tips, testing::IsEmpty());
}

TEST_F(DesktopRecharge, ADelayedCreditShowsItsRewardOnceWhenItIsGrantedWhateverTheLoginsBetween) {
    std::vector<int> shown; ///< the gold of each reward popup
    AddEvent(GameEvent_RewardsGranted, scope,
             [&](const std::vector<ItemAmount>& rewards) { shown.push_back(rewards.front().count); });
    const int gold = tables()._RechargeDataManager.at(GoldPack).yuanbao;
    const auto buyLater = [&](int seconds) {
        server().command(fmt::format("credit-later {}", seconds));
        buy();
        runUntil([] { return !GetGlobalData()._badBuyOrders.empty(); });
        run(1);
    };
    const auto reconnect = [&] {
        RelinkGame(true);
        awaitLogin();
        run(1);
    };

    // Each login pushes the set that still holds the order, which shows nothing; the grant does.
    const int64_t before = serverGold();
    buyLater(20);
    reconnect();
    reconnect();
    EXPECT_THAT(shown, testing::IsEmpty());
    run(20);
    EXPECT_EQ(serverGold() - before, RechargeRoad::packGold());
    EXPECT_THAT(shown, testing::ElementsAre(gold));

    // Granted while the connection was lost: it shows once the lord is back, and the next purchase goes through.
    buyLater(5);
    server().command("offline");
    run(8);
    server().command("online");
    reconnect();
    EXPECT_THAT(shown, testing::ElementsAre(gold, gold));
    EXPECT_THAT(GetGlobalData()._badBuyOrders, testing::IsEmpty());
    buy();
    run(1);
    EXPECT_EQ(credited, 1);
    EXPECT_THAT(tips, testing::IsEmpty());

    // Another lord's login ends the wait unseen, though his own delayed credit comes and goes meanwhile.
    buyLater(5);
    session().g_PlayerName = "新人";
    SendRegisterMsg({"new", "secret"}, scope, [](int32_t) {});
    awaitLogin();
    buyLater(10);
    run(12);
    EXPECT_THAT(GetGlobalData()._badBuyOrders, testing::IsEmpty());
    EXPECT_THAT(shown, testing::ElementsAre(gold, gold, gold)) << "the new lord's alone";
}

/// A server's frames, handed to the client's receive loop by the test.
struct DelayedCreditFrames : test::FreshRun {
    DelayedCreditFrames() {
        session().gUid = 10001;
        session().gServerid = 1;
        AddEvent(GameEvent_RewardsGranted, scope,
                 [this](const std::vector<ItemAmount>& rewards) { shown.push_back(rewards.front().count); });
    }

    /// A game login whose pushes come before its reply, as the server sends them.
    void logIn(const std::function<void()>& pushes) {
        GetNetSystem().packets().GetMsgPacket<msg::ClientLogin>()->expectReply({10001, 1}, engine::Lifetime::forever(),
                                                                               {});
        pushes();
        GetNetSystem().onReceiveCommand(
            Connection::Game,
            protocol::PacketFrame{msg::ClientLogin::id, protocol::encode(msg::ClientLogin::Reply{})}.bytes());
    }

    engine::Scope scope;
    std::vector<int> shown; ///< the gold of each reward popup
};

TEST_F(DelayedCreditFrames, WhatALoginGrantsIsShownOnceByItsOwnRewardPush) {
    test::deliver(msg::BadBuyNotify{{4711}});
    test::answer<msg::Recharge>({uint8_t(GoldPack), "4711", "", "test"}, {msg::Recharge::CreditedLater});
    // A server that forgot the delay in a restart grants the credit at the next login, and shows it.
    logIn([] {
        test::deliver(msg::BadBuyNotify{{4711}});
        test::deliver(msg::RewardPresendNotify{{{.itemId = 1, .count = 315}}});
        test::deliver(msg::BadBuyNotify{});
    });
    EXPECT_THAT(shown, testing::ElementsAre(315));
    test::deliver(msg::BadBuyNotify{});
    EXPECT_THAT(shown, testing::ElementsAre(315)) << "the wait is over";
}

using PublisherBundle = test::FreshRun;

TEST_F(PublisherBundle, ChargesThePriceOfThePayTypeAndRefusesOneWithout) {
    editableTables()._RechargeDataManager.set(901, {.name = "袋", .desc = "小", .USD = 1.99, .Mycard = 50});
    editableTables()._RechargeDataManager.set(902, {.name = "空"});
    struct Case {
        int product;
        const char* payType;
        std::optional<int> kind;
        int64_t amount;
        const char* shown;
    };
    for (const auto& [product, payType, kind, amount, shown] :
         {Case{901, paytype::GooglePlay, 1, 199, "1.99USD"}, Case{901, paytype::MyCard, 2, 5000, "50點"},
          Case{902, paytype::GooglePlay, {}, 0, ""}, Case{902, paytype::MyCard, {}, 0, ""},
          Case{901, "Alipay", {}, 0, ""}, Case{903, paytype::GooglePlay, {}, 0, ""}}) {
        int payKind = 0;
        const auto bundle = TovrelSdk::payBundle(product, payType, "77", "a|1|901|77", payKind);
        ASSERT_EQ(bundle.has_value(), kind.has_value()) << product << payType;
        if (!bundle) continue;
        const auto fields = nlohmann::json::parse(*bundle);
        EXPECT_EQ(payKind, *kind);
        EXPECT_EQ(fields["amount"], amount);
        EXPECT_EQ(fields["amountDes"], shown);
        EXPECT_EQ(fields["payload"], "a|1|901|77");
    }
}

} // namespace
} // namespace velmora
