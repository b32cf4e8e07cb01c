#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Service.h"
#include "platform/SdkAgent.h"

#include <string>

namespace velmora {

/// Screens are laid out for this size. The width is fixed and the visible height follows the window.
inline constexpr engine::Size DesignResolution{960, 540};

/// Base addresses have no "/" at their end, except that of the error log.
struct Endpoints {
    std::string versionServer;
    std::string packageServer;
    std::string errorLog;
    /// Used in place of the version table's server list when `IN_CONNECT` is on.
    std::string developmentServerList;

    /// Those of one server that answers everything, as the development server does.
    static Endpoints allAt(const std::string& server);
};

/// The settings of "config.xml", which a hot update can replace. A setting that the file leaves out is as given here.
struct Configuration {
    std::string VERSION_NAME = "1.11.0";
    /// Logs the memory in use every ten seconds.
    bool DEBUG_MEM = false;
    /// Sends failures to the error log and to analytics.
    bool UPLOAD_ERROR = false;

    /// The community group, and the keys that join it.
    std::string QQ;
    std::string IOS_KEY;
    std::string ANDROID_KEY;

    std::string FB_APP_URL;
    std::string FB_APP_IMAGE;
    std::string FB_APP_NAME = "Velmora";
    /// The page that the notice board of the "tw" edition leads to.
    std::string FB_PAGE_URL;

    /// Fills the password field of a login through a channel's SDK, where the token is the proof.
    std::string SDK_PASSWORD;
    /// The two lines of publication data on the login screen of the "dolm" edition.
    std::string PUBLICATION;
    std::string REGISTRATION;

    /// Of the App Store's product ids, in reversed-domain form.
    std::string APP_STORE_PREFIX = "com.velmora.game";
    /// The package that a desktop standing in for Android answers for.
    std::string DESKTOP_PACKAGE_NAME = "com.velmora.desktop";
    /// The channel of the second aggregator's builds.
    std::string SECOND_AGGREGATOR_CHANNEL = "esdk";

    /// Those of the running edition.
    Endpoints endpoints = Endpoints::allAt("http://127.0.0.1:8640");
    platform::SdkSettings aggregator;
};

inline Configuration& config() {
    return engine::service<Configuration>();
}

class SettingsFile;

inline constexpr auto ConfigurationFile = "config.xml";

/// Throws when a setting is of the wrong kind.
Configuration readConfiguration(const SettingsFile& file);

/// Reads "config.xml" from the search paths, for the edition and endpoint of the build settings. Throws, and changes
/// nothing, when the file is missing or malformed.
void loadConfiguration();

} // namespace velmora
