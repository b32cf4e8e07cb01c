#include "bench/Bench.h"
#include "engine/base/PaymentRoads.h"
#include "protocol/messages/Login.h"
#include "protocol/messages/Shop.h"
#include "server/Features.h"
#include "server/core/World.h"
#include "server/store/OrderBook.h"
#include "server/store/Store.h"
#include "tests/support/TempFolder.h"

#include <chrono>

// Credits of one lord on a server that keeps its database in a file, each of a new order: on a road without payment,
// and of orders that the store was paid for. The time of 500 credits at the start of his orders and of 500 after
// thousands of them; a paid one's time includes the store's opening and payment of its order.

namespace {

using namespace velmora;

constexpr int32_t Product = 1;

/// One connection to the world, with no socket in between.
class Connection {
public:
    Connection(server::World& world, server::Role role) : _world(world), _peer(world.peers.add(role)) {}

    template <msg::RequestMessage M>
    typename M::Reply ask(const typename M::Request& request) {
        _world.router.receive(_peer, protocol::PacketFrame{M::id, protocol::encode(request)}.bytes());
        _world.hashing.finish();
        _input.append(std::exchange(_peer.output, {}));
        std::optional<typename M::Reply> reply;
        while (auto frame = _input.next())
            if (frame->id == M::id) reply = protocol::decode<typename M::Reply>(frame->body);
        if (!reply) throw engine::Error("no reply to {:#x}", int(M::id));
        return *reply;
    }

private:
    server::World& _world;
    server::Peer& _peer;
    protocol::FrameAssembler _input;
};

void credits(benchmark::State& state, bool paid) {
    constexpr int Batch = 500;
    const int orders = bench::sized(10'000, 1'000);
    for (auto _ : state) {
        const test::TempFolder home;
        server::World world({.home = home.path(),
                             .clock = [] { return 1'767'268'800.0; },
                             .cheapHashing = true,
                             .hashingThreads = 0,
                             .log = [](engine::LogLevel, std::string_view) {},
                             .seed = 1},
                            server::installFeatures);
        const auto login = Connection(world, server::Role::Login).ask<msg::Login>({"demo.s1", "demo"});
        Connection lord(world, server::Role::Game);
        if (login.result != 0 || lord.ask<msg::ClientLogin>({login.uid, login.sessionKey}).result != 0)
            throw engine::Error("the demo lord cannot log in");

        server::OrderBook& book = *server::orderBookOf(world);
        const auto creditOne = [&](int order) {
            std::string_view road = road::GooglePlay;
            if (paid) {
                road = road::Aggregator;
                order = *book.open(login.uid, Product, road, "", "velmo_1");
                book.pay(order, *server::priceOn(road, Product));
            }
            const msg::Recharge::Request request{Product, std::to_string(order), "", std::string(road)};
            if (const int32_t result = lord.ask<msg::Recharge>(request).result)
                throw engine::Error("order {} was answered {}", order, result);
        };
        const auto creditBatch = [&](int first) {
            const auto start = std::chrono::steady_clock::now();
            for (int order = first; order < first + Batch; ++order)
                creditOne(order);
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        state.counters["first_500_ms"] = creditBatch(1);
        for (int first = 1 + Batch; first <= orders - 2 * Batch + 1; first += Batch)
            creditBatch(first);
        state.counters["last_500_ms"] = creditBatch(orders - Batch + 1);
        state.counters["orders"] = orders;
    }
}

VELMORA_BENCHMARK_CAPTURE(credits, withoutPayment, false)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
VELMORA_BENCHMARK_CAPTURE(credits, paid, true)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
