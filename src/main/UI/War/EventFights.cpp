#include "main/UI/War/EventFights.h"

#include "main/GameEvent/EventBus.h"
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
void begin(int32_t city, Begun begun) {
    // The fight's record comes as a push before the answer; the start listens for it until then.
    auto record = std::make_shared<FightInfo>();
    auto listening = std::make_shared<engine::Scope>();
    AddEvent(GameEvent_EventFightPushed, listening->lifetime(),
             [record](const FightInfo& pushed) { *record = pushed; });
    const auto answered = [begun = std::move(begun), record, listening](const typename M::Reply& reply) {
        listening->reset();
        // Any refusal counts as the one that says a fight is under way: there is no record of this fight to show.
        if (reply.result != PacketState::Success) return;
        SetVisible(UIType_WorldMap, false);
        GlobalLevelState(fight::GlobalLevelState_MapWar);
        if (begun) begun(reply.win, *record);
    };
    if (!SendMsg<M>({.city = city}, engine::Lifetime::forever(), answered)) listening->reset();
}

} // namespace

void startRefreshBattle(int kind, int32_t city, Begun begun) {
    const auto& fights = GetMapData()._peaceState;
    if (const auto found = fights.find(city); found != fights.end() && found->second.state != 0)
        return CreateTipAction(kind == DemonStarEvent ? "已有主公在剿灭魔星，请耐心等待。"
                                                      : "已有主公在剿灭黄巾，请耐心等待。");
    if (kind == UprisingEvent)
        begin<msg::YellowBegin>(city, std::move(begun));
    else
        begin<msg::BossStarBegin>(city, std::move(begun));
}

} // namespace velmora
