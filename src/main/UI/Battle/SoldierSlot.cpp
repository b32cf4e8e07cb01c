/*
 * Fills a tray entry from the soldier's row once, at construction, and starts its looping
 * selection effect hidden, so that selecting a slot later only toggles the visibility of the
 * effect's node.
 */
#include "main/UI/Battle/SoldierSlot.h"

#include "main/Config/rows/ArmyRows.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/Utility/ArtResourceUtility.h"

namespace velmora {

SoldierSlot::SoldierSlot(const CharacterRow& soldier) : View("battleSoldierItem.csb"), _soldierId(soldier.id) {
    _headImage.setImage(GetArmyIconName(soldier));
    setText("_name", soldier.name);
    setImage("_quality", GetEquipQualityImage(soldier.quality));
    setImage("_warriorTypeIcon", GetSoldierProperty(soldier.soldierType));
    CreateAnimation(_circleFrameSprite, "csb/texiao/ui/T_u_sb_chuzhantubiaotexiao.csb", "animation0", {.loop = true});
    showSelected(false);
}

} // namespace velmora
