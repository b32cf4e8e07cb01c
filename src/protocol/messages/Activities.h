#pragma once

#include "protocol/Message.h"

// The claims of the welfare pages, tasks, seven-day targets, merit, wheels, gift codes and copper draws.

namespace velmora::msg {

/// A request that names one row, day, tier or task.
struct Numbered {
    int32_t number = 0;
    void fields(auto& io) { io(number); }
};

/// Signs a day of the month, today or a missed one.
struct Sign {
    static constexpr auto id = PacketDefine_Sign_Send;
    static constexpr int Days = 30;
    /// A missed day is made up free three times, and then for gold.
    static constexpr int FreeMakeUps = 3, MakeUpPrice = 50;
    using Request = Numbered; ///< the day - 1
    using Reply = ResultOnly;
};

struct SignBox {
    static constexpr auto id = PacketDefine_SignBox_Send;
    static constexpr int Boxes = 5;
    using Request = Numbered; ///< the box - 1
    using Reply = ResultOnly;
};

/// Claims the current gift of a chain; the reply names the next, also on a refusal.
struct GiftClaim {
    struct Request {
        uint8_t giftId = 0;
        void fields(auto& io) { io(giftId); }
    };
    struct Reply {
        int32_t result = 0;
        uint8_t nextGiftId = 0; ///< 0 when the chain is done
        int32_t millisecondsLeft = 0;
        void fields(auto& io) { io(result, nextGiftId, millisecondsLeft); }
    };
};

struct TakeOnlineGift : GiftClaim {
    static constexpr auto id = PacketDefine_TakeOnlineGift_Send;
};

struct TakeHolidayGift : GiftClaim {
    static constexpr auto id = PacketDefine_TakeHolidayGift_Send;
};

struct LevelGift {
    static constexpr auto id = PacketDefine_LevelGift_Send;
    using Request = Numbered; ///< the row's id
    using Reply = ResultOnly;
};

/// The festival's gift of the day.
struct Newyear {
    static constexpr auto id = PacketDefine_Newyear_Send;
    static constexpr int CurrencyGranted = 10;
    static constexpr int SecondItemGranted = 1;
    using Request = Empty;
    using Reply = ResultOnly;
};

struct HolidayReceive {
    static constexpr auto id = PacketDefine_HolidayReceive_Send;
    using Request = Numbered; ///< the tier's id
    using Reply = ResultOnly;
};

struct CalRechargeReceive {
    static constexpr auto id = PacketDefine_CalRechargeReceive_Send;
    using Request = Numbered; ///< the tier's id
    using Reply = ResultOnly;
};

/// Claims a finished main or side task.
struct TaskFinish {
    static constexpr auto id = PacketDefine_TaskFinish_Send;
    using Request = Numbered; ///< the task's id
    using Reply = ResultOnly;
};

struct DailyTaskAward {
    static constexpr auto id = PacketDefine_DailyTaskAward_Send;
    using Request = Numbered; ///< the daily task, 1 to 9
    using Reply = ResultOnly;
};

/// Claims the next day of the seven-day login award.
struct SevenDay {
    static constexpr auto id = PacketDefine_SevenDay_Send;
    static constexpr int Days = 7;
    using Request = Empty;
    using Reply = ResultOnly;
};

struct SevenTargetAward {
    static constexpr auto id = PacketDefine_SevenTargetAward_Send;
    using Request = Numbered; ///< the day - 1
    using Reply = ResultOnly;
};

struct SevenTaskAward {
    static constexpr auto id = PacketDefine_SevenTaskAward_Send;
    using Request = Numbered; ///< the seven-day task's id
    using Reply = ResultOnly;
};

struct SevenRechargeRecive {
    static constexpr auto id = PacketDefine_SevenRechargeRecive_Send;
    using Request = Numbered; ///< the day, 1 to 7
    using Reply = ResultOnly;
};

struct FirstRecharge {
    static constexpr auto id = PacketDefine_FirstRecharge_Send;
    using Request = Empty;
    using Reply = ResultOnly;
};

/// Spins a lucky wheel.
struct DialSpin {
    using Request = Empty;
    struct Reply {
        int32_t result = 0;
        uint32_t prize = 0; ///< the wheel's row
        void fields(auto& io) { io(result, prize); }
    };
};

struct DialRecharge : DialSpin {
    static constexpr auto id = PacketDefine_DialRecharge_Send;
};

struct DialConsum : DialSpin {
    static constexpr auto id = PacketDefine_DialConsum_Send;
};

struct TakeCDK {
    static constexpr auto id = PacketDefine_TakeCDK_Send;
    static constexpr size_t MostLetters = 16;
    struct Request {
        std::string code;
        void fields(auto& io) { io(code); }
    };
    using Reply = ResultOnly;
};

/// Draws copper for gold, or for nothing three times a day.
struct BuyGold {
    static constexpr auto id = PacketDefine_BuyGold_Send;
    static constexpr int FreeDraws = 3;
    /// A draw pays the copper of the lord's level, up to this one, times the value of his research of this type.
    static constexpr int TopLevel = 120;
    static constexpr int32_t CopperResearch = 28;
    using Request = Empty;
    struct Reply {
        int32_t result = 0;
        uint8_t crit = 0; ///< the multiple
        int32_t copper = 0;
        int32_t drawsLeft = 0; ///< the free draws left today
        void fields(auto& io) { io(result, crit, copper, drawsLeft); }
    };
};

struct MexpBox {
    static constexpr auto id = PacketDefine_MexpBox_Send;
    struct Request {
        int32_t boxIndex = 0; ///< 0 to 4
        void fields(auto& io) { io(boxIndex); }
    };
    using Reply = ResultOnly;
};

/// Fills the day's merit up to the cap for gold.
struct MexpBuy {
    static constexpr auto id = PacketDefine_MexpBuy_Send;
    static constexpr int MeritPerGold = 10;
    using Request = Empty;
    using Reply = ResultOnly;
};

struct MexpRankingList {
    static constexpr auto id = PacketDefine_MexpRankingList_Send;
    struct Request {
        int16_t begin = 0; ///< the first place asked, from 1
        int16_t ended = 0; ///< the last
        void fields(auto& io) { io(begin, ended); }
    };
    struct Entry {
        int32_t id = 0;
        uint8_t side = 0;
        uint8_t vip = 0;
        int32_t appearance = 0;
        std::string name;
        int32_t mexp = 0; ///< in hundredths
        void fields(auto& io) { io(id, side, vip, appearance, name, mexp); }
    };
    struct Reply {
        int32_t result = 0;
        int32_t selfRank = 0; ///< 0 when unranked
        std::vector<Entry> ranking;
        void fields(auto& io) { io(result, selfRank, counted<int32_t>(ranking)); }
    };
};

/// Pays yesterday's place in the merit ranking.
struct MexpRankAward {
    static constexpr auto id = PacketDefine_MexpRankAward_Send;
    using Request = Empty;
    using Reply = ResultOnly;
};

struct DiscountBuy {
    static constexpr auto id = PacketDefine_DiscountBuy_Send;
    using Request = Numbered; ///< the slot, 0 to 7
    using Reply = ResultOnly;
};

struct DiscountRefresh {
    static constexpr auto id = PacketDefine_DiscountRefresh_Send;
    using Request = Empty;
    using Reply = ResultOnly;
};

struct VipDailyAward {
    static constexpr auto id = PacketDefine_VipDailyAward_Send;
    using Request = Empty;
    using Reply = ResultOnly;
};

/// Today's gold of the month card.
struct ReceiveMonth {
    static constexpr auto id = PacketDefine_ReceiveMonth_Send;
    using Request = Empty;
    using Reply = ResultOnly;
};

/// Today's gold of the lifetime card.
struct ReceiveForever {
    static constexpr auto id = PacketDefine_ReceiveForever_Send;
    using Request = Empty;
    using Reply = ResultOnly;
};

struct BuyGrowFund {
    static constexpr auto id = PacketDefine_BuyGrowFund_Send;
    using Request = Empty;
    using Reply = ResultOnly;
};

/// The gold of one row of the growth fund.
struct FundReceive {
    static constexpr auto id = PacketDefine_FundReceive_Send;
    using Request = Numbered; ///< the row's id
    using Reply = ResultOnly;
};

} // namespace velmora::msg
