/*
 * Draws a unit's head from its table row. `show` sets the whole head and hides the stage frame, so
 * `showStage` has to come after it, and again after each later `show`.
 */
#include "main/UI/Toolkit/UnitHead.h"

#include "engine/widgets/Text.h"
#include "main/Config/rows/ArmyRows.h"
#include "main/ServerData/UnitData.h"
#include "main/UI/Toolkit/ArmyStars.h"
#include "main/Utility/ArtResourceUtility.h"

namespace velmora {

using namespace engine;

UnitHead::UnitHead() : View("UnitHead.csb") {
    setAnchor(anchor::Center);
}

void UnitHead::show(const CharacterRow& unit, int level) {
    setShown("_headContent", true);
    setImage("_headFrame", GetEquipQualityImage(unit.quality));
    setImage("_headImage", GetArmyIconName(unit));
    setImage("_headType", GetSoldierProperty(unit.soldierType));
    // A level of 0 or less clears the text, so that a reused head does not keep an old number.
    setText("_headLevel", level > 0 ? std::to_string(level) : "");
    setShown("_soldierQuaFrameImage", false);
    int star = 0;
    // `star` counts the images from 1, so for a three-star quality the first three show and the
    // rest hide.
    for (Node& image : bindAll("_headStar", MostStars))
        image.setVisible(++star <= starsOf(unit.quality));
}

void UnitHead::show(const UnitData& unit) {
    show(*unit._CharacterData, unit._Level);
}

void UnitHead::showStage(const CharacterRow& unit) {
    // `nametype` 0 is the first stage. A soldier at 2 wears "+2" in the colour of its quality.
    const bool staged = !unit.isHero() && unit.nametype > 0;
    setShown("_soldierQuaFrameImage", staged);
    if (!staged) return;
    setText("_soldierQuaText", fmt::format("+{}", unit.nametype));
    bind<Text>("_soldierQuaText").setColor(qualityColor(unit.quality));
}

void UnitHead::setGray(bool gray) {
    for (const auto name : {"_headFrame", "_headImage"})
        bind<Sprite>(name).setGray(gray);
}

} // namespace velmora
