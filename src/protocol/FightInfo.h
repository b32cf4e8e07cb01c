#pragma once

#include "protocol/Fields.h"

namespace velmora {

/// The layouts in which a team travels.
enum class TeamForm {
    Full,
    /// Without `skill_def` and `reduce_type_dr`.
    WorldMap,
    /// The hero's hit points come before their maximum.
    Duel,
};

/// One hero leading one kind of soldier.
struct FightTeam {
    int32_t hero_id = 0;
    int32_t hero_attack = 0;
    /// 100 is one blow a second.
    int32_t hero_attack_speed = 0;
    /// 0 means the same as `hero_hp`.
    int32_t hero_hp_max = 0;
    /// 0 or less leaves the hero out.
    int32_t hero_hp = 0;
    int32_t soldier_id = 0;
    /// Of each soldier. Runes give attack and hit points a fraction, which the wire cuts off.
    double soldier_attack = 0;
    int32_t soldier_attack_speed = 0;
    double soldier_hp = 0;
    int soldier_num = 0;
    /// Percent taken off hero-skill damage to the soldiers.
    int skill_def = 0;
    /// Soldier type * 10000 + the percent taken off that type's blows at the soldiers.
    int32_t reduce_type_dr = 0;
    /// The row and the column from which the team's places count.
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const FightTeam&) const = default;

    void fields(auto& io, TeamForm form = TeamForm::Full) {
        io(hero_id, hero_attack, hero_attack_speed);
        if (form == TeamForm::Duel)
            io(hero_hp, hero_hp_max);
        else
            io(hero_hp_max, hero_hp);
        io(soldier_id, msg::as<int32_t>(soldier_attack), soldier_attack_speed, msg::as<int32_t>(soldier_hp));
        io(msg::as<uint8_t>(soldier_num));
        if (form != TeamForm::WorldMap) io(msg::as<uint8_t>(skill_def), reduce_type_dr);
        io(x, y);
    }
};

struct FightSide {
    /// 0 for a side that is no player.
    int32_t uid = 0;
    /// The defender of a formation stage carries minus the stage's id here.
    int32_t vip = 0;
    std::string name;
    int32_t level = 0;
    /// The camp on the world map.
    int side = 0;
    /// The hero whose portrait is shown, or 0.
    int32_t headid = 0;
    std::vector<FightTeam> teams;

    bool operator==(const FightSide&) const = default;

    /// What the side's bar shows when it is full.
    double totalHp() const {
        double total = 0;
        for (const FightTeam& team : teams)
            total += team.hero_hp + team.soldier_num * team.soldier_hp;
        return total;
    }

    template <class Io>
    void fields(Io& io, TeamForm form = TeamForm::Full) {
        auto count = int32_t(teams.size());
        io(uid, vip, name, level, msg::as<uint8_t>(side), headid, count);
        if constexpr (Io::reading) teams.clear();
        for (int32_t index = 0; index < count; ++index) {
            if constexpr (Io::reading) teams.emplace_back();
            teams[index].fields(io, form);
        }
    }
};

/// Everything from which a fight is computed or replayed. Its ids and numbers are not checked on reading: that needs
/// the tables, and happens when a fight is made of it.
struct FightInfo {
    /// The values of `result`.
    static constexpr int FormationStage = -1;
    static constexpr int Undecided = 0;
    static constexpr int AttackerWon = 1;
    static constexpr int DefenderWon = 2;
    static constexpr int OutOfSteps = 3;

    /// The `frames` of a scripted fight, which is drawn without hero skills.
    static constexpr int32_t Scripted = -1;

    /// The left side.
    FightSide attacker;
    FightSide defender;
    int result = Undecided;
    /// The length of the fight in steps. When above 0, heroes cast no skills beyond it.
    int32_t frames = 0;
    /// Milliseconds: of a record to be shown, how much of the fight is already over; of an outcome, its length.
    int32_t time = 0;
    int32_t seed = 0;
    /// Only in a fight that the server asks for. It travels outside the block.
    int32_t fightID = 0;

    bool operator==(const FightInfo&) const = default;

    double timeInSteps() const { return time * 30.0 / 1000; }

    void fields(auto& io, TeamForm form = TeamForm::Full) {
        attacker.fields(io, form);
        defender.fields(io, form);
        io(msg::as<uint8_t>(result), frames, time, seed);
    }
};

/// Reads one record in the full form and leaves the stream right behind it.
inline FightInfo readFightInfo(protocol::ByteReader& stream) {
    FightInfo record;
    stream(record);
    return record;
}

} // namespace velmora
