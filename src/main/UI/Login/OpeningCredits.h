#pragma once

#include "main/UI/Framework/Screen.h"

namespace velmora {

/// The prologue that a new lord sees. It removes itself at its end, or when it is skipped.
class OpeningCredits : public Popup {
public:
    explicit OpeningCredits(Callback ended);
};

} // namespace velmora
