/*
 * Offers advice after a defeat: each button is wired through `advise`, which swaps this screen for
 * the one it recommends.
 */
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Navigation/HubArguments.h"

namespace velmora {

/// Five ways to grow stronger, each of which leads to its screen.
class UIBattleLose : public UIBase {
public:
    UIBattleLose() : UIBase("UIBattleLose.csb") {
        advise("_recruitButton", UIType_UIRecruit);
        advise("_smeltButton", UIType_UISmelt);
        advise("_equipStrengButton", UIType_EquipUI, UIEquipArgs{.tab = StrengtheningTab});
        advise("_advanceButton", UIType_SoldierUI);
        advise("_soldierTrainButton", UIType_TrainUI);
        onTap("_closeButton", [this] { closeUI(); });
    }

    void Open() { addUIAction("_bg1", UIActionType::Pop); }

private:
    static constexpr int StrengtheningTab = 3;

    // The screen and its arguments are captured by value, since the tap comes after this call has
    // returned. When the target is not available, this screen stays open.
    void advise(std::string_view button, auto screen, auto... arguments) {
        onTap(button, [=, this] {
            if (!checkUIAvailable(screen)) return;
            closeUI();
            OpenUI(screen, arguments...);
        });
    }
};

REGISTER_SCREEN(UIType_BattleLoseUI);

} // namespace velmora
