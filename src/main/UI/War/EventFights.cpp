#include "main/UI/War/EventFights.h"

#include "main/GameEvent/EventBus.h"
#include "main/GameEvent/NetEvents.h"
#include "main/Logic/LevelState.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/FightEvents.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/UI/Framework/Prelude.h"
#include "protocol/messages/War.h"

namespace velmora {

namespace {

using Begun = std::function<void(int, const FightInfo&)>;

template <class M>
void begin(int32_t city, engine::Scope& waiting, Begun begun) {
    waiting.reset();
    const engine::Lifetime alive = waiting.lifetime();
    // The fight's record comes as a push before the answer; the start listens for it until then.
    auto record = std::make_shared<FightInfo>();
    AddEvent(GameEvent_EventFightPushed, alive, [record](const FightInfo& pushed) { *record = pushed; });
    // A reconnection gives the request up: no answer comes, and no record for it.
    for (const auto dropped : {GameEvent_Relogin, GameEvent_NetSessionDropped})
        AddEvent(dropped, alive, [&waiting] { waiting.reset(); });
    const auto answered = [&waiting, begun = std::move(begun), record](const typename M::Reply& reply) {
        waiting.reset();
        // Any refusal counts as the one that says a fight is under way: there is no record of this fight to show.
        if (reply.result != PacketState::Success) return;
        SetVisible(UIType_WorldMap, false);
        GlobalLevelState(fight::GlobalLevelState_MapWar);
        if (begun) begun(reply.win, *record);
    };
    if (!SendMsg<M>({.city = city}, alive, answered)) waiting.reset();
}

} // namespace

void startRefreshBattle(int kind, int32_t city, engine::Scope& waiting, Begun begun) {
    const auto& fights = GetMapData()._peaceState;
    if (const auto found = fights.find(city); found != fights.end() && found->second.state != 0)
        return CreateTipAction(kind == DemonStarEvent ? "已有主公在剿灭魔星，请耐心等待。"
                                                      : "已有主公在剿灭黄巾，请耐心等待。");
    if (kind == UprisingEvent)
        begin<msg::YellowBegin>(city, waiting, std::move(begun));
    else
        begin<msg::BossStarBegin>(city, waiting, std::move(begun));
}

} // namespace velmora
