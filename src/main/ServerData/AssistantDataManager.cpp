/*
 * Works out the state, caption and remaining count of each chore from the player record, the
 * session record, the army, the config tables and the wall clock. The constructor takes the rows
 * from the table once; UpdateData then refreshes them in place, and GetAssitantData hands out a
 * reordered copy. A change in the other models therefore reaches the list only with the next
 * UpdateData, whereas the static queries read the models afresh at each call.
 */
#include "main/ServerData/AssistantDataManager.h"

#include "app/config/BuildSettings.h"
#include "engine/base/Clock.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/PlayerSelfData.h"
#include "protocol/messages/Units.h"
#include "protocol/messages/War.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr int ConvoyRuns = ConvoyRunsPerDay;
constexpr int PalaceChallenges = msg::OfficalChallenge::FreeChallenges;
constexpr int MonthCardDays = products::MonthCardDays;
constexpr int TopVipLevel = 14;
constexpr int DrillSlotsWithoutVip = msg::Train::OpenSlotsAtVipZero;
constexpr int MostSoldierDrillSlots = 9;

constexpr int minuteOfDay(int hour, int minute = 0) {
    return hour * 60 + minute;
}

/// When the world map's activities take place, in minutes of the local day.
struct Timetable {
    std::array<int, 2> bossStarts;
    int eveningEventEnd;
};
constexpr Timetable DefaultTimetable{{minuteOfDay(10), minuteOfDay(14)}, minuteOfDay(21)};
constexpr Timetable TwTimetable{{minuteOfDay(12), minuteOfDay(19, 30)}, minuteOfDay(22)};
constexpr int BossMinutes = 60;

// Clamping keeps the result between 0 and `allowed`: left(3, 5) is 0 and left(3, -1) is 3.
// `allowed` must not be negative, because std::clamp needs ordered bounds.
int left(int allowed, int used) {
    return allowed - std::clamp(used, 0, allowed);
}

// An end of 0, which stands for no cool-down, lies in the past and so counts as ended, as does the
// very second of the end.
bool hasEnded(int64_t cooldownEnd) {
    return cooldownEnd <= engine::wallClock().now();
}

int inDrill(const auto& units) {
    return int(std::ranges::count_if(units, [](const auto& unit) { return unit.second._TrainType != 0; }));
}

void showGift(AssistantEntry& entry, ChoreState state, const char* unavailable) {
    entry.state = state;
    entry.desc = state == ChoreState::Unavailable ? unavailable : state == ChoreState::ToDo ? "可领取" : "已领取";
}

// A chore with nothing left, or with a negative count, becomes Done and shows 0.
void showCount(AssistantEntry& entry, int times, const char* caption) {
    entry.state = times > 0 ? ChoreState::ToDo : ChoreState::Done;
    entry.desc = caption;
    entry.times = std::max(times, 0);
}

} // namespace

AssistantDataManager::AssistantDataManager() {
    for (const auto& row : tables()._AssistantConfig)
        _entries.push_back({.id = Chore(row.id), .name = row.name, .desc = row.desc});
}

void AssistantDataManager::UpdateData() {
    for (AssistantEntry& entry : _entries)
        update(entry);
}

void AssistantDataManager::update(AssistantEntry& entry) const {
    const PlayerSelfData& player = GetPlayer();
    switch (entry.id) {
    case Chore::SignIn:
        entry.state = GetTodayIsSign() ? ChoreState::Done : ChoreState::ToDo;
        entry.desc = GetTodayIsSign() ? "已签到" : "未签到";
        return;
    case Chore::VipGift: return showGift(entry, GetVipGiftState(), "未开通");
    case Chore::MonthCard: return showGift(entry, GetMonthCardState(), "未购买");
    case Chore::WealthDraw: return showCount(entry, freeWealthDraws(), "今日免费招财次数:");
    case Chore::WorldBoss:
    case Chore::Treasure: return showCount(entry, GetGuozhanActivityTimes(entry.id), "今日可参加次数:");
    case Chore::CountryWar: return showCount(entry, GetGuozhanActivityTimes(entry.id), "本周可参加次数:");
    case Chore::Convoy: return showCount(entry, left(ConvoyRuns, player._runWagonTimes), "今日可运镖次数:");
    case Chore::Drill: return showCount(entry, GetEmptyTrainCount(), "闲置的训练位:");
    // The bool becomes a count of 0 or 1.
    case Chore::MysteryShop: return showCount(entry, GetMysteryIsFree(), "免费刷新次数:");
    case Chore::Tavern:
    case Chore::Smithy: return showCount(entry, GetJunbeiFreeTimes(entry.id), "免费刷新次数:");
    // This field already holds what is left, unlike the convoy and palace fields, which hold what
    // has been used and go through left().
    case Chore::Arena: return showCount(entry, player._CanTianZhanCount, "今日剩余挑战次数:");
    case Chore::Palace: return showCount(entry, left(PalaceChallenges, player._officalTimes), "今日剩余挑战次数:");
    }
}

std::vector<AssistantEntry> AssistantDataManager::GetAssitantData() const {
    auto entries = _entries;
    std::stable_partition(entries.begin(), entries.end(),
                          [](const AssistantEntry& entry) { return entry.state != ChoreState::Done; });
    return entries;
}

ChoreState AssistantDataManager::GetVipGiftState() const {
    if (GetPlayer()._VIPLevel == 0) return ChoreState::Unavailable;
    return _vipGiftClaimable ? ChoreState::ToDo : ChoreState::Done;
}

int AssistantDataManager::GetGuozhanActivityTimes(Chore activity) const {
    const Timetable& timetable = isTwEdition() ? TwTimetable : DefaultTimetable;
    const engine::LocalTime time = engine::wallClock().localTime();
    const int now = minuteOfDay(time.hour, time.minute);

    if (activity == Chore::WorldBoss) {
        // A boss that is missing during its own hour has been slain.
        const int chance = _bossPresent ? BossMinutes : 0;
        // A present boss keeps its start countable for 60 minutes; otherwise the start drops out
        // as soon as it is reached. By the default timetable at 10:30 (630), a present boss gives
        // 2, as 630 is below 660 and 900; without one the result is 1, as only 840 is still ahead.
        return int(std::ranges::count_if(timetable.bossStarts, [&](int start) { return now < start + chance; }));
    }
    // The comparison holds for the country war on its own weekday and for the other activity on
    // the remaining days. The result falls to 0 only on such a day from the closing minute on, by
    // default 21:00 (1260), so before its weekday the country war still shows 1 for the week.
    const bool takesPlaceToday = (time.weekday == CountryWarWeekday) == (activity == Chore::CountryWar);
    return takesPlaceToday && now >= timetable.eveningEventEnd ? 0 : 1;
}

bool AssistantDataManager::GetTodayIsSign() {
    // `_signToday` counts from 1 while the bits count from 0, so day 1 is bit 0. The first test
    // keeps a day of 0 from asking for bit -1.
    return GetPlayer()._signToday > 0 && hasBit(GetPlayer()._signBox, GetPlayer()._signToday - 1);
}

ChoreState AssistantDataManager::GetMonthCardState() {
    const PlayerSelfData& player = GetPlayer();
    const int64_t today = player._curDayTime;
    // Without a current day the subtraction below would be meaningless, so neither card is judged.
    if (today == 0) return ChoreState::Unavailable;

    // These are day numbers: a card bought on day d runs through day d + MonthCardDays - 1.
    const bool month = today - player._buyMonthTime < MonthCardDays;
    const bool permanent = player._buyForeverTime != 0;
    if ((month && today > player._lastReceiveMonthTime) || (permanent && today > player._lastReceiveForeverTime))
        return ChoreState::ToDo;
    return month || permanent ? ChoreState::Done : ChoreState::Unavailable;
}

int AssistantDataManager::freeWealthDraws() {
    return left(PlayerSelfData::FreeWealthDraws, GetPlayer()._BuyGoldTimes);
}

bool AssistantDataManager::GetRunWagonTimesIsHave() {
    return GetPlayer()._runWagonTimes < ConvoyRuns;
}

bool AssistantDataManager::GetShaChangTimesIsHave() {
    return GetPlayer()._CanTianZhanCount > 0;
}

bool AssistantDataManager::GetHgTimesIsHave() {
    return GetPlayer()._officalTimes < PalaceChallenges;
}

bool AssistantDataManager::GetMysteryIsFree() {
    return hasEnded(GetGlobalData()._DiscountTime);
}

int AssistantDataManager::GetJunbeiFreeTimes(Chore shop) {
    // Only the middle and the high grade count.
    const GlobalData& data = GetGlobalData();
    // Each ended cool-down adds 1, so the sum runs from 0 to 2.
    if (shop == Chore::Tavern) return hasEnded(data._RecruitTime[5]) + hasEnded(data._RecruitTime[6]);
    return hasEnded(data._SmeltTime[2]) + hasEnded(data._SmeltTime[3]);
}

int AssistantDataManager::GetEmptyTrainCount() {
    const int vip = GetPlayer()._VIPLevel;
    // The range check keeps at() away from levels outside 1 to 14, which get the slots of a lord
    // without VIP.
    const int slots = vip >= 1 && vip <= TopVipLevel ? tables()._VipDataManager.at(vip).trainnum : DrillSlotsWithoutVip;
    const auto& army = GetCharacterServerDataManager();
    // Heroes and soldier lines have separate slots, and only the latter are capped. With 10 slots
    // the total is 10 + 9 = 19; 4 heroes and 3 lines in drill leave 12.
    return left(slots + std::min(slots, MostSoldierDrillSlots),
                inDrill(army._OwnLeaderList) + inDrill(army._OwnSolderList));
}

} // namespace velmora
