#pragma once

#include "engine/base/Service.h"
#include "platform/SdkAgent.h"

#include <deque>
#include <functional>
#include <optional>
#include <set>

namespace velmora::platform {

/// What the desktop forms answer in a phone's place, and what they were asked.
class Script {
public:
    /// The activity's methods by name, with "true" and "false" for flags. A method without an answer fails.
    std::map<std::string, std::string, std::less<>> activityAnswers;
    std::string deviceId = "desktop";
    std::string deviceName = "Desktop";

    std::string sdkChannelId = "800007";
    std::string sdkUserId = "desktop";
    /// Functions that the aggregator's plug-ins lack.
    std::set<std::string, std::less<>> unsupportedFunctions;
    /// The publisher's answer to a login: the user's id under both its names, and the session that the development
    /// server's settings name as his token.
    std::string publisherLogin() const;

    /// One payment plug-in for each, which ends every payment so.
    std::vector<PayResult> payResults{PayResult::Succeeded};

    /// How every payment of a store or a publisher ends.
    enum class Payment { Made, Cancelled, Fails };
    Payment payment = Payment::Made;
    /// Asks the development server's store, by path and query, for a JSON answer; without one, nothing is paid.
    std::function<void(const std::string& path, std::function<void(const std::string& answer)>)> askStore;

    /// Notes a call as "name(argument, argument)". Only the latest calls are kept.
    void record(std::string_view name, const std::vector<std::string>& arguments = {});
    /// The calls since the last time, oldest first.
    std::vector<std::string> takeCalls();

private:
    std::deque<std::string> _calls;
};

inline Script& script() {
    return engine::service<Script>();
}

} // namespace velmora::platform
