/*
 * Works out what the player can claim or do, and which activities are over, from the player's
 * data, the config tables and the activity windows. Functions for one row combine a claimed bit
 * with a threshold into a state; the checkState functions scan such states for something
 * claimable, and several isOver functions scan them for everything claimed. Nothing is cached
 * here, so each answer follows the models as they are at the call. The bit fields do not share one
 * numbering: some use bit `row`, others bit `row - 1`.
 */
#include "main/Game/States.h"

#include "app/config/Edition.h"
#include "engine/base/Clock.h"
#include "engine/base/Lookup.h"
#include "main/Config/TableDataManager.h"
#include "main/Config/rows/TextCells.h"
#include "main/ServerData/AssistantDataManager.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/SevenTaskDataManager.h"
#include "protocol/messages/Activities.h"
#include "protocol/messages/Equipment.h"

#include <algorithm>
#include <cmath>

namespace velmora::States {
namespace {

using enum ClaimState;

constexpr int WeekDays = 7;
constexpr int SignDays = msg::Sign::Days;
constexpr int SignBoxes = msg::SignBox::Boxes;
constexpr int FirstRuneId = 35001;
constexpr int LastRuneId = 35120;
constexpr int RunesPerMerge = msg::ZhanqiMergeRune::RunesPerMerge;

// Claimed wins over reached, so a row stays RECEIVED even if its threshold is no longer met.
ClaimState claimState(bool claimed, bool reached) {
    return claimed ? RECEIVED : reached ? RECEIVE : UNRECEIVED;
}

/// How many of the rows 1 to `rows` are in the state wanted.
int countRows(int rows, auto stateOf, auto wanted) {
    // `stateOf` may return an optional: an empty one equals no wanted state, so a row without a
    // state is not counted.
    int count = 0;
    for (int row = 1; row <= rows; ++row)
        count += stateOf(row) == wanted;
    return count;
}

/// A table ends at its first missing row.
int rowsOf(const auto& table) {
    int rows = 0;
    while (table.contains(rows + 1))
        ++rows;
    return rows;
}

bool anyClaimable(int rows, auto stateOf) {
    return countRows(rows, stateOf, RECEIVE) > 0;
}

// Zero rows count as all claimed, so an empty table makes its activity look finished.
bool allClaimed(int rows, auto stateOf) {
    return countRows(rows, stateOf, RECEIVED) == rows;
}

ClaimState levelGiftState(int row) {
    return claimState(isHasReceivedLevelGift(row), GetPlayer()._Level >= tables()._levelGiftConfig.at(row).lv);
}

// Sums stacks per table id, because one rune may lie in several of them: stacks of 2 and 3 of the
// same id satisfy 5, but 2 and 3 of different ids do not. Returns as soon as one id has enough.
bool ownsRunes(int atLeast) {
    std::map<int32_t, int64_t> counts;
    for (const auto& [serverId, item] : GetItemDataManager()._AllItemTable) {
        if (item._ItemTableID < FirstRuneId || item._ItemTableID > LastRuneId) continue;
        if ((counts[item._ItemTableID] += item._CurrentItemCount) >= atLeast) return true;
    }
    return false;
}

// Only whole turns count: 250 spent at 100 a turn earns 2, so one is left after 1 used and none
// after 2. A price of zero or less gives no turns, and is tested first to keep it out of the
// division.
bool hasTurnsLeft(double spent, double pricePerTurn, int turnsUsed) {
    return pricePerTurn > 0 && std::floor(spent / pricePerTurn) > turnsUsed;
}

bool isClosed(ActivityWindowId window) {
    return !GetGlobalData().isActivityOpen(window);
}

// `_sevenTargetDay` counts from 0, as getSevenRechargeState compares it with `day - 1`; the seven
// days are 0 to 6, and 7 is the first value past them.
bool isFirstWeekOver() {
    return GetPlayer()._sevenTargetDay >= WeekDays;
}

} // namespace

std::vector<ClaimState> getLevelAwardStates() {
    std::vector<ClaimState> states;
    for (int row = 1; tables()._levelGiftConfig.contains(row); ++row)
        states.push_back(levelGiftState(row));
    return states;
}

ClaimState getCumuRechargeState(int tier) {
    return claimState(getCumuRechargeReceiveState(tier),
                      GetPlayer()._rmbNum >= tables().editionCumulativeCharge().at(tier).rmb);
}

ClaimState getHolidayRechargeState(int tier) {
    return claimState(getHolidayReceiveState(tier),
                      GetPlayer()._rmbNumH >= tables().editionHolidayTopUp().at(tier).rmb);
}

// Days count from 1 here but from 0 in the player's data. If `_sevenTargetDay` is 2, day 3 is
// today: short of its amount it is UNRECEIVED, while day 2 in the same position is TIMEOUT and day
// 4 is UNRECEIVED.
std::optional<ClaimState> getSevenRechargeState(int day) {
    const PlayerSelfData& player = GetPlayer();
    const int dayIndex = day - 1;
    const SevenRechargeDay* recharged = engine::findIn(player._sevenRechargeList, uint32_t(dayIndex));
    if (!recharged) return std::nullopt;

    // Must come before the amount is compared, so that a day still to come is never claimable.
    if (dayIndex > player._sevenTargetDay) return UNRECEIVED;
    // Tested before the timeout, so a past day whose amount was reached can still be claimed.
    if (double(recharged->money) >= tables().editionSevenDayRecharge().at(day).rmb)
        return getSevenRechargeReceiveState(day) ? RECEIVED : RECEIVE;
    return dayIndex == player._sevenTargetDay ? UNRECEIVED : TIMEOUT;
}

ClaimState getCurItemStateGrowFund(int row) {
    return claimState(getReceiveStateGrowFund(row), GetPlayer()._Level >= tables()._fundConfig.at(row).lv);
}

// Days are claimed in order. With 3 taken and the flag at 1, days 1 to 3 are RECEIVED, day 4 is
// RECEIVE and day 5 UNRECEIVED; with any other flag day 4 is UNRECEIVED too.
ClaimState getWeekLoginState(int day) {
    const PlayerSelfData& player = GetPlayer();
    return claimState(day <= player._dayTaked, day - 1 == player._dayTaked && player._dayFlag == 1);
}

// Day 1 is bit 0. A bit set for a day after today is ignored, so such a day stays NORMAL and is
// left out of getTotalSignCount.
SignDayState getSignState(int day) {
    const int today = GetPlayer()._signToday;
    if (day <= today && hasBit(GetPlayer()._signBox, day - 1)) return ITEM_STATE_CHECKED;
    return day < today ? ITEM_STATE_UNCHECKED : ITEM_STATE_NORMAL;
}

int getTotalSignCount() {
    return countRows(SignDays, getSignState, ITEM_STATE_CHECKED);
}

// Box 1 is bit 0. The threshold is the number of signed days in total, which need not be
// consecutive.
SignBoxState getAccItemState(int box) {
    if (hasBit(GetPlayer()._signAcc, box - 1)) return ACC_STATE_RECEIVED;
    return getTotalSignCount() >= tables()._signRewardConfig.at(box).days ? ACC_STATE_AWARD : ACC_STATE_NO_AWARD;
}

// Row 1 is bit 1 here, unlike the sign-in fields, where day 1 is bit 0.
bool isHasReceivedLevelGift(int row) {
    return hasBit(GetPlayer()._levelGiftReceived, row);
}

bool getCumuRechargeReceiveState(int tier) {
    return hasBit(GetPlayer()._rmbReceivedBox, tier);
}

bool getHolidayReceiveState(int tier) {
    return hasBit(GetPlayer()._rmbReceivedBoxH, tier);
}

// Day 1 is bit 0; the lower bound keeps the bit index from going negative for day 0.
bool getSevenRechargeReceiveState(int day) {
    return hasBit(GetPlayer()._sevenRechargeBox, std::max(day - 1, 0));
}

// Row 1 is bit 1, which leaves bit 0 free for the purchase flag.
bool getReceiveStateGrowFund(int row) {
    return hasBit(GetPlayer()._fundBox, row);
}

bool checkStateByRecruitWealth() {
    return AssistantDataManager::freeWealthDraws() > 0;
}

bool checkStateBySevenTarget() {
    constexpr auto award = SevenTaskDataManager::AWARD;
    const SevenTaskDataManager& targets = GetSevenTaskData();
    return std::ranges::any_of(targets.GetTaskAwardStateList(),
                               [](const auto& task) { return task.second == award; }) ||
           countRows(
               WeekDays, [&](int day) { return targets.GetTargetAwardState(day); }, award) > 0;
}

bool checkStateLevelGift() {
    return anyClaimable(rowsOf(tables()._levelGiftConfig), levelGiftState);
}

bool checkStateCumuRecharge() {
    return anyClaimable(rowsOf(tables().editionCumulativeCharge()), getCumuRechargeState);
}

// Days without a report yield an empty optional and so never count as claimable.
bool checkStateSevenRecharge() {
    return anyClaimable(WeekDays, getSevenRechargeState);
}

bool checkStateHoliday() {
    return anyClaimable(rowsOf(tables().editionHolidayTopUp()), getHolidayRechargeState);
}

// Row states ignore the purchase, so it has to be tested here; otherwise an unbought fund would
// show claimable rows once the level is reached.
bool checkStateGrowFund() {
    return getReceiveStateGrowFund(0) && anyClaimable(rowsOf(tables()._fundConfig), getCurItemStateGrowFund);
}

bool checkStateWeekLogin() {
    return anyClaimable(WeekDays, getWeekLoginState);
}

bool checkStateMonthCard() {
    return AssistantDataManager::GetMonthCardState() == ChoreState::ToDo;
}

// Missed days count as well as today: on day 10 with 8 signed this is true, whichever two are
// lacking.
bool checkStateSignMonth() {
    // The calendar has no 31st: on that day all thirty are past days.
    return std::min(GetPlayer()._signToday, SignDays) > getTotalSignCount() ||
           countRows(SignBoxes, getAccItemState, ACC_STATE_AWARD) > 0;
}

bool checkStateDailyTask() {
    const PlayerSelfData& player = GetPlayer();
    return anyClaimable(DailyTaskCount, [&](int task) {
        // A task without a config row counts as not reached, and its counter is not read.
        const auto* row = tables()._dailyTaskDataManager.find(task);
        return claimState(player._DailyTaskReardStates[task] != 0, row && player.dailyTaskCounter(task) >= row->times);
    });
}

bool checkStateSynRune() {
    return ownsRunes(RunesPerMerge);
}

// Needs both an empty slot, marked by rune id 0, and at least one rune to put there.
bool checkStateInlayRune() {
    return std::ranges::count(GetPlayer()._inlayRuneList, 0, &RuneInlay::runeId) > 0 && ownsRunes(1);
}

bool checkStateDialRecharge() {
    const double price = tables().parameter("rechargeturntable");
    // From the amounts themselves: a text rounded to cents may lose a turn.
    return hasTurnsLeft(GetPlayer()._dialRecharge, price, GetPlayer()._dialRechargeTimes);
}

bool checkStateDialConsum() {
    const double price = tables().parameter("consumptionturntable");
    return hasTurnsLeft(GetPlayer()._dialConsum, price, GetPlayer()._dialConsumTimes);
}

bool checkStateByActivityAll() {
    return checkStateByRecruitWealth() || checkStateBySevenTarget() || checkStateLevelGift() || checkStateMonthCard() ||
           checkStateCumuRecharge() || checkStateSignMonth() || checkStateGrowFund() || checkStateSevenRecharge() ||
           (!isOverRechargeDial() && checkStateDialRecharge()) || checkStateDialConsum();
}

bool checkStateByAssiatantAll() {
    using Assistant = AssistantDataManager;
    return !Assistant::GetTodayIsSign() || checkStateMonthCard() || checkStateByRecruitWealth() ||
           Assistant::GetRunWagonTimesIsHave() || Assistant::GetEmptyTrainCount() > 0 ||
           Assistant::GetMysteryIsFree() || Assistant::GetJunbeiFreeTimes(Chore::Tavern) > 0 ||
           Assistant::GetJunbeiFreeTimes(Chore::Smithy) > 0 || Assistant::GetShaChangTimesIsHave() ||
           Assistant::GetHgTimesIsHave();
}

bool isOverLevelGift() {
    return allClaimed(rowsOf(tables()._levelGiftConfig), levelGiftState);
}

bool isOverCumuRecharge() {
    return isClosed(ActivityWindowId::CumulativeRecharge);
}

// Before the window begins the activity is over whatever was reached. After its end it stays
// visible while a reward is still claimable, and the end moment itself still counts as open.
bool isOverHoliday() {
    const ActivityWindow* window = engine::findIn(GetGlobalData()._actTimes, ActivityWindowId::HolidayTopUp);
    const int64_t now = engine::wallClock().now();
    return !window || now < window->begin || (now > window->ended && !checkStateHoliday());
}

// An unbought fund is never over, whatever its rows say.
bool isOverGrowFund() {
    return getReceiveStateGrowFund(0) && allClaimed(rowsOf(tables()._fundConfig), getCurItemStateGrowFund);
}

bool isOverWeekLogin() {
    return allClaimed(WeekDays, getWeekLoginState);
}

// Outlasts the seven days for as long as an award is still waiting.
bool isOverSevenTarget() {
    return isFirstWeekOver() && !checkStateBySevenTarget();
}

bool isOverSevenRecharge() {
    return isFirstWeekOver() && !checkStateSevenRecharge();
}

bool isOverRechargeDial() {
    return isClosed(ActivityWindowId::LuckyWheels);
}

bool isOverMysteryFree() {
    return isClosed(ActivityWindowId::MysteryFreeRefresh);
}

bool isOverRecruitWealthDouble() {
    return isClosed(ActivityWindowId::WealthDouble);
}

// While the festival is open the current month decides. If it ended in September and the exchange
// is still open in October, September does. With no festival window, a closed exchange or a
// festival yet to begin, the result is SpringFestival.
FestivalTheme getFestivalActivityTag() {
    // The exchange outlasts the festival, and keeps the theme that the festival had at its end.
    int month = engine::wallClock().localTime().month;
    if (isClosed(ActivityWindowId::Festival)) {
        const auto& windows = GetGlobalData()._actTimes;
        const auto festival = windows.find(ActivityWindowId::Festival);
        if (festival == windows.end() || isClosed(ActivityWindowId::FestivalExchange) ||
            engine::wallClock().now() < festival->second.begin)
            return FestivalTheme::SpringFestival;
        month = engine::toLocalTime(festival->second.ended).month;
    }
    return festivalThemeOfMonth(month);
}

} // namespace velmora::States
