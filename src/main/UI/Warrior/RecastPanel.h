#pragma once

#include "main/UI/Warrior/EquipContext.h"

namespace velmora {

struct RecastRow;

/// Tab 5 of the equipment screen: the piece in the selected slot beside the one it becomes, and the free pieces it
/// may be recast from, of which the player marks as many as the recast takes before it asks a last time.
class RecastPanel {
public:
    struct Callbacks {
        engine::Callback recast; ///< a reply came: the slot shows the new piece
    };

    RecastPanel(const EquipContext& equip, Callbacks callbacks);

    void refreshRecastInfo();

    int _selectMaterialCount = 0;

private:
    void refreshEquipList();
    void initRecastData();
    void checkSelectState(int position);
    void clickRecastBtnCallBack();
    void sendRecastMessage();
    void refreshRecastUI();
    const RecastRow* recastRow() const;

    const EquipContext& _equip;
    Callbacks _callbacks;
    uint32_t _curEquipGuid = 0; ///< the piece in the selected slot, 0 for none
};

} // namespace velmora
