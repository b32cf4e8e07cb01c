#pragma once

#include "server/lord/Lord.h"

namespace velmora::server {

/// Gives a new lord what a section of the settings lists. server/settings.ini explains the keys.
void seedLord(Lord& lord, const SettingsSection& seed);

} // namespace velmora::server
