#pragma once

#include "engine/base/Service.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velmora {

struct ArmyBonuses;
struct TechnologyRow;

/// One technology with all its levels.
struct TechGroup {
    std::string techname;
    int valtype = 0;
    std::string icon;
    int type = 0;                           ///< its tab
    std::string list;                       ///< its cell on the tab
    std::vector<const TechnologyRow*> data; ///< level 1 first
};

struct TechProgress {
    int valtype = 0;
    int32_t cur = 0;      ///< the row of the level reached; 0 for none
    int32_t research = 0; ///< the row being researched
    int num = 0;
    int64_t time = 0; ///< when the running research ends; 0 while there is none
};

/// The lord's research. A technology is named by its `valtype`.
class Technology {
public:
    enum State { NORMAL = 1, UNOPEN, RESEARCHING, MAX };

    Technology();

    /// Stores what the server reports; `progress.time` comes in as the seconds left.
    void updateTech(TechProgress progress);
    /// The technology whose research ended with the last update, if any.
    const std::set<int>& getCompleteTechs() const { return _completed; }

    int getTechLevel(int valtype) const;
    /// Null before the first level.
    const TechnologyRow* getCurLevelCfg(int valtype) const;
    /// Null after the last level.
    const TechnologyRow* getNextLevelCfg(int valtype) const;
    bool isMax(int valtype) const { return !getNextLevelCfg(valtype); }
    /// Whether the lord's level allows researching that row.
    static bool isSatisfy(int32_t rowId);
    State getState(int valtype) const;

    /// How many heroes a formation may hold.
    int getMaxPvp() const;
    int getSoldierStage() const;

    TechProgress getTechData(int valtype) const;
    const std::map<int, TechProgress>& getAllTechData() const { return _progress; }
    const TechGroup& getTechCfg(int valtype) const;
    const std::map<int, TechGroup>& getAllTechs() const { return _groups; }

private:
    const TechnologyRow* levelRow(int valtype, int level) const;

    std::map<int, TechGroup> _groups;
    std::map<int, TechProgress> _progress;
    std::set<int> _completed;
};

inline Technology& GetServerTechnologyDataManager() {
    return engine::service<Technology>();
}

/// The lord's research and runes, in the form that the arithmetic of UnitStats.h takes.
ArmyBonuses armyBonuses();

} // namespace velmora
