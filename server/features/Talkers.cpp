/*
 * Gives one LordCard form to two kinds of people: talkers, who exist only as "talker" sections of
 * the settings, and lords, who have an account. A talker's id is FirstTalkerId plus his section's
 * place counted from one, so talkers and cardOf must count the sections alike, and reordering them
 * moves the ids. Presence set through setTalkerOnline is kept in the world's state and read back
 * whenever a card is built.
 */
#include "server/features/Talkers.h"

#include "server/lord/Lord.h"

namespace velmora::server {
namespace {

/// Who is online is kept in memory; a restart brings back the settings.
struct Presence {
    std::map<int32_t, bool> online;
};

LordCard talkerOf(World& world, const SettingsSection& section, int32_t id) {
    const auto& presence = world.state<Presence>().online;
    // An entry set at run time wins over the section's "online", even when it says false; without
    // one the section decides, and a missing key means offline.
    const auto set = presence.find(id);
    return {.id = id,
            .name = section.text("name"),
            .vip = section.integer("vip"),
            .level = section.integer("level"),
            .country = section.integer("country"),
            .headId = section.integerOr("head", 0),
            .online = set != presence.end() ? set->second : section.integerOr("online", 0) != 0};
}

} // namespace

std::vector<LordCard> talkers(World& world) {
    std::vector<LordCard> cards;
    for (const SettingsSection& section : world.settings.sections("talker"))
        cards.push_back(talkerOf(world, section, FirstTalkerId + int32_t(cards.size()) + 1));
    return cards;
}

std::optional<LordCard> cardOf(World& world, int32_t id) {
    if (isTalker(id)) {
        const auto sections = world.settings.sections("talker");
        // With three sections, FirstTalkerId + 3 is the last valid id and reads index 2.
        if (id - FirstTalkerId > int32_t(sections.size())) return std::nullopt;
        return talkerOf(world, sections[size_t(id - FirstTalkerId - 1)], id);
    }
    if (id <= 0 || !world.accounts.exists(id)) return std::nullopt;
    const Account account = world.accounts.at(id);
    const Lord lord({world, id});
    return LordCard{.id = id,
                    .name = account.lordName,
                    .vip = lord.value(G_VALUE_VIP),
                    .level = lord.level(),
                    .country = account.country,
                    .headId = lord.value(G_VALUE_APPEARANCE),
                    .online = !world.peers.of(id, Role::Game).empty()};
}

std::optional<int32_t> idNamed(World& world, const std::string& name) {
    // A lord's name comes first, so a talker of the same name is not found by it.
    if (const auto account = world.accounts.ofLord(name)) return account->uid;
    for (const LordCard& talker : talkers(world))
        if (talker.name == name) return talker.id;
    return std::nullopt;
}

void setTalkerOnline(World& world, int32_t id, bool online) {
    world.state<Presence>().online[id] = online;
}

} // namespace velmora::server
