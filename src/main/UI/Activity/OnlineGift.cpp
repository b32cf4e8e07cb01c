/*
 * Shows one gift of a chain, counts down to the moment it can be claimed and sends the request for
 * it. A flag given to the constructor picks the player's fields, the reward table, the update
 * event and the request, so both screens run the same code. Opening draws the rewards and starts a
 * repeating timer that touches just the countdown and the buttons; the update event redraws the
 * rewards and the claimed count as well.
 */
#include "engine/base/Clock.h"
#include "engine/base/Scheduler.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

// The slots are numbered from 1 in the layout's node names; a gift with more rewards than this
// shows just the first four.
constexpr int RewardSlots = 4;

/// The gift pop-ups name currencies their own way.
std::string giftName(int itemId) {
    // Ids 1 to 6 read indexes 0 to 5, so id 3 gives 经验. The order here is tied to the ids.
    static constexpr std::string_view MONEY[] = {"元宝", "铜钱", "经验", "功勋", "招募", "军令"};
    if (itemId >= 1 && itemId <= 6) return std::string(MONEY[itemId - 1]);
    return awardName(itemId);
}

std::string formatTimeStr(int64_t seconds) {
    if (seconds <= 0) return "00:00:00";
    // 3725 seconds gives 01:02:05. Hours aren't carried into days and two digits are a minimum
    // width, so 360000 seconds reads 100:00:00.
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

} // namespace

/// The gift for time spent online, and its sibling of the holidays: one gift of a chain at a time.
class ChainGiftPopup : public UIBase {
public:
    ChainGiftPopup(bool holiday) : UIBase("OnlineGiftLayer.csb"), _holiday(holiday) {
        onTap("_closeBtn", [this] { closeUI(); });
        onTap("_leaveBtn", [this] { closeUI(); });
        onTap("_okBtn", [this] { onOkBtnClick(); });
        if (holiday) setText("windowTitle", "节日礼包");
    }

    void Open() {
        addUIAction("_bgImage", UIActionType::Fade);
        addUIAction("_panelCenter", UIActionType::Pop);
        addEvent(_holiday ? GameEvent_UIHolidayGift_Updated : GameEvent_UIOnlineGift_Updated,
                 [this] { onOnlineGiftUpdate(); });
        _ticking = engine::scheduler().every(1, whileOpen(), [this] { refreshTime(); });
        initView();
        refreshTime();
    }

private:
    uint8_t currentId() const { return _holiday ? GetPlayer()._onlineIdH : GetPlayer()._onlineId; }
    int64_t readyAt() const { return _holiday ? GetPlayer()._onlineCdH : GetPlayer()._onlineCd; }

    int rewardOf(int id) const {
        const auto& table = _holiday ? tables()._holidayOnlineConfig : tables()._onlineGift;
        const OnlineGiftRow* row = table.find(id);
        // An id without a row yields gift id 0 instead of failing.
        return row ? row->giftid : 0;
    }

    void initView() {
        const auto rewards = tables().rewardItems(rewardOf(currentId()));
        for (int slot = 1; slot <= RewardSlots; ++slot) {
            const bool shown = slot <= int(rewards.size());
            setShown(fmt::format("_frame{}", slot), shown);
            if (!shown) continue;
            const ItemAmount reward = rewards[size_t(slot - 1)];
            AwardItem::at(bind(fmt::format("_awardSprite{}", slot))).show(reward);
            Text& name = bind<Text>(fmt::format("_nameText{}", slot));
            name.setString(giftName(reward.id));
            if (const auto colour = GetQualityColor(awardQuality(reward.id))) name.setColor(*colour);
        }
        // The current id is the gift still to be claimed, so one fewer has been taken: id 4 reads
        // as 3.
        setText("_countText", formatText(_holiday ? "已领取  %d/5" : "已领取  %d/9", currentId() - 1));
    }

    void refreshTime() {
        const int64_t left = readyAt() - engine::wallClock().now();
        setShown("_timeText", left > 0);
        setShown("_leaveBtn", left > 0);
        // The moment the time left reaches 0 the claim button takes the place of the leave button;
        // the two never show together.
        setShown("_okBtn", left <= 0);
        if (left > 0) setText("_timeText", _T("距离下次领取时间:") + formatTimeStr(left));
    }

    void onOnlineGiftUpdate() {
        // Id 0 keeps the last drawing, since initView would work out a claimed count of -1 from
        // it.
        if (currentId() == 0) return;
        initView();
        refreshTime();
    }

    void onOkBtnClick() {
        // Kept by value because the player's id may already name the next gift when the answer
        // arrives, and the rewards shown must be those of the gift asked for.
        const uint8_t claimed = currentId();
        const auto callback = onSuccess([this, claimed] {
            closeUI();
            showGetProps(tables().rewardItems(rewardOf(claimed)));
        });
        if (_holiday)
            request<msg::TakeHolidayGift>({claimed}, callback);
        else
            request<msg::TakeOnlineGift>({claimed}, callback);
    }

    bool _holiday;
    engine::TimerHandle _ticking;
};

class OnlineGift : public ChainGiftPopup {
public:
    OnlineGift() : ChainGiftPopup(false) {}
};

class HolidayGift : public ChainGiftPopup {
public:
    HolidayGift() : ChainGiftPopup(true) {}
};

REGISTER_SCREEN(UIType_OnlineGift);
REGISTER_SCREEN(UIType_HolidayGift);

} // namespace velmora
