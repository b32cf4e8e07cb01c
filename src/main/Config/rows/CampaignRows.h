#pragma once

#include "main/Config/rows/Columns.h"
#include "main/Config/rows/ItemAmount.h"

namespace velmora {

/// One group of a stage's enemies.
struct WaveEntry {
    int armyId = 0;
    int level = 0;
    int count = 0;

    bool operator==(const WaveEntry&) const = default;
};

/// A unit of an enemy line-up.
struct LineUpEntry {
    int armyId = 0;
    int level = 0;

    bool operator==(const LineUpEntry&) const = default;
};

struct ChapterCaption {
    std::string label;
    std::string place;
};

inline constexpr int LevelsPerChapter = 10;

/// The last stage of each chapter is fought against a boss, in formation.
constexpr bool isBossStage(int stageIndex) {
    return stageIndex % LevelsPerChapter == 0;
}

/// The moments at which a dialog can play, besides the start of a wave.
namespace DialogMoment {
enum : int { BattleStart = -2, CastleFall = -1 };
}

/// A stage of the campaign, found by its position.
struct LevelRow {
    int id = 0;
    int index = 0; ///< the position
    std::string name;
    std::string desc;
    int levelStage = 0; ///< the chapter
    int levelType = 0;
    int zhangjie = 0;
    int lvlock = 0; ///< the lord level needed
    int tili = 0;   ///< the energy it costs
    int hp = 0;     ///< of a castle
    int img = 0;    ///< the ground picture
    std::string bingList;
    std::string newList;
    int pvp = 0; ///< not 0: fought against a line-up
    int rewardid = 0;
    int unlockSoldier = 0;
    std::array<int, 3> dialoground{};
    std::array<int, 3> dialogid{};

    ChapterCaption caption() const;
    std::vector<WaveEntry> waves() const;
    /// The soldier that is introduced when a wave starts.
    std::optional<int> soldierIntroducedAt(int wave) const;
    /// The dialog of a `DialogMoment` or of the start of a wave.
    std::optional<int> dialogAt(int moment) const;

    VELMORA_COLUMNS(id, index, name, desc, levelStage, levelType, zhangjie, lvlock, tili, hp, img, bingList, newList,
                    pvp, rewardid, unlockSoldier, dialoground, dialogid)
};

/// One line of a battle dialog.
struct DialogLine {
    std::optional<int> id; ///< on a dialog's first line only
    std::string des;
    std::string name;
    int heroid = 0;    ///< the speaker's army id
    int influence = 0; ///< 1: the first panel, otherwise the second, mirrored
    int herotype = 0;
    int turn = 0;

    VELMORA_COLUMNS(id, des, name, heroid, influence, herotype, turn)
};

/// The box that sits on a stage.
struct ClearanceRewardRow {
    int index = 0;
    int id = 0; ///< the stage's level id
    std::array<int, 5> itemid{};
    std::array<int, 5> num{};

    std::vector<ItemAmount> items() const { return filledSlots(itemid, num); }

    VELMORA_COLUMNS(index, id, itemid, num)
};

/// The population gained at one step of a stage battle.
struct PVERoundRow {
    int round = 0;
    int peo = 0;

    VELMORA_COLUMNS(round, peo)
};

/// The units of an enemy line-up and their levels.
struct PVPRow {
    int id = 0;
    std::string pvplist;

    /// In the order written, with repeats.
    std::vector<LineUpEntry> units() const;
    /// The level at which a unit fights: that of its last pair. Throws when the line-up lacks the unit.
    int levelOf(int armyId) const;

    VELMORA_COLUMNS(id, pvplist)
};

/// Where one enemy team of a line-up stands. Rows and columns count from 1.
struct PVPPlacement {
    int _WuJiangTableID = 0;
    int _SoldierTableID = 0;
    int _ZhenXingStartRow = 0;
    int _ZhenXingStartCol = 0;
    int _Level = 0;

    VELMORA_COLUMNS(_WuJiangTableID, _SoldierTableID, _ZhenXingStartRow, _ZhenXingStartCol, _Level)
};

/// The daily reward of an arena rank or band of ranks.
struct PvpRewardRow {
    int id = 0;
    std::string rank;
    int p1 = 0; ///< honour
    int p2 = 0; ///< gold
    int p3 = 0; ///< copper

    VELMORA_COLUMNS(id, rank, p1, p2, p3)
};

} // namespace velmora
