#include "main/NetSystem/FormationRequests.h"

#include "main/GameEvent/FormationEvents.h"
#include "main/GameEvent/NetEvents.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/Session.h"
#include "protocol/messages/Formation.h"

namespace velmora {
namespace {

using Formations = CharacterServerDataManager::Formations;
using Changed = Numbered<bool, 1, TeamCount>;

msg::FormationBlock blockOf(int team, const ZhenXing& formation) {
    msg::FormationBlock block{uint8_t(team - 1), {}};
    for (const auto& [heroId, record] : formation)
        block.slots.push_back({heroId, record._SoldierTableID, record._ZhenXingStartRow, record._ZhenXingStartCol});
    return block;
}

/// The formations that the lord saved last, until the server has answered for them. The screen has closed by the
/// time the answer comes, and a reconnection gives up on the request: the login that follows pushes the formations
/// that the server holds, so the unanswered ones are put back and sent again.
class PendingSave {
public:
    PendingSave() {
        AddEvent(GameEvent_UILogin_Succeed, _listening, [this] { resume(); });
    }

    void save(const Changed& changed) {
        auto& army = GetCharacterServerDataManager();
        if (!_unsaved) {
            _saved = army.formationBackup();
            _savedHeads = writeMapData().g_teamHeadId;
            _unsaved = Unsaved{.uid = session().gUid};
        }
        for (int team = 1; team <= TeamCount; ++team) {
            // The first team's figure is the lord's own head.
            const ZhenXing& formation = army.GetZhenXingData(team);
            if (team > 1 && !formation.empty() && writeMapData().g_teamHeadId[team] == 0)
                writeMapData().g_teamHeadId[team] = formation.begin()->first;
            _unsaved->changed[team] = _unsaved->changed[team] || changed[team];
        }
        _unsaved->formations = army._AllZhenXingTable;
        _unsaved->heads = writeMapData().g_teamHeadId;
        send();
    }

private:
    struct Unsaved {
        int32_t uid = 0;
        Changed changed{};
        Formations formations;
        WarTeams::ByTeam<int> heads{};
    };

    void send() {
        msg::FormationSave::Request request;
        for (int team = 1; team <= TeamCount; ++team) {
            const ZhenXing& formation = _unsaved->formations[team];
            if (_unsaved->changed[team] && !formation.empty()) request.blocks.push_back(blockOf(team, formation));
        }
        _sendMsg<msg::FormationSave>(
            std::move(request), _replies,
            [this, number = ++_sent](const msg::FormationSave::Reply& reply) { answered(number, reply); },
            IfInFlight::Force);
    }

    /// Only the answer to the last request counts: it carries every change.
    void answered(int number, const msg::FormationSave::Reply& reply) {
        if (number != _sent || !_unsaved) return;
        _unsaved.reset();
        if (reply.result == PacketState::Success) return;
        GetCharacterServerDataManager()._AllZhenXingTable = _saved;
        writeMapData().g_teamHeadId = _savedHeads;
        DispatchEvent(GameEvent_NetTip, std::string("阵型保存失败，已恢复原阵型"));
        DispatchEvent(UITeamEvent);
    }

    void resume() {
        if (!_unsaved) return;
        if (_unsaved->uid != session().gUid) return _unsaved.reset();
        _saved = GetCharacterServerDataManager()._AllZhenXingTable;
        _savedHeads = writeMapData().g_teamHeadId;
        GetCharacterServerDataManager()._AllZhenXingTable = _unsaved->formations;
        writeMapData().g_teamHeadId = _unsaved->heads;
        DispatchEvent(UITeamEvent);
        send();
    }

    std::optional<Unsaved> _unsaved;
    /// What the server holds, as far as the client knows: what a refusal goes back to.
    Formations _saved;
    WarTeams::ByTeam<int> _savedHeads{};
    int _sent = 0;
    engine::Scope _replies;
    engine::Scope _listening;
};

} // namespace

void saveFormations(const Changed& changed) {
    engine::service<PendingSave>().save(changed);
}

} // namespace velmora
