#pragma once

#include "protocol/Message.h"

// What the lord does with his heroes and soldiers.

namespace velmora::msg {

/// Puts a unit into the battle line of campaign stages, or takes it out. The new state comes as a push.
struct HeroUse {
    static constexpr auto id = PacketDefine_HeroUse_Send;

    /// Of soldier lines. The number of heroes grows with the lord's level.
    static constexpr int MostInLine = 5;
    static constexpr int FourthHeroLevel = 8, FifthHeroLevel = 15;
    static constexpr int mostHeroesInLine(int lordLevel) {
        return lordLevel >= FifthHeroLevel ? 5 : lordLevel >= FourthHeroLevel ? 4 : 3;
    }

    struct Request {
        int32_t armyId = 0;
        bool inLine = false;

        void fields(auto& io) { io(armyId, as<uint8_t>(inLine)); }
    };
    using Reply = ResultOnly;
};

/// Makes a hero the figure of a team. That of the first team is also the lord's head.
struct Appearnace {
    static constexpr auto id = PacketDefine_Appearnace_Send;

    struct Request {
        int32_t team = 0; ///< from 0
        int32_t heroId = 0;

        void fields(auto& io) { io(team, heroId); }
    };
    using Reply = ResultOnly;
};

/// Hires a hero on offer in the tavern, or dismisses one.
struct HeroEmploy {
    static constexpr auto id = PacketDefine_HeroEmploy_Send;

    struct Request {
        int32_t heroId = 0;
        bool hire = false;

        void fields(auto& io) { io(heroId, as<uint8_t>(hire)); }
    };
    using Reply = ResultOnly;
};

/// Replaces the tavern's offer. The free turn, the order spent and the new offer come as pushes.
struct Recruit {
    static constexpr auto id = PacketDefine_Recruit_Send;

    /// The tutorial's own recruit.
    static constexpr uint8_t Tutorial = 0;
    static constexpr uint8_t HighestGrade = 3;
    /// The orders of grades 1 to 3.
    static constexpr int32_t FirstOrder = 30001;

    struct Request {
        uint8_t grade = 0;

        void fields(auto& io) { io(grade); }
    };
    using Reply = ResultOnly;
};

/// Spends a full bar of prestige on a hero.
struct RecruitCertain {
    static constexpr auto id = PacketDefine_RecruitCertain_Send;

    static constexpr int32_t FullPrestige = 100;

    using Request = Empty;
    struct Reply {
        int32_t result = 0;
        int32_t heroId = 0;

        void fields(auto& io) { io(result, heroId); }
    };
};

/// Starts a drill of one kind for several units. Their experience is granted at once.
struct Train {
    static constexpr auto id = PacketDefine_Train_Send;

    /// The kind paid with a drill token rather than copper.
    static constexpr uint8_t TokenKind = 3;
    static constexpr int32_t Token = 30008;
    /// The VIP level from which the token kind may be chosen.
    static constexpr int32_t TokenKindVip = 1;
    /// The drill slots that a lord without VIP has open; a VIP level's row tells its own.
    static constexpr int OpenSlotsAtVipZero = 5;

    /// What each kind, 1 to 3, gives a unit at once, and how long it holds his slot.
    struct Kind {
        int32_t experience;
        int32_t hours;
    };
    static constexpr Kind Kinds[] = {{300, 3}, {1000, 10}, {4800, 23}};

    struct Entry {
        int32_t armyId = 0;
        uint8_t kind = 0; ///< 1 to 3
        void fields(auto& io) { io(armyId, kind); }
    };
    struct Request {
        std::vector<Entry> units;

        void fields(auto& io) { io(counted<int32_t>(units)); }
    };
    struct Reply {
        int32_t result = 0;
        std::vector<int32_t> armyIds = {}; ///< those that started

        void fields(auto& io) { io(result, counted<int32_t>(armyIds)); }
    };
};

/// Ends a unit's drill at once, for gold.
struct TrainCancel {
    static constexpr auto id = PacketDefine_TrainCancel_Send;

    /// A gold piece for each whole stretch of so many seconds left.
    static constexpr int32_t SecondsPerGold = 120;

    struct Request {
        int32_t armyId = 0;

        void fields(auto& io) { io(armyId); }
    };
    using Reply = ResultOnly;
};

/// Spends level-up items on a unit.
struct ExpUp {
    static constexpr auto id = PacketDefine_ExpUp_Send;

    static constexpr int32_t Item = 30007;
    static constexpr int32_t MostAtOnce = 100;

    struct Request {
        int32_t armyId = 0;
        int32_t count = 0;

        void fields(auto& io) { io(armyId, count); }
    };
    using Reply = ResultOnly;
};

/// Takes a soldier line to its next form for advancement tokens.
struct SoldierUp {
    static constexpr auto id = PacketDefine_SoldierUp_Send;

    static constexpr int32_t Token = 30009;

    struct Request {
        int32_t armyId = 0;

        void fields(auto& io) { io(armyId); }
    };
    using Reply = ResultOnly;
};

/// Takes an advanced soldier line back to its base form, returning tokens.
struct SoldierReborn {
    static constexpr auto id = PacketDefine_SoldierReborn_Send;

    static constexpr int LowestLordLevel = 30;

    struct Request {
        int32_t armyId = 0;
        bool gold = false; ///< else copper

        void fields(auto& io) { io(armyId, as<uint8_t>(gold)); }
    };
    using Reply = ResultOnly;
};

/// Turns a hero into his next form, consuming five others of his quality.
struct HeroUp {
    static constexpr auto id = PacketDefine_HeroUp_Send;

    static constexpr size_t Materials = 5;
    /// A hero is reborn only while his lord has ten heroes of quality 3 or more, or ten of the hero's own quality,
    /// him included.
    static constexpr int NeededHeroes = 10, MaterialQuality = 3;
    static constexpr bool admits(int good, int sameQuality) {
        return good >= NeededHeroes || sameQuality >= NeededHeroes;
    }

    struct Request {
        int32_t heroId = 0;
        std::vector<int32_t> materials;

        void fields(auto& io) { io(heroId, counted<int32_t>(materials)); }
    };
    using Reply = ResultOnly;
};

} // namespace velmora::msg
