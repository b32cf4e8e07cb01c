/*
 * Builds the configuration from a settings file and stores it for the whole program. Which server
 * addresses it ends up with depends on the edition and endpoint in the build settings, so those
 * have to be loaded and overridden first.
 */
#include "app/config/Configuration.h"

#include "app/config/BuildSettings.h"
#include "app/config/SettingsFile.h"

namespace velmora {
namespace {

// A setting that the group lacks leaves its address as it was, which is what lets one group be
// laid over another.
void readEndpoints(const SettingsFile& file, const std::string& group, Endpoints& endpoints) {
    file.read(group + "/versionServer", endpoints.versionServer);
    file.read(group + "/packageServer", endpoints.packageServer);
    file.read(group + "/errorLog", endpoints.errorLog);
    file.read(group + "/developmentServerList", endpoints.developmentServerList);
}

} // namespace

Endpoints Endpoints::allAt(const std::string& server) {
    // The values follow the order in which the fields are declared. The error log ends in a slash
    // because post_error appends its query straight to it.
    return {server, server, server + "/errorlog/", server + "/serverlist"};
}

Configuration readConfiguration(const SettingsFile& file) {
    Configuration next;
    file.read("VERSION_NAME", next.VERSION_NAME);
    file.read("DEBUG_MEM", next.DEBUG_MEM);
    file.read("UPLOAD_ERROR", next.UPLOAD_ERROR);
    file.read("QQ", next.QQ);
    file.read("IOS_KEY", next.IOS_KEY);
    file.read("ANDROID_KEY", next.ANDROID_KEY);
    file.read("FB_APP_URL", next.FB_APP_URL);
    file.read("FB_APP_IMAGE", next.FB_APP_IMAGE);
    file.read("FB_APP_NAME", next.FB_APP_NAME);
    file.read("FB_PAGE_URL", next.FB_PAGE_URL);
    file.read("SDK_PASSWORD", next.SDK_PASSWORD);
    file.read("PUBLICATION", next.PUBLICATION);
    file.read("REGISTRATION", next.REGISTRATION);
    file.read("APP_STORE_PREFIX", next.APP_STORE_PREFIX);
    file.read("DESKTOP_PACKAGE_NAME", next.DESKTOP_PACKAGE_NAME);
    file.read("aggregator/appKey", next.aggregator.appKey);
    file.read("aggregator/appSecret", next.aggregator.appSecret);
    file.read("aggregator/privateKey", next.aggregator.privateKey);
    file.read("aggregator/oauthLoginServer", next.aggregator.oauthLoginServer);

    readEndpoints(file, "endpoints", next.endpoints);
    // Laid over the common group: if "endpoints-tw" holds only errorLog, the other three addresses
    // stay those of "endpoints". An endpoint from the build settings then replaces all four.
    if (isTwEdition()) readEndpoints(file, "endpoints-tw", next.endpoints);
    if (isDolmEdition()) readEndpoints(file, "endpoints-dolm", next.endpoints);
    if (const auto& server = buildSettings().endpoint) next.endpoints = Endpoints::allAt(*server);
    return next;
}

void loadConfiguration() {
    // The file is read completely before the assignment, so a throw leaves the current
    // configuration untouched.
    config() = readConfiguration(SettingsFile(ConfigurationFile));
}

} // namespace velmora
