/*
 * Edits the queues of the watched battle and resets chosen parts of the war record, each forget
 * method matching one occasion.
 */
#include "main/ServerData/GuoZhanServerDataManager.h"

namespace velmora {

void WorldMapDataManager::clearList() {
    _attackerPlayerInfoList.clear();
    _defenderPlayerInfoList.clear();
}

void WorldMapDataManager::mirrorActiveTeam(int teamIndex) {
    // Until a team's count has arrived, the previously mirrored numbers stay. A missing total
    // alone becomes 0.
    if (!_CurrentSoldierTeam[teamIndex]) return;
    _CurrentSoldierCount = *_CurrentSoldierTeam[teamIndex];
    _TotalSoldierCount = _TotalSoldierTeam[teamIndex].value_or(0);
}

void WorldMapDataManager::updateWorldMapPlayerData(int32_t armyId, uint8_t state) {
    for (auto* side : {&_attackerPlayerInfoList, &_defenderPlayerInfoList})
        for (BattlePlayerData& army : *side)
            if (army._Guid == armyId) army._State = state;
}

void WorldMapDataManager::deleteWorldMapPlayerData(int32_t armyId) {
    for (auto* side : {&_attackerPlayerInfoList, &_defenderPlayerInfoList})
        std::erase_if(*side, [&](const BattlePlayerData& army) { return army._Guid == armyId; });
}

void WorldMapDataManager::forgetLogin() {
    // Assigning through the base reference resets that part only, leaving phase, teams and scene
    // alone.
    static_cast<WarBoard&>(*this) = {};
    static_cast<WarConvoys&>(*this) = {};
}

void WorldMapDataManager::forgetLord() {
    // What must survive is copied into an empty record that then replaces this one, so a newly
    // added field is forgotten unless it is carried over here.
    WorldMapDataManager fresh;
    static_cast<WarPhase&>(fresh) = *this;
    static_cast<MapScene&>(fresh) = *this;
    // The rest of their parts, the watched battle's sides and the teams, is the former lord's.
    fresh.gSubscribecity = gSubscribecity;
    fresh.gchallengeState = gchallengeState;
    *this = std::move(fresh);
}

void WorldMapDataManager::forgetClosedMap() {
    _BuidId.clear();
    _wagonInfo.reset();
    gWagonPlayer.clear();
    gWagonCity.clear();
}

void WorldMapDataManager::forgetCart(int32_t id) {
    if (_wagonInfo && _wagonInfo->id == id) _wagonInfo.reset();
}

} // namespace velmora
