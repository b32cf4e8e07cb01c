/*
 * Runs one TCP connection from scheduler ticks in two phases: attempts to connect, then flushing
 * and reading. Both phases hang on `_polling`, so resetting it ends whichever is running.
 */
#include "main/NetSystem/SocketTCP.h"

#include "engine/base/Scheduler.h"

namespace velmora {
namespace {

/// A peer that never stops sending must not keep the frame from ending.
constexpr int MaxReadsPerPoll = 64;

} // namespace

SocketTCP::SocketTCP(Connection name, const std::string& host, uint16_t port)
    : _name(name), _tcp(std::in_place, host, port) {
    _tcp->tryConnect();
    engine::scheduler().every(SOCKET_TICK_TIME, _polling, [this] { pollConnect(); });
}

void SocketTCP::send(std::string_view bytes) {
    if (_isConnected) _tcp->send(bytes);
}

void SocketTCP::disconnect() {
    // Closing comes first, because a listener may destroy this object; no member is touched after
    // the event.
    close();
    DispatchEvent(SocketTCP_EVENT_CLOSED, {_name});
}

void SocketTCP::pollConnect() {
    // Ticks are added up, not measured time: at 0.1 each, about 30 reach the limit of 3.
    _waitConnect += SOCKET_TICK_TIME;
    if (_waitConnect >= SOCKET_CONNECT_FAIL_TIMEOUT) {
        close();
        DispatchEvent(SocketTCP_EVENT_CONNECT_FAILURE, {_name});
    } else if (_tcp->tryConnect()) {
        _isConnected = true;
        _polling.reset();
        engine::scheduler().every(SOCKET_DATA_TICK_TIME, _polling, [this] { pollData(); });
        DispatchEvent(SocketTCP_EVENT_CONNECTED, {_name});
    }
}

void SocketTCP::pollData() {
    _tcp->flush();
    // A listener may close or destroy this object during the dispatch. This local copy outlasts it
    // and stops the loop before `_tcp` is used again.
    const engine::Lifetime stillOpen = _polling;
    for (int reads = 0; reads < MaxReadsPerPoll && stillOpen.alive(); ++reads) {
        const auto bytes = _tcp->receive();
        // No value means the connection is lost; an empty one only that nothing is waiting now.
        if (!bytes) return disconnect();
        if (bytes->empty()) return;
        DispatchEvent(SocketTCP_EVENT_DATA, {_name, *bytes});
    }
}

void SocketTCP::close() {
    _polling.reset();
    _tcp.reset();
    _isConnected = false;
}

} // namespace velmora
