/*
 * Turns the text of a server list into typed entries, taking either the whole list or nothing.
 */
#include "main/UI/Login/ServerList.h"

#include "main/Utility/TableLiteral.h"

namespace velmora {
namespace {

std::optional<ServerListEntry> entryOf(const TableLiteral& fields) {
    const auto id = fields["id"].integer();
    const auto name = fields["name"].text();
    const auto host = fields["ip"].text();
    const auto port = fields["port"].integer();
    // These four fields are required, while state and "r" fall back to 0. The range check comes
    // before the cast, which would turn port 70000 into 4464.
    if (!id || !name || !host || !port || !std::in_range<uint16_t>(*port)) return std::nullopt;
    return ServerListEntry{.id = *id,
                           .name = *name,
                           .login = {*host, uint16_t(*port)},
                           .state = ServerState(fields["state"].integer().value_or(0)),
                           .recommended = fields["r"].integer().value_or(0) != 0};
}

} // namespace

std::optional<ServerList> parseServerList(std::string_view answer) {
    const auto table = TableLiteral::parse(answer);
    if (!table || !table->isTable()) return std::nullopt;
    ServerList servers;
    for (const TableLiteral* fields : table->list()) {
        auto entry = entryOf(*fields);
        // One bad entry voids the whole answer. An empty table is still a valid list with no
        // servers.
        if (!entry) return std::nullopt;
        servers.push_back(std::move(*entry));
    }
    return servers;
}

} // namespace velmora
