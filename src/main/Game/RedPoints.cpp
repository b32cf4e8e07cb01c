/*
 * Answers whether a red dot should show, working it out from the shared data managers and the
 * player's data at each call. checkRedPointTip picks one test per dot type; short tests stand in
 * its switch, longer ones in the unnamed namespace. Timed offers go through hasEnded, which
 * compares a stored end time with the wall clock. formationsWithRoom backs one of the dots and,
 * like hasFreeForgeRefresh, can also be called directly.
 */
#include "main/Game/RedPoints.h"

#include "engine/base/Clock.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/SevenTaskDataManager.h"
#include "main/ServerData/TaskServerDataManager.h"
#include "main/ServerData/Technology.h"

namespace velmora {
namespace {

constexpr int MostPickedSoldiers = 5;
constexpr int HighRecruitVip = 3, HighForgeVip = 2;
constexpr int FirstSoul = 15001, LastSoul = 15155, SoulsPerHero = 10;
constexpr int DailyBoxPoints[] = {15, 30, 50, 75, 100};
constexpr int TargetDays = 7;

// An end time equal to the current moment already counts as ended.
bool hasEnded(int64_t endTime) {
    return endTime <= engine::wallClock().now();
}

// Needs at least one line in state 0 and fewer than five in other states. Of 7 lines, 4 picked
// gives true and 5 gives false; 3 lines that are all picked give false, as does an empty list.
bool hasRoomForIdleSoldiers() {
    const auto& lines = GetCharacterServerDataManager()._OwnSolderList;
    const auto picked = std::ranges::count_if(lines, [](const auto& line) { return line.second._CurrentState != 0; });
    return picked < std::ssize(lines) && picked < MostPickedSoldiers;
}

// Entry 5 is enough for every player, while entry 6 counts only from VIP level 3.
bool hasFreeRecruit() {
    const auto& ends = GetGlobalData()._RecruitTime;
    return hasEnded(ends[5]) || (hasEnded(ends[6]) && GetPlayer()._VIPLevel >= HighRecruitVip);
}

// Ten of one id are needed: 6 of one soul and 4 of another do not add up.
bool hasSoulsToMerge() {
    return std::ranges::any_of(GetItemDataManager()._AllItemTable, [](const auto& stack) {
        const int id = stack.second._ItemTableID;
        return id >= FirstSoul && id <= LastSoul && GetItemDataManager().GetItemCount(id) >= SoulsPerHero;
    });
}

bool canResearch() {
    const Technology& technology = GetServerTechnologyDataManager();
    return std::ranges::any_of(technology.getAllTechs(), [&](const auto& group) {
        return technology.getState(group.first) == Technology::NORMAL;
    });
}

// States are indexed from 1 and thresholds from 0, hence `box - 1`. With 60 points boxes 1 to 3
// are reached, so one state of 0 among them gives true.
bool hasDailyBox(int points) {
    for (int box = 1; box <= std::ssize(DailyBoxPoints); ++box)
        if (GetPlayer()._DailyTaskReardStates[box] == 0 && points >= DailyBoxPoints[box - 1]) return true;
    return false;
}

bool hasSevenTargetAward() {
    const SevenTaskDataManager& targets = GetSevenTaskData();
    for (const auto& [task, state] : targets.GetTaskAwardStateList())
        if (state == SevenTaskDataManager::AWARD) return true;
    for (int day = 1; day <= TargetDays; ++day)
        if (targets.GetTargetAwardState(day) == SevenTaskDataManager::AWARD) return true;
    return false;
}

} // namespace

bool checkRedPointTip(RedPointType type, std::optional<int> activityPoints) {
    const PlayerSelfData& player = GetPlayer();
    switch (type) {
        using enum RedPointType;
    case HeroEquipment:
    case EquipmentTab: return GetCharacterServerDataManager().CheckWarriorEquip();
    case IdleSoldiers: return hasRoomForIdleSoldiers();
    case FreeRecruit: return hasFreeRecruit();
    case SoulsToMerge: return hasSoulsToMerge();
    case Research: return canResearch();
    case FormationRoom: return !formationsWithRoom().empty();
    case FinishedTask: return GetTaskServerDataManager().checkTaskFinish();
    // Without points no box can be judged, so the dot stays off; the test also guards the
    // dereference.
    case DailyBox: return activityPoints && hasDailyBox(*activityPoints);
    case MapAward: return std::ranges::count(GetMapData()._MapAwardList, 0, &MapAwardEntry::state) > 0;
    case OnlineGift: return hasEnded(player._onlineCd);
    case FreeWealthDraw: return player._BuyGoldTimes < PlayerSelfData::FreeWealthDraws;
    case SevenTarget: return hasSevenTargetAward();
    case HolidayGift: return hasEnded(player._onlineCdH);
    case Never: break;
    }
    return false;
}

// Stays empty while GetLeaderCount is below the limit. With a limit of 5, enough leaders and
// formations holding 5, 5 and 2, the third is listed.
std::vector<int> formationsWithRoom() {
    const auto& army = GetCharacterServerDataManager();
    const int limit = GetServerTechnologyDataManager().getMaxPvp();
    std::vector<int> teams;
    for (int team = 1; team <= TeamCount && army.GetLeaderCount() >= limit; ++team)
        if (army.GetCurrentZhenXingWuJiangCount(team) < limit) teams.push_back(team);
    return teams;
}

bool hasFreeForgeRefresh() {
    const auto& ends = GetGlobalData()._SmeltTime;
    return hasEnded(ends[2]) || (hasEnded(ends[3]) && GetPlayer()._VIPLevel >= HighForgeVip);
}

} // namespace velmora
