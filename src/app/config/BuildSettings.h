#pragma once

#include "engine/base/Service.h"

#include <optional>
#include <string>

namespace velmora {

enum class Edition {
    Default, ///< simplified Chinese
    Tw,      ///< traditional Chinese
    Dolm,    ///< the partner's
};

/// "tw" and "dolm"; any other name is the default edition.
Edition editionNamed(std::string_view name);

/// What tells one build from another: the file "setupVersion.xml", then the command line.
struct BuildSettings {
    /// The number of the installed build.
    std::string SETUP_VERSION = "1";
    Edition SETUP_LANGUAGE = Edition::Default;
    std::string SETUP_PAY_TYPE = "GooglePlay";
    /// The last patch that the installed files already contain.
    int SETUP_CUR_VERSION = 0;
    /// For development: no hot update, and the server list of the local network.
    bool IN_CONNECT = false;

    /// Stands in for the platform's channel.
    std::optional<std::string> channel;
    /// Stands in for the addresses of the configuration: one server then answers everything.
    std::optional<std::string> endpoint;
};

inline BuildSettings& buildSettings() {
    return engine::service<BuildSettings>();
}

inline bool isTwEdition() {
    return buildSettings().SETUP_LANGUAGE == Edition::Tw;
}

inline bool isDolmEdition() {
    return buildSettings().SETUP_LANGUAGE == Edition::Dolm;
}

/// Reads "setupVersion.xml" from the search paths. Throws when it is missing or malformed.
void loadBuildSettings();

} // namespace velmora
