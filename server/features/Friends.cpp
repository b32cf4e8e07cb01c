/*
 * Keeps two lists of lord ids for each lord, friends and blocked, in his Contacts record. The
 * lists hold bare ids; names, levels and online state are read from the lord's card whenever a
 * reply is built, so they are not stored here. Both lists grow through addContact, which makes the
 * shared checks, while the limit on friends is applied by addFriend alone.
 */
#include "protocol/messages/Social.h"
#include "server/core/World.h"
#include "server/features/Talkers.h"

// Whom a lord has befriended, whose chat lines he does not want to see, and whom he might befriend.

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr size_t CandidatesOffered = 6;
constexpr int LowestCandidateLevel = msg::FriendCandidate::LowestLevel;

struct Contacts {
    static constexpr std::string_view key = "contacts";
    std::vector<int32_t> friends;
    std::vector<int32_t> blocked;
    void fields(auto& io) { io(msg::counted<int32_t>(friends), msg::counted<int32_t>(blocked)); }

    // True for an id on either list, which keeps both friends and blocked lords out of the
    // recommendations.
    bool lists(int32_t uid) const {
        return std::ranges::count(friends, uid) > 0 || std::ranges::count(blocked, uid) > 0;
    }
};

msg::FriendCandidate candidateOf(const LordCard& card) {
    // The casts narrow the card's numbers to the field widths of the message.
    return {.id = card.id,
            .name = card.name,
            .vip = uint8_t(card.vip),
            .level = int16_t(card.level),
            .side = uint8_t(card.country),
            .headid = card.headId};
}

// The caller passes the list to extend, and only that list is searched for a duplicate.
void addContact(Call& call, std::vector<int32_t>& list, int32_t uid) {
    require(uid != call.uid, GX_EPARAM, "names himself");
    require(cardOf(call.world, uid).has_value(), GX_ENOTEXIST, "no lord {}", uid);
    require(std::ranges::find(list, uid) == list.end(), GX_EDUP, "{} is on the list already", uid);
    list.push_back(uid);
}

void addFriend(Call& call, const msg::AddFriend::Request& request) {
    auto& friends = call.record<Contacts>().friends;
    require(friends.size() < msg::AddFriend::MostFriends, GX_EMORE, "has {} friends", friends.size());
    addContact(call, friends, request.playerId);
}

void deleteFriend(Call& call, const msg::DelFriend::Request& request) {
    // std::erase returns how many entries it removed, so 0 means that the id was not on the list.
    require(std::erase(call.record<Contacts>().friends, request.playerId) > 0, GX_ENOTEXIST, "{} is no friend",
            request.playerId);
}

void setBlack(Call& call, const msg::SetBlack::Request& request) {
    Contacts& contacts = call.record<Contacts>();
    if (request.block) {
        addContact(call, contacts.blocked, request.playerId);
        // Blocking ends a friendship, and only once addContact has accepted the id. Unblocking
        // does not restore it.
        std::erase(contacts.friends, request.playerId);
    } else {
        require(std::erase(contacts.blocked, request.playerId) > 0, GX_ENOTEXIST, "{} is not blocked",
                request.playerId);
    }
}

msg::FriendList::Reply list(Call& call, const msg::Empty&) {
    msg::FriendList::Reply reply;
    const Contacts& contacts = call.record<Contacts>();
    // Both lists go through the same loop, friends marked 0 and blocked lords 1. An id that has no
    // card now is left out of the reply but stays on the list.
    for (const auto& [ids, black] : {std::pair{&contacts.friends, 0}, std::pair{&contacts.blocked, 1}})
        for (const int32_t id : *ids)
            if (const auto card = cardOf(call.world, id)) {
                msg::FriendEntry entry{candidateOf(*card)};
                entry.black = uint8_t(black);
                entry.online = card->online;
                reply.entries.push_back(entry);
            }
    return reply;
}

/// Lords and talkers of level 10 or more who are on neither list, picked at random.
msg::FriendRefresh::Reply recommend(Call& call, const msg::Empty&) {
    const Contacts& contacts = call.record<Contacts>();
    std::vector<LordCard> pool = talkers(call.world);
    for (const Account& account : call.world.accounts.all())
        if (const auto card = cardOf(call.world, account.uid)) pool.push_back(*card);
    // The filter runs before the draw, so unsuitable lords do not use up any of the six places.
    std::erase_if(pool, [&](const LordCard& card) {
        return card.id == call.uid || card.level < LowestCandidateLevel || contacts.lists(card.id);
    });
    // A full shuffle from the back, so that cutting the pool afterwards leaves a random choice.
    // With 3 cards, the last swaps with index 0 to 2, then the second with index 0 or 1. A pool of
    // 0 or 1 skips the loop.
    for (size_t i = pool.size(); i > 1; --i)
        std::swap(pool[i - 1], pool[size_t(call.world.rng.between(0, int(i) - 1))]);
    // The minimum keeps a small pool at its size; a plain resize to six would pad it with blank
    // cards.
    pool.resize(std::min(pool.size(), CandidatesOffered));

    msg::FriendRefresh::Reply reply;
    for (const LordCard& card : pool)
        reply.candidates.push_back(candidateOf(card));
    return reply;
}

msg::FriendSearch::Reply search(Call& call, const msg::FriendSearch::Request& request) {
    // An id other than 0 takes precedence, and the name is used only when the id is 0. A lord who
    // searches for himself gets the same error as for an unknown one.
    const auto id = request.playerId != 0 ? std::optional(request.playerId) : idNamed(call.world, request.name);
    const auto card = id && *id != call.uid ? cardOf(call.world, *id) : std::nullopt;
    require(card.has_value(), GX_ENOTEXIST, "finds nobody as {} {}", request.playerId, request.name);
    return {.result = Success, .found = candidateOf(*card)};
}

} // namespace

void installFriends(World& world) {
    world.handle<msg::AddFriend>(addFriend);
    world.handle<msg::DelFriend>(deleteFriend);
    world.handle<msg::SetBlack>(setBlack);
    world.handle<msg::FriendList>(list);
    world.handle<msg::FriendRefresh>(recommend);
    world.handle<msg::FriendSearch>(search);
    // The blocked ids are sent at login, and nothing is pushed when there are none.
    world.hooks.login.add([](Call& call) {
        if (const auto& blocked = call.record<Contacts>().blocked; !blocked.empty())
            call.push(msg::BlackListNotify{blocked});
    });
}

} // namespace velmora::server
