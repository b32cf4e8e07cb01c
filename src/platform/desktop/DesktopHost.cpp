/*
 * Fills the host's service pointers with their desktop forms, so callers that go through Host need
 * not know which platform they run on.
 */
#include "platform/CredentialStore.h"
#include "platform/Host.h"
#include "platform/desktop/DesktopAgent.h"
#include "platform/desktop/DesktopAnalytics.h"
#include "platform/desktop/DesktopBridge.h"
#include "platform/desktop/DesktopShare.h"
#include "platform/desktop/DesktopStores.h"
#include "platform/desktop/DesktopVoice.h"

namespace velmora::platform {

Host::Host()
    : native(std::make_unique<DesktopBridge>()), analytics(std::make_unique<DesktopAnalytics>()),
      credentials(std::make_unique<MemoryCredentials>()), appStore(std::make_unique<DesktopAppStore>()),
      secondAggregator(std::make_unique<DesktopAggregatorAdapter>()), sdkAgent(std::make_unique<DesktopAgent>()),
      voice(std::make_unique<DesktopVoice>()), share(std::make_unique<DesktopShare>()) {}

// Defined here, where the types behind the pointers are complete, as std::unique_ptr needs in
// order to delete them.
Host::~Host() = default;

} // namespace velmora::platform
