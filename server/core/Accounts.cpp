#include "server/core/Accounts.h"

#include "engine/base/Guard.h"

#include <sodium.h>

namespace velmora::server {
namespace {

/// Well clear of 0, which stands for no lord.
constexpr int32_t UidBase = 10000;

Account accountOf(const Database::Row& row) {
    return {int32_t(row.integer(0)), row.text(1), row.text(2), uint8_t(row.integer(3)), int32_t(row.integer(4))};
}

std::optional<Account> firstOf(const std::vector<Database::Row>& rows) {
    if (rows.empty()) return std::nullopt;
    return accountOf(rows.front());
}

} // namespace

Accounts::Accounts(Database& database, bool cheapHashing) : _database(database), _cheapHashing(cheapHashing) {
    if (sodium_init() < 0) throw engine::Error("libsodium cannot start");
    _database.run("CREATE TABLE IF NOT EXISTS accounts (uid INTEGER PRIMARY KEY, name BLOB UNIQUE, lord BLOB UNIQUE, "
                  "country INTEGER, created INTEGER, hash BLOB)");
}

Account Accounts::add(Account account, const std::optional<std::string>& password) {
    account.uid = int32_t(_database.run("SELECT ifnull(max(uid), ?) + 1 FROM accounts", {UidBase}).at(0).integer(0));
    _database.run("INSERT INTO accounts VALUES (?, ?, ?, ?, ?, ?)",
                  {account.uid, account.name, account.lordName, account.country, account.createdAt,
                   password ? hashOf(*password) : std::string()});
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

std::optional<Account> Accounts::named(const std::string& name) const {
    return firstOf(_database.run("SELECT * FROM accounts WHERE name = ?", {name}));
}

std::optional<Account> Accounts::ofLord(const std::string& lordName) const {
    return firstOf(_database.run("SELECT * FROM accounts WHERE lord = ?", {lordName}));
}

std::vector<Account> Accounts::all() const {
    std::vector<Account> accounts;
    for (const auto& row : _database.run("SELECT * FROM accounts ORDER BY uid"))
        accounts.push_back(accountOf(row));
    return accounts;
}

bool Accounts::passwordMatches(int32_t uid, const std::string& password) const {
    const std::string hash = _database.run("SELECT hash FROM accounts WHERE uid = ?", {uid}).at(0).text(0);
    return !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string Accounts::hashOf(const std::string& password) const {
    const auto passes = _cheapHashing ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const auto memory = _cheapHashing ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), passes, memory) != 0)
        throw engine::Error("no memory to hash a password");
    return hash;
}

} // namespace velmora::server
