/*
 * Runs hashing work on real threads and checks that one address cannot take them all, and that a
 * made hash matches its own password and no other. Work goes in with an address and a callback;
 * the test then waits in poll on the ready descriptor and calls finish() until the callbacks have
 * filled its variables. In the first test a gate under one mutex holds hashes in place so that
 * they can be counted.
 */
#include "server/core/Hashing.h"

#include <gmock/gmock.h>
#include <poll.h>

#include <condition_variable>
#include <mutex>

namespace velmora::server {
namespace {

/// Work that tells when it starts and holds its thread until the gate opens: what runs at once is then seen by count,
/// whatever the machine's load.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int floodsRunning = 0, floodsStarted = 0;
    bool honestDone = false;

    std::function<std::string()> flood() {
        return [this] {
            std::unique_lock lock(mutex);
            ++floodsRunning;
            ++floodsStarted;
            changed.notify_all();
            // The wait gives up the mutex, so other hashes can start and be counted while this one
            // keeps its thread. One that starts after the gate has opened goes straight through.
            changed.wait(lock, [this] { return open; });
            --floodsRunning;
            return std::string("flood");
        };
    }
    std::function<std::string()> honest() {
        return [this] {
            const std::lock_guard lock(mutex);
            honestDone = true;
            changed.notify_all();
            return std::string("honest");
        };
    }
};

TEST(Hashing, AnOwnerWithAQueueOfHashesLeavesAThreadToTheOthers) {
    for (const int threads : {2, 3, 4}) {
        SCOPED_TRACE(fmt::format("{} threads", threads));
        Gate gate;
        Hashing hashing(true, threads);
        // No lock guards this vector, so the callbacks have to run on this thread, inside
        // finish().
        std::vector<std::string> done;
        const auto record = [&done](const std::string& result) { done.push_back(result); };
        // More hashes than threads, so that some stay queued: with 2 threads there are 6, of which
        // one may run while five wait.
        const int floods = threads + 4;
        for (int hash = 0; hash < floods; ++hash)
            hashing.work("127.0.0.2", gate.flood(), record);
        hashing.work("127.0.0.1", gate.honest(), record);
        {
            // Either the honest hash gets a thread while the flood's hold theirs, or the flood takes every thread.
            std::unique_lock lock(gate.mutex);
            // Either outcome ends the wait, so a flood on all threads shows as a failed check and
            // not as a hang.
            gate.changed.wait(lock, [&] { return gate.honestDone || gate.floodsRunning == threads; });
            EXPECT_TRUE(gate.honestDone) << "the flood holds all " << threads << " threads";
            // The flood keeps all threads but one busy meanwhile.
            gate.changed.wait(lock, [&] { return gate.floodsRunning >= threads - 1; });
            EXPECT_EQ(gate.floodsRunning, threads - 1);
            gate.open = true;
        }
        gate.changed.notify_all();
        while (done.size() < size_t(floods + 1)) {
            pollfd ready{hashing.readyDescriptor(), POLLIN, 0};
            poll(&ready, 1, 1000);
            hashing.finish();
        }
        EXPECT_EQ(std::ranges::count(done, "flood"), floods);
        EXPECT_EQ(std::ranges::count(done, "honest"), 1);
    }
}

TEST(Hashing, MakesAndChecksAHashOnItsThreads) {
    Hashing hashing(true, 2);
    std::string hash;
    std::optional<bool> right, wrong;
    hashing.make("127.0.0.1", "secret-42", [&](const std::string& made) {
        hash = made;
        hashing.check("127.0.0.1", hash, "secret-42", [&](bool matches) { right = matches; });
        hashing.check("127.0.0.1", hash, "secret-43", [&](bool matches) { wrong = matches; });
    });
    while (!right || !wrong) {
        pollfd ready{hashing.readyDescriptor(), POLLIN, 0};
        poll(&ready, 1, 1000);
        hashing.finish();
    }
    EXPECT_FALSE(hash.empty());
    EXPECT_TRUE(*right);
    EXPECT_FALSE(*wrong);
}

} // namespace
} // namespace velmora::server
