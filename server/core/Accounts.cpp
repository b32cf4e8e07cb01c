/*
 * Keeps the accounts in one table of the database, reached by uid, account name, lord name or the
 * key under which similar lord names meet. The constructor creates the table or brings an older
 * one up to date, so the other methods can count on the key column. Nothing is cached here: each
 * lookup runs its own query and builds its result from the rows.
 */
#include "server/core/Accounts.h"

#include "engine/base/Guard.h"
#include "protocol/Letters.h"

namespace velmora::server {
namespace {

/// Well clear of 0, which stands for no lord.
constexpr int32_t UidBase = 10000;

// Reads by position, so it relies on `SELECT *` giving the table's columns in their order. `hash`
// and `lordKey` come after these five, and a new column must not come before them.
Account accountOf(const Database::Row& row) {
    return {int32_t(row.integer(0)), row.text(1), row.text(2), uint8_t(row.integer(3)), int32_t(row.integer(4))};
}

std::optional<Account> firstOf(const std::vector<Database::Row>& rows) {
    if (rows.empty()) return std::nullopt;
    return accountOf(rows.front());
}

} // namespace

Accounts::Accounts(Database& database) : _database(database) {
    _database.run("CREATE TABLE IF NOT EXISTS accounts (uid INTEGER PRIMARY KEY, name BLOB UNIQUE, lord BLOB UNIQUE, "
                  "country INTEGER, created INTEGER, hash BLOB)");
    // The key of each lord's name, by which a new name finds those that read alike. Names stored before it had one
    // stay as they are, lookalikes among them: they get their keys here, which need not be unique.
    _database.run("BEGIN");
    // `ALTER TABLE` fails when the column is there already, so the table's own description is
    // asked first.
    if (_database.run("SELECT 1 FROM pragma_table_info('accounts') WHERE name = 'lordKey'").empty())
        _database.run("ALTER TABLE accounts ADD COLUMN lordKey BLOB");
    for (const Database::Row& row : _database.run("SELECT uid, lord FROM accounts WHERE lordKey IS NULL"))
        _database.run("UPDATE accounts SET lordKey = ? WHERE uid = ?",
                      {protocol::lookalikeKey(row.text(1)), row.integer(0)});
    _database.run("CREATE INDEX IF NOT EXISTS lordsByKey ON accounts (lordKey)");
    _database.run("COMMIT");
}

Account Accounts::add(Account account, const std::string& passwordHash) {
    // One above the greatest uid, or above `UidBase` in an empty table: the first lord gets 10001.
    account.uid = int32_t(_database.run("SELECT ifnull(max(uid), ?) + 1 FROM accounts", {UidBase}).at(0).integer(0));
    _database.run(
        "INSERT INTO accounts (uid, name, lord, country, created, hash, lordKey) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {account.uid, account.name, account.lordName, account.country, account.createdAt, passwordHash,
         protocol::lookalikeKey(account.lordName)});
    return account;
}

bool Accounts::exists(int32_t uid) const {
    return !_database.run("SELECT 1 FROM accounts WHERE uid = ?", {uid}).empty();
}

Account Accounts::at(int32_t uid) const {
    auto account = firstOf(_database.run("SELECT * FROM accounts WHERE uid = ?", {uid}));
    if (!account) throw engine::Error("there is no lord {}", uid);
    return *account;
}

// Strings are bound as blobs, so names are compared byte for byte, with letter case counting.
std::optional<Account> Accounts::named(const std::string& name) const {
    return firstOf(_database.run("SELECT * FROM accounts WHERE name = ?", {name}));
}

std::optional<Account> Accounts::ofLord(const std::string& lordName) const {
    return firstOf(_database.run("SELECT * FROM accounts WHERE lord = ?", {lordName}));
}

std::optional<Account> Accounts::ofLordLike(const std::string& lordName) const {
    return firstOf(
        _database.run("SELECT * FROM accounts WHERE lordKey = ? LIMIT 1", {protocol::lookalikeKey(lordName)}));
}

std::vector<Account> Accounts::all() const {
    std::vector<Account> accounts;
    for (const auto& row : _database.run("SELECT * FROM accounts ORDER BY uid"))
        accounts.push_back(accountOf(row));
    return accounts;
}

// Expects an existing uid: without a row, `at(0)` throws `std::out_of_range`, not the
// `engine::Error` of `Accounts::at`.
std::string Accounts::passwordHash(int32_t uid) const {
    return _database.run("SELECT hash FROM accounts WHERE uid = ?", {uid}).at(0).text(0);
}

} // namespace velmora::server
