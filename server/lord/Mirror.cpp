#include "server/lord/Mirror.h"

#include "engine/base/Lookup.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Items.h"
#include "protocol/messages/Player.h"
#include "server/lord/Lord.h"

namespace velmora::server {
namespace {

/// At 17 bytes each, so many stay within a frame.
constexpr size_t ItemsPerPush = 2000;

/// The lords whom the transaction has touched, and what a login in it has told a client. A record without fields
/// lasts as long as the transaction, and goes with it if that fails.
struct Watched {
    static constexpr std::string_view key = "watched lords";

    std::set<int32_t> lords;
    /// Otherwise a client knows its lord as the last commit saved him.
    std::map<int32_t, LordState> toldAtLogin;

    void fields(auto&) {}
};

/// Pushes a state, or only where it differs from the one that the client knows.
class Pusher {
public:
    Pusher(const Call& call, const LordState& state, const LordState* known)
        : _call(call), _state(state), _known(known) {}

    /// In this order, because the client drops what names an item or a hero that it does not have yet.
    void run() const {
        values();
        items();
        units();
        formations();
        technologies();
        runes();
    }

private:
    bool changed(auto partOf) const { return !_known || partOf(*_known) != partOf(_state); }

    bool valueChanged(PlayerValueType type) const {
        return changed([&](const LordState& state) { return state.value(type); });
    }

    template <class Map>
    bool entryChanged(Map LordState::*map, typename Map::key_type key) const {
        return changed([&](const LordState& state) {
            const auto* entry = engine::findIn(state.*map, key);
            return entry ? std::optional(*entry) : std::nullopt;
        });
    }

    /// The keys that the client knows and the state has lost.
    template <class Map>
    auto gone(Map LordState::*map) const {
        std::vector<typename Map::key_type> keys;
        if (_known)
            for (const auto& [key, entry] : _known->*map)
                if (!(_state.*map).contains(key)) keys.push_back(key);
        return keys;
    }

    /// In the order of their codes, which puts the stage before the tutorial step.
    void values() const {
        // The client unlocks features only when it hears the step. Past the tutorial nothing else would tell it.
        const bool unlocks = valueChanged(G_VALUE_STAGE) && guide::tutorialOver(_state.value(G_VALUE_GUIDE));
        msg::ValueNotify push;
        for (int code = 0; code <= G_VALUE_REDBAG_DAY; ++code) {
            const auto type = PlayerValueType(code);
            if (valueChanged(type) || (type == G_VALUE_GUIDE && unlocks))
                push.entries.push_back({type, _state.value(type)});
        }
        if (!push.entries.empty()) _call.push(push);
    }

    void items() const {
        msg::ItemNotify push;
        const auto append = [&](uint32_t serverId, const Item& item) {
            if (push.entries.size() == ItemsPerPush) _call.push(std::exchange(push, {}));
            push.entries.push_back(
                {serverId, uint32_t(item.tableId), uint32_t(item.count), item.used, uint32_t(item.level)});
        };
        if (!_known) {
            for (const auto& [serverId, item] : _state.items)
                append(serverId, item);
        } else {
            // Both are in the order of their ids: one walk finds what is gone, which goes first, and what changed.
            std::vector<std::pair<uint32_t, const Item*>> changes;
            auto known = _known->items.begin();
            auto now = _state.items.begin();
            while (known != _known->items.end() || now != _state.items.end()) {
                if (now == _state.items.end() || (known != _known->items.end() && known->first < now->first)) {
                    append(known->first, {.tableId = known->second.tableId});
                    ++known;
                    continue;
                }
                const bool isNew = known == _known->items.end() || now->first < known->first;
                if (isNew || known->second != now->second) changes.emplace_back(now->first, &now->second);
                if (!isNew) ++known;
                ++now;
            }
            for (const auto& [serverId, item] : changes)
                append(serverId, *item);
        }
        if (!push.entries.empty()) _call.push(push);
    }

    void units() const {
        if (const auto lost = gone(&LordState::units); !lost.empty()) _call.push(msg::SoldierNotify{lost});
        for (const auto& [armyId, unit] : _state.units) {
            const auto entries = unitValues(armyId, unit);
            if (!entries.empty()) _call.push(msg::SoldierValueNotify{armyId, entries});
        }
    }

    std::vector<msg::SoldierValueNotify::Entry> unitValues(int32_t armyId, const Unit& unit) const {
        const Unit* old = _known ? engine::findIn(_known->units, armyId) : nullptr;
        std::vector<msg::SoldierValueNotify::Entry> entries;
        if (!old || old->level != unit.level) entries.push_back({G_SOLIDER_LEVEL, unit.level});
        if (!old || old->exp != unit.exp) entries.push_back({G_SOLIDER_EXP, unit.exp});
        if (!old || old->inBattleLine != unit.inBattleLine) entries.push_back({G_SOLIDER_USED, unit.inBattleLine});
        for (size_t slot = 0; isHeroId(armyId) && slot < unit.equipment.size(); ++slot) {
            const uint32_t worn = unit.equipment[slot];
            // The client adds up a hero's equipment only when it hears a slot, so a strengthened item is named again.
            if (!old || old->equipment[slot] != worn || entryChanged(&LordState::items, worn))
                entries.push_back({SoldierValueType(G_SOLIDER_EQUIP1 + slot), int32_t(worn)});
        }
        return entries;
    }

    void formations() const {
        msg::FormationNotify push;
        for (uint8_t team = 0; team < TeamCount; ++team)
            if (changed([&](const LordState& state) { return state.formations[team]; }))
                push.blocks.push_back({team, _state.formations[team].slots});
        if (!push.blocks.empty()) _call.push(push);
    }

    void technologies() const {
        msg::TechNotify push;
        // A level forgotten, as the console forgets one, reads as none.
        for (const int32_t valtype : gone(&LordState::technologyRows))
            push.entries.push_back({.kind = uint8_t(valtype - 1), .cur = 0});
        for (const auto& [valtype, row] : _state.technologyRows)
            if (entryChanged(&LordState::technologyRows, valtype))
                push.entries.push_back({.kind = uint8_t(valtype - 1), .cur = row});
        if (!push.entries.empty()) _call.push(push);
    }

    void runes() const {
        if (!changed([](const LordState& state) { return state.runes; })) return;
        msg::ZhanqiRuneNotify push;
        for (int slot = 0; slot < RuneSlotCount; ++slot)
            push.entries.push_back({slot, _state.runes[size_t(slot)]});
        _call.push(push);
    }

    const Call& _call;
    const LordState& _state;
    const LordState* _known;
};

/// After the units, which the client must know first.
void pushDrills(const Call& call, bool whole) {
    Drills& drills = call.record<Drills>();
    std::set<int32_t> ids = std::exchange(drills.changed, {});
    if (whole)
        for (const auto& [armyId, drill] : drills.ofUnit)
            ids.insert(armyId);
    msg::TrainNotify push;
    for (const int32_t armyId : ids) {
        const auto* drill = engine::findIn(drills.ofUnit, armyId);
        const int64_t left = drill ? int64_t(drill->endsAt) - call.world.now() : 0;
        if (left > 0)
            push.entries.push_back({armyId, int32_t(std::min<int64_t>(left * 1000, INT32_MAX)), drill->kind});
        else if (!whole)
            push.entries.push_back({armyId, 0, 0});
    }
    if (!push.entries.empty()) call.push(push);
}

/// Those of the forge and the tavern, and the mystery shop's free refresh.
constexpr int16_t CooldownsAtLogin[] = {G_CD_FORGE_LOW,      G_CD_FORGE_MIDDLE, G_CD_FORGE_HIGH,   G_CD_RECRUIT_LOW,
                                        G_CD_RECRUIT_MIDDLE, G_CD_RECRUIT_HIGH, G_CD_DISCOUNT_SHOP};

void pushCooldowns(const Call& call, bool whole) {
    Cooldowns& cooldowns = call.record<Cooldowns>();
    std::set<int16_t> ids = std::exchange(cooldowns.changed, {});
    if (whole) ids.insert(std::begin(CooldownsAtLogin), std::end(CooldownsAtLogin));
    msg::CooldownNotify push;
    for (const int16_t id : ids) {
        const int64_t left =
            cooldowns.ready(id, call.world.now()) ? 0 : int64_t(cooldowns.readyAt.at(id)) - call.world.now();
        push.entries.push_back({CooldownId(id), int32_t(std::min<int64_t>(left * 1000, INT32_MAX))});
    }
    if (!push.entries.empty()) call.push(push);
}

void updatePower(const Call& call) {
    Lord lord(call);
    lord.set(G_VALUE_SCORE, lord.power());
}

} // namespace

LordState& watchLord(const Call& call) {
    call.world.record<Watched>().lords.insert(call.uid);
    return call.record<LordState>();
}

void pushChanges(World& world) {
    auto& watched = world.record<Watched>();
    for (const int32_t uid : std::set(watched.lords)) {
        const Call call{world, uid};
        const LordState* told = engine::findIn(watched.toldAtLogin, uid);
        const LordState& known = told ? *told : world.savedRecord<LordState>(uid);
        const LordState& state = call.record<LordState>();
        if (state != known) {
            updatePower(call);
            Pusher(call, state, &known).run();
        }
        pushDrills(call, false);
        pushCooldowns(call, false);
    }
}

void pushWholeState(Call& call) {
    updatePower(call);
    const LordState& state = watchLord(call);
    Pusher(call, state, nullptr).run();
    pushDrills(call, true);
    pushCooldowns(call, true);
    call.world.record<Watched>().toldAtLogin[call.uid] = state;
}

} // namespace velmora::server
