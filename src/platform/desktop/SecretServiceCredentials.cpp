/*
 * Reads and writes one profile's password through libsecret on background threads. The read starts
 * on construction, and password() picks up its result once it is ready, giving an empty text until
 * then. A new password takes effect in memory at once, and its write is chained behind the
 * exchange before it.
 */
#include "platform/desktop/SecretServiceCredentials.h"

#include <libsecret/secret.h>

namespace velmora::platform {
namespace {

/// How long the end of the run waits for a password that is still being written.
constexpr std::chrono::milliseconds ExitPatience{300};

constexpr auto ProfileAttribute = "profile";
const SecretSchema Schema{
    "game.velmora.Account", SECRET_SCHEMA_NONE, {{ProfileAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}}};

} // namespace

/// The blocking calls. A failure means that there is no service to use, which needs no report.
class SecretServiceCredentials::Keyring {
public:
    explicit Keyring(std::string profile) : _profile(std::move(profile)) {}

    std::string read() const {
        const std::unique_ptr<gchar, decltype(&secret_password_free)> secret(
            secret_password_lookup_sync(&Schema, _cancel.get(), nullptr, ProfileAttribute, _profile.c_str(), nullptr),
            secret_password_free);
        return secret ? secret.get() : "";
    }

    void write(const std::string& password) const {
        secret_password_store_sync(&Schema, SECRET_COLLECTION_DEFAULT, "Velmora", password.c_str(), _cancel.get(),
                                   nullptr, ProfileAttribute, _profile.c_str(), nullptr);
    }

    // Ends a call that is still waiting, and makes later ones with the same cancellable fail.
    void cancel() { g_cancellable_cancel(_cancel.get()); }

private:
    std::string _profile;
    std::unique_ptr<GCancellable, decltype(&g_object_unref)> _cancel{g_cancellable_new(), g_object_unref};
};

// The thread uses the keyring at once, so `_keyring` must be declared before `_exchange`. That
// order also destroys the future first, which waits for its thread while the keyring still exists.
SecretServiceCredentials::SecretServiceCredentials(std::string profile)
    : _keyring(std::make_unique<Keyring>(std::move(profile))),
      _exchange(std::async(std::launch::async, &Keyring::read, _keyring.get())) {}

SecretServiceCredentials::~SecretServiceCredentials() {
    // The future is no longer valid once password() has taken its result, and waiting on it then
    // is undefined.
    if (_exchange.valid()) _exchange.wait_for(ExitPatience);
    _keyring->cancel();
}

std::string SecretServiceCredentials::password() {
    if (!_password && _exchange.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        _password = _exchange.get();
    return _password.value_or("");
}

void SecretServiceCredentials::setPassword(const std::string& password) {
    if (password == this->password()) return;
    _password = password;
    // The old future moves into the new task, since dropping it here would block the caller until
    // its thread ended. Waiting for it there keeps writes in order.
    _exchange = std::async(std::launch::async, [keyring = _keyring.get(), password, previous = std::move(_exchange)] {
        if (previous.valid()) previous.wait();
        keyring->write(password);
        return password;
    });
}

} // namespace velmora::platform
