#pragma once

#include <string>

namespace velmora::platform {

/// Keeps the account's password for automatic logins. It never reaches a settings file or the log.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    /// Empty when none is stored.
    virtual std::string password() = 0;
    virtual void setPassword(const std::string& password) = 0;
};

/// Forgets the password when the run ends.
class MemoryCredentials final : public CredentialStore {
public:
    std::string password() override { return _password; }
    void setPassword(const std::string& password) override { _password = password; }

private:
    std::string _password;
};

} // namespace velmora::platform
