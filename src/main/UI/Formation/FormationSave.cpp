/*
 * Builds one request from the changed formations that hold heroes, and sends it with a callback
 * that puts local state back if the server refuses. The edited formations stay in force until such
 * a reply arrives. The callback works on copies and looks the managers up again, so it needs
 * nothing from the screen that started the save.
 */
#include "main/UI/Formation/FormationSave.h"

#include "main/GameEvent/FormationEvents.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/Session.h"
#include "main/UI/Toolkit/Tips.h"
#include "protocol/messages/Formation.h"

namespace velmora {
namespace {

/// Owns the reply's callback, since the screen has closed by the time it comes.
struct PendingSaves {
    engine::Scope scope;
};

msg::FormationBlock blockOf(int team, const ZhenXing& formation) {
    msg::FormationBlock block{uint8_t(team - 1), {}};
    for (const auto& [heroId, record] : formation)
        block.slots.push_back({heroId, record._SoldierTableID, record._ZhenXingStartRow, record._ZhenXingStartCol});
    return block;
}

} // namespace

void saveFormations(const Numbered<bool, 1, TeamCount>& changed) {
    auto& army = GetCharacterServerDataManager();
    // Both copies are made before the loop below, which may fill in missing team heads, so a
    // refusal takes those back as well.
    auto undoIfRefused = [formations = army.formationBackup(),
                          heads = session().g_teamHeadId](const msg::FormationSave::Reply& reply) {
        if (reply.result == PacketState::Success) return;
        GetCharacterServerDataManager()._AllZhenXingTable = formations;
        session().g_teamHeadId = heads;
        CreateTipAction("阵型保存失败，已恢复原阵型");
        DispatchEvent(UITeamEvent);
    };

    msg::FormationSave::Request request;
    for (int team = 1; team <= TeamCount; ++team) {
        const ZhenXing& formation = army.GetZhenXingData(team);
        if (formation.empty()) continue;
        // The first team's figure is the lord's own head.
        if (team > 1 && session().g_teamHeadId[team] == 0) session().g_teamHeadId[team] = formation.begin()->first;
        if (changed[team]) request.blocks.push_back(blockOf(team, formation));
    }
    _sendMsg<msg::FormationSave>(std::move(request), engine::service<PendingSaves>().scope, std::move(undoIfRefused),
                                 IfInFlight::Force);
}

} // namespace velmora
