#pragma once

#include "main/NetSystem/LoginFlow.h"

namespace velmora {

/// Gives up on every request, empties the models that a login pushes again, and logs in over new connections.
void RelinkLogin(Credentials credentials, OnRetry onRetry);

/// The same with the stored account. Unless `quiet`, needing more than one try shows the lost-connection dialog. Once
/// the server has ended the session, it only gives up on every request.
void RelinkGame(bool quiet);

/// Drops the session. The login screen calls it whenever it opens.
void initConnectData();

} // namespace velmora
