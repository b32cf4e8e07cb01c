#include "protocol/messages/Social.h"
#include "server/core/World.h"

// Whom a lord has befriended, and whose chat lines he does not want to see.

namespace velmora::server {
namespace {

using namespace PacketState;

struct Contacts {
    static constexpr std::string_view key = "contacts";
    std::vector<int32_t> friends;
    std::vector<int32_t> blocked;
    void fields(auto& io) { io(msg::counted<int32_t>(friends), msg::counted<int32_t>(blocked)); }
};

void addContact(Call& call, std::vector<int32_t>& list, int32_t uid) {
    require(uid != call.uid, GX_EPARAM, "names himself");
    require(call.world.accounts.exists(uid), GX_ENOTEXIST, "no lord {}", uid);
    require(std::ranges::find(list, uid) == list.end(), GX_EDUP, "{} is on the list already", uid);
    list.push_back(uid);
}

void addFriend(Call& call, const msg::AddFriend::Request& request) {
    constexpr size_t MostFriends = 50;
    auto& friends = call.record<Contacts>().friends;
    require(friends.size() < MostFriends, GX_EMORE, "has {} friends", friends.size());
    addContact(call, friends, request.playerId);
}

void setBlack(Call& call, const msg::SetBlack::Request& request) {
    auto& blocked = call.record<Contacts>().blocked;
    if (request.block)
        addContact(call, blocked, request.playerId);
    else
        std::erase(blocked, request.playerId);
}

} // namespace

void installFriends(World& world) {
    world.handle<msg::AddFriend>(addFriend);
    world.handle<msg::SetBlack>(setBlack);
    world.hooks.login.add([](Call& call) {
        if (const auto& blocked = call.record<Contacts>().blocked; !blocked.empty())
            call.push(msg::BlackListNotify{blocked});
    });
}

} // namespace velmora::server
