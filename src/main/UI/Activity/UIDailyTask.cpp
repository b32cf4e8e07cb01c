/*
 * Scores the day's tasks against the player's counters and turns the sum into a progress bar and
 * five claimable boxes. Opening the screen and the player-data event run the same pass:
 * openUISuccessListener adds up the points and lists the rows, then refreshAwardView draws the bar
 * and boxes from _activeAllValue. Box taps read that same sum, so it has to be complete before
 * anything is drawn or claimed. A claim only sends a request; the new box state arrives through
 * the player event. A second, simpler screen lays out a fixed grid of slots without reading any
 * player data.
 */
#include "main/UI/City/Destinations.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Navigation/HubArguments.h"
#include "main/UI/Rewards/UIBoxRewardTip.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

// Points needed for each box, in rising order: box n uses PERCENT[n - 1]. They compare directly
// with the point sum because the full bar is 100 points. Boxes must match the number of entries.
constexpr int PERCENT[] = {15, 30, 50, 75, 100};
constexpr int ACTIVEMAXVALUE = 100, Task_ITEMCELL_COUNT = 2, Boxes = 5;

/// The counter of each task by its number; the table's rows 6 to 9 use the task screen's counters.
int counterOf(int task) {
    return GetPlayer().dailyTaskCounter(task);
}

// These flags are indexed by the box number itself, 1 to 5, unlike PERCENT, which starts at 0. Any
// value but 0 counts as claimed.
int claimedFlag(int box) {
    return GetPlayer()._DailyTaskReardStates[box];
}

} // namespace

/// The day's activity tasks, two to a row, under a bar of points with five boxes.
class UIDailyTask : public UIBase {
public:
    UIDailyTask() : UIBase("UIDailyTask.csb") {
        onTap("_closeButton", [this] { closeUI(); });
        for (int box = 1; box <= Boxes; ++box)
            onTap(fmt::format("_awardFrameImage{}", box), [this, box] { boxTouched(box); });
    }

    void Open() {
        openUISuccessListener();
        addUIAction("_panelBg", UIActionType::Pop);
        addUIAction("_bgImage", UIActionType::Fade);
        addEvent(GameEvent_MyselfInfoChange, [this] { openUISuccessListener(); });
        addEvent(GameEvent_reOpenUI, [this] { reOpenUI(); });
    }

    void Close() override {
        showQucickBuy(true, -50, 0);
        // Puts out the glows that refreshAwardView lights on these same nodes.
        relight(bind("_barGlowNode"), {}, false);
        for (int box = 1; box <= Boxes; ++box) {
            relight(bind(fmt::format("_frameGlow{}", box)), {}, false);
            relight(bind(fmt::format("_imageGlow{}", box)), {}, false);
        }
    }

private:
    // Rebuilds everything from the current counters. The sum starts again at 0 on each call, since
    // the player event runs this repeatedly and points would otherwise pile up.
    void openUISuccessListener() {
        _activeAllValue = 0;
        std::vector<int> rows;
        for (const DailyTaskRow& task : tables()._dailyTaskDataManager) {
            if (counterOf(task.id) >= task.times) _activeAllValue += task.score;
            // Odd ids open a row: 1, 3 and 5 pass because (id - 1) % 2 is 0. fillRow reaches the
            // even id as first + 1, so an even task appears only through the odd one before it.
            if ((task.id - 1) % Task_ITEMCELL_COUNT == 0) rows.push_back(task.id);
        }
        _rows.show(rows);
        refreshAwardView();
    }

    void fillRow(View& row, int first) {
        for (int slot = 1; slot <= Task_ITEMCELL_COUNT; ++slot) {
            const int n = first + slot - 1;
            const DailyTaskRow* task = tables()._dailyTaskDataManager.find(n);
            // With an odd number of tasks the last row has no second task, so its panel is hidden
            // and the rest of the slot is skipped.
            row.setShown(fmt::format("_panel{}", slot), task != nullptr);
            if (!task) continue;
            // Progress beyond the target is cut off, so 5 out of 3 reads 3/3 with a full bar. A
            // target of 0 counts as done, and the percentage below then takes 100 instead of
            // dividing by 0.
            const int counter = std::min(counterOf(n), task->times);
            const bool done = counter >= task->times;
            row.setText(fmt::format("_itemName{}", slot), task->goal);
            row.setText(fmt::format("_huoyueValue{}", slot), formatText("+%d活跃", task->score));
            row.setText(fmt::format("_taskTimes{}", slot), fmt::format("{}/{}", counter, task->times));
            row.bind<ProgressBar>(fmt::format("_itemLoadingbar{}", slot))
                .setPercent(task->times > 0 ? 100.f * float(counter) / float(task->times) : 100.f);
            row.setShown(fmt::format("_itemButton{}", slot), !done);
            row.setShown(fmt::format("_taskFinishImage{}", slot), done);
            row.setShown(fmt::format("_maskImage{}", slot), done);
            onTap(row.bind<Widget>(fmt::format("_itemButton{}", slot)), [this, n] { taskItemButtonTouched(n); });
        }
    }

    void refreshAwardView() {
        setText("_huoyueValue", std::to_string(_activeAllValue));
        // At 60 points the bar stands at 60 percent and the glow sits at 0.6 of the bar's width.
        // Sums above 100 keep both at the right end.
        const float percent = std::min(100.f, 100.f * float(_activeAllValue) / ACTIVEMAXVALUE);
        bind<ProgressBar>("_loadingBar").setPercent(percent);
        Node& barGlow = bind("_barGlowNode");
        const engine::Size bar = barGlow.size();
        relight(barGlow, "T_u_GXjindutiaoguang.csb", true, {bar.width * percent / 100, bar.height / 2});
        for (int box = 1; box <= Boxes; ++box) {
            // At 60 points boxes 1 to 3 (15, 30, 50) are reached and 4 and 5 are not. A reached
            // box glows until claimed and loses its number; the image tells locked, claimed and
            // claimable apart.
            const bool reached = _activeAllValue >= PERCENT[box - 1];
            const bool claimed = claimedFlag(box) != 0;
            relight(bind(fmt::format("_frameGlow{}", box)), "T_u_kejiesuoguangxiao.csb", reached && !claimed);
            relight(bind(fmt::format("_imageGlow{}", box)), "T_u_kejiesuoguangxiao2.csb", reached && !claimed);
            setText(fmt::format("_boxText{}", box), std::to_string(PERCENT[box - 1]));
            setShown(fmt::format("_boxText{}", box), !reached);
            setImage(fmt::format("_boxImage{}", box), !reached  ? "#UI_gx_baoxiang_02.png"
                                                      : claimed ? "#UI_gx_baoxiang_03.png"
                                                                : "#UI_gx_baoxiang_01.png");
        }
    }

    // Only a box that is reached and unclaimed sends a request; in the other cases the tap opens
    // the reward preview.
    void boxTouched(int box) {
        if (claimedFlag(box) == 0 && _activeAllValue >= PERCENT[box - 1]) {
            // The reply marks the box claimed, and this screen redraws on the player's event.
            request<msg::DailyTaskAward>({box}, onSuccess([box] {
                                             // The callback holds the box number and nothing of
                                             // the screen, so the popup does not depend on this
                                             // screen's state.
                                             const DailyRewardRow& row = tables()._dailyRewardDataManager.at(box);
                                             showGetProps(tables().rewardItems(row.rewardID));
                                         }));
            return;
        }
        OpenUI(UIType_UIBoxRewardTip, {.kind = BoxRewardKind::Daily, .index = box, .received = claimedFlag(box) != 0});
    }

    /// Leaves this screen open but hidden; it shows again when the target closes.
    void taskItemButtonTouched(int n) {
        // Checks the target before hiding. In the other order, a missing target would leave this
        // screen hidden with nothing open whose closing could bring it back.
        const auto hideFor = [this](UIType type, auto arguments) {
            if (!hasUIScreen(type)) return CreateTipAction("暂未开放");
            setVisible(false);
            detail::openScreen(type, std::move(arguments));
        };
        switch (n) {
        case 1: return hideFor(UIType_CustomMap, std::any{});
        case 2: return hideFor(UIType_EquipUI, std::any(UIEquipArgs{.tab = 4}));
        case 3: return hideFor(UIType_UISmelt, std::any{});
        case 4:
        case 8: return hideFor(UIType_UIRecruit, std::any{});
        case 5: return hideFor(UIType_UIActivity, std::any(UIActivityArgs{.tab = 5}));
        case 6:
        case 7:
            // The feature gate comes before hideFor, so a locked feature gives its own message and
            // this screen stays visible.
            if (!isFeatureOpen(GuideFeature::Drill)) return CreateTipAction("开启训练后才可前往");
            return hideFor(UIType_TrainUI, std::any{});
        // Tasks without a destination ignore the tap.
        default: return;
        }
    }

    // Built after the UIBase part, whose layout bind looks into. Each value in the list is the
    // first task id of a row.
    List<int> _rows{bind<TableView>("_pageView"), "UIDailyTaskItem.csb",
                    [this](View& row, const int& first) { fillRow(row, first); }};
    int _activeAllValue = 0;
};

/// Ten empty task slots, for a list that has no content yet.
class UIEveryTask : public UIBase {
public:
    UIEveryTask() : UIBase("UIEveryTask.csb") {
        onTap("_closeButton", [this] { closeUI(); });
    }

    // Each number is the first slot of a pair, so five rows cover slots 1 to 10.
    void Open() { _rows.show({1, 3, 5, 7, 9}); }

private:
    static void fillRow(View& row, int first) {
        for (int slot = 1; slot <= Task_ITEMCELL_COUNT; ++slot) {
            row.setShown(fmt::format("_taskFinishImage{}", slot), false);
            row.setShown(fmt::format("_maskImage{}", slot), false);
            // The tag numbers the buttons across rows: the row starting at 3 tags its two buttons
            // 3 and 4.
            row.bind(fmt::format("_itemButton{}", slot)).setTag(first + slot - 1);
        }
    }

    List<int> _rows{bind<TableView>("_pageView"), "UIEveryTaskItem.csb", fillRow};
};

REGISTER_SCREEN(UIType_DailyTask);
REGISTER_SCREEN(UIType_EveryTask);

} // namespace velmora
