/*
 * Joins the static technology table with the progress that the server reports. The constructor
 * groups the rows by `valtype`; updates replace one technology's progress, and level, next row and
 * state are derived from both on demand. The same progress, with the lord's runes, feeds the army
 * bonuses.
 */
#include "main/ServerData/Technology.h"

#include "engine/base/Clock.h"
#include "engine/base/Lookup.h"
#include "main/Config/TableDataManager.h"
#include "main/Config/UnitStats.h"
#include "main/ServerData/PlayerSelfData.h"

namespace velmora {

Technology::Technology() {
    for (const TechnologyRow& row : tables()._TechnologyDataManager) {
        TechGroup& group = _groups[row.valtype];
        group.techname = row.techname;
        group.valtype = row.valtype;
        group.icon = row.icon;
        group.type = row.type;
        group.list = row.list;
        // Rows are kept in table order, and `levelRow` takes level n from index n - 1, so the
        // table must list a technology's levels in ascending order from 1.
        group.data.push_back(&row);
    }
}

void Technology::updateTech(TechProgress progress) {
    // The set describes just the latest update, so it is emptied even when nothing ends.
    _completed.clear();
    // Seconds left become an end time: 60 left at clock 1000 is stored as 1060. A zero after a
    // nonzero time means that the research has ended; this must be checked before the old progress
    // is overwritten.
    if (progress.time != 0)
        progress.time += engine::wallClock().now();
    else if (getTechData(progress.valtype).time != 0)
        _completed.insert(progress.valtype);
    _progress[progress.valtype] = progress;
}

int Technology::getTechLevel(int valtype) const {
    const TechnologyRow* row = tables()._TechnologyDataManager.find(getTechData(valtype).cur);
    return row ? row->lv : 0;
}

const TechnologyRow* Technology::levelRow(int valtype, int level) const {
    const TechGroup* group = engine::findIn(_groups, valtype);
    // Level 0, a level past the last row and an unknown technology all give null.
    return group && level >= 1 && level <= std::ssize(group->data) ? group->data[size_t(level - 1)] : nullptr;
}

const TechnologyRow* Technology::getCurLevelCfg(int valtype) const {
    return levelRow(valtype, getTechLevel(valtype));
}

const TechnologyRow* Technology::getNextLevelCfg(int valtype) const {
    return levelRow(valtype, getTechLevel(valtype) + 1);
}

bool Technology::isSatisfy(int32_t rowId) {
    return !tables()._TechnologyDataManager.at(rowId).lockedAt(GetPlayer()._Level);
}

Technology::State Technology::getState(int valtype) const {
    // Must come first: past this test the next row exists, so the last line can dereference it.
    if (isMax(valtype)) return MAX;
    if (getTechData(valtype).time != 0) return RESEARCHING;
    return isSatisfy(getNextLevelCfg(valtype)->id) ? NORMAL : UNOPEN;
}

int Technology::getMaxPvp() const {
    return armyBonuses().heroLimit();
}

int Technology::getSoldierStage() const {
    return armyBonuses().soldierStage();
}

TechProgress Technology::getTechData(int valtype) const {
    const TechProgress* progress = engine::findIn(_progress, valtype);
    return progress ? *progress : TechProgress{.valtype = valtype};
}

const TechGroup& Technology::getTechCfg(int valtype) const {
    const TechGroup* group = engine::findIn(_groups, valtype);
    if (!group) throw engine::Error("no technology of kind {}", valtype);
    return *group;
}

ArmyBonuses armyBonuses() {
    ArmyBonuses bonuses{tables()};
    // Takes the level reached, so a research still running adds nothing yet.
    for (const auto& [valtype, progress] : GetServerTechnologyDataManager().getAllTechData())
        bonuses.technologyRows[valtype] = progress.cur;
    for (int slot = 0; slot < RuneSlotCount; ++slot)
        bonuses.runes[size_t(slot)] = GetPlayer()._inlayRuneList[slot].runeId;
    return bonuses;
}

} // namespace velmora
