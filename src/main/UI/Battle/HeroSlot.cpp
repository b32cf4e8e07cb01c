/*
 * Shows and hides the parts of a tray card as its hero is deployed and falls. Deployment feeds it
 * the values and reads its state to decide what a touch means.
 */
#include "main/UI/Battle/HeroSlot.h"

#include "main/Guide/GuideHints.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/Utility/ArtResourceUtility.h"

namespace velmora {

HeroSlot::HeroSlot(const CharacterRow& hero) : View("battleWarriorItem.csb"), _heroId(hero.id) {
    _warriorImage.setImage(GetArmyIconName(hero));
    setImage("_quality", GetEquipQualityImage(hero.quality));
    setImage("_warriorTypeIcon", GetSoldierProperty(hero.soldierType));
    CreateAnimation(_fullIconImage, "csb/texiao/ui/T_u_wj_touxiangtubiaotexiao.csb", "animation0", {.loop = true});
}

void HeroSlot::deploy() {
    _state = State::Deployed;
    showSelected(false);
    setShown("_bars", true);
    // Full until the next frame's UpdateSkillCD brings his real hit points.
    showHp(100);
    // From now on a drag aims his skill.
    _warriorImage.setDragsScrollViews(false);
}

void HeroSlot::die() {
    _state = State::Dead;
    showSelected(false);
    // Cleared here because UpdateSkillCD passes over a fallen hero and would leave the last glow
    // standing.
    showReady(false);
    showCharge(0);
    showHint(false);
    setShown("_bars", false);
    setShown("_faultSprite", true);
    _warriorImage.setGray(true);
    _warriorImage.setTint({130, 130, 130});
}

// Called on every frame for a deployed hero, so a finger already standing is kept, not started
// anew.
void HeroSlot::showHint(bool shown) {
    if (!shown)
        _hint.remove();
    else if (!_hint)
        _hint = guide::checkBattleSkill(*this);
}

} // namespace velmora
