#pragma once

#include "main/UI/Framework/Screen.h"

namespace velmora {

struct UICustomFormationArgs {
    int stage = 10;
};

/// Asks which of the three formations fights a boss stage.
class UICustomFormation : public UIBase {
public:
    UICustomFormation();
    void Open(const UICustomFormationArgs& args);

private:
    void showFormation(int team);
    void pick(int team);

    int _levelId = 0;
};

} // namespace velmora
