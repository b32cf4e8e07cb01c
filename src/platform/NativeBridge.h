#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

/// The app's own native side on a phone.
class NativeBridge {
public:
    using Arguments = std::vector<std::string>;
    using Listener = std::function<void(const std::string& answer)>;

    virtual ~NativeBridge() = default;

    // Android: static methods of the main activity, by the kind of their result. A failed call gives no answer.
    virtual std::optional<std::string> callForText(std::string_view method) = 0;
    virtual std::optional<int> callForInt(std::string_view method) = 0;
    virtual std::optional<bool> callForBool(std::string_view method, const Arguments& arguments) = 0;
    /// A listener goes to the method as its last argument.
    virtual void call(std::string_view method, const Arguments& arguments, Listener listener) = 0;

    // iOS
    virtual std::string openDeviceId() = 0;
    virtual std::string deviceName() = 0;
    virtual bool joinCommunityGroup(const std::string& group, const std::string& key) = 0;
    /// The listener gets the user's id.
    virtual void publisherLogin(int kind, Listener listener) = 0;

    virtual void showActivityIndicator() = 0;
    virtual void hideActivityIndicator() = 0;
    /// The first button is the default one.
    virtual void showAlert(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons) = 0;

    // Both
    virtual void showMessageBox(const std::string& message, const std::string& title) = 0;
    /// In the system's browser.
    virtual void openUrl(const std::string& url) = 0;
};

} // namespace velmora::platform
