#pragma once

#include "server/core/Database.h"

#include <optional>

namespace velmora::server {

/// An account and its one lord.
struct Account {
    int32_t uid = 0;
    std::string name; ///< with ".s" and the server id
    std::string lordName;
    uint8_t country = 0;
    int32_t createdAt = 0;
};

class Accounts {
public:
    explicit Accounts(Database& database);

    /// Gives the account its uid. Only the password's hash is kept; without one, no password will ever match.
    Account add(Account account, const std::string& passwordHash);

    bool exists(int32_t uid) const;
    /// Throws `engine::Error` when there is none.
    Account at(int32_t uid) const;
    std::optional<Account> named(const std::string& name) const;
    std::optional<Account> ofLord(const std::string& lordName) const;
    /// A lord whose name reads as this one does (`protocol::lookalikeKey`).
    std::optional<Account> ofLordLike(const std::string& lordName) const;
    std::vector<Account> all() const;

    /// Empty when no password admits the lord.
    std::string passwordHash(int32_t uid) const;

private:
    Database& _database;
};

} // namespace velmora::server
