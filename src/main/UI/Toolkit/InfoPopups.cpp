#include "main/UI/Toolkit/InfoPopups.h"

#include "engine/Engine.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/UnitData.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Toolkit/Formatting.h"
#include "main/UI/Toolkit/Layers.h"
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

void answerWith(bool pressedButton) {
    popup().layer.remove();
    const InfoAnswer answer = std::exchange(popup().pending, {});
    if (answer && !pressedButton) {
        popup().pending = [](bool) {};
        scheduler().after(RefusalSeconds, popup().refusal, [] { popup().pending = {}; });
    }
    notify(answer, pressedButton);
}

InfoBox& openBox(InfoAnswer answer = {}, bool withBackdrop = true) {
    closeInfoPopup();
    Owned<Node> layer = withBackdrop ? Owned<Node>(CreateCancelScene([] { answerWith(false); })) : make<Node>();
    layer->setName("_infoPopup");
    popup().layer = uiSystem().GetUIRootNode().addChild(std::move(layer), ZOrder);
    popup().pending = std::move(answer);
    return popup().layer->add<InfoBox>();
}

void hangFrom(InfoBox& box, Vec2 top) {
    box.place({top.x, Director::LeastHeight + OFF_Y() - top.y}, anchor::Top);
}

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

void addStarRows(InfoBox& box, int ownStars, int shownStars) {
    struct Step {
        int stars, attackPercent, hpPercent;
    };
    constexpr Step Steps[] = {{20, 7, 7}, {25, 12, 12}, {30, 20, 20}, {40, 20, 20}, {50, 36, 20}};
    constexpr Color Reached = Color::rgb(0x8fe860), Unreached = Color::rgb(0xa09888);

    box.addRow("星级", formatText("%d星   (%d/50)", ownStars, shownStars));
    Step bonus{};
    for (const Step& step : Steps) {
        box.addLine(formatText("%d星加成", step.stars), shownStars >= step.stars ? Reached : Unreached);
        if (ownStars >= step.stars) bonus = step;
    }
    box.addLine(formatText("攻击加成%d%%", bonus.attackPercent), InfoBox::Highlight);
    box.addLine(formatText("生命加成%d%%", bonus.hpPercent), InfoBox::Highlight);
}

} // namespace

void closeInfoPopup() {
    popup().layer.remove();
    popup() = {};
}

void OpenTipsInfo(Vec2 corner, InfoTip kind, int64_t value, int limit) {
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
    if (popup().pending) return;
    InfoBox& box = openBox(std::move(answer));
    addUnitRows(box, unit, statsAtLevel(unit, level), tables()._SkillDataManager.at(unit.skill1).zoneType);
    hangFrom(box, top);
}

void OpenSoldierTips(Vec2 top, const SoldierData& soldier, InfoAnswer answer) {
    if (popup().pending) return;
    const CharacterRow& unit = *soldier._CharacterData;
    InfoBox& box = openBox(std::move(answer));
    addUnitRows(box, unit, soldier.baseStats(), unit.soldierType);
    box.addRow("消耗粮草", unit.consumeFood);
    box.addRow("产出粮草", unit.outFood);
    box.addRow("人口", unit.people);
    box.addButton(InfoButton::Equip, [] { answerWith(true); });
    hangFrom(box, top);
}

void OpenSkillInfo(Vec2 top, const SkillRow& skill) {
    InfoBox& box = openBox();
    box.addRow("名称", skill.name);
    box.addRow("描述", skill.desc);
    hangFrom(box, top);
}

void OpenRewardInfo(Vec2 top, const RewardBundle& bundle, InfoAnswer answer) {
    constexpr float IconHeight = 44;
    InfoBox& box = openBox(std::move(answer));
    for (size_t index = 1; index < bundle.size(); ++index) { // the first entry is the bundle's header
        const RewardEntry& entry = bundle[index];
        const PropRow* item = tables()._PropDataManager.find(entry.p1);
        box.addLine()
            .addImage(GetPropPath(entry.p1), IconHeight)
            .addText(" ")
            .addText(_T(GetPropName(entry.p1)), item ? GetQualityColor(item->quality) : std::nullopt)
            .addText(fmt::format(" X{}", entry.l1));
    }
    hangFrom(box, top);
}

void OpenEquipInfo(Vec2 top, const ItemData& item, std::optional<InfoButton> button, int wornStars, InfoAnswer answer) {
    const PropRow& row = tables()._PropDataManager.at(item._ItemTableID);
    InfoBox& box = openBox(std::move(answer), false);
    box.addRow("名称", row.name, GetQualityColor(row.quality));
    box.addRow("部位", GetEquipType(row.subtype));
    box.addRow("等级", item._ItemEquipLevel);
    if (item._EquipAtk != 0) box.addRow("攻击", item._EquipAtk);
    if (item._EquipHp != 0) box.addRow("生命", item._EquipHp);
    if (item._EquipSpeed != 0) box.addRow("攻击速度", item._EquipSpeed);
    addStarRows(box, row.star, button == InfoButton::TakeOff ? wornStars : row.star);
    if (button) box.addButton(*button, [] { answerWith(true); });
    hangFrom(box, top);
}

} // namespace velmora
