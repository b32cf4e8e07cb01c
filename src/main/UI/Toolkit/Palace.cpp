/*
 * Opens the palace from the successful reply alone, and does so even if the screen that asked has
 * closed meanwhile.
 */
#include "main/UI/Toolkit/Palace.h"

#include "main/NetSystem/Requests.h"
#include "main/UI/Navigation/Navigation.h"

namespace velmora {

void openPalaceScreen() {
    SendMsg<msg::OfficalList>({}, engine::Lifetime::forever(),
                              onSuccess([](const PalaceList& list) { OpenUI(UIType_UIHg, {list}); }));
}

} // namespace velmora
