#include "server/core/Database.h"

#include "engine/base/Guard.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace velmora::server {
namespace {

int bind(sqlite3_stmt* statement, int index, const Database::Value& value) {
    if (const auto* number = std::get_if<int64_t>(&value)) return sqlite3_bind_int64(statement, index, *number);
    const auto& bytes = std::get<std::string>(value);
    return sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

Database::Row currentRow(sqlite3_stmt* statement) {
    Database::Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) {
            row.columns.emplace_back(int64_t{sqlite3_column_int64(statement, column)});
            continue;
        }
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        row.columns.emplace_back(std::string(bytes, bytes + sqlite3_column_bytes(statement, column)));
    }
    return row;
}

/// Its folder, too, is for the owner alone: the database holds the password hashes. SQLite gives the files that it
/// makes beside the database the database's own permissions.
void keepToOwner(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path());
        fs::permissions(file.parent_path(), fs::perms::owner_all);
    }
    // A file that exists is never opened here: closing it would drop the locks that this process may hold on it.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        if (fs::path beside = file.string() + suffix; fs::exists(beside))
            fs::permissions(beside, fs::perms::owner_read | fs::perms::owner_write);
    if (const int created = open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); created >= 0)
        close(created);
}

} // namespace

void Database::Close::operator()(sqlite3* connection) const {
    sqlite3_close(connection);
}

void Database::Close::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Database::Database(const std::filesystem::path& file) : _name(file.empty() ? ":memory:" : file.string()) {
    if (!file.empty()) keepToOwner(file);
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(_name.c_str(), &connection);
    _connection.reset(connection);
    check(status);

    // The lock keeps a second server out of this home. A commit to the write-ahead log survives the death of the
    // process without waiting for the disk.
    run("PRAGMA locking_mode = EXCLUSIVE");
    run("PRAGMA synchronous = NORMAL");
    run("PRAGMA journal_mode = WAL");
}

bool Database::inTransaction() const {
    return sqlite3_get_autocommit(_connection.get()) == 0;
}

std::vector<Database::Row> Database::execute(const char* sql, std::initializer_list<Value> parameters) {
    sqlite3_stmt* statement = prepared(sql);
    sqlite3_reset(statement);
    int index = 0;
    for (const Value& parameter : parameters)
        check(bind(statement, ++index, parameter));

    std::vector<Row> rows;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW)
        rows.push_back(currentRow(statement));
    check(status);
    return rows;
}

sqlite3_stmt* Database::prepared(const char* sql) {
    if (auto known = _statements.find(sql); known != _statements.end()) return known->second.get();
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(_connection.get(), sql, -1, &statement, nullptr));
    _statements[sql].reset(statement);
    return statement;
}

void Database::check(int status) const {
    // Only another connection holds the exclusive lock, and this program opens one.
    if (status == SQLITE_BUSY) throw engine::Error("{} is open in another server", _name);
    if (status != SQLITE_OK && status != SQLITE_DONE)
        throw engine::Error("{}: {}", _name, sqlite3_errmsg(_connection.get()));
}

} // namespace velmora::server
