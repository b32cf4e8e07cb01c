#include "server/features/welfare/Festival.h"

#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Activities.h"
#include "server/features/ActivityWindows.h"
#include "server/features/welfare/Welfare.h"
#include "server/lord/Lord.h"

#include <chrono>

// The festival: a gift of its theme's currency once a day while its window runs, and an exchange that sells for that
// currency, or for gold, while its own window runs.

namespace velmora::server::welfare {
namespace {

std::chrono::year_month_day dateAt(int64_t second) {
    return std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(std::chrono::seconds(second)));
}

/// By the month in which the festival's own window runs, or ran last: the exchange outlasts it.
FestivalTheme festivalTheme(World& world) {
    const auto span = windowSpan(world, ActivityWindowId::Festival);
    if (!span) return FestivalTheme::SpringFestival;
    const int64_t moment = std::clamp(world.now(), span->begin, span->ended);
    if (world.now() < span->begin) return FestivalTheme::SpringFestival;
    return festivalThemeOfMonth(int(unsigned(dateAt(moment).month())));
}

ItemAmount festivalCurrency(FestivalTheme theme, int count) {
    return {festivalCurrencyItem(theme), count};
}

void claimFestivalGift(Call& call, const msg::Empty&) {
    Lord lord(call);
    require(isWindowOpen(call.world, ActivityWindowId::Festival), GX_EFAIL, "the festival is not on");
    require(lord.value(G_VALUE_NEWYEAR_DAY) < lord.value(G_VALUE_CUR_DAY_TIME), GX_EDUP, "claimed today");
    lord.set(G_VALUE_NEWYEAR_DAY, lord.value(G_VALUE_CUR_DAY_TIME));
    const FestivalTheme theme = festivalTheme(call.world);
    lord.grant(festivalCurrency(theme, msg::Newyear::CurrencyGranted));
    lord.grant({festivalSecondItem(theme), msg::Newyear::SecondItemGranted});
}

} // namespace

void buyFestivalGoods(const Call& call, const ShopRow& goods, int count) {
    require(isWindowOpen(call.world, ActivityWindowId::FestivalExchange), GX_EFAIL, "the exchange is closed");
    require((goods.itemid != 0 ? goods.price5 : goods.price1) > 0, GX_ENOTEXIST, "{} has no price", goods.id2);
    Lord lord(call);
    if (goods.itemid != 0)
        lord.charge(festivalCurrency(festivalTheme(call.world), goods.price5 * count));
    else
        lord.spend(G_VALUE_MONEY, int64_t{goods.price1} * count);
    lord.grant({goods.id2, count});
}

void installFestival(World& world) {
    world.handle<msg::Newyear>(claimFestivalGift);
}

} // namespace velmora::server::welfare
