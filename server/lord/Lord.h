#pragma once

#include "main/Config/UnitStats.h"
#include "main/Config/rows/ItemAmount.h"
#include "server/core/World.h"
#include "server/lord/LordState.h"

namespace velmora {
struct VipRow;
}

namespace velmora::server {

/// What a hero, or a whole squad of soldiers, adds to his lord's power.
double unitPower(int32_t armyId, const CombatStats& stats);

class Lord;

/// Told of each price that a lord has paid, for the features that count what is spent; a price given back comes as a
/// negative amount.
struct Spending {
    Hook<World&, Lord&, PlayerValueType, int64_t> paid;
};

/// The rules of owning things. Make one from the `Call` of a handler, a hook or a command, and change what you like:
/// when the transaction commits, the differences are saved and pushed, and a `Refusal` undoes them all.
class Lord {
public:
    explicit Lord(const Call& call);

    LordState& state() const { return _state; }
    Drills& drills() const { return _drills; }

    int32_t value(PlayerValueType type) const { return _state.value(type); }
    void set(PlayerValueType type, int32_t value) { _state.values[type] = value; }
    /// Stops at the ends of the range instead of overflowing.
    void add(PlayerValueType type, int64_t amount = 1);
    /// Refuses with `GX_EFAIL` when the lord has less, and tells `Spending` what was paid.
    void spend(PlayerValueType type, int64_t amount);
    /// Gives back a price paid for what the server then voided, and tells `Spending` it was not spent after all.
    void refund(PlayerValueType type, int64_t amount);

    int level() const { return value(G_VALUE_LEVEL); }
    const VipRow& vip() const;
    /// Also the index of the last stage passed.
    int stagesCleared() const;
    void setStagesCleared(int stages);

    /// How much of a currency, or how many of an item that are not worn.
    int64_t count(int32_t itemId) const;
    /// An item or a currency. Experience raises the level, and equipment comes piece by piece.
    void grant(ItemAmount amount);
    /// Grants a bundle of the reward table and returns what was in it.
    std::vector<ItemAmount> grantReward(int32_t rewardId);
    /// Refuses with `GX_EFAIL` when the lord has less. Takes no equipment that is worn.
    void charge(ItemAmount amount);
    /// A piece of his goes on a hero, in its slot, in place of what was there.
    void putOn(int32_t heroId, uint32_t serverId);

    /// Refuses with `GX_ENOTEXIST` when the lord does not own it.
    Unit& unit(int32_t armyId) const;
    bool owns(int32_t armyId) const { return _state.units.contains(armyId); }
    /// Whichever step of that soldier's line the lord owns.
    std::optional<int32_t> soldierOfLine(int32_t armyId) const;
    /// Refuses with `GX_EDUP` a hero or a soldier line that he has already.
    Unit& addUnit(int32_t armyId);
    /// A unit never rises above its lord's level.
    void addUnitExperience(int32_t armyId, int32_t amount);
    /// What a unit still needs to reach its lord's level.
    int64_t experienceToLordLevel(int32_t armyId) const;
    int heroCount() const;
    /// Its equipment goes back to the bag, and it leaves the formations and the teams' heads.
    void removeUnit(int32_t armyId);
    /// A new form of a unit, which keeps its level, its state and its places.
    void renameUnit(int32_t from, int32_t to);

    ArmyBonuses bonuses() const;
    /// A unit as it fights in a formation.
    CombatStats formationStats(int32_t armyId) const;
    /// The strength of the units in the battle line and the formations.
    int32_t power() const;

private:
    void addExperience(int32_t amount);
    void addItems(ItemAmount amount);

    LordState& _state;
    Drills& _drills;
    World& _world;
};

} // namespace velmora::server
