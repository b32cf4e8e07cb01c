#pragma once

#include "protocol/FightInfo.h"
#include "protocol/Message.h"

namespace velmora::msg {

/// Asks the client to compute a fight.
struct FightNotify {
    static constexpr auto id = PacketDefine_FightNotify;

    FightInfo record;

    void fields(auto& io) { io(record.fightID, record); }
};

/// Reports a computed fight: the winner's teams with their survivors, and none of the loser's.
struct FightResult {
    static constexpr auto id = PacketDefine_FightResult_Send;

    struct Request {
        FightInfo outcome;

        void fields(auto& io) { io(outcome.fightID, outcome); }
    };
    using Reply = ResultOnly;
};

/// A battle on the world map, to be shown.
struct FightInfoNotify {
    static constexpr auto id = PacketDefine_FightInfoNotify;

    FightInfo record;

    void fields(auto& io) { record.fields(io, TeamForm::WorldMap); }
};

/// A duel, to be shown from its first step.
struct ChallengeFightInfoNotify {
    static constexpr auto id = PacketDefine_ChallengeFightInfoNotify;

    FightSide first;
    FightSide second;
    uint8_t result = 0;
    int32_t frames = 0;
    int32_t seed = 0;

    /// The first side attacks when it is the viewer's own, and defends otherwise.
    FightInfo recordFor(int32_t viewerUid) const {
        const bool firstAttacks = first.uid == viewerUid;
        return {.attacker = firstAttacks ? first : second,
                .defender = firstAttacks ? second : first,
                .result = result,
                .frames = frames,
                .seed = seed};
    }

    void fields(auto& io) {
        first.fields(io, TeamForm::Duel);
        second.fields(io, TeamForm::Duel);
        io(result, frames, seed);
    }
};

} // namespace velmora::msg
