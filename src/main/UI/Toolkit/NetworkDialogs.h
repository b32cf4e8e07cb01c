#pragma once

namespace velmora {

/// Says that the connection was lost. Confirming closes every screen and enters the game again.
void RelinkTip();
/// Whether that dialog stands: no award opens beneath it.
bool connectionGivenUp();

/// Says that the account has logged in elsewhere, and then returns to the login screen.
void showKickNotice();

/// Unloads every screen and opens the login screen.
void reLoginGame();

} // namespace velmora
