/*
 * Turns the installed build's settings file into the shared build settings, which the edition
 * checks and the configuration read later.
 */
#include "app/config/BuildSettings.h"

#include "app/config/SettingsFile.h"

namespace velmora {

Edition editionNamed(std::string_view name) {
    if (name == "tw") return Edition::Tw;
    return name == "dolm" ? Edition::Dolm : Edition::Default;
}

void loadBuildSettings() {
    const SettingsFile file("setupVersion.xml");
    // Filled aside and stored last, so a throw leaves the old settings. Storing also clears the
    // channel and endpoint overrides, so launch applies its options afterwards.
    BuildSettings settings;
    std::string language;
    file.read("SETUP_VERSION", settings.SETUP_VERSION);
    file.read("SETUP_LANGUAGE", language);
    file.read("SETUP_PAY_TYPE", settings.SETUP_PAY_TYPE);
    file.read("SETUP_CUR_VERSION", settings.SETUP_CUR_VERSION);
    file.read("IN_CONNECT", settings.IN_CONNECT);
    settings.SETUP_LANGUAGE = editionNamed(language);
    buildSettings() = std::move(settings);
}

} // namespace velmora
