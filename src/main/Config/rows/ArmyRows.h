#pragma once

#include "main/Config/rows/Columns.h"

namespace velmora {

/// The army table's `type`.
enum CharacterType : int { CharacterType_Soldier = 1, CharacterType_Leader = 2 };

/// The army table's `soldierType`: spear, shield, bow.
enum SoldierType : int { SoldierType_Qiang = 1, SoldierType_Dun = 2, SoldierType_Gong = 3 };

/// A hero or a soldier.
struct CharacterRow {
    int id = 0;
    std::string name;
    int type = 0;  ///< a `CharacterType`
    int type1 = 0; ///< the family: one hero's versions, or a soldier line's class code
    int open = 0;  ///< 1: a soldier that players can own
    int quality = 0;
    int intelligent = 2; ///< a hero's aptitude
    int nametype = 0;    ///< a soldier's advancement step within its quality
    int star = 0;
    int lv = 0;
    std::string desc;
    std::string js;   ///< ways to obtain it, separated by bars
    int only = 0;     ///< 1: a unique hero
    std::string hero; ///< the voice's sound name
    std::string die;  ///< the death sound's name
    int hp = 0;
    int hpup = 0;
    int attack = 0;
    int attackup = 0;
    int defence = 0;
    int attackSpeed = 0; ///< 100 is one attack a second
    int maxAttackDistance = 0;
    int attackDistanceMin = 0;
    int moveSpeed = 0;
    int lookZoneX = 0;
    int lookZoneY = 0;
    int width = 0;
    int height = 0;
    int people = 0;      ///< population taken, and the cost of deploying it
    int soldierType = 0; ///< a `SoldierType`
    int consumeFood = 0;
    int outFood = 0;
    int skill1 = 0; ///< the normal attack
    int skill2 = 0; ///< the hero skill
    std::string skillname;
    int skillicon = 0;
    int skillcd = 0;      ///< seconds
    int skill2damage = 0; ///< percent of attack
    int skillodds = 0;    ///< hundredths of a percent: the chance to cast at a roll of a record fight
    int skill3 = 0;       ///< the skills and damage of a live stage's further charges; 0 for none
    int skill4 = 0;
    int skill3damage = 0;
    int skill4damage = 0;
    int resName = 0;
    std::string headName;
    int bodyImage = 0;

    /// The `type1` of rows that belong to no family and stay out of the codex.
    static constexpr int NoFamily = 99999;
    static constexpr int SquadPopulation = 20;

    bool isHero() const { return type == CharacterType_Leader; }
    bool isSoldier() const { return type == CharacterType_Soldier; }
    int hpAt(int level) const { return hp + (level - 1) * hpup; }
    int attackAt(int level) const { return attack + (level - 1) * attackup; }
    /// How many of this soldier make a squad.
    int squadSize() const { return people > 0 ? SquadPopulation / people : 0; }
    /// The name followed by the advancement step, as in "+3".
    std::string displayName() const { return nametype == 0 ? name : name + "+" + std::to_string(nametype); }

    VELMORA_COLUMNS(id, name, type, type1, open, quality, intelligent, nametype, star, lv, desc, js, only, hero, die,
                    hp, hpup, attack, attackup, defence, attackSpeed, maxAttackDistance, attackDistanceMin, moveSpeed,
                    lookZoneX, lookZoneY, width, height, people, soldierType, consumeFood, outFood, skill1, skill2,
                    skillname, skillicon, skillcd, skill2damage, skillodds, skill3, skill4, skill3damage, skill4damage,
                    resName, headName, bodyImage)
};

/// One step of soldier advancement or hero rebirth, found by its position or by the army id it starts from.
struct ChangeRow {
    int changeid = 0;
    int id = 0;
    int newid = 0; ///< 0 at the end of a chain
    std::string name;
    int costtype = 0; ///< the item consumed
    int itemnumber = 0;
    int moneycost = 0;

    VELMORA_COLUMNS(changeid, id, newid, name, costtype, itemnumber, moneycost)
};

/// What it takes to pass a level, and what drills cost at it.
struct ExpRow {
    int level = 0;
    int selfExp = 0;    ///< for the lord
    int soldierExp = 0; ///< for heroes and soldiers
    int lowCost = 0;
    int middleCost = 0;
    int highCost = 0; ///< the item id of the drill order
    int lowTrain = 0;
    int middleTrain = 0;
    int highTrain = 0;
    int up = 0;
    int64_t sumexp = 0;

    VELMORA_COLUMNS(level, selfExp, soldierExp, lowCost, middleCost, highCost, lowTrain, middleTrain, highTrain, up,
                    sumexp)
};

/// Taking an advanced soldier back to its line's base form.
struct SoldierRebornRow {
    int id = 0;
    int newid = 0;
    int yuanbaonum = 0; ///< the price in gold
    int goldnum = 0;    ///< the price in copper
    int itemnum1 = 0;   ///< items returned for gold
    int itemnum2 = 0;   ///< items returned for copper
    int num = 0;        ///< percent returned for copper
    int itemid = 0;

    VELMORA_COLUMNS(id, newid, yuanbaonum, goldnum, itemnum1, itemnum2, num, itemid)
};

/// The damage multipliers of one attacking soldier type.
struct SoldierRelationRow {
    int id = 0;
    std::array<double, 3> against{}; ///< by the defender's type, less one

    VELMORA_COLUMNS_NAMED("id,", id, against)
};

} // namespace velmora
