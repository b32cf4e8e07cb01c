#pragma once

#include "engine/base/Service.h"

#include <memory>

namespace velmora::platform {

class Analytics;
class AggregatorAdapter;
class AppStoreService;
class CredentialStore;
class NativeBridge;
class SdkAgent;
class VoiceSdk;
class ShareBridge;

/// The branch that the game takes. A Linux desktop takes that of Windows.
enum class System { Windows, Android, Ios };

/// What the device supplies. It starts with the desktop forms (`platform/desktop`, which also makes the host), none of
/// which reaches outside the process; a port puts its own in their place before the launch.
struct Host {
    Host();
    ~Host();

    System system = System::Windows;
    std::unique_ptr<NativeBridge> native;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<CredentialStore> credentials;
    std::unique_ptr<AppStoreService> appStore;
    /// The second aggregator's, which no build loads.
    std::unique_ptr<AggregatorAdapter> secondAggregator;
    /// Null in a build that carries no aggregator.
    std::unique_ptr<SdkAgent> sdkAgent;
    std::unique_ptr<VoiceSdk> voice;
    std::unique_ptr<ShareBridge> share;
};

inline Host& host() {
    return engine::service<Host>();
}

inline bool isWindows() {
    return host().system == System::Windows;
}

inline bool isAndroid() {
    return host().system == System::Android;
}

inline bool isIos() {
    return host().system == System::Ios;
}

} // namespace velmora::platform
