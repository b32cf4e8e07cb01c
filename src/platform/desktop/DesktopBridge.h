/*
 * Declares the bridge that lets the program run without a phone: every override ends in the shared
 * script or in the billing object, so the bridge itself holds no answers. An empty optional from
 * the callFor methods means that the script has no answer.
 */
#pragma once

#include "engine/base/Lifetime.h"
#include "platform/NativeBridge.h"
#include "platform/desktop/DesktopStores.h"

namespace velmora::platform {

/// Records its calls and answers from the script. A listener hears its answer on the next frame.
class DesktopBridge final : public NativeBridge {
public:
    std::optional<std::string> callForText(std::string_view method) override;
    std::optional<int> callForInt(std::string_view method) override;
    std::optional<bool> callForBool(std::string_view method, const Arguments& arguments) override;
    void call(std::string_view method, const Arguments& arguments, Listener listener) override;

    std::string openDeviceId() override;
    std::string deviceName() override;
    bool joinCommunityGroup(const std::string& group, const std::string& key) override;
    void publisherLogin(int kind, Listener listener) override;
    void showActivityIndicator() override;
    void hideActivityIndicator() override;
    void showAlert(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons) override;
    void showMessageBox(const std::string& message, const std::string& title) override;
    void openUrl(const std::string& url) override;

private:
    // Lives as long as the bridge, since a purchase spans several calls: charged first, then
    // bought, then consumed.
    DesktopBilling _billing;
    engine::Scope _scope;
};

} // namespace velmora::platform
