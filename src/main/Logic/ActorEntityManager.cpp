/*
 * Keeps one handle per figure in a vector indexed by unit id, so a lookup is a bounds check and an
 * id without a figure is an empty slot. The walks test each slot for null before they use it, and
 * all but getOneUnit do so through forEach.
 */
#include "main/Logic/ActorEntityManager.h"

#include "main/Logic/ActorEntity.h"
#include "main/Logic/GameLevel.h"

namespace velmora {

void ActorEntityManager::CreateEntity(fight::Unit& unit) {
    if (!_level.exists()) return;
    // Grows only: id 7 with three slots makes eight, and the slots between stay null until their
    // units come.
    if (std::ssize(_actors) <= unit.id) _actors.resize(unit.id + 1);
    engine::guarded([&] { _actors[unit.id] = _level.GetRootNode().add<ActorEntity>(_level, unit); });
}

ActorEntity* ActorEntityManager::find(int guid) const {
    return guid >= 0 && guid < std::ssize(_actors) ? _actors[guid].get() : nullptr;
}

std::optional<engine::Vec2> ActorEntityManager::getOneUnit() const {
    for (const auto& actor : _actors) {
        if (actor && actor->unit().side == fight::Side::Defender && actor->unit().alive())
            return actor->worldPosition();
    }
    return std::nullopt;
}

std::optional<float> ActorEntityManager::front() const {
    // The player's side enters on the left and the enemy's on the right.
    std::optional<float> attacker, defender;
    forEach([&](const ActorEntity& actor) {
        if (!actor.unit().alive()) return;
        const float x = actor.worldPosition().x;
        // Attackers at 100 and 300 and defenders at 500 and 700 give 300 and 500, so the front is
        // 400.
        if (actor.unit().side == fight::Side::Attacker)
            attacker = std::max(attacker.value_or(x), x);
        else
            defender = std::min(defender.value_or(x), x);
    });
    if (attacker && defender) return (*attacker + *defender) / 2;
    return attacker ? attacker : defender;
}

void ActorEntityManager::rest() {
    forEach(&ActorEntity::rest);
}

void ActorEntityManager::initAllEntity() {
    // Comes before the clear, which drops the handles that reach the figures.
    forEach(&ActorEntity::remove);
    _actors.clear();
}

void ActorEntityManager::forEach(const std::function<void(ActorEntity&)>& visit) const {
    for (const auto& actor : _actors) {
        if (actor) visit(*actor);
    }
}

} // namespace velmora
