/*
 * Connects a client to a local listener and checks that its bytes arrive whole and in order, with
 * flush() sending on what send() could not.
 */
#include "engine/net/TcpClient.h"

#include "tests/support/Listener.h"

#include <gtest/gtest.h>

namespace velmora::engine {
namespace {

TEST(TcpClient, QueuesWhatTheSocketDoesNotTakeAndKeepsItsOrder) {
    const test::Listener listener;
    TcpClient client("127.0.0.1", listener.port());
    while (!client.tryConnect()) {
    }
    const auto peer = listener.accept();

    // Far more than the kernel buffers for a peer that is not reading.
    std::string sent;
    // About 12 MB in pieces that each repeat a byte value of their own, so a lost or swapped piece
    // shows. The bounded rounds below end the test if bytes go missing.
    for (int piece = 0; piece < 200; ++piece) {
        const std::string bytes(60'001, char(piece));
        client.send(bytes);
        sent += bytes;
    }
    std::string received;
    for (int round = 0; round < 1'000'000 && received.size() < sent.size(); ++round) {
        received += peer.take();
        client.flush();
    }
    EXPECT_TRUE(received == sent);
}

TEST(TcpClient, SpeaksIpv6) {
    test::Listener listener(AF_INET6);
    TcpClient client("::1", listener.port());
    client.tryConnect();
    const auto peer = listener.accept();
    EXPECT_TRUE(client.tryConnect());
    EXPECT_EQ(client.receive(), "");
}

} // namespace
} // namespace velmora::engine
