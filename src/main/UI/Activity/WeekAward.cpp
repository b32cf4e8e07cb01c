#include "main/Game/States.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

constexpr int WeekDays = 7, RewardSlots = 4, GuideStepOfTheAward = 8;
constexpr std::string_view DayNames[] = {"第一天", "第二天", "第三天", "第四天", "第五天", "第六天", "第七天"};

} // namespace

/// The gifts of the first seven days that the lord logs in, one a day in order.
class WeekAward : public UIBase {
public:
    WeekAward() : UIBase("WeekAward.csb") {
        onTap("close", [this] {
            if (session().gGuideStep > GuideStepOfTheAward) closeUI();
        });
        Node& row = bind("_items");
        for (int day = 1; day <= WeekDays; ++day) {
            View& entry = row.add<View>("WeekAwardItem.csb");
            const auto rewards = tables().rewardItems(tables()._sevenDayConfig.at(day).rewardid);
            for (int slot = 1; slot <= RewardSlots; ++slot) {
                Node& holder = entry.bind(fmt::format("_awardNode{}", slot));
                holder.setVisible(slot <= int(rewards.size()));
                if (slot > int(rewards.size())) continue;
                AwardItem& tile = AwardItem::at(holder);
                tile.setOptions({.swallowTouch = false});
                tile.show(rewards[size_t(slot - 1)]);
            }
            onTap(entry.bind<Widget>("_receiveBtn"), [this] { receive(); });
            _entries.push_back(&entry);
        }
    }

    void Open() {
        addUIAction("_bgImage", UIActionType::Fade);
        addUIAction("_panelCenter", UIActionType::Pop);
        addEvent(GameEvent_MyselfInfoChange, [this] { refresh(); });
        refresh();
    }

private:
    void refresh() {
        for (int day = 1; day <= WeekDays; ++day) {
            const View& entry = *_entries[size_t(day - 1)];
            const ClaimState state = States::getWeekLoginState(day);
            entry.setShown("_receiveBtn", state == ClaimState::RECEIVE);
            entry.setShown("_receivedSprite", state == ClaimState::RECEIVED);
            entry.setText("Text_1", state == ClaimState::RECEIVED ? std::string_view("已领取") : DayNames[day - 1]);
        }
    }

    void receive() {
        const int day = GetPlayer()._dayTaked + 1;
        request<msg::SevenDay>({}, onSuccess([day] {
                                   showGetProps(tables().rewardItems(tables()._sevenDayConfig.at(day).rewardid));
                                   DispatchEvent(GameEvent_UIRedPoint, true);
                               }));
    }

    std::vector<const View*> _entries;
};

REGISTER_SCREEN(UIType_WeekAward);

} // namespace velmora
