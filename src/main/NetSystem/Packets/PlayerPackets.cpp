/*
 * Takes in pushes about the lord's own progress: activity windows, cooldowns, timed gifts, tasks
 * and technology. Each handler writes its entries into the data object that owns them and then
 * dispatches an event for the screens, once per message and not per entry. Times that arrive as
 * milliseconds left are turned into deadlines at once, so later reads do not depend on when the
 * message came.
 */
#include "main/NetSystem/PacketFactory.h"
#include "main/NetSystem/Packets/SCValueNotifyPacket.h"
#include "main/ServerData/Deadline.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/SevenTaskDataManager.h"
#include "main/ServerData/TaskDataWriter.h"
#include "main/ServerData/Technology.h"

namespace velmora {
namespace {

using CSBuyEnergyPacket = RequestPacket<msg::BuyEnergy>;
using CSGuidePacket = RequestPacket<msg::Guide>;

class SCActTimeNotifyPacket : public PushPacket<msg::ActTimeNotify> {
    // Entries are stored by window: a window sent again is overwritten, and windows the message
    // leaves out keep their times.
    void Execute(const Push& push) override {
        for (const auto& [window, begin, ended] : push.entries)
            GetGlobalData()._actTimes[window] = {window, begin, ended};
        DispatchEvent(GameEvent_ActTimeNotify);
    }
};

class SCCooldownNotify : public PushPacket<msg::CooldownNotify> {
    void Execute(const Push& push) override {
        GlobalData& data = GetGlobalData();
        for (const auto& [cooldown, millisecondsLeft] : push.entries) {
            // Converted on arrival, since the milliseconds left are true only at that moment.
            const int64_t end = deadlineAfter(millisecondsLeft);
            // Cooldowns count from 0 on the wire and from 1 in the tables, so cooldown 0 is entry
            // 1. The has() tests keep a number that belongs to neither table from being written
            // there.
            const int number = cooldown + 1;
            if (data._SmeltTime.has(number)) data._SmeltTime[number] = end;
            if (data._RecruitTime.has(number)) data._RecruitTime[number] = end;
            // Compared with the wire number, not with the one raised by 1.
            if (cooldown == G_CD_DISCOUNT_SHOP) data._DiscountTime = end;
        }
        DispatchEvent(GameEvent_UIRecruitOpen_Succeed);
        DispatchEvent(GameEvent_UIEquipSmelt_Succeed);
    }
};

class SCOnlineGiftNotifyPacket : public PushPacket<msg::OnlineGiftNotify> {
    void Execute(const Push& push) override {
        // The gift and its deadline belong together and are both set before the event goes out.
        GetPlayer()._onlineId = push.giftId;
        GetPlayer()._onlineCd = deadlineAfter(push.millisecondsLeft);
        DispatchEvent(GameEvent_UIOnlineGift_Updated);
    }
};

class SCHolidayGiftNotifyPacket : public PushPacket<msg::HolidayGiftNotify> {
    void Execute(const Push& push) override {
        GetPlayer()._onlineIdH = push.giftId;
        GetPlayer()._onlineCdH = deadlineAfter(push.millisecondsLeft);
        DispatchEvent(GameEvent_UIHolidayGift_Updated);
    }
};

class SCTaskNotifyPacket : public PushPacket<msg::TaskNotify> {
    void Execute(const Push& push) override {
        for (const auto& [taskId, state] : push.entries) {
            // Removal is sent as a state of its own. Other states go to the update, with the id
            // and state as they came.
            if (state == G_TASK_STATE_REMOVED)
                writeTaskData().removeTaskByID(taskId);
            else
                writeTaskData().updateTaskByID({taskId, state});
        }
        DispatchEvent(GameEvent_UITaskUpdate_Succeed);
    }
};

class SCSevenTargetNotifyPacket : public PushPacket<msg::SevenTargetNotify> {
    void Execute(const Push& push) override {
        for (const auto& [taskId, counter, taked] : push.entries)
            GetSevenTaskData().UpdateSevenTaskData(taskId, counter, taked != 0);
        DispatchEvent(GameEvent_UISevenTarget_Open);
    }
};

class SCTechNotifyPacket : public PushPacket<msg::TechNotify> {
    void Execute(const Push& push) override {
        // Kinds start at 0 in the message and at 1 in the technology data, so kind 0 is stored as
        // 1.
        for (const auto& [kind, cur, research, num, secondsLeft] : push.entries)
            GetServerTechnologyDataManager().updateTech({kind + 1, cur, research, num, secondsLeft});
        DispatchEvent(GameEvent_UITechnology_Open);
    }
};

} // namespace

// Makes the handlers above known to the factory, together with the value handler, which is defined
// in a unit of its own.
void registerPlayerPackets(PacketFactory& packets) {
    packets.RegisterMsgPacket<SCValueNotifyPacket, CSBuyEnergyPacket, CSGuidePacket, SCActTimeNotifyPacket,
                              SCCooldownNotify, SCOnlineGiftNotifyPacket, SCHolidayGiftNotifyPacket, SCTaskNotifyPacket,
                              SCSevenTargetNotifyPacket, SCTechNotifyPacket>();
}

} // namespace velmora
