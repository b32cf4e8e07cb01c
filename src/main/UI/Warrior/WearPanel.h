#pragma once

#include "main/UI/Warrior/EquipContext.h"

namespace velmora {

namespace engine {
class Button;
}

/// Tab 3 of the equipment screen: the pieces that fit the selected slot, the one chosen among them with its values,
/// and the buttons that wear or take off that piece, wear the best free piece in every empty slot, or take all off.
class WearPanel {
public:
    struct Callbacks {
        engine::Callback worn; ///< a wear reply came: the hero's tips, the slots and their marks are redrawn
    };

    WearPanel(const EquipContext& equip, Callbacks callbacks);

    void refreshEquipInfo();

private:
    void cleanEquipData();
    void refreshEquipList();
    std::vector<uint32_t> getEquipList(int subtype) const;
    void equipListTouchEvent(engine::Node& button, int tag);
    void initEquipData();
    void showEquipAllBtnState();
    void clickEquipBtnCallBack();
    void takeEquipAllBtnCallBack();
    void unloadEquipAllBtnCallBack();
    void sendWear(std::vector<uint32_t> itemIds);
    void refreshEquipUI();

    const EquipContext& _equip;
    Callbacks _callbacks;
    engine::Button& _equipButton;
    uint32_t _curEquipGuid = 0;     ///< the piece in the selected slot, 0 for none
    uint32_t _curSelectEquipID = 0; ///< the candidate chosen in the grid
    int _takeType = -1;             ///< what the button does for it: 1 wear, 2 take off, -1 nothing
    bool _canEquipStart = false;
    bool _takeAllEquip = false;
};

} // namespace velmora
