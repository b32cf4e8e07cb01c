/*
 * Lists the lord's tasks on one tab and the daily activity tasks on the other, both through a
 * single list widget and row layout. Open builds both data lists and picks the tab; refreshView
 * then turns the current list into TaskLine positions, which fill resolves back into an entry when
 * it draws a row. Claiming sends a request and plays an effect on success, while the rows change
 * through the two update events registered in Open. The data must therefore be built before
 * refreshView runs.
 */
#include "main/Game/States.h"
#include "main/ServerData/TaskServerDataManager.h"
#include "main/UI/City/Destinations.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Navigation/HubArguments.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/Effects.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

// Tabs count from 1, which leaves 0 free to mean that no tab is chosen yet.
enum { TASK_TAB = 1, ACTIVE_TAB };
// The values are also the sort order of the daily list: claimable first, then unfinished, then
// claimed.
enum { ACTIVE_RECIVE_STATE = 0, ACTIVE_UNRECIVE_STATE, ACTIVE_RECIVEFINISH_STATE };
constexpr int RewardSlots = 5;
constexpr int ActiveTaskCount = 9;
constexpr float NameAfterIcon = 62, NameWithoutIcon = 24, NameHeight = 106;

struct ActiveRow {
    int id = 0;
    int finishTimes = 0;
    int state = ACTIVE_UNRECIVE_STATE;
};

/// A row of the list: the position in the task list on the first tab, a daily row on the second.
struct TaskLine {
    int tab = TASK_TAB;
    size_t index = 0;
};

// Fills the five reward holders of a row. Holders beyond the reward count are hidden, so a row
// drawn again with fewer rewards shows no leftovers; rewards past the fifth are not drawn.
void showRewardStrip(const View& row, int rewardId) {
    const auto rewards = tables().rewardItems(rewardId);
    for (int slot = 1; slot <= RewardSlots; ++slot) {
        Node& holder = row.bind(fmt::format("_itemFrame{}", slot));
        holder.setVisible(slot <= int(rewards.size()));
        if (slot <= int(rewards.size())) AwardItem::at(holder).show(rewards[size_t(slot - 1)]);
    }
}

void celebrate() {
    PlaySound1("ui_chenggong_01");
    playAniAndRemove(engine::director().scene(), engine::director().scene().size().center(), "T_u_ziti_renwu.csb", 100);
}

} // namespace

/// The lord's main and side tasks, and the day's activity tasks.
class UITask : public UIBase {
public:
    UITask() : UIBase("UITaskNew.csb") {
        onTap("_closeButton", [this] { closeUI(); });
    }

    void Open() {
        // Matches no tab, so changeButtonState does not take the first selection after opening for
        // a repeated one and drop it.
        _selecetTabIndex = 0;
        initTaskList();
        initAcitiveData();
        // The daily tab comes up first just when it has something to announce and the task tab has
        // nothing finished.
        const bool dailyFirst = !GetTaskServerDataManager().checkTaskFinish() && States::checkStateDailyTask();
        _tabs.select(dailyFirst ? ACTIVE_TAB : TASK_TAB);
        updateView();
        addUIAction("_bgImage", UIActionType::Fade);
        addUIAction("_panelCenter", UIActionType::Pop);
        addEvent(GameEvent_UITaskUpdate_Succeed, [this] { updateView(); });
        addEvent(GameEvent_MyselfInfoChange, [this] { updateView(); });
    }

private:
    void changeButtonState(int tab) {
        // Choosing the current tab again changes nothing, so the list keeps its place; a real
        // change starts the new list from the top.
        if (tab == _selecetTabIndex) return;
        _selecetTabIndex = tab;
        refreshView(true);
    }

    void initTaskList() {
        _taskList = GetTaskServerDataManager().taskData();
        // State 2 with ids 5 and 9 comes before state 1 with id 3, in exactly that order. The id
        // settles ties, so the order does not depend on how the entries arrived.
        std::ranges::stable_sort(_taskList, [](const TaskEntry& left, const TaskEntry& right) {
            return left.state != right.state ? left.state > right.state : left.id < right.id;
        });
    }

    void initAcitiveData() {
        _activeAllData.clear();
        const PlayerSelfData& player = GetPlayer();
        for (int n = 1; n <= ActiveTaskCount; ++n) {
            const DailyTaskRow* row = tables()._dailyTaskDataManager.find(n);
            // A missing number is skipped and does not end the loop, so the position in
            // _activeAllData can differ from n - 1. That is why each row carries its own id.
            if (!row) continue;
            // Capped at the required number: a counter of 7 with 5 required is shown as (5/5), and
            // the test below still sees it as finished.
            ActiveRow active{.id = n, .finishTimes = std::min(player.dailyTaskCounter(n), row->times)};
            const int flag = player._DailyTaskReardStates[n];
            // The claimed flag counts just for finished tasks; the others keep the unfinished
            // default of ActiveRow.
            if (active.finishTimes >= row->times)
                active.state = flag == 0 ? ACTIVE_RECIVE_STATE : ACTIVE_RECIVEFINISH_STATE;
            _activeAllData.push_back(active);
        }
        std::ranges::stable_sort(_activeAllData, {}, &ActiveRow::state);
    }

    void updateView() {
        setShown("_tabRed1", GetTaskServerDataManager().checkTaskFinish());
        setShown("_tabRed2", States::checkStateDailyTask());
        // Just the list of the current tab is rebuilt, and this must come before refreshView,
        // which stores nothing but positions in it.
        if (_selecetTabIndex == TASK_TAB) initTaskList();
        if (_selecetTabIndex == ACTIVE_TAB) initAcitiveData();
        refreshView();
    }

    void refreshView(bool fromTop = false) {
        std::vector<TaskLine> lines;
        const size_t count = _selecetTabIndex == TASK_TAB ? _taskList.size() : _activeAllData.size();
        for (size_t index = 0; index < count; ++index)
            lines.push_back({_selecetTabIndex, index});
        fromTop ? _rows.showFromTop(std::move(lines)) : _rows.show(std::move(lines));
    }

    void fill(View& row, const TaskLine& line) {
        // Both kinds of line share one row layout, and a task cell does not touch _recivedSprite.
        // Without this reset, a row last used for a claimed daily task could keep its mark.
        for (const auto name : {"_taskStateImage", "_taskReciveButton", "_taskGotoButton", "_recivedSprite"})
            row.setShown(name, false);
        if (line.tab == TASK_TAB)
            initTaskCell(row, line.index);
        else
            initActiveCell(row, line.index);
    }

    void initTaskCell(View& row, size_t index) {
        const auto& tasks = _taskList;
        row.setShown("_taskProgressText", false);
        row.setShown("_taskTypeImage", true);
        // An index past the end or an id without a table row gives null, and the row then hides
        // its content.
        const TaskRow* task = index < tasks.size() ? tables()._TaskDataManager.find(tasks[index].id) : nullptr;
        row.setShown("_content", task != nullptr);
        if (!task) return;
        const TaskEntry entry = tasks[index];
        // Each kind of cell sets the position itself, as the row may last have served the other
        // kind: 62 leaves room for the type icon, 24 is used without it.
        row.bind("_taskNameText").setPosition({NameAfterIcon, NameHeight});
        row.setText("_taskNameText", task->name);
        row.setText("_taskDescText", task->desc);
        row.setImage("_taskTypeImage", task->type == 1 ? "#UI_rw_zhuxian.png" : "#UI_rw_zhixian.png");
        const bool finished = entry.state == G_TASK_STATE_FINISHED;
        row.setShown("_taskStateImage", finished);
        row.setShown("_taskReciveButton", finished);
        row.setShown("_taskGotoButton", !finished);
        showRewardStrip(row, task->rewardid);
        // The id is captured by value, so the button does not depend on _taskList, which is
        // replaced on every rebuild.
        onTap(row.bind<Widget>("_taskReciveButton"),
              [this, id = entry.id] { request<msg::TaskFinish>({id}, onSuccess([] { celebrate(); })); });
        onTap(row.bind<Widget>("_taskGotoButton"), [this, type = task->tasktype] {
            // Types other than 1, 3 and 12 have no destination here; the window just closes.
            closeUI();
            if (type == 1 || type == 3) OpenUI(UIType_CustomMap);
            if (type == 12) OpenUI(UIType_Technology);
        });
    }

    void initActiveCell(View& row, size_t index) {
        const ActiveRow active = _activeAllData.at(index);
        const DailyTaskRow& task = tables()._dailyTaskDataManager.at(active.id);
        row.setShown("_content", true);
        row.setShown("_taskTypeImage", false);
        row.setShown("_taskProgressText", true);
        // The three states exclude one another: claimable shows the state image and claim button,
        // claimed the stamp, unfinished the go button.
        row.setShown("_taskStateImage", active.state == ACTIVE_RECIVE_STATE);
        row.setShown("_taskReciveButton", active.state == ACTIVE_RECIVE_STATE);
        row.setShown("_recivedSprite", active.state == ACTIVE_RECIVEFINISH_STATE);
        row.setShown("_taskGotoButton", active.state == ACTIVE_UNRECIVE_STATE);
        row.bind("_taskNameText").setPosition({NameWithoutIcon, NameHeight});
        row.setText("_taskNameText", task.goal);
        row.setText("_taskProgressText", formatText("(%d/%d)", active.finishTimes, task.times));
        row.setText("_taskDescText", task.desc);
        showRewardStrip(row, task.rewardid);
        onTap(row.bind<Widget>("_taskReciveButton"),
              [this, id = active.id] { request<msg::DailyTaskAward>({id}, onSuccess([] { celebrate(); })); });
        onTap(row.bind<Widget>("_taskGotoButton"), [this, skip = task.skip] {
            closeUI();
            goTo(skip);
        });
    }

    // Being static, it uses nothing of the window, which its caller has already closed. A locked
    // destination answers with a tip and opens no screen.
    static void goTo(int skip) {
        switch (skip) {
        case 1: OpenUI(UIType_CustomMap); break;
        case 2: OpenUI(UIType_EquipUI, {.tab = 4}); break;
        case 3: OpenUI(UIType_UISmelt); break;
        case 4: OpenUI(UIType_UIRecruit); break;
        case 5: OpenUI(UIType_UIActivity, {.tab = 5}); break;
        case 6:
            if (!isFeatureOpen(GuideFeature::Drill)) return CreateTipAction("开启训练后才可前往");
            OpenUI(UIType_TrainUI);
            break;
        case 7:
            // Level 10 must be passed, so a _MaxLevel of 10 is still refused and 11 opens the
            // arena.
            if (GetPlayer()._MaxLevel < 11) return CreateTipAction("通过关卡10可开启");
            openArena();
            break;
        case 8:
            if (!isFeatureOpen(GuideFeature::CityAttack)) return CreateTipAction("通过第12关开启国战");
            CloseUI(UIType_BottomList, Closing::AtOnce);
            openWorldMap();
            break;
        default: break;
        }
    }

    Tabs _tabs{*this, "_tabButton", 2, [this](int tab) { changeButtonState(tab); }};
    List<TaskLine> _rows{bind<TableView>("_viewNode"), "UITaskItem.csb",
                         [this](View& row, const TaskLine& line) { fill(row, line); }};
    // The tab in view, TASK_TAB or ACTIVE_TAB, or 0 before the first selection.
    int _selecetTabIndex = 0;
    std::vector<TaskEntry> _taskList; ///< as last built: the higher state first, then by id
    // Sorted by state; tasks of equal state stay in the order of their numbers.
    std::vector<ActiveRow> _activeAllData;
};

REGISTER_SCREEN(UIType_Task);

} // namespace velmora
