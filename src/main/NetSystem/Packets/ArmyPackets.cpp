/*
 * Applies the server's pushes about heroes, soldiers, formations and training to the army model,
 * and registers the army requests. The pushes do the changing: a value push creates units it does
 * not find and notes the last one touched in `_CurWarriorId`, which the drill replies later use to
 * say what to redraw. Heroes and soldiers are kept apart, and `isHeroId` decides from the id alone
 * which store is meant.
 */
#include "main/NetSystem/NetSystem.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/Deadline.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/ModelEvents.h"
#include "protocol/messages/Army.h"
#include "protocol/messages/Rankings.h"
#include "protocol/messages/Units.h"

namespace velmora {
namespace {

class SCSoldierNotifyPacket : public PushPacket<msg::SoldierNotify> {
    void Execute(const Push& push) override {
        auto& army = GetCharacterServerDataManager();
        for (const int32_t armyId : push.armyIds) {
            if (isHeroId(armyId)) {
                // A hero leaves the formations as well as the store, because
                // `SCFormationNotifyPacket` only adds or overwrites blocks and would leave his
                // behind.
                army.RemoveLeader(armyId);
                // The formation push that follows names only the blocks that remain.
                for (int team = 1; team <= TeamCount; ++team)
                    army.DeleteZhenXingData(team, armyId);
            } else {
                army.RemoveSoldier(armyId);
            }
        }
        DispatchEvent(GameEvent_UIWarrior_Succeed);
    }
};

class SCSoldierValueNotifyPacket : public PushPacket<msg::SoldierValueNotify> {
    void Execute(const Push& push) override {
        // Called for its effect: a push without entries still creates the record of a new unit.
        unitOf(push.armyId);
        GetGlobalData()._CurWarriorId = push.armyId;
        for (const auto& [type, value] : push.entries)
            apply(unitOf(push.armyId), type, value);
        // While a relink is under way the values are stored without this event. Otherwise it goes
        // out once, after the last entry, with the id of the unit.
        if (!session().gRelinkStart) DispatchEvent(GameEvent_UIBag_Succeed, push.armyId);
    }

    /// Creates the record of a unit that is new to the lord.
    static UnitData& unitOf(int32_t armyId) {
        // Looks before it creates, so a further push for the same unit updates the record it
        // already has.
        auto& army = GetCharacterServerDataManager();
        if (UnitData* unit = army.findUnit(armyId)) return *unit;
        if (isHeroId(armyId)) return army.CreateLeader(armyId);
        return army.CreateSoldier(armyId);
    }

    static void apply(UnitData& unit, SoldierValueType type, int32_t value) {
        switch (type) {
        case G_SOLIDER_LEVEL: unit.setLevel(value); break;
        case G_SOLIDER_EXP: unit._Exp = value; break;
        case G_SOLIDER_USED:
            unit._CurrentState = value;
            // Raised in the middle of the push, so a listener does not yet see the values of the
            // entries that follow.
            DispatchEvent(GameEvent_UIWarrior_Embattle, value);
            break;
        // Every type without a case of its own is taken for an equipment slot. `G_SOLIDER_EQUIP1`
        // gives slot 1 and the type after it slot 2. The cast restores an unsigned server id that
        // travelled as a signed value: -1 becomes 4294967295.
        default: equip(unit._TableID, type - G_SOLIDER_EQUIP1 + 1, uint32_t(value));
        }
    }

    static void equip(int32_t heroId, int slot, uint32_t serverId) {
        WuJiangData* hero = GetCharacterServerDataManager().GetLeader(heroId);
        // Drops the entry when the unit is no known hero or the slot does not exist, which also
        // catches types that the subtraction has put out of range.
        if (!hero || !hero->_Equip.has(slot)) return;
        hero->_Equip[slot] = serverId;
        hero->update();
    }
};

/// Merges into the formations; it never takes a block out.
class SCFormationNotifyPacket : public PushPacket<msg::FormationNotify> {
    void Execute(const Push& push) override {
        auto& army = GetCharacterServerDataManager();
        for (const auto& [teamIndex, slots] : push.blocks) {
            // Teams count from 0 on the wire and from 1 in the models, so index 0 is team 1.
            const int team = teamIndex + 1;
            for (const auto& [heroId, soldierId, row, column] : slots) {
                // Blocks are keyed by hero, so a new position overwrites his old one in that team.
                // A hero the lord does not have gets no block.
                if (army.GetLeader(heroId)) army.GetZhenXingData(team)[heroId] = {heroId, soldierId, row, column};
                // The first team's figure is the lord's own head.
                if (team > 1 && writeMapData().g_teamHeadId[team] == 0) writeMapData().g_teamHeadId[team] = heroId;
            }
        }
    }
};

class SCTrainNotifyPacket : public PushPacket<msg::TrainNotify> {
    void Execute(const Push& push) override {
        for (const auto& [armyId, millisecondsLeft, kind] : push.entries) {
            // Entries for units that are not in the model are skipped; training never creates a
            // record.
            if (UnitData* unit = GetCharacterServerDataManager().findUnit(armyId)) {
                unit->_TimeEnd = deadlineAfter(millisecondsLeft);
                // No time left means that the training is over, so the kind is cleared whatever
                // the push says.
                unit->_TrainType = millisecondsLeft == 0 ? 0 : kind;
            }
        }
        // One event serves the whole push and names its last unit, or 0 when the push was empty.
        DispatchEvent(GameEvent_UITrain_Update, push.entries.empty() ? 0 : push.entries.back().armyId);
    }
};

/// Both replies tell the drill screen, or whoever listens, to redraw the unit the last value push touched.
template <class M>
class DrillUpdatePacket : public RequestPacket<M> {
    void Execute(const typename M::Request&, const typename M::Reply& reply) override {
        // The reply names no unit here, hence the detour through `_CurWarriorId`; 0 stands in
        // until a first value push has set it.
        if (reply.result == PacketState::Success)
            DispatchEvent(GameEvent_UITrain_Update, GetGlobalData()._CurWarriorId.value_or(0));
    }
};
using CSTrainCancelPacket = DrillUpdatePacket<msg::TrainCancel>;
using CSExpUpPacket = DrillUpdatePacket<msg::ExpUp>;

} // namespace

void registerArmyPackets(PacketFactory& packets) {
    packets.RegisterMsgPacket<
        RequestPacket<msg::Appearnace>, RequestPacket<msg::HeroUse>, RequestPacket<msg::HeroEmploy>,
        RequestPacket<msg::Recruit>, RequestPacket<msg::RecruitCertain>, RequestPacket<msg::Train>, CSTrainCancelPacket,
        CSExpUpPacket, RequestPacket<msg::SoldierUp>, RequestPacket<msg::SoldierReborn>, RequestPacket<msg::HeroUp>>();
    packets.RegisterMsgPacket<RequestPacket<msg::SoldierRankingList>, RequestPacket<msg::ScoreRankingList>,
                              RequestPacket<msg::PlayerSoldierInfo>>();
    packets.RegisterMsgPacket<SCSoldierNotifyPacket, SCSoldierValueNotifyPacket, SCFormationNotifyPacket,
                              SCTrainNotifyPacket>();
}

} // namespace velmora
