#pragma once

#include "main/Config/rows/ItemAmount.h"
#include "main/UI/Framework/Screen.h"

namespace velmora {

enum class BoxRewardKind { Daily = 1, Feat, Stage, Treasure };

struct UIBoxRewardTipArgs {
    BoxRewardKind kind = BoxRewardKind::Stage;
    int index = 1; ///< the box, 1 to 5; for a stage box the row of `_clearanceRewardConfig`, from 1
    bool received = false;
};

/// Shows what a reward box holds and whether it has been claimed. It claims nothing.
class UIBoxRewardTip : public UIBase {
public:
    UIBoxRewardTip();
    void Open(const UIBoxRewardTipArgs& args);

private:
    void refreshDailyRewardData(int box, bool received);
    void refreshFeatRewardData(int box, bool received);
    /// Without `received`, the player's record tells.
    void refreshClearnceRewardData(int index, std::optional<bool> received = {});
    void showStatus(bool received, bool reached);
    void showBox(std::string_view name, std::vector<ItemAmount> items);

    int _curLevelIndex = 1;
};

} // namespace velmora
