#include "server/core/Hashing.h"

#include <gmock/gmock.h>
#include <poll.h>

namespace velmora::server {
namespace {

TEST(Hashing, AnOwnerWithAQueueOfHashesLeavesAThreadToTheOthers) {
    // At their real cost, so that each hash takes long enough for the order to tell.
    Hashing hashing(false, 2);
    std::vector<std::string> done;
    for (int hash = 0; hash < 6; ++hash)
        hashing.make("127.0.0.2", "flood", [&](const std::string&) { done.emplace_back("flood"); });
    hashing.make("127.0.0.1", "honest", [&](const std::string&) { done.emplace_back("honest"); });
    while (done.size() < 7) {
        pollfd ready{hashing.readyDescriptor(), POLLIN, 0};
        poll(&ready, 1, 1000);
        hashing.finish();
    }
    // In the order of the queue, the honest hash would have waited for five of the flood's.
    const auto honest = std::ranges::find(done, "honest") - done.begin();
    EXPECT_LE(honest, 2) << fmt::format("{}", fmt::join(done, " "));
}

} // namespace
} // namespace velmora::server
