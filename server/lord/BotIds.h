#pragma once

#include <cstdint>

namespace velmora::server {

/// Bot lords have no accounts. The one who starts on rank n has the id `FirstBotId + n`, and is worked out from it.
/// The block of the lords who chat lies among their ids, and is not theirs.
inline constexpr int32_t FirstBotId = 90'000'000;

/// Bot lords who chat and can be befriended, so that a lone player has someone to talk to. They have no accounts;
/// their ids lie above this one, in the order of their [talker N] sections, and below the end of their block.
inline constexpr int32_t FirstTalkerId = 91'000'000;
inline constexpr int32_t TalkerIdsEnd = 92'000'000;

constexpr bool isTalker(int32_t id) {
    return id > FirstTalkerId && id < TalkerIdsEnd;
}

constexpr bool isBot(int32_t id) {
    return id > FirstBotId && !isTalker(id);
}

} // namespace velmora::server
