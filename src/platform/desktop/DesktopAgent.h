#pragma once

#include "platform/SdkAgent.h"

#include <memory>

namespace velmora::platform {

/// An aggregator that records its calls and, a frame later, lets every step succeed unless the script says otherwise.
class DesktopAgent final : public SdkAgent {
public:
    DesktopAgent();
    ~DesktopAgent() override;

    void init(const SdkSettings& settings) override;
    void loadAllPlugins() override;
    SdkPlugins plugins() override;
    std::string channelId() const override;
    void resetPayState() override;

    /// Reports what the player did on one of the SDK's own pages.
    void raiseUserAction(UserAction action, const std::string& message = {});

private:
    struct Plugins;
    std::unique_ptr<Plugins> _plugins;
};

} // namespace velmora::platform
