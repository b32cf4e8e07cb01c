#pragma once

#include "engine/base/Lifetime.h"
#include "main/GameEvent/NetEvents.h"
#include "protocol/Message.h"

#include <deque>

namespace velmora {

/// The one object that handles every frame of a message id. Derive from `RequestPacket` or `PushPacket`.
class PacketBase {
public:
    explicit PacketBase(int32_t id) : _PacketID(id) {}
    virtual ~PacketBase() = default;

    int32_t id() const { return _PacketID; }

    /// Decodes the whole body before anything acts on it. Throws `WireError` for a malformed one.
    void receive(Connection from, std::string_view body) {
        _sName = from;
        Read(body);
    }

    /// Whether a request is waiting for its reply.
    virtual bool inFlight() const { return false; }
    /// Gives up on those requests: their callbacks and time-outs never run.
    virtual void forgetRequests() {}
    /// Acts as if a request with default fields had been sent, so that a fuzzer can reach the handler of its reply.
    virtual void assumeRequest() {}

protected:
    /// The index of the team whose map connection the frame came on; 0 for any other connection.
    int getTeamId() const { return _sName == Connection::Map1 ? 1 : _sName == Connection::Map2 ? 2 : 0; }

private:
    virtual void Read(std::string_view body) = 0;

    int32_t _PacketID;
    Connection _sName = Connection::Game;
};

template <msg::PushMessage M>
class PushPacket : public PacketBase {
public:
    using Push = M;

    PushPacket() : PacketBase(M::id) {}

private:
    virtual void Execute(const Push& push) = 0;

    void Read(std::string_view body) final { Execute(protocol::decode<Push>(body)); }
};

/// Pairs each reply with its request, runs `Execute` and then the sender's callback. A request whose reply changes no
/// model needs no class of its own: register this one.
template <msg::RequestMessage M>
class RequestPacket : public PacketBase {
public:
    using Request = typename M::Request;
    using Reply = typename M::Reply;
    using Callback = std::function<void(const Reply&)>;

    RequestPacket() : PacketBase(M::id) {}

    /// Notes a request that is about to be sent. The result lives until it is answered or given up.
    engine::Lifetime expectReply(Request request, engine::Lifetime owner, Callback callback) {
        return _unanswered.emplace_back(Sent{std::move(request), std::move(owner), std::move(callback)}).waiting;
    }

    bool inFlight() const final { return !_unanswered.empty(); }
    void forgetRequests() final { _unanswered.clear(); }
    void assumeRequest() final { _unanswered.emplace_back(); }

private:
    struct Sent {
        Request request{};
        engine::Lifetime owner;
        Callback callback;
        engine::Scope waiting;
    };

    /// Runs for refusals too, and whether or not the sender is still there.
    virtual void Execute(const Request&, const Reply&) {}

    void Read(std::string_view body) final {
        // Nothing can be made of a reply without its request, such as one that was given up.
        if (_unanswered.empty()) return;
        const Sent sent = std::move(_unanswered.front());
        _unanswered.pop_front();

        const auto reply = protocol::decode<Reply>(body);
        Execute(sent.request, reply);
        if (sent.callback && sent.owner.alive()) sent.callback(reply);
    }

    std::deque<Sent> _unanswered;
};

} // namespace velmora
