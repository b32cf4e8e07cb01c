#pragma once

#include "protocol/messages/Army.h"

// Saving the lord's formations, and choosing the one for a kind of fight.

namespace velmora {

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
    struct Reply {
        int32_t result = 0;
        void fields(auto& io) { io(result); }
    };
};

struct FormationUse {
    static constexpr auto id = PacketDefine_FormationUse_Send;
    struct Request {
        FormationUseKind kind = FormationUseKind::MapTeam;
        uint8_t teamIndex = 0;
        void fields(auto& io) { io(kind, within(teamIndex, 0, TeamCount - 1)); }
    };
    struct Reply {
        int32_t result = 0;
        void fields(auto& io) { io(result); }
    };
};

} // namespace velmora::msg
