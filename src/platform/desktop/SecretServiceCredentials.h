#pragma once

#include "platform/CredentialStore.h"

#include <future>
#include <memory>
#include <optional>

namespace velmora::platform {

/// Keeps the password in the desktop's secret service. The service may be missing, or may ask the player to unlock
/// it, so it is spoken to off the main thread and never waited for: without it the password lasts for this run.
class SecretServiceCredentials final : public CredentialStore {
public:
    /// Each `profile` has a password of its own.
    explicit SecretServiceCredentials(std::string profile);
    ~SecretServiceCredentials() override;

    std::string password() override;
    void setPassword(const std::string& password) override;

private:
    class Keyring;

    std::unique_ptr<Keyring> _keyring;
    std::optional<std::string> _password;
    /// The latest exchange with the service, which gives the password that it read or wrote.
    std::future<std::string> _exchange;
};

} // namespace velmora::platform
