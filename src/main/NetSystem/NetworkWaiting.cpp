#include "main/NetSystem/NetworkWaiting.h"

#include "engine/base/Scheduler.h"
#include "main/GameEvent/NetEvents.h"
#include "main/NetSystem/Reconnection.h"
#include "protocol/PacketDefine.h"

namespace velmora {
namespace {

constexpr double SpinnerDelay = 0.5;
constexpr double HeartBeatSpinnerDelay = 3;
constexpr double TimeOutAfterSpinner = 10;

/// The player has not asked for the report of a fight that the server had computed here, and never waits for it.
/// Formations are saved behind his back as he leaves their screen.
bool isWaitedFor(int32_t id) {
    return id != PacketDefine_FightResult_Send && id != PacketDefine_FormationSave_Send;
}

/// A formation save that stays unanswered reconnects quietly, and goes again once the lord is back.
bool timesOut(int32_t id) {
    return isWaitedFor(id) || id == PacketDefine_FormationSave_Send;
}

bool relinksQuietly(int32_t id) {
    return id == PacketDefine_HeartBeat_Send || id == PacketDefine_FormationSave_Send;
}

double spinnerDelay(int32_t id) {
    return id == PacketDefine_HeartBeat_Send ? HeartBeatSpinnerDelay : SpinnerDelay;
}

} // namespace

void startNetworkWaitting(int32_t id) {
    if (isWaitedFor(id)) DispatchEvent(GameEvent_NetWaitStarted, spinnerDelay(id));
}

void cleanNetworkWaitting() {
    DispatchEvent(GameEvent_NetWaitEnded);
}

void setupNetworkError(int32_t id, engine::Lifetime unanswered) {
    if (!timesOut(id)) return;
    engine::scheduler().after(spinnerDelay(id) + TimeOutAfterSpinner, std::move(unanswered),
                              [id] { RelinkGame(relinksQuietly(id)); });
}

} // namespace velmora
