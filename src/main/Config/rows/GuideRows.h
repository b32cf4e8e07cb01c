#pragma once

#include "main/Config/rows/Columns.h"

namespace velmora {

/// A step of a tutorial chapter.
struct GuideStepRecord {
    int id = 0;
    int type = 0;
    std::string typedes;
    std::string des;
    std::string name;
    std::optional<int> heroid; ///< a speaker, a feature or a hero, by the type
    int turn = 0;
    int pausebattle = 0;
    int autoend = 0;
    double endtime = 0;
    double delaytime = 0;
    int endtype = 0;
    int endid = 0;

    VELMORA_COLUMNS(id, type, typedes, des, name, heroid, turn, pausebattle, autoend, endtime, delaytime, endtype,
                    endid)
};

/// A hero that the tutorial lends, or a team of the opening battle.
struct GuideFightRow {
    std::optional<int> index; ///< on a group's first row only
    int heroid = 0;
    int herolv = 0;
    int soldierid = 0;
    int soldierlv = 0;
    int soldiernum = 0;
    int x = 0;
    int y = 0;

    VELMORA_COLUMNS(index, heroid, herolv, soldierid, soldierlv, soldiernum, x, y)
};

} // namespace velmora
