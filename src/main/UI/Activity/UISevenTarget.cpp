/*
 * Shows the seven-day targets as one page per day with its box reward, together with the task list
 * of the day in view. Open picks the starting day, turn moves between days, and both lead to
 * refreshTaskView, which sorts the tasks and stores their states for fillTask to draw. Claims pop
 * up the reward on success and announce GameEvent_UIRedPoint; states are read again when
 * GameEvent_UISevenTarget_Open arrives. The first configuration row of a day describes its box,
 * and the rows after it are the tasks.
 */
#include "main/Config/TableDataManager.h"
#include "main/ServerData/SevenTaskDataManager.h"
#include "main/UI/City/Destinations.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Navigation/HubArguments.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/ItemTip.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

using TargetState = SevenTaskDataManager::State;
constexpr int Days = 7, DayRewards = 3, StageType = 3, StageBase = 1000;
constexpr engine::Color Reached{255, 237, 189}, ReachedOutline{23, 127, 0};
constexpr engine::Color Going{255, 219, 141}, GoingOutline{16, 3, 0};

// Gives the caption of the day's claim button. UNFINISHED leaves the switch and shares the final
// return with any value outside the cases.
std::string_view dayLabel(TargetState state) {
    switch (state) {
    case SevenTaskDataManager::AWARD: return "领 取";
    case SevenTaskDataManager::RECIVED: return "已领取";
    case SevenTaskDataManager::UNOPEN: return "未开启";
    case SevenTaskDataManager::TIMEOUT: return "已过期";
    case SevenTaskDataManager::UNFINISHED: break;
    }
    return "未完成";
}

// An empty result means no stamp: AWARD and UNFINISHED get a button in the task row instead, and
// fillTask hides the sprite.
std::string_view stampOf(TargetState state) {
    switch (state) {
    case SevenTaskDataManager::RECIVED: return "#UI_rchd_qrmb_yilingqu.png";
    case SevenTaskDataManager::UNOPEN: return "#UI_rchd_qrmb_weikaiqi.png";
    case SevenTaskDataManager::TIMEOUT: return "#UI_rchd_qrmb_yiguoqi.png";
    default: return "";
    }
}

// Maps a task type to the screen where it can be worked on. The activity window closes first,
// whatever the type, so a type without a case ends with just that window closed.
void goTo(int type) {
    CloseUI(UIType_UIActivity);
    switch (type) {
    case 1:
    case 3: OpenUI(UIType_CustomMap); return;
    case 2: OpenUI(UIType_EquipUI, {.tab = 4}); return;
    case 4:
    case 5:
    case 6: OpenUI(UIType_UISmelt); return;
    case 7:
    case 8:
    case 9: OpenUI(UIType_UIRecruit); return;
    case 10: OpenUI(UIType_SoldierUI); return;
    case 11:
    case 13:
        // With the feature still locked, the tip is shown and the function leaves before the
        // bottom list is closed.
        if (!isFeatureOpen(GuideFeature::CityAttack)) return CreateTipAction("通过第12关开启国战");
        CloseUI(UIType_BottomList, Closing::AtOnce);
        return openWorldMap();
    case 12: OpenUI(UIType_Technology); return;
    default: return;
    }
}

} // namespace

/// The targets of the lord's first seven days, a day at a time.
class UISevenTarget : public UIBase {
public:
    UISevenTarget() : UIBase("UISevenTarget.csb") {
        onTap("_frontButton", [this] { turn(-1); });
        onTap("_nextButton", [this] { turn(+1); });
        PageView& pages = bind<PageView>("_pageView");
        // Days change only through the two buttons.
        pages.setTouchable(false);
        for (int day = 1; day <= targetCount(); ++day) {
            View& page = pages.addPage(engine::make<View>("UISevenItem1.csb"));
            // The front row carries the box rewards of the whole day; it is not a task.
            const auto rewards = tables()._sevenTargetConfig.at(day).front().boxItems();
            for (int k = 1; k <= DayRewards; ++k) {
                Node& holder = page.bind(fmt::format("_itemIconFrame{}", k));
                holder.setVisible(k <= int(rewards.size()));
                if (k <= int(rewards.size())) AwardItem::at(holder).show(rewards[size_t(k - 1)]);
            }
            page.setImage("_daySprite", fmt::format("#UI_rchd_qrmb_tianshu{}.png", day));
            onTap(page.bind<Widget>("_reciveButton"), [this, day] { claimDay(day); });
            _dayPages.push_back(&page);
        }
    }

    void Open() {
        // The player's day counts from 0 and the days here from 1. A stored 2 gives day 3 and page
        // index 2; a stored 7 gives day 8, past the last target, so the first page is shown.
        _curTargetDay = GetPlayer()._sevenTargetDay + 1;
        _curPageIndex = _curTargetDay;
        _shownPage = _curTargetDay > Days ? 0 : _curTargetDay - 1;
        bind<PageView>("_pageView").turnToPage(size_t(_shownPage));
        updateView();
        addEvent(GameEvent_UISevenTarget_Open, [this] { updateView(); });
    }

private:
    // Caps the configured days at seven, so that pages and turning share the same limit.
    static int targetCount() { return std::min<int>(Days, int(tables()._sevenTargetConfig.keys().size())); }

    /// The task list first: the day states read the task states that it has just worked out.
    void updateView() {
        refreshTaskView();
        refreshDayPages();
    }

    void turn(int by) {
        _shownPage = std::clamp(_shownPage + by, 0, targetCount() - 1);
        bind<PageView>("_pageView").turnToPage(size_t(_shownPage));
        // At either end the clamp leaves the page where it was, and the list need not be rebuilt.
        // On page 0, a step back gives 0 again, and 0 + 1 equals the day already listed.
        if (_shownPage + 1 == _curPageIndex) return;
        _curPageIndex = _shownPage + 1;
        refreshTaskView();
    }

    void refreshDayPages() {
        for (int day = 1; day <= int(_dayPages.size()); ++day) {
            const TargetState state = GetSevenTaskData().GetTargetAwardState(day);
            View& page = *_dayPages[size_t(day - 1)];
            // The claim button stays in place for every state but can be used just in AWARD; its
            // caption tells the other states apart.
            setAllowed(page.bind<Button>("_reciveButton"), state == SevenTaskDataManager::AWARD);
            page.setText("_reciveText", dayLabel(state));
        }
    }

    void refreshTaskView() {
        const auto states = GetSevenTaskData().GetTaskAwardStateList();
        // _curPageIndex can be 8 or more after the last day. It then falls back to day 1, matching
        // the page that Open turns to.
        const auto& rows = tables()._sevenTargetConfig.at(_curPageIndex > Days ? 1 : _curPageIndex);
        // Tasks that still need the player, claimable or unfinished, go into the first group;
        // claimed, unopened and expired ones follow in the second.
        std::vector<int> first, second;
        // Starts at 1 to skip the box row at the front.
        for (size_t i = 1; i < rows.size(); ++i) {
            const TargetState state = states.at(rows[i].id);
            (state == SevenTaskDataManager::AWARD || state == SevenTaskDataManager::UNFINISHED ? first : second)
                .push_back(rows[i].id);
        }
        // Orders the first group by the numeric value of its state. The sort is stable, so tasks
        // of equal state keep their table order, as the whole second group does.
        std::ranges::stable_sort(first, {}, [&states](int id) { return states.at(id); });
        first.insert(first.end(), second.begin(), second.end());
        // Stored before the list is shown, because fillTask looks up each id in _states and at()
        // throws for an id that is not there.
        _states = states;
        _tasks.show(first);
    }

    void fillTask(View& row, int id) {
        const SevenTask& task = GetSevenTaskData().GetSevenTaskData().at(id);
        const SevenTargetRow& info = *task.row;
        const TargetState state = _states.at(id);
        row.setImage("_typeIcon", info.icon + ".png");
        row.setText("_taskName", info.name);
        row.setText("_taskRemind", info.desc);
        // The row names its stamp as an award tile names its icon, so the reward is drawn in plain sprites.
        row.setImage("_itemIconFrame", fmt::format("#UI_gg_pingzhikuang_{}.png", awardQuality(info.itemid)));
        Sprite& icon = row.bind<Sprite>("_itemIcon");
        icon.setImage(GetPropPath(info.itemid));
        onTap(icon, [&icon, item = info.itemid] { showItemTip(icon, item); });
        row.setText("_itemNum", _bigN(info.num));
        // Tasks of type 3 show just the part below 1000, so a goal of 1005 reads as 5. The reached
        // test keeps the full numbers: 1012 is short of 2003 although 12 is more than 3.
        const bool stage = info.type == StageType;
        const int counter = stage ? task.counter % StageBase : task.counter;
        const int goal = stage ? task.parameter1 % StageBase : task.parameter1;
        const bool reached = task.counter >= task.parameter1;
        Text& label = row.bind<Text>("_taskState");
        label.setString(reached ? std::string("目标达成") : formatText("目标进度 %d/%d", counter, goal));
        label.setColor(reached ? Reached : Going);
        label.setOutline(reached ? ReachedOutline : GoingOutline, 1);
        ProgressBar& bar = row.bind<ProgressBar>("_taskProgress");
        bar.setImage(reached ? "#UI_rchd_qrmb_jindutiao2.png" : "#UI_rchd_qrmb_jindutiao1.png");
        // Rounding down keeps the bar from looking full too early: 2 of 3 gives 66, and 999 of
        // 1000 gives 99. The cap holds a counter beyond its goal at 100, and a goal of 0, such as
        // 2000 % 1000, counts as full instead of dividing by zero.
        bar.setPercent(goal > 0 ? std::min(100.f, std::floor(100.f * float(counter) / float(goal))) : 100.f);
        // The states split three ways: AWARD shows the claim button, UNFINISHED the go button, and
        // the remaining three a stamp.
        row.setShown("_reciveButton", state == SevenTaskDataManager::AWARD);
        row.setShown("_gotoButton", state == SevenTaskDataManager::UNFINISHED);
        const std::string_view stamp = stampOf(state);
        row.setShown("_awardSprite", !stamp.empty());
        if (!stamp.empty()) row.setImage("_awardSprite", stamp);
        onTap(row.bind<Widget>("_reciveButton"), [this, id] { claimTask(id); });
        onTap(row.bind<Widget>("_gotoButton"), [type = info.type] { goTo(type); });
    }

    void claimDay(int day) {
        const auto rewards = tables()._sevenTargetConfig.at(day).front().boxItems();
        // The message counts days from 0, so day 1 is sent as 0. The rewards are captured by value
        // and are ready for the popup when the reply comes.
        request<msg::SevenTargetAward>({day - 1}, onSuccess([rewards] {
                                           showGetProps(rewards);
                                           DispatchEvent(GameEvent_UIRedPoint, true);
                                       }));
    }

    void claimTask(int id) {
        const SevenTargetRow& info = *GetSevenTaskData().GetSevenTaskData().at(id).row;
        // The reward is put together before sending, so the reply handler needs neither the task
        // data nor this window.
        request<msg::SevenTaskAward>({id}, onSuccess([reward = ItemAmount{info.itemid, info.num}] {
                                         showGetProps({reward});
                                         DispatchEvent(GameEvent_UIRedPoint, true);
                                     }));
    }

    // Holds the page of day n at index n - 1; the views themselves belong to the page view.
    std::vector<View*> _dayPages;
    List<int> _tasks{bind<TableView>("_listView"), "UISevenItem2.csb",
                     [this](View& row, const int& id) { fillTask(row, id); }};
    // The snapshot taken by the last refreshTaskView, from which the rows are drawn.
    std::map<int, TargetState> _states;
    int _curTargetDay = 1;
    // The day whose tasks are listed, counted from 1. It can exceed 7 until the player turns a
    // page.
    int _curPageIndex = 1;
    int _shownPage = 0; ///< the index of the day page in view
};

REGISTER_SCREEN(UIType_UISevenTarget);

} // namespace velmora
