#pragma once

#include "libfight/Ground.h"

#include <optional>
#include <span>

namespace velmora::fight {

inline constexpr int SCENE_WIDTH = 1600;
inline constexpr int SCENE_HEIGHT = 640;
inline constexpr int TILE_WIDTH_HEIGHT = 16;
inline constexpr int TILE_COL_COUNT = SCENE_WIDTH / TILE_WIDTH_HEIGHT;
inline constexpr int TILE_ROW_COUNT = SCENE_HEIGHT / TILE_WIDTH_HEIGHT;
/// The length of a charge, in tiles.
inline constexpr int TILE_SHERCH = 9;

/// Steps in a second.
inline constexpr int FTPS = 30;
/// Milliseconds of record time that `FTPS` steps count for.
inline constexpr int gNextTime = 1150;

/// Formations stand on rows 1 to 26, and live units enter on rows 3 to 21.
inline constexpr FieldShape RecordField{SCENE_WIDTH, SCENE_HEIGHT, TILE_WIDTH_HEIGHT, 1, 26};
inline constexpr FieldShape LiveField{SCENE_WIDTH + 120, SCENE_HEIGHT, TILE_WIDTH_HEIGHT, 2, 22};

/// A record fight that lasts five minutes has no winner. The bound is the same whether it is computed or drawn.
inline constexpr int RecordStepBound = 5 * 60 * FTPS;
/// For fights that last as long as the player likes: a day.
inline constexpr int PlayedStepBound = 24 * 3600 * FTPS;

/// The table id that stands for a base.
inline constexpr int BaseTableId = -1;

/// In tiles a step: of a hero who is casting, and of a unit that is as good as frozen.
inline constexpr double CastingSpeed = 0.01;
inline constexpr double FrozenSpeed = 0.001;

/// Who opened the fight that is drawn, which decides what its end leads to.
enum GlobalLevelStateType : int {
    GlobalLevelState_None = -1,
    GlobalLevelState_Stage = 1,
    GlobalLevelState_Pvp = 3,
    GlobalLevelState_MapWar = 4,
};

/// Where a hero stands, counted from his team's origin.
inline constexpr Tile HeroPlace{.col = 7, .row = 4};

/// Where the soldiers of a team stand, counted from its origin. Empty for a `people` that no squad has.
std::span<const Tile> ZHEN_XING_PEO(int people);

/// The columns and rows around its caster that a skill's own-side buffs reach. Small zones have none.
std::optional<Tile> BUFF_SIZE(int zoneType);

} // namespace velmora::fight
