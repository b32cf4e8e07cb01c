/*
 * Shows one information box at a time on a layer over the UI root. The openers turn away while an
 * answer is pending, then openBox clears the old box, stores the new layer and answer in the
 * shared popup state, and hands out an empty box to fill and place. A tap beside the box or on its
 * button ends in answerWith, which removes the layer and tells the waiting caller which of the two
 * it was.
 */
#include "main/UI/Toolkit/InfoPopups.h"

#include "engine/Engine.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/UnitData.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/UISystem.h"
#include "main/Utility/Utility.h"

namespace velmora {

using namespace engine;

namespace {

constexpr int ZOrder = 10000;
/// So that the tap which closes a box does not open the next.
constexpr double RefusalSeconds = 0.2;

struct InfoPopup {
    Handle<> layer;
    InfoAnswer pending;
    Scope refusal;
};

InfoPopup& popup() {
    return service<InfoPopup>();
}

// Closes the box before the answer is heard, so that the caller is free to open another box from
// within it after a button press.
void answerWith(bool pressedButton) {
    popup().layer.remove();
    // Taking the answer out of the state means that it is called once at most.
    const InfoAnswer answer = std::exchange(popup().pending, {});
    if (answer && !pressedButton) {
        // A placeholder that does nothing keeps pending filled for 0.2 seconds, and the openers
        // refuse meanwhile. Boxes without an answer, and those closed by their button, skip this
        // wait.
        popup().pending = [](bool) {};
        scheduler().after(RefusalSeconds, popup().refusal, [] { popup().pending = {}; });
    }
    notify(answer, pressedButton);
}

InfoBox& openBox(InfoAnswer answer = {}, bool withBackdrop = true) {
    // Has to come before the new layer and answer are stored, since it resets the whole state.
    closeInfoPopup();
    Owned<Node> layer = withBackdrop ? Owned<Node>(CreateCancelScene([] { answerWith(false); })) : make<Node>();
    layer->setName("_infoPopup");
    popup().layer = uiSystem().GetUIRootNode().addChild(std::move(layer), ZOrder);
    popup().pending = std::move(answer);
    return popup().layer->add<InfoBox>();
}

// Turns a y counted down from the top of the screen into one counted up, as the window has it: a
// larger top.y puts the box lower.
void hangFrom(InfoBox& box, Vec2 top) {
    box.place({top.x, Director::LeastHeight + OFF_Y() - top.y}, anchor::Top);
}

// The caller chooses what decides the attack type: OpenWarriorTips passes the zone of the unit's
// first skill, OpenSoldierTips the soldier type.
void addUnitRows(InfoBox& box, const CharacterRow& unit, UnitStats stats, int skillZone) {
    box.addRow("名称", unit.name, GetQualityColor(unit.quality));
    box.addRow("兵种", GetSoldierType(unit.soldierType).value_or(""));
    box.addRow("攻击类型", GetSoldierAttackType(skillZone));
    box.addRow("生命", stats.hp);
    box.addRow("攻击", stats.attack);
    box.addRow("攻击速度", stats.attackSpeed);
    box.addRow("攻击距离", unit.maxAttackDistance);
    box.addRow("移动速度", unit.moveSpeed);
}

} // namespace

void closeInfoPopup() {
    popup().layer.remove();
    popup() = {};
}

void OpenTipsInfo(Vec2 corner, InfoTip kind, int64_t value, int limit) {
    // The layer is checked too, because boxes opened here have no answer and leave pending empty.
    if (popup().pending || popup().layer) return;
    InfoBox& box = openBox();
    switch (kind) {
    case InfoTip::Energy:
        box.addLine(formatText("当前军令：%d/%d", value, limit));
        box.addLine("闯关消耗军令，军令随时间恢复", InfoBox::Caption);
        break;
    case InfoTip::Gold: box.addLine(formatText("当前元宝：%d", value)); break;
    case InfoTip::Copper:
        box.addLine(formatText("当前铜币：%d", value));
        box.addLine("闯关和完成任务可获得铜币", InfoBox::Caption);
        break;
    case InfoTip::BattleValue:
        box.addLine(formatText("当前战力：%d", value));
        box.addLine("提升战力的途径：", InfoBox::Highlight);
        for (const auto* way : {"训练、进阶武将和士兵", "穿戴并强化装备", "研究科技"})
            box.addLine(way, InfoBox::Caption);
        break;
    }
    box.place(corner, anchor::TopLeft);
}

void OpenWarriorTips(Vec2 top, const CharacterRow& unit, int level, InfoAnswer answer) {
    // Tests pending alone, so a box that nobody waits on is replaced instead of blocking this one.
    if (popup().pending) return;
    InfoBox& box = openBox(std::move(answer));
    addUnitRows(box, unit, statsAtLevel(unit, level), tables()._SkillDataManager.at(unit.skill1).zoneType);
    hangFrom(box, top);
}

void OpenSoldierTips(Vec2 top, const SoldierData& soldier, InfoAnswer answer) {
    if (popup().pending) return;
    // The soldier must have its table row by now; the pointer is followed without a check.
    const CharacterRow& unit = *soldier._CharacterData;
    InfoBox& box = openBox(std::move(answer));
    addUnitRows(box, unit, soldier.baseStats(), unit.soldierType);
    box.addRow("消耗粮草", unit.consumeFood);
    box.addRow("产出粮草", unit.outFood);
    box.addRow("人口", unit.people);
    box.addButton(InfoButton::Equip, [] { answerWith(true); });
    hangFrom(box, top);
}

} // namespace velmora
