/*
 * Lays out messages as plain structs: each pairs a packet id with a `fields` that passes its
 * members to an `io` object. The order of the arguments there is the order in which `io` meets the
 * values, so it has to change together with the other end of the connection. The pushes carry
 * either a list of small entries or a single gift timer, while the two requests are answered by a
 * bare result.
 */
#pragma once

#include "protocol/Message.h"
#include "protocol/PlayerValueType.h"
#include "protocol/StateCodes.h"

// The lord's own values, timers, tasks and research.

namespace velmora::msg {

struct ValueNotify {
    static constexpr auto id = PacketDefine_ValueNotify;
    struct Entry {
        // The empty braces value-initialise the type, so a fresh entry holds no indeterminate
        // value.
        PlayerValueType type{};
        int32_t value = 0;
        void fields(auto& io) { io(type, value); }
    };
    std::vector<Entry> entries;
    void fields(auto& io) { io(counted<int32_t>(entries)); }
};

struct BuyEnergy {
    static constexpr auto id = PacketDefine_BuyEnergy_Send;
    struct Request {
        // Holds 0 to 255; a larger number assigned here wraps, so 256 would become 0.
        uint8_t purchases = 0;
        void fields(auto& io) { io(purchases); }
    };
    using Reply = ResultOnly;
};

/// The tutorial's progress: the chapter to run next, or 23 for finished.
struct Guide {
    static constexpr auto id = PacketDefine_Guide_Send;
    struct Request {
        int32_t step = 0;
        void fields(auto& io) { io(step); }
    };
    using Reply = ResultOnly;
};

struct ActTimeNotify {
    static constexpr auto id = PacketDefine_ActTimeNotify;
    struct Entry {
        ActivityWindowId window{};
        int32_t begin = 0;
        int32_t ended = 0;
        void fields(auto& io) { io(window, begin, ended); }
    };
    std::vector<Entry> entries;
    void fields(auto& io) { io(counted<int32_t>(entries)); }
};

struct CooldownNotify {
    static constexpr auto id = PacketDefine_CooldownNotify;
    struct Entry {
        CooldownId cooldown{};
        // A remaining time and not a moment, so it is only true when the push is made. The 32 bits
        // reach 2147483647 ms, a little under 25 days.
        int32_t millisecondsLeft = 0;
        void fields(auto& io) { io(cooldown, millisecondsLeft); }
    };
    std::vector<Entry> entries;
    void fields(auto& io) { io(counted<int32_t>(entries)); }
};

/// The next gift for time spent online, and the wait for it.
struct GiftTimer {
    uint8_t giftId = 0; ///< 0 when none is left
    int32_t millisecondsLeft = 0;
    void fields(auto& io) { io(giftId, millisecondsLeft); }
};

// The members and `fields` come from `GiftTimer`, and only the id tells this push from the holiday
// one. A member added here would stay out of the message unless `fields` is redefined too.
struct OnlineGiftNotify : GiftTimer {
    static constexpr auto id = PacketDefine_OnlineGitfNotify;
};

struct HolidayGiftNotify : GiftTimer {
    static constexpr auto id = PacketDefine_HolidayGitfNotify;
};

struct TaskNotify {
    static constexpr auto id = PacketDefine_TaskNotify;
    struct Entry {
        int32_t taskId = 0;
        TaskState state{};
        void fields(auto& io) { io(taskId, state); }
    };
    std::vector<Entry> entries;
    void fields(auto& io) { io(counted<int32_t>(entries)); }
};

struct SevenTargetNotify {
    static constexpr auto id = PacketDefine_SevenTargetNotify;
    struct Entry {
        // One byte, unlike the 32-bit `taskId` of `TaskNotify`, so ids above 255 do not fit.
        uint8_t taskId = 0;
        int32_t counter = 0;
        uint8_t taked = 0;
        void fields(auto& io) { io(taskId, counter, taked); }
    };
    std::vector<Entry> entries;
    void fields(auto& io) { io(counted<int32_t>(entries)); }
};

struct TechNotify {
    static constexpr auto id = PacketDefine_TechNotify;
    struct Entry {
        uint8_t kind = 0;     ///< the technology's `valtype` - 1
        int32_t cur = 0;      ///< the row of the level reached; 0 for none
        int32_t research = 0; ///< the row being researched
        uint8_t num = 0;
        // Counted in seconds, whereas the cooldowns and gift timers above count in milliseconds:
        // 90 here equals 90000 there.
        int32_t secondsLeft = 0; ///< 0 while nothing is researched
        void fields(auto& io) { io(kind, cur, research, num, secondsLeft); }
    };
    std::vector<Entry> entries;
    void fields(auto& io) { io(counted<int32_t>(entries)); }
};

} // namespace velmora::msg
