#pragma once

#include "protocol/messages/Army.h"

// Saving the lord's formations, and choosing the one for a kind of fight.

namespace velmora {

/// The tiles of a formation's grid, and those that one of a lord's blocks covers.
inline constexpr int TILE_ROW_COUNT = 25, TILE_COL_COUNT = 40;
inline constexpr int TILE_UNIT_ROW_COUNT = 5, TILE_UNIT_COL_COUNT = 8;

/// The lord's level that opens each formation, by team index.
inline constexpr std::array<int, TeamCount> levelFormation{0, 20, 40};

/// The most heroes that a saved formation can hold.
inline constexpr int MaxWuJiangCount = 20;

enum class FormationUseKind : uint8_t {
    MapTeam = 1,
    Arena = 2, ///< and the palace
    Convoy = 5,
    Escort = 6,
};

} // namespace velmora

namespace velmora::msg {

/// Replaces the formations that it names. An empty formation is never sent.
struct FormationSave {
    static constexpr auto id = PacketDefine_FormationSave_Send;
    struct Request {
        std::vector<FormationBlock> blocks;
        void fields(auto& io) { io(counted<int32_t>(blocks)); }
    };
    using Reply = ResultOnly;
};

struct FormationUse {
    static constexpr auto id = PacketDefine_FormationUse_Send;
    struct Request {
        FormationUseKind kind = FormationUseKind::MapTeam;
        uint8_t teamIndex = 0;
        void fields(auto& io) { io(kind, within(teamIndex, 0, TeamCount - 1)); }
    };
    using Reply = ResultOnly;
};

/// Brings the selected team on the world map up to the strength of its formation.
struct Supplement {
    static constexpr auto id = PacketDefine_Supplement_Send;
    struct Request {
        std::optional<int> team; ///< whose counts the reply sets; not sent, since the team select names it
        void fields(auto&) {}
    };
    struct Reply {
        int32_t result = 0;
        int32_t soldiers = 0;
        void fields(auto& io) { io(result, soldiers); }
    };
};

} // namespace velmora::msg
