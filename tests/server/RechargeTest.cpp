/*
 * Follows a purchase from an order opened in the store, through its payment, to the `Recharge`
 * request that turns it into gold. `StoreOverSockets` goes the whole way over HTTP and game
 * connections, while `Recharges` uses the order book and a logged-in visitor directly, and the
 * last test asks `answerStore` with no server at all. An order must be opened and paid before it
 * can be claimed, and a paid one that nobody claimed is credited at the next login. Nearly every
 * test reads the gold before and after, since a refused or repeated claim must leave it as it was.
 */
#include "engine/base/FileIo.h"
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Rewards.h"
#include "protocol/messages/Shop.h"
#include "server/Server.h"
#include "server/lord/Lord.h"
#include "server/store/Store.h"
#include "tests/support/Listener.h"
#include "tests/support/ServerRun.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

namespace velmora::server {
namespace {

using namespace PacketState;
using nlohmann::json;

// The product most tests buy; it needs a price on both the Google Play and the aggregator road, as
// `priceOn` is dereferenced for each.
constexpr int32_t Product = 1;

// Reads the value inside a transaction and carries it out through the captured local, so the
// `Lord` does not outlive the call it was built on.
int32_t goldOf(World& world, int32_t uid) {
    int32_t gold = 0;
    world.transact([&] { gold = Lord(Call{world, uid}).value(G_VALUE_MONEY); });
    return gold;
}

using test::connectTo;

/// A server of its own, reached only through its sockets.
class StoreOverSockets : public test::ServerRun {
protected:
    /// Polls the server until the answer holds `ending`.
    std::string await(const test::RawSocket& peer, std::string_view ending) {
        // The server answers only while it is polled, and an answer may come in pieces, so the
        // search runs over everything received so far. 2000 rounds of 5 ms give it about ten
        // seconds.
        std::string bytes;
        for (int round = 0; round < 2000 && bytes.find(ending) == bytes.npos; ++round) {
            server.poll(std::chrono::milliseconds(5));
            bytes += peer.take();
        }
        // The loop also ends when its rounds run out, so the search is repeated to tell an answer
        // from a timeout.
        if (bytes.find(ending) == bytes.npos) throw engine::Error("no answer holds {}", ending);
        return bytes;
    }

    json get(const std::string& path) {
        const auto web = connectTo(server.httpPort());
        web.send("GET " + path + " HTTP/1.1\r\nConnection: close\r\n\r\n");
        const std::string answer = await(web, "}");
        // `find` gives the start of the blank line; the 4 skips its two line ends, leaving only
        // the JSON body.
        return json::parse(answer.substr(answer.find("\r\n\r\n") + 4));
    }

    // Sends one request and collects frames until one carries the request's own id. Pushes that
    // arrive first are kept before it, so the reply is the last frame returned. The assembler
    // holds on to half a frame until the next poll brings the rest.
    template <msg::RequestMessage M>
    std::vector<protocol::PacketFrame> ask(const test::RawSocket& peer, const typename M::Request& request) {
        peer.send(protocol::PacketFrame{M::id, protocol::encode(request)}.bytes());
        std::vector<protocol::PacketFrame> frames;
        protocol::FrameAssembler input;
        for (int round = 0; round < 2000; ++round) {
            server.poll(std::chrono::milliseconds(5));
            input.append(peer.take());
            while (auto frame = input.next()) {
                frames.push_back(*frame);
                if (frame->id == M::id) return frames;
            }
        }
        // The server's log goes into the error, since a request that got no reply leaves no other
        // trace of the reason.
        throw engine::Error("no reply to {:#x}: {}", int(M::id), fmt::join(surroundings.log, "\n"));
    }

    template <msg::RequestMessage M>
    typename M::Reply reply(const test::RawSocket& peer, const typename M::Request& request) {
        // `ask` returns as soon as it has stored the matching frame, so `back()` is the reply and
        // never a push.
        return protocol::decode<typename M::Reply>(ask<M>(peer, request).back().body);
    }

    struct Player {
        int32_t uid;
        test::RawSocket game;
    };

    // Registers on one connection if asked to, logs in on another, then opens the game connection
    // with the port, uid and session key from the login's answer. Without `registering` the
    // account must exist already, as `demo` does. The account is the name with ".s1" added, the
    // password the bare name.
    Player enter(const std::string& name, bool registering = false) {
        if (registering) {
            const auto desk = connectTo(server.loginPort());
            // EXPECT and not ASSERT, here and below: ASSERT returns without a value, which a
            // function returning a `Player` does not allow.
            EXPECT_EQ(reply<msg::Register>(desk, {.account = name + ".s1", .password = name, .lordName = name}).result,
                      Success);
        }
        const auto login = connectTo(server.loginPort());
        const auto answer = reply<msg::Login>(login, {name + ".s1", name});
        auto game = connectTo(answer.game.port);
        EXPECT_EQ(reply<msg::ClientLogin>(game, {answer.uid, answer.sessionKey}).result, Success);
        return {answer.uid, std::move(game)};
    }

    int32_t gold(int32_t uid) { return goldOf(server.world(), uid); }

    /// The store's order and its proof, paid so much.
    json paidOrder(int32_t uid, std::string_view road, std::string orderId, std::optional<int64_t> amount) {
        const json opened =
            get(fmt::format("/store/order?lord={}&product={}&road={}&order={}", uid, Product, road, orderId));
        // Without an amount the order stays open and unpaid, and the caller gets the answer to the
        // opening. With one he gets the answer to the payment, which holds the `record` and
        // `signature` that `storeProof` needs.
        if (!amount) return opened;
        return get(fmt::format("/store/pay?order={}&amount={}", opened.at("order").get<int>(), *amount));
    }

    // Wraps the store's answer the way a claim carries it. The record is encoded as the very text
    // received, not parsed and written again, because the signature came with that text; only the
    // sku is read out of it.
    static std::string storeProof(const json& paid) {
        return json{{"orgJson", toBase64(paid.at("record").get<std::string>())},
                    {"sigStr", paid.at("signature")},
                    {"sku", json::parse(paid.at("record").get<std::string>()).at("productId")}}
            .dump();
    }

    // Must stay above `server`: members are built in the order they are declared and destroyed in
    // reverse, so the folder is there before the server starts and goes after it.
    const test::TempFolder home;
    Server server{surroundings.options(home.path())};
    const int64_t price = *priceOn(road::GooglePlay, Product);
};

// One order goes through every refusal first and is then credited, which also shows that a refused
// claim does not use the order up. The later claims each break a single rule.
TEST_F(StoreOverSockets, GrantsAPaidOrderOnceAndRefusesForgedForeignReplayedAndUnpaidOnes) {
    Player demo = enter("demo");
    const int32_t before = gold(demo.uid);
    const auto credit = [&](Player& lord, std::string orderId, std::string payload,
                            std::string_view type = "googleplay") {
        return reply<msg::Recharge>(lord.game, {Product, std::move(orderId), std::move(payload), std::string(type)})
            .result;
    };

    const json paid = paidOrder(demo.uid, road::GooglePlay, "A-1", price);
    // The token is changed but the old signature is sent with it, so the two no longer belong
    // together.
    json forged = json::parse(paid.at("record").get<std::string>());
    forged["purchaseToken"] = "999";
    // After the changed record come a payload that is no JSON, one whose record is no base64, and
    // one of 9000 characters.
    const std::pair<std::string, int32_t> refusals[] = {
        {json{{"orgJson", toBase64(forged.dump())}, {"sigStr", paid.at("signature")}, {"sku", "velmo_1"}}.dump(),
         GX_EPARAM},
        {"{not json", GX_EPARAM},
        {json{{"orgJson", "%%%"}, {"sigStr", "x"}, {"sku", "velmo_1"}}.dump(), GX_EPARAM},
        {std::string(9000, 'a'), GX_EPARAM},
    };
    for (const auto& [payload, code] : refusals)
        EXPECT_EQ(credit(demo, "A-1", payload), code) << payload.substr(0, 40);
    EXPECT_EQ(gold(demo.uid), before);

    // The same order id with the proof as the store gave it: this time it counts.
    EXPECT_EQ(credit(demo, "A-1", storeProof(paid)), Success);
    const int32_t once = gold(demo.uid);
    const RechargeRow& product = installedTables()._RechargeDataManager.at(Product);
    // A purchase pays out the product's gold and its bonus, both from the table, so a changed
    // table does not break the test.
    EXPECT_EQ(once - before, product.yuanbao + product.addyuanbao);
    EXPECT_EQ(credit(demo, "A-1", storeProof(paid)), GX_EDUP) << "replayed";

    // Another lord's proof, an order never paid, one paid short and one the store never opened.
    Player other = enter("other", true);
    // This proof is genuine and fully paid, but the order was opened for `other`, so `demo` cannot
    // claim it.
    const json foreign = paidOrder(other.uid, road::GooglePlay, "B-1", price);
    EXPECT_EQ(credit(demo, "B-1", storeProof(foreign)), GX_EPARAM);
    // An order that exists but has no payment gets GX_EFAIL, unlike a wrong proof or an unknown
    // order, which get GX_EPARAM.
    const json unpaid = paidOrder(demo.uid, road::MyCard, "C-1", std::nullopt);
    EXPECT_EQ(credit(demo, "C-1", "", "mycard"), GX_EFAIL);
    // One unit below the price is enough to be refused, although the store itself signed the
    // payment.
    const json shortPaid = paidOrder(demo.uid, road::GooglePlay, "D-1", price - 1);
    EXPECT_EQ(credit(demo, "D-1", storeProof(shortPaid)), GX_EPARAM);
    EXPECT_EQ(credit(demo, "never", "", "dolmsdk"), GX_EPARAM);
    // Compared with the gold after the one good claim: none of the refusals since then added
    // anything.
    EXPECT_EQ(gold(demo.uid), once);
    EXPECT_EQ(get("/store/order?lord=1&product=1&road=googleplay&order=A-1").count("error"), 1U)
        << "the publisher's order id is taken";
    EXPECT_EQ(get(fmt::format("/store/pay?order={}&amount={}", paid.at("order").get<int>(), price)).count("error"), 1U)
        << "paid twice";
}

/// The rules that need no sockets.
struct Recharges : test::ServerRun {
    int32_t gold() { return goldOf(world(), lord->uid()); }

    // Opens an order for the current lord and pays its full price, but does not claim it. The
    // number returned is what the tests send as the order id. The book is fetched anew on each
    // call, so this also works after `restartIn`.
    int32_t paid(std::string_view road) {
        OrderBook& book = *orderBookOf(world());
        const int32_t number = *book.open(lord->uid(), Product, road, "", "velmo_1");
        book.pay(number, *priceOn(road, Product));
        return number;
    }

    // Optional so that a test can log in again with `emplace`. The new login runs first, as the
    // argument, and only then is the former visitor destroyed.
    std::optional<test::Visitor> lord{logIn()};
};

TEST_F(Recharges, CreditsAPaidOrderThatNoCreditClaimedAtTheNextLogin) {
    const int32_t before = gold();
    const int32_t order = paid(road::Aggregator);
    lord.emplace(logIn());
    const auto sets = lord->pushes<msg::BadBuyNotify>();
    // A login that grants a waiting order sends two sets: the first names the order, the second is
    // empty, as nothing waits any more.
    ASSERT_EQ(sets.size(), 2U);
    EXPECT_THAT(sets[0].orders, testing::ElementsAre(order));
    EXPECT_THAT(sets[1].orders, testing::IsEmpty());
    EXPECT_EQ(lord->pushes<msg::RewardPresendNotify>().size(), 1U);
    EXPECT_GT(gold(), before);
    // The login used the order up, so claiming it now is a repeat.
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, std::to_string(order), "", "dolmsdk"}).result, GX_EDUP);
}

TEST_F(Recharges, CreditsLaterAfterTheDelayedSet) {
    const int32_t before = gold();
    const int32_t order = paid(road::Aggregator);
    // Holds back the next credit by 5 seconds. It has to be given before the claim it is meant
    // for.
    world().runCommand("credit-later 5");
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, std::to_string(order), "", "dolmsdk"}).result,
              msg::Recharge::CreditedLater);
    ASSERT_EQ(lord->pushes<msg::BadBuyNotify>().size(), 1U);
    EXPECT_EQ(gold(), before);
    // Six seconds pass the delay of five, and `update` then lets the world act on the new time.
    world().runCommand("clock 6s");
    world().update();
    EXPECT_GT(gold(), before);
    // Unlike a grant at the login, one that falls due while the lord is online sends no reward
    // notice.
    EXPECT_THAT(lord->pushes<msg::RewardPresendNotify>(), testing::IsEmpty());
    EXPECT_THAT(lord->pushes<msg::BadBuyNotify>().back().orders, testing::IsEmpty());
}

TEST_F(Recharges, ADelayCalledOffLeavesTheNextCreditAtOnce) {
    const int32_t before = gold();
    world().runCommand("credit-later 5");
    world().runCommand("credit-later off");
    // Paid and claimed after the delay was set and called off, so a delay left over would show as
    // `CreditedLater`.
    const int32_t order = paid(road::Aggregator);
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, std::to_string(order), "", "dolmsdk"}).result, Success);
    EXPECT_GT(gold(), before);
}

TEST_F(Recharges, AStoreOrderCreditedLaterWaitsItsTimeThoughTheLordComesBackMeanwhile) {
    const RechargeRow& product = installedTables()._RechargeDataManager.at(Product);
    const int32_t before = gold();
    const int32_t order = paid(road::Aggregator);
    world().runCommand("credit-later 5");
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, std::to_string(order), "", "dolmsdk"}).result,
              msg::Recharge::CreditedLater);

    lord.emplace(logIn());
    EXPECT_EQ(gold(), before) << "granted at the login, before its time";
    // One set alone, still naming the order: a login that had granted it would have sent an empty
    // second one.
    ASSERT_EQ(lord->pushes<msg::BadBuyNotify>().size(), 1U);
    EXPECT_THAT(lord->pushes<msg::BadBuyNotify>()[0].orders, testing::ElementsAre(order));
    EXPECT_THAT(lord->pushes<msg::RewardPresendNotify>(), testing::IsEmpty());
    // The client, whose reply was lost, sends the credit again after that login: it is told again to wait.
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, std::to_string(order), "", "dolmsdk"}).result,
              msg::Recharge::CreditedLater);
    EXPECT_EQ(gold(), before) << "granted when sent again, before its time";

    world().runCommand("clock 6s");
    world().update();
    // The exact sum, not just more than before, so that a grant by both the claim sent again and
    // the update would show.
    EXPECT_EQ(gold(), before + product.yuanbao + product.addyuanbao);
    EXPECT_THAT(lord->pushes<msg::BadBuyNotify>().back().orders, testing::IsEmpty());
    lord.emplace(logIn());
    EXPECT_EQ(gold(), before + product.yuanbao + product.addyuanbao) << "granted once";
}

TEST_F(Recharges, CreditsTheRoadsWithoutPaymentOnlyWhenTheSettingSaysSo) {
    // The payload is empty and no order was opened: by default this road credits such a claim. The
    // product is still checked, as 200 on the next line shows.
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, "4711", "", "googleplay"}).result, Success);
    EXPECT_EQ(lord->ask<msg::Recharge>({200, "4712", "", "googleplay"}).result, GX_EPARAM);
    const test::TempFolder home;
    // Written before `restartIn`, so that the server finds the setting when it starts from this
    // folder.
    engine::writeFileAtomically(home.path() / "settings.ini", "[store]\ncreditFreeRoads = 0\n");
    restartIn(home.path());
    lord.emplace(logIn());
    // Read again because the server now runs from another folder, so the gold from before the
    // restart says nothing here.
    const int32_t before = gold();
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, "4713", "", "googleplay"}).result, GX_EFAIL);
    EXPECT_EQ(gold(), before);
}

TEST_F(Recharges, RefusesARoadThatNoChannelSendsInEverySetting) {
    const auto refusesUnknownRoads = [&](const char* setting) {
        const int32_t before = gold();
        // Roads are matched whole and exactly: "googleplay-x" and "ios " differ from known ones by
        // their ends, "GooglePlay" only by its capitals.
        for (const std::string type : {"", "free-gold", "googleplay-x", "GooglePlay", "ios "}) {
            // Cleared for each road, so the line found below must come from this very claim.
            surroundings.log.clear();
            surroundings.time += 2; // past the second in which the refusals of one lord are counted, not logged
            EXPECT_EQ(lord->ask<msg::Recharge>({Product, "4711", "", type}).result, GX_EPARAM) << setting << type;
            EXPECT_THAT(surroundings.log, testing::Contains(testing::HasSubstr(
                                              fmt::format("order 4711 on the unknown road \"{}\"", type))));
        }
        EXPECT_EQ(gold(), before) << setting;
    };
    // The first run is under the default, where free roads are credited, the second with them
    // switched off. The word passed in only labels a failure.
    refusesUnknownRoads("credited");
    const test::TempFolder home;
    engine::writeFileAtomically(home.path() / "settings.ini", "[store]\ncreditFreeRoads = 0\n");
    restartIn(home.path());
    lord.emplace(logIn());
    refusesUnknownRoads("refused");
}

TEST_F(Recharges, CreditsAnOrderIdOfTheRoadsWithoutPaymentOncePerLordAcrossRestarts) {
    const test::TempFolder home;
    restartIn(home.path());
    lord.emplace(logIn());
    const RechargeRow& product = installedTables()._RechargeDataManager.at(Product);
    const int32_t before = gold();
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, "4711", "", "googleplay"}).result, Success);
    EXPECT_EQ(gold(), before + product.yuanbao + product.addyuanbao);
    // "ios" is refused as well, although the order was credited on "googleplay": the roads without
    // payment share one set of order ids per lord.
    for (const char* type : {"googleplay", "googleplay", "ios"})
        EXPECT_EQ(lord->ask<msg::Recharge>({Product, "4711", "", type}).result, GX_EDUP) << type;
    restartIn(home.path());
    lord.emplace(logIn());
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, "4711", "", "googleplay"}).result, GX_EDUP) << "after a restart";
    EXPECT_EQ(gold(), before + product.yuanbao + product.addyuanbao);
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, "4712", "", "googleplay"}).result, Success);
    // An order id must be a number on these roads too. It differs from 4711 and 4712, so the
    // refusal cannot come from a repeat.
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, "x4713", "", "googleplay"}).result, GX_EPARAM) << "no number";

    // Another lord's order ids are his own.
    lord.emplace(registerLord("other"));
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, "4711", "", "googleplay"}).result, Success);
}

// Each credit writes what it adds and no more: the bytes kept of the lord do not grow with his orders, paid or not.
TEST_F(Recharges, ACreditKeepsNoRecordThatGrowsWithTheLordsOrders) {
    // Adds up the bytes of all the lord's rows in `records`. What other tables keep about his
    // orders is left out on purpose.
    const auto recordBytes = [this] {
        return world()
            .database.run("SELECT sum(length(bytes)) FROM records WHERE owner = ?", {lord->uid()})
            .at(0)
            .integer(0);
    };
    const struct {
        std::string_view road;
        bool paid;
    } roads[] = {{road::GooglePlay, false}, {road::Aggregator, true}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        int32_t order = 0;
        const auto credit = [&](int times) {
            for (int credited = 0; credited < times; ++credited) {
                // A paid road needs a real order for each claim. A free one takes any unused
                // number, so counting up from 1 is enough.
                order = road.paid ? paid(road.road) : order + 1;
                ASSERT_EQ(lord->ask<msg::Recharge>({Product, std::to_string(order), "", std::string(road.road)}).result,
                          Success);
            }
        };
        // The first ten credits bring the records to their usual size, so that only growth per
        // order is left to measure.
        credit(10);
        const int64_t after10 = recordBytes();
        credit(1000);
        // Even one byte per order would add 1000, so a limit of 100 leaves room for numbers that
        // get longer but not for a list.
        EXPECT_LT(recordBytes() - after10, 100) << "a thousand more orders";
        // The last order is still known as taken, so the small record was not bought by forgetting
        // orders.
        EXPECT_EQ(lord->ask<msg::Recharge>({Product, std::to_string(order), "", std::string(road.road)}).result,
                  GX_EDUP);
    }
}

/// The lord's records of credits as a server kept them when the orders taken were part of them.
struct FormerCredits {
    // The key and the order in `fields` are the layout of the stored record. Change either and the
    // tests below no longer write what the server looks for at its start.
    static constexpr std::string_view key = "credited";

    std::vector<int32_t> orders;

    void fields(auto& io) { io(msg::counted<int32_t>(orders)); }
};
// The same for the roads without payment, with the credits still held back in a second list. An
// order can stand in both: taken, and not granted yet.
struct FormerFreeCredits {
    static constexpr std::string_view key = "free credited";

    // Keeps the product beside the order, since on these roads no order in the store's book tells
    // what to grant.
    struct Waiting {
        int32_t order = 0;
        int32_t product = 0;

        void fields(auto& io) { io(order, product); }
    };

    std::vector<int32_t> orders;
    std::vector<Waiting> waiting;

    void fields(auto& io) { io(msg::counted<int32_t>(orders), msg::counted<int32_t>(waiting)); }
};

TEST_F(Recharges, TheOrdersThatARecordHeldBeforeStayTakenAfterTheStart) {
    const test::TempFolder home;
    restartIn(home.path());
    lord.emplace(logIn());
    const int32_t uid = lord->uid();
    // Paid in the book but never claimed there. Only the former record says that it was credited,
    // so if the start lost that, the login would grant it again.
    const int32_t storeOrder = paid(road::Aggregator);
    // Written in one transaction before the restart, so the next start finds these records in the
    // database.
    world().transact([&] {
        world().record<FormerCredits>(uid).orders = {storeOrder};
        world().record<FormerFreeCredits>(uid).orders = {4711, 4712};
    });
    const int32_t before = gold();
    // The first start finds the former records, the second finds them already emptied; the orders
    // must be taken after both.
    for (int start = 0; start < 2; ++start) {
        restartIn(home.path());
        lord.emplace(logIn());
        EXPECT_EQ(gold(), before) << "the login credits no order that was credited";
        for (const char* order : {"4711", "4712"})
            EXPECT_EQ(lord->ask<msg::Recharge>({Product, order, "", "googleplay"}).result, GX_EDUP) << order;
        EXPECT_EQ(lord->ask<msg::Recharge>({Product, std::to_string(storeOrder), "", "dolmsdk"}).result, GX_EDUP);
    }
    // A number that was not in the record is still free, so the start did not simply block the
    // road.
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, "4713", "", "googleplay"}).result, Success);
    // Empty lists show that the orders were moved out and not copied.
    world().transact([&] {
        EXPECT_THAT(world().record<FormerCredits>(uid).orders, testing::IsEmpty());
        EXPECT_THAT(world().record<FormerFreeCredits>(uid).orders, testing::IsEmpty());
    });
}

// A credit that `credit-later` held back waited in the record beside the orders taken: moving those out leaves it to
// the login, which grants it once.
TEST_F(Recharges, ACreditThatWaitedInAFormerRecordIsGrantedOnceAfterTheStart) {
    const RechargeRow& product = installedTables()._RechargeDataManager.at(Product);
    const test::TempFolder home;
    restartIn(home.path());
    lord.emplace(logIn());
    const int32_t uid = lord->uid();
    world().transact([&] {
        auto& former = world().record<FormerFreeCredits>(uid);
        // The order is in both lists, as a held back credit was: it counts as taken, yet its gold
        // is still owed.
        former.orders = {4711};
        former.waiting = {{.order = 4711, .product = Product}};
    });
    const int32_t before = gold();
    // The first round's login grants the credit, the second must not. Both compare with the same
    // gold from before, so a second grant would fail the later round.
    for (int start = 0; start < 2; ++start) {
        restartIn(home.path());
        lord.emplace(logIn());
        EXPECT_EQ(gold(), before + product.yuanbao + product.addyuanbao) << start;
        EXPECT_EQ(lord->ask<msg::Recharge>({Product, "4711", "", "googleplay"}).result, GX_EDUP) << start;
    }
}

TEST_F(Recharges, CreditsAtTheLoginOnlyAStoreOrderPaidItsPrice) {
    OrderBook& book = *orderBookOf(world());
    const int64_t price = *priceOn(road::Aggregator, Product);
    std::vector<int32_t> wrong;
    // Nothing, a hundredth of the price, one too little and one too much: paying more than the
    // price is no better than paying less. The `int64_t{0}` gives the list a single type.
    for (const int64_t amount : {int64_t{0}, price / 100, price - 1, price + 1}) {
        wrong.push_back(*book.open(lord->uid(), Product, road::Aggregator, "", "velmo_1"));
        book.pay(wrong.back(), amount);
    }
    const int32_t right = paid(road::Aggregator);
    const int32_t before = gold();
    // Cleared just before the login, so the lines looked for below are the ones the login wrote.
    surroundings.log.clear();
    lord.emplace(logIn());
    const RechargeRow& product = installedTables()._RechargeDataManager.at(Product);
    EXPECT_EQ(gold(), before + product.yuanbao + product.addyuanbao) << "the one paid its price, alone";
    const auto sets = lord->pushes<msg::BadBuyNotify>();
    ASSERT_EQ(sets.size(), 2U);
    EXPECT_THAT(sets[0].orders, testing::ElementsAre(right)) << "the client would wait for ever for the others";
    EXPECT_THAT(sets[1].orders, testing::IsEmpty());
    for (const int32_t number : wrong)
        EXPECT_THAT(surroundings.log, testing::Contains(testing::StartsWith(
                                          fmt::format("order {} of {} is not credited", number, lord->uid()))));

    // Still not, at the next login, nor when asked for.
    lord.emplace(logIn());
    // No set at all, not even an empty one: the good order is done and the wrong ones are never
    // announced.
    EXPECT_THAT(lord->pushes<msg::BadBuyNotify>(), testing::IsEmpty());
    for (const int32_t number : wrong)
        EXPECT_EQ(lord->ask<msg::Recharge>({Product, std::to_string(number), "", "dolmsdk"}).result, GX_EPARAM);
    EXPECT_EQ(gold(), before + product.yuanbao + product.addyuanbao);
}

TEST_F(Recharges, CreditsLaterOnTheRoadsWithoutPaymentAndOnlyTheNextCredit) {
    const RechargeRow& product = installedTables()._RechargeDataManager.at(Product);
    const int32_t before = gold();
    world().runCommand("credit-later 5");
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, "4711", "", "googleplay"}).result, msg::Recharge::CreditedLater);
    ASSERT_EQ(lord->pushes<msg::BadBuyNotify>().size(), 1U);
    EXPECT_THAT(lord->pushes<msg::BadBuyNotify>()[0].orders, testing::ElementsAre(4711));
    // Here a claim sent again while it waits is a repeat, whereas an order paid in the store is
    // told `CreditedLater` again.
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, "4711", "", "googleplay"}).result, GX_EDUP) << "sent again";
    EXPECT_EQ(gold(), before);

    // A lord who comes back meanwhile hears that it waits.
    lord.emplace(logIn());
    ASSERT_EQ(lord->pushes<msg::BadBuyNotify>().size(), 1U);
    EXPECT_THAT(lord->pushes<msg::BadBuyNotify>()[0].orders, testing::ElementsAre(4711));

    world().runCommand("clock 6s");
    world().update();
    EXPECT_EQ(gold(), before + product.yuanbao + product.addyuanbao);
    // Counted since the new login: one set at the login that names the order, and the empty one
    // after the grant.
    ASSERT_EQ(lord->pushes<msg::BadBuyNotify>().size(), 2U);
    EXPECT_THAT(lord->pushes<msg::BadBuyNotify>().back().orders, testing::IsEmpty());
    // A second step of the clock and another update, in case the waiting credit was left in place
    // after its grant.
    world().runCommand("clock 6s");
    world().update();
    EXPECT_EQ(gold(), before + product.yuanbao + product.addyuanbao) << "granted once";

    // Spent on that credit: the next ones, free or paid, are credited at once.
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, "4712", "", "googleplay"}).result, Success);
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, std::to_string(paid(road::Aggregator)), "", "dolmsdk"}).result,
              Success);
}

TEST_F(Recharges, GrantsACreditWithoutPaymentThatWaitedAtTheLoginAfterARestart) {
    const test::TempFolder home;
    restartIn(home.path());
    lord.emplace(logIn());
    const RechargeRow& product = installedTables()._RechargeDataManager.at(Product);
    const int32_t before = gold();
    // The delay is a minute and the test never moves the clock, so the gold below comes from the
    // login after the restart and not from the time running out.
    world().runCommand("credit-later 60");
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, "4711", "", "googleplay"}).result, msg::Recharge::CreditedLater);
    restartIn(home.path());
    lord.emplace(logIn());
    EXPECT_EQ(gold(), before + product.yuanbao + product.addyuanbao);
    const auto sets = lord->pushes<msg::BadBuyNotify>();
    // The same two sets as for a store order granted at the login: first the one that waited, then
    // none.
    ASSERT_EQ(sets.size(), 2U);
    EXPECT_THAT(sets[0].orders, testing::ElementsAre(4711));
    EXPECT_THAT(sets[1].orders, testing::IsEmpty());
    EXPECT_EQ(lord->pushes<msg::RewardPresendNotify>().size(), 1U);
    EXPECT_EQ(lord->ask<msg::Recharge>({Product, "4711", "", "googleplay"}).result, GX_EDUP);
    // Another login finds nothing waiting, so the gold stays at one purchase.
    lord.emplace(logIn());
    EXPECT_EQ(gold(), before + product.yuanbao + product.addyuanbao) << "granted once";
}

TEST_F(Recharges, SellsAVipLevelsOfferUpToItsTimes) {
    constexpr int Offer = 11;
    // The limit comes from the product's row. It is dereferenced, so the offer must have one
    // there.
    const int times = *installedTables()._RechargeDataManager.at(Offer).times;
    // VIP 3's offer: below that level not even an order opens for it.
    EXPECT_TRUE(json::parse(*answerStore(*orderBookOf(world()), {"/store/order",
                                                                 {{"lord", std::to_string(lord->uid())},
                                                                  {"product", std::to_string(Offer)},
                                                                  {"road", "dolmsdk"}}}))
                    .contains("error"));
    world().runCommand("set demo vip 3");
    lord->ask<msg::VipRecharge>();
    OrderBook& book = *orderBookOf(world());
    // Each round opens, pays and claims an order of its own, and all of them must succeed up to
    // and including the last one allowed.
    for (int sold = 0; sold < times; ++sold) {
        const auto opened = answerStore(
            book, {"/store/order",
                   {{"lord", std::to_string(lord->uid())}, {"product", std::to_string(Offer)}, {"road", "dolmsdk"}}});
        const int32_t number = json::parse(*opened).at("order");
        book.pay(number, *priceOn(road::Aggregator, Offer));
        EXPECT_EQ(lord->ask<msg::Recharge>({Offer, std::to_string(number), "", "dolmsdk"}).result, Success);
    }
    EXPECT_TRUE(json::parse(*answerStore(book, {"/store/order",
                                                {{"lord", std::to_string(lord->uid())},
                                                 {"product", std::to_string(Offer)},
                                                 {"road", "dolmsdk"}}}))
                    .contains("error"));
    // The limit belongs to the product and not to the road: after selling out in the store, a
    // claim without payment gets GX_EMORE.
    EXPECT_EQ(lord->ask<msg::Recharge>({Offer, "5", "", "googleplay"}).result, GX_EMORE) << "on a free road";
    int32_t count = 0;
    world().transact([&] {
        // The counters follow one another from VIP 1, so VIP 3's is the first plus 2. It must
        // equal the sales, which shows that the refused ones were not counted.
        count = Lord(Call{world(), lord->uid()}).value(PlayerValueType(G_VALUE_RECHARGE_VIP1 + 2));
    });
    EXPECT_EQ(count, times);
}

TEST_F(Recharges, OpensNoOrderForACardThatRunsOrARedPacketBoughtToday) {
    OrderBook& book = *orderBookOf(world());
    // Gives the store's answer as it is: an `order` number if it opened one, an `error` if it
    // refused. Asking leaves no payment behind, so it serves as a probe.
    const auto open = [&](int32_t product) {
        return json::parse(*answerStore(
            book,
            {"/store/order",
             {{"lord", std::to_string(lord->uid())}, {"product", std::to_string(product)}, {"road", "dolmsdk"}}}));
    };
    // Goes the whole way from order to credit. The ASSERT leaves only this lambda, and the test
    // itself goes on.
    const auto buy = [&](int32_t product) {
        const json opened = open(product);
        ASSERT_FALSE(opened.contains("error")) << product << ": " << opened.dump();
        const int32_t number = opened.at("order");
        book.pay(number, *priceOn(road::Aggregator, product));
        // The cast keeps the low eight bits, so this works for product numbers up to 255.
        EXPECT_EQ(lord->ask<msg::Recharge>({uint8_t(product), std::to_string(number), "", "dolmsdk"}).result, Success);
    };
    const int32_t firstPacket = products::RedPackets[0].product, secondPacket = products::RedPackets[1].product;
    EXPECT_TRUE(open(secondPacket).contains("error")) << "not the red packet of the first day";
    // Each product can be bought once and is refused right after, for as long as the card runs or
    // the day lasts.
    for (const int32_t product : {products::MonthCard, products::LifetimeCard, firstPacket}) {
        buy(product);
        EXPECT_TRUE(open(product).contains("error")) << product;
    }
    EXPECT_TRUE(open(secondPacket).contains("error")) << "today's red packet is bought";
    // One day on, the second red packet's turn has come, while the cards still run and the first
    // packet is already behind the lord.
    world().runCommand("clock 1d");
    lord.emplace(logIn());
    EXPECT_TRUE(open(products::MonthCard).contains("error")) << "the month card runs still";
    EXPECT_TRUE(open(products::LifetimeCard).contains("error"));
    EXPECT_TRUE(open(firstPacket).contains("error")) << "the row goes on";
    buy(secondPacket);
    // With the day already passed, this makes `MonthCardDays` + 1 days since the card was bought,
    // so it has run out. The same jump leaves out days of red packets.
    world().runCommand(fmt::format("clock {}d", products::MonthCardDays));
    lord.emplace(logIn());
    EXPECT_FALSE(open(products::MonthCard).contains("error")) << "the month card is used up";
    EXPECT_FALSE(open(firstPacket).contains("error")) << "a missed day starts the row again";
}

TEST(StoreFront, RefusesBadQueriesWithAnError) {
    // An empty book and no server, so a refusal can depend only on the query and the tables.
    OrderBook book({});
    // In turn: nothing at all, Google Play without an order id, an unknown road, a lord that is no
    // number, a product of twenty digits that not even 64 bits hold, product 250, and a sku of
    // 5000 characters.
    const std::map<std::string, std::string> queries[] = {
        {},
        {{"lord", "1"}, {"product", "1"}, {"road", "googleplay"}},
        {{"lord", "1"}, {"product", "1"}, {"road", "cash"}, {"order", "x"}},
        {{"lord", "x1"}, {"product", "1"}, {"road", "ios"}},
        {{"lord", "1"}, {"product", "99999999999999999999"}, {"road", "ios"}},
        {{"lord", "1"}, {"product", "250"}, {"road", "ios"}},
        {{"lord", "1"}, {"product", "1"}, {"road", "ios"}, {"sku", std::string(5000, 's')}},
    };
    for (const auto& query : queries)
        EXPECT_TRUE(json::parse(*answerStore(book, {"/store/order", query})).contains("error")) << json(query).dump();
    // No order was ever opened in this book, so order 1 is unknown besides lacking an amount or
    // having a negative one.
    for (const auto& query : std::initializer_list<std::map<std::string, std::string>>{
             {}, {{"order", "1"}}, {{"order", "1"}, {"amount", "-5"}}, {{"order", "-1"}, {"amount", "5"}}})
        EXPECT_TRUE(json::parse(*answerStore(book, {"/store/pay", query})).contains("error")) << json(query).dump();
    // A path the store does not know gives no answer at all, which the caller can tell from an
    // answer that holds an error.
    EXPECT_EQ(answerStore(book, {"/store/other", {}}), std::nullopt);
}

} // namespace
} // namespace velmora::server
