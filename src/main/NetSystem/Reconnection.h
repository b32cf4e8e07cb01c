#pragma once

#include "engine/base/Lifetime.h"

namespace velmora {

/// Logs in again with the stored account. Unless `quiet`, needing more than one try shows the lost-connection dialog.
void RelinkGame(bool quiet);

/// Drops the session. The login screen calls it whenever it opens.
void initConnectData();

} // namespace velmora
