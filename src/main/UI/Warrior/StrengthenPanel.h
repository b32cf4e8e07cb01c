#pragma once

#include "main/UI/Toolkit/HoldRepeat.h"
#include "main/UI/Warrior/EquipContext.h"

#include <optional>

namespace velmora {

/// Tab 4 of the equipment screen: the piece in the selected slot at its level and the gain of the next, and two
/// buttons, for that piece and for every piece the hero wears, that strengthen for copper again and again while held.
/// A piece that cannot be recast asks once before it is strengthened.
class StrengthenPanel {
public:
    struct Callbacks {
        engine::Callback strengthened; ///< a reply came: the slots show the new levels
    };

    StrengthenPanel(const EquipContext& equip, Callbacks callbacks);

    void refreshStrengInfo();
    /// Ends a hold.
    void stop();
    /// The player has to agree again before a piece that cannot be recast is strengthened.
    void forgetCommit() { _hasCommit = false; }

private:
    void initStrengData();
    void showStrengAllBtnState();
    bool strengPressed(int kind);
    void clickStrengBtnCallBack(int kind);
    void equipLevelIsHighTip(int kind);
    void sendStrengMessage(int kind);
    void refreshStrengUI();
    void playEquipStrengEffect(bool all);
    std::vector<uint32_t> strengthenable() const;

    const EquipContext& _equip;
    Callbacks _callbacks;
    uint32_t _curEquipGuid = 0; ///< the piece in the selected slot, 0 for none
    int _curEquipLevel = 0;
    int _strengSliver = 0;
    int _strengAllSliver = 0;
    bool _strengAllEquip = false;
    bool _hasCommit = false; ///< agreed to strengthen a piece that cannot be recast
    std::optional<HoldRepeat> _strengHold;
    std::optional<HoldRepeat> _strengAllHold;
};

} // namespace velmora
