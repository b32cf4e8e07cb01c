#pragma once

#include <functional>
#include <string>

namespace velmora::platform {

/// The published adapter of the second SDK aggregator: every result arrives as JSON text, on the main thread.
class AggregatorAdapter {
public:
    using JsonCallback = std::function<void(const std::string& json)>;

    virtual ~AggregatorAdapter() = default;

    virtual void setInitListener(JsonCallback listener) = 0;
    virtual void setLoginListener(JsonCallback listener) = 0;
    /// "login" or "logout".
    virtual void login(const std::string& word) = 0;
    virtual void setRole(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                         const std::string& zoneId, const std::string& zoneName) = 0;
    virtual void setData(const std::string& key, const std::string& json) = 0;
    virtual void exit(JsonCallback callback) = 0;
    /// Amount in hundredths.
    virtual void pay(int amount, const std::string& name, int count, const std::string& orderTag,
                     const std::string& callbackUrl, JsonCallback callback) = 0;
};

} // namespace velmora::platform
