#pragma once

// The way into the country's palace, for the screens that lead there.

#include "protocol/messages/War.h"

namespace velmora {

/// The palace's holders and the lord's own ranks, as the post list answers.
using PalaceList = msg::OfficalList::Reply;

struct UIHgArgs {
    PalaceList list;
};

/// Asks for the palace's holders, and opens the palace with them.
void openPalaceScreen();

} // namespace velmora
