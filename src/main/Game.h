#pragma once

#include "engine/scene/Handle.h"
#include "main/SdkClient.h"

namespace velmora {

/// The main flow: from the end of the hot update to the login screen, and what then runs for the rest of the game.
class Game {
public:
    /// Loads the tables and replaces the scene by the game's own.
    void init();

private:
    void addEvent();
    void playLogo();
    void loadSheets();
    void startChannel();
    void openLogin();

    SdkClient _sdkClient;
    engine::Handle<> _logo;
    engine::Scope _scope;
};

/// Starts the main flow, unless it has been started in this run.
void loadMainFlow();

} // namespace velmora
