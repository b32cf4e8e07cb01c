#pragma once

#include "main/Config/rows/Columns.h"

namespace velmora {

/// A skill's description, cut into its two labels.
struct SkillDescription {
    std::string range;
    std::string effect;
};

/// A normal attack or a hero skill.
struct SkillRow {
    int id = 0;
    std::string name;
    int zoneType = 0; ///< a key of the skill area table
    std::string zoneShowString;
    std::string desc;
    std::array<int, 6> buff{}; ///< 0 for none
    std::string effectFile;
    int yf = 0; ///< 1: the effect has a second layer
    std::string audio;
    std::string icon;
    std::string colour;
    int type = 0;
    int skillType = 0;
    int quality = 0;
    int targetType = 0;

    /// Absent for a skill without a description.
    std::optional<SkillDescription> description() const;
    /// The layouts of a hero skill's effect: none, one or two layers.
    std::vector<std::string> effectLayouts() const;

    VELMORA_COLUMNS(id, name, zoneType, zoneShowString, desc, buff, effectFile, yf, audio, icon, colour, type,
                    skillType, quality, targetType)
};

/// The shape of a skill's aim ring.
namespace SkillAreaShape {
enum : int { None, Circle, HorizontalBand, VerticalBand };
}

/// The area that a skill hits, in battle tiles.
struct SkillPosRow {
    int id = 0;
    std::string desc;
    int x = 0;
    int y = 0;
    int type = 0;    ///< a `SkillAreaShape`
    std::string csb; ///< the aim ring's layout; empty for none

    VELMORA_COLUMNS(id, desc, x, y, type, csb)
};

namespace BuffProperty {
enum : int { Attack = 1, MoveSpeed = 6, Stun = 9, SideInvincible = 11, MaxHp = 12, SideStun = 13, Invincible = 14 };
}

namespace BuffTarget {
enum : int { Enemies = 1, OwnSide = 2 };
}

/// A lasting effect of a hero skill.
struct SkillBuffRow {
    int id = 0;
    std::string name;
    int target = 0;   ///< a `BuffTarget`
    int property = 0; ///< a `BuffProperty`
    int val = 0;      ///< percent
    int valtype = 0;
    double alltime = 0; ///< seconds
    std::string attackeffect;

    VELMORA_COLUMNS(id, name, target, property, val, valtype, alltime, attackeffect)
};

/// How a normal attack's projectile flies.
struct SkillAttackEffectRow {
    double _MoveSpeed = 0; ///< pixels a second
    int _Path = 0;         ///< 1 straight, 2 an arc, otherwise no flight
    double _OffsetX = 0;
    double _OffsetY = 0;
    double _HurtHitTime = 0; ///< seconds from the start of the attack to the launch
    double _MiddleFactor = 0;
    std::string _EndAnimCSBName; ///< empty or "0" for none

    VELMORA_COLUMNS(_MoveSpeed, _Path, _OffsetX, _OffsetY, _HurtHitTime, _MiddleFactor, _EndAnimCSBName)
};

} // namespace velmora
