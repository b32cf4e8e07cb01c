/*
 * Shows seven login gifts, of which one day at a time is enlarged with its own picture and a frame
 * around its day in the strip. The constructor builds all seven entries; refreshItemState then
 * updates their claim marks, and selectItemTag changes which one is in view. Open refreshes first
 * and then selects the next gift to claim. Later changes of the player's data refresh the marks
 * and repeat the current selection.
 */
#include "main/Game/States.h"
#include "main/Guide/GuideActor.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

constexpr int WeekDays = 7, RewardSlots = 4;
constexpr std::string_view DayNames[] = {"第一天", "第二天", "第三天", "第四天", "第五天", "第六天", "第七天"};
constexpr engine::Color ChosenLabel{255, 223, 172}, ChosenOutline{128, 60, 0}, PlainLabel{163, 131, 105};
constexpr engine::Color ClaimedTint{127, 127, 127};

/// The login award names its currencies in its own words.
std::string rewardName(int itemId) {
    constexpr std::array CurrencyWords{"元宝", "铜币", "经验", "荣誉", "声望", "战力"};
    return isCurrency(itemId) ? CurrencyWords[size_t(itemId - 1)] : awardName(itemId);
}

} // namespace

/// The gifts of the first seven days that the lord logs in, one a day in order; any day may be looked at.
class WeekAward : public UIBase {
public:
    WeekAward() : UIBase("WeekAward.csb") {
        // While the tutorial's chapter of the award leads through it, the chapter closes it. Any other time the
        // player may, also before that chapter, since the city may let him open it then.
        onTap("close", [this] {
            if (session().gGuideStep != guide::AwardsChapter || !guide::gIsGuideEnd()) closeUI();
        });
        for (int day = 1; day <= WeekDays; ++day) {
            View& entry = bind(fmt::format("_item{}", day)).add<View>("WeekAwardItem.csb");
            initItem(entry, day);
            setText(fmt::format("Text_{}", day), DayNames[day - 1]);
            onTap(fmt::format("_daySprite{}", day), [this, day] { selectItemTag(day); });
            _entries.push_back(&entry);
        }
    }

    void Open() {
        addUIAction("_bgImage", UIActionType::Fade);
        addUIAction("_root", UIActionType::Pop);
        addEvent(GameEvent_MyselfInfoChange, [this] { refreshItemState(); });
        refreshItemState();
        // _dayTaked counts the gifts already taken, so 2 selects day 3. After the seventh, 8 is
        // cut back to 7 and the last day stays in view.
        selectItemTag(std::min(GetPlayer()._dayTaked + 1, WeekDays));
    }

private:
    void initItem(View& entry, int day) {
        const auto rewards = tables().rewardItems(tables()._sevenDayConfig.at(day).rewardid);
        for (int slot = 1; slot <= RewardSlots; ++slot) {
            const bool used = slot <= int(rewards.size());
            // Hides the parent of the award node, so that everything placed in the same slot
            // disappears with it.
            entry.bind(fmt::format("_awardNode{}", slot)).parent()->setVisible(used);
            if (!used) continue;
            const ItemAmount reward = rewards[size_t(slot - 1)];
            AwardItem& tile = AwardItem::at(entry.bind(fmt::format("_awardNode{}", slot)));
            tile.setOptions({.swallowTouch = false});
            tile.show(reward);
            entry.setText(fmt::format("_amountText{}_0", slot), rewardName(reward.id));
        }
        onTap(entry.bind<Widget>("_receiveBtn"), [this, day] { onReceiveBtnClicked(day); });
    }

    void refreshItemState() {
        for (int day = 1; day <= WeekDays; ++day) {
            const View& entry = *_entries[size_t(day - 1)];
            const ClaimState state = States::getWeekLoginState(day);
            entry.setShown("_receiveBtn", state == ClaimState::RECEIVE);
            entry.setShown("_receivedSprite", state == ClaimState::RECEIVED);
            entry.setShown("_unReceivedSprite", state == ClaimState::UNRECEIVED);
            // A claimed day is darkened to about half brightness; white restores the full colours
            // for the other states.
            entry.bind("_itemPanel")
                .setTint(state == ClaimState::RECEIVED ? ClaimedTint : engine::Color{255, 255, 255});
            // The label under a day turns into the claimed notice, and otherwise returns to the
            // day's name.
            setText(fmt::format("Text_{}", day),
                    state == ClaimState::RECEIVED ? std::string_view("已领取") : DayNames[day - 1]);
        }
        // Selecting the same day again updates its label outline, which depends on the claim
        // state. Before the first selection _selected is 0, and there is nothing to repeat.
        if (_selected != 0) selectItemTag(_selected);
    }

    /// Shows one day's rewards and picture, and moves the selection frame onto its day.
    void selectItemTag(int day) {
        _selected = day;
        for (int each = 1; each <= WeekDays; ++each) {
            Node& item = bind(fmt::format("_item{}", each));
            item.setScale(each == day ? 1.f : 0.f);
            item.setVisible(each == day);
            Text& label = bind<Text>(fmt::format("Text_{}", each));
            label.setColor(each == day ? ChosenLabel : PlainLabel);
            // A claimed day keeps the chosen colour when selected but gets no outline; width 0
            // also removes the outline from the day that was left.
            const bool outlined = each == day && States::getWeekLoginState(each) != ClaimState::RECEIVED;
            label.setOutline(ChosenOutline, outlined ? 1.f : 0.f);
        }
        setImage("_curbg", fmt::format("meishu/ui/BackGround/UI_rchd_qrdl_peitu_{}.png", day));
        setImage("_curTip", fmt::format("#UI_rchd_qrdl_wenzi_{}.png", day));
        Node& strip = bind("_dayListSprite");
        const Node& chosen = bind(fmt::format("_daySprite{}", day));
        // The day's centre goes through world coordinates into those of the strip, because the
        // frame is a child of the strip and the day sprite need not share its coordinate space.
        const engine::Vec2 centre = strip.toLocal(chosen.toWorld(chosen.size().center()));
        // The looping frame is created at the first selection and merely moved afterwards;
        // creating it each time would pile up animations on the strip.
        if (!_frame)
            _frame = CreateAnimation(strip, "csb/texiao/ui/T_u_tubiaoxuanzhong.csb", "animation0",
                                     {.position = centre, .loop = true, .zOrder = 5});
        else
            _frame->setPosition(centre);
    }

    // The request names no day. The day is kept just to look up the rewards that the popup shows
    // on success.
    void onReceiveBtnClicked(int day) {
        request<msg::SevenDay>({}, onSuccess([day] {
                                   const auto rewards = tables().rewardItems(tables()._sevenDayConfig.at(day).rewardid);
                                   DispatchEvent(GameEvent_UIRedPoint, true);
                                   showGetProps(rewards);
                               }));
    }

    // Holds the entry of day n at index n - 1, filled once in the constructor.
    std::vector<const View*> _entries;
    // The day in view, 1 to 7, or 0 before the first selection.
    int _selected = 0;
    // Null until the first selection. The animation is attached to _dayListSprite, and this
    // pointer just serves to move it.
    Animation* _frame = nullptr;
};

REGISTER_SCREEN(UIType_WeekAward);

} // namespace velmora
