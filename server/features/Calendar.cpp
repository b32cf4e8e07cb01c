#include "protocol/messages/Activities.h"
#include "server/lord/Lord.h"

#include <chrono>

// What a new day and a new month do to a lord's values.

namespace velmora::server {
namespace {

/// The sign-in calendar has no 31st.
constexpr int SignInDays = msg::Sign::Days;

constexpr PlayerValueType DailyCounters[] = {
    G_VALUE_TIGER_USE_TIMES, G_VALUE_SHADOW,        G_VALUE_CONVENT_TIMES, G_VALUE_VIT_PVE,           G_VALUE_VIT_EQUIP,
    G_VALUE_VIT_RECAST,      G_VALUE_VIT_RECRUIT,   G_VALUE_VIT_LUCKY,     G_VALUE_VIT_TRAIN_SOLDIER, G_VALUE_VIT_ARENA,
    G_VALUE_VIT_EVENT,       G_VALUE_VIT_CITY,      G_VALUE_VIT_RECEIVED,  G_VALUE_BUYGOLD_TIMES,     G_VALUE_RUN_WAGON,
    G_VALUE_ROB_WAGON,       G_VALUE_PROTECT_WAGON, G_VALUE_OFFICAL_TIMES, G_VALUE_USED_DISCOUNT,
};
constexpr PlayerValueType MonthlyCounters[] = {G_VALUE_SIGN_FORM, G_VALUE_SIGN_BOX, G_VALUE_SIGN_FREE_USED};

std::chrono::year_month_day dateOf(int32_t day) {
    return std::chrono::sys_days(std::chrono::days(day));
}

bool sameMonth(int32_t day, int32_t otherDay) {
    return dateOf(day).year() == dateOf(otherDay).year() && dateOf(day).month() == dateOf(otherDay).month();
}

void turnDay(Call& call) {
    Lord lord(call);
    const int32_t today = call.world.today();
    const int32_t lastDay = lord.value(G_VALUE_CUR_DAY_TIME);
    if (today <= lastDay) return;

    for (const PlayerValueType counter : DailyCounters)
        lord.set(counter, 0);
    if (!sameMonth(today, lastDay))
        for (const PlayerValueType counter : MonthlyCounters)
            lord.set(counter, 0);

    const SettingsSection& allowances = call.world.settings.section("lords");
    lord.set(G_VALUE_CHALLENGE, allowances.integer("dailyChallenges"));
    lord.set(G_VALUE_SUPPLEMENT, allowances.integer("dailyRefills"));

    lord.set(G_VALUE_CUR_DAY_TIME, today);
    lord.set(G_VALUE_DAY_FROM_CREATE, today - call.world.accounts.at(call.uid).createdAt / World::SecondsPerDay);
    lord.set(G_VALUE_SIGN_TODAY, std::min(int(unsigned(dateOf(today).day())), SignInDays) - 1);
}

} // namespace

void installCalendar(World& world) {
    // The first day starts at once, so that a value set before the first login is not taken for yesterday's.
    world.hooks.lordCreated.add([](Call& call, const Origin&) { turnDay(call); });
    world.hooks.catchUp.add(turnDay);
}

} // namespace velmora::server
