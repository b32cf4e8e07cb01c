#pragma once

// The ways out to the help desk and to the players' group. They open something of the phone's; on a desktop, which has
// neither, a dialog says what the phone would open, so that the tap never goes unanswered.

namespace velmora {

/// The help desk's conversation.
void openHelpDesk();
/// The players' group, or in the "tw" edition the product's page on a social network.
void openCommunity();

} // namespace velmora
