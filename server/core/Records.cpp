#include "server/core/Records.h"

#include "server/core/Database.h"

namespace velmora::server {

Records::Records(Database& database) : _database(database) {
    _database.run("CREATE TABLE IF NOT EXISTS records (key BLOB, owner INTEGER, bytes BLOB, PRIMARY KEY (key, owner))");
}

Records::Open::iterator Records::open(const Key& key, std::unique_ptr<Entry> entry) {
    const auto& [name, owner] = key;
    auto rows = _database.run("SELECT bytes FROM records WHERE key = ? AND owner = ?", {std::string(name), owner});
    for (auto& row : rows) {
        protocol::ByteReader reader(row.text(0));
        try {
            entry->read(reader);
        } catch (const protocol::WireError& error) {
            const bool savedWithFewerFields = reader.available() == 0;
            if (!savedWithFewerFields) throw engine::Error("the record {} of {}: {}", name, owner, error.what());
        }
    }
    // What was read is what is saved, so a record left as it was is not written again; one saved with fewer fields
    // is written once with them all.
    std::optional<std::string> read;
    if (!rows.empty()) read = std::move(std::get<std::string>(rows.back().columns.at(0)));
    entry->opened(std::move(read));
    return _open.emplace(key, std::move(entry)).first;
}

void Records::save() {
    for (const auto& [key, entry] : _open)
        if (const auto bytes = entry->changes())
            _database.run("REPLACE INTO records VALUES (?, ?, ?)", {std::string(key.first), key.second, *bytes});
    // Nothing else writes the table, so what is kept stays as saved; should the commit fail, `forget` lets it go.
    std::erase_if(_open, [](const auto& open) { return !open.second->kept(); });
    if (_open.size() > MostKept) forget();
}

void Records::undo() {
    std::erase_if(_open, [](const auto& open) { return !open.second->kept(); });
    for (const auto& [key, entry] : _open)
        entry->undo();
}

} // namespace velmora::server
