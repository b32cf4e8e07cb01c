#include "engine/base/Log.h"
#include "main/NetSystem/NetSystem.h"

#include <netdb.h>

// The input is what a server sends. It arrives in two pieces, with a request of every id waiting for its reply.

/// A login reply names a host. None is ever found, so that nothing here reaches the network.
extern "C" int getaddrinfo(const char*, const char*, const addrinfo*, addrinfo**) {
    return EAI_NONAME;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velmora;
    engine::setLogSink([](engine::LogLevel, std::string_view) {});

    PacketFactory& packets = GetNetSystem().packets();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const auto piece : {bytes.substr(0, size / 2), bytes.substr(size / 2)}) {
        for (const int32_t id : packets.ids())
            packets.GetMsgPacket(id)->assumeRequest();
        GetNetSystem().onReceiveCommand(Connection::Game, piece);
    }
    engine::resetServices();
    return 0;
}
