/*
 * Fills a skill box from a hero's row and the skill table. The box is found again under its parent
 * by node name, so a second call rewrites the same node. Name and cooldown come from the hero's
 * row; damage, range and effect texts are set when the skill table has a row for `skill2`.
 */
#include "main/UI/Toolkit/SkillTip.h"

#include "main/Config/TableDataManager.h"
#include "main/Config/rows/TextCells.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/View.h"

namespace velmora {

using namespace engine;

namespace {

View& tipOf(Node& parent, Vec2 position) {
    constexpr auto Name = "_skillInfo";
    if (Node* earlier = parent.childByName(Name)) return earlier->as<View>();
    auto& tip = parent.add<View>("SkillInfo.csb");
    tip.setName(Name);
    tip.setAnchor(anchor::Center);
    tip.setPosition(position);
    return tip;
}

} // namespace

Node& showSkillInfoTip(Node& parent, Vec2 position, const CharacterRow& hero) {
    View& tip = tipOf(parent, position);
    tip.setText("_skillInfoName", hero.skillname);
    tip.setText("_skillInfoTime", formatText("%d秒", hero.skillcd));
    if (const SkillRow* skill = tables()._SkillDataManager.find(hero.skill2)) {
        // The hero's damage figure is a percentage of the attack: 250 at 150 shows 375.
        tip.setText("_skillInfoHurt", std::to_string(hero.attack * hero.skill2damage / 100));
        tip.setText("_skillInfoRang", skill->zoneShowString);
        const auto groups = SplitSet(skill->desc);
        // The first group has to hold two texts, use and then buff. With a blank or shorter one
        // both show "无", and `front()` is not read on an empty list.
        const bool described = isFilled(skill->desc) && !groups.empty() && groups.front().size() >= 2;
        tip.setText("_skillInfoUse", described ? groups.front()[0] : "无");
        tip.setText("_skillInfoBuff", described ? groups.front()[1] : "无");
    }
    return tip;
}

} // namespace velmora
