#pragma once

#include "main/Config/rows/Columns.h"

namespace velmora {

/// The item kinds that the game tells apart; any other is a plain item.
namespace ItemSubtype {
enum : int {
    Currency = 0,
    HeroSoul = 1,
    Weapon = 2,
    WristGuard = 3,
    Helmet = 4,
    ChestArmour = 5,
    Shoes = 6,
    Cape = 7,
    Amulet = 8,
    Ring = 9,
    GoToRecruit = 10,
    GoToForge = 11,
    Gift = 12,
    GoToDrill = 13,
    GoToSoldiers = 17,
    BadgedFragment = 25,
    Fragment = 26,
    FirstRune = 32,
    LastRune = 43,
};
}

/// An item, or one of the currencies.
struct PropRow {
    int id = 0;
    std::string name;
    std::string desc;
    std::string icon; ///< a frame name without its ending
    int quality = 0;
    int star = 0;
    int lv = 0;      ///< the lord level needed to open it
    int subtype = 0; ///< an `ItemSubtype`
    int sell = 0;    ///< 0: cannot be sold
    std::string val1;
    double val2 = 0; ///< a rune's bonus in percent
    int id2 = 0;     ///< a rune's level

    bool isHeroSoul() const { return subtype == ItemSubtype::HeroSoul; }
    bool isEquipment() const { return subtype >= ItemSubtype::Weapon && subtype <= ItemSubtype::Ring; }
    bool isFragment() const { return subtype == ItemSubtype::BadgedFragment || subtype == ItemSubtype::Fragment; }
    bool isRune() const { return subtype >= ItemSubtype::FirstRune && subtype <= ItemSubtype::LastRune; }
    bool isOpenable() const;
    /// The id in `val1`: a soul's hero, a fragment's item or the next rune. 0 for none.
    int linkedId() const;
    /// The `SoldierType` that a rune strengthens.
    int runeSoldierType() const { return (subtype - ItemSubtype::FirstRune) / 4 + 1; }
    /// 1 hit points, 2 attack, 3 skill resistance, 4 damage reduction.
    int runeEffect() const { return (subtype - ItemSubtype::FirstRune) % 4 + 1; }

    VELMORA_COLUMNS(id, name, desc, icon, quality, star, lv, subtype, sell, val1, val2, id2)
};

/// What a piece of equipment adds at one strengthening level.
struct EquipRow {
    int id = 0;
    std::string name;
    int lv = 0;
    int hp = 0;
    int ap = 0; ///< attack
    int as = 0; ///< attack speed

    VELMORA_COLUMNS(id, name, lv, hp, ap, as)
};

/// Strengthening one kind of equipment from one level to the next.
struct EquipCostRow {
    int type = 0;
    int lv = 0;
    int cost = 0;  ///< copper
    int price = 0; ///< added to the selling price of the next level

    VELMORA_COLUMNS(type, lv, cost, price)
};

/// Turning a piece of equipment into the next of its line.
struct RecastRow {
    int itemid = 0;
    int recasttarget = 0;
    int recastcost = 0; ///< the material's item id
    int costnumber = 0;
    int moneycost = 0;

    VELMORA_COLUMNS(itemid, recasttarget, recastcost, costnumber, moneycost)
};

/// A rune's special effect. The kinds 1 to 3 reduce the damage from that soldier type.
namespace RuneEffectKind {
enum : int { None = 0, FirstDamageType = 1, LastDamageType = 3, SkillResistance = 4 };
}

/// A rune's bonuses in percent, and the copper for combining three.
struct RuneCostRow {
    int itemid = 0;
    int lv = 0;
    int hp = 0;
    int ap = 0;
    int type = 0; ///< a `RuneEffectKind`
    int dr = 0;   ///< the value of that effect
    int moneycost = 0;

    VELMORA_COLUMNS(itemid, lv, hp, ap, type, dr, moneycost)
};

/// The bonuses of a war flag level, in percent.
struct ZhanqiRow {
    int flaglv = 0;
    int val1 = 0; ///< hit points
    int val2 = 0; ///< attack
    int val3 = 0;

    VELMORA_COLUMNS(flaglv, val1, val2, val3)
};

/// What a technology's `val` stands for. Hero kinds run in threes: hit points, attack, attack speed.
namespace TechValType {
enum : int {
    FormationHeroes = 1,
    ShieldHeroHp = 2,
    SpearHeroHp = 5,
    BowHeroHp = 8,
    SoldierStage = 11,
    FirstSoldierLine = 12, ///< one level each, granting the line of `soldiertype`
    LastSoldierLine = 17,
    FirstSoldierClass = 18,
    LastSoldierClass = 26,
    CitySupplies = 27,
    WealthCopper = 28,
    HeroDrill = 29,
    SoldierDrill = 30,
};
}

/// One level of one technology.
struct TechnologyRow {
    int id = 0;
    int valtype = 0; ///< a `TechValType`
    int lv = 0;
    int type = 0;     ///< the tab
    std::string list; ///< the cell on the tab: "column;row"
    std::string techname;
    std::string icon;
    std::string desc;
    std::string desc1; ///< the next level's effect; "0" on the last
    int time = 0;      ///< seconds
    int silver = 0;
    int yb = 0;
    int untype1 = 0; ///< not 0: needs the lord level `unval1`
    int unval1 = 0;
    int untype2 = 0;
    int unval2 = 0;
    double val = 0;
    int generalstype = 0;
    int soldiertype = 0; ///< the line that a line's technology grants: its first army id

    bool grantsLine() const {
        return valtype >= TechValType::FirstSoldierLine && valtype <= TechValType::LastSoldierLine && soldiertype != 0;
    }

    bool lockedAt(int lordLevel) const { return untype1 != 0 && unval1 > lordLevel; }

    VELMORA_COLUMNS(id, valtype, lv, type, list, techname, icon, desc, desc1, time, silver, yb, untype1, unval1,
                    untype2, unval2, val, generalstype, soldiertype)
};

} // namespace velmora
