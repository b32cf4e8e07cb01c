/*
 * Runs the welfare pages and the activity windows that open and close them. Window spans and gift
 * code uses are records of the world, chain gifts and daily recharge sums are in the lord's
 * Welfare record, and most claim marks are bit masks in his values. Hooks feed this state: the
 * start seeds the windows, catchUp turns the day, and recharges and spending raise counters that
 * the claim handlers later compare with table rows. Claims check first, then mark, then grant.
 */
#include "server/features/Welfare.h"

#include "engine/base/Utf8.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Activities.h"
#include "protocol/messages/Player.h"
#include "protocol/messages/Rewards.h"
#include "server/lord/Lord.h"

#include <chrono>
#include <iterator>
#include <sstream>

// The welfare pages: sign-in, chain and level gifts, the festival, recharge rewards, copper draws, lucky wheels and
// gift codes, with the activity windows that time them.

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr int FreeMakeUps = 3;
constexpr int MakeUpPrice = 50;
// The first draws of the day cost nothing; later ones are priced by their number in the day.
constexpr int FreeCopperDraws = 3;
constexpr int TopCopperLevel = 120;
constexpr int32_t CopperFactorValType = 28;
constexpr int OnlineSeries = 1;
constexpr int SevenDays = 7;
// The row after the seven days in the same ladder, holding the bonus for claiming them all.
constexpr int SevenRechargeFinalRow = 8;

// Only these are read from the settings. Another window has no span, and so counts as closed,
// until the window command gives it one.
constexpr ActivityWindowId SettingsWindows[] = {
    ActivityWindowId::WealthDouble, ActivityWindowId::HolidayOnlineGift, ActivityWindowId::CumulativeRecharge,
    ActivityWindowId::HolidayTopUp, ActivityWindowId::Festival,          ActivityWindowId::FestivalExchange,
    ActivityWindowId::LuckyWheels};

/// The windows of the whole server, set from the settings when it first starts.
struct Windows {
    static constexpr std::string_view key = "activity windows";

    // Moments in Unix seconds, both ends included. They are stored as doubles, which hold whole
    // seconds exactly, so reading needs temporaries and an overload of its own.
    struct Span {
        int64_t begin = 0;
        int64_t ended = 0;
        void fields(protocol::ByteReader& io) {
            double first = 0, last = 0;
            io(first, last);
            begin = int64_t(first);
            ended = int64_t(last);
        }
        void fields(protocol::ByteWriter& io) { io(double(begin), double(ended)); }
    };
    std::map<uint8_t, Span> spans;
    // Kept with the spans, so that seeding again does not undo what the window command has
    // changed.
    uint8_t seeded = 0;

    void fields(auto& io) { io(keyed(spans), seeded); }
};

/// The codes that have been redeemed, by code, with how often.
struct RedeemedCodes {
    static constexpr std::string_view key = "gift codes";

    // Counts redemptions by all lords together; the limit for one lord is in Welfare::codeKinds.
    std::map<std::string, int32_t> uses;

    void fields(auto& io) { io(keyed(uses)); }
};

/// What a lord's welfare needs beyond his values.
struct Welfare {
    static constexpr std::string_view key = "welfare";

    int32_t day = 0; ///< the server day of the last reset
    // The gift now waiting in the chain, or 0 when the chain is finished or has no gifts.
    uint8_t onlineId = 0;
    // The Unix second from which the waiting gift can be claimed; the client is sent the time left
    // instead.
    double onlineReadyAt = 0;
    uint8_t holidayId = 0;
    double holidayReadyAt = 0;
    std::set<int32_t> codeKinds;                 ///< of the gift codes redeemed
    std::array<int32_t, SevenDays> sevenMoney{}; ///< recharged on each of the first seven days

    // Reading and writing share this one list, so its order is the stored layout.
    void fields(auto& io) { io(day, onlineId, onlineReadyAt, holidayId, holidayReadyAt, keyed(codeKinds), sevenMoney); }
};

/// "1d", "-2h", "+90" (seconds) or "now", from `now`; a bare number of nine digits or more is a Unix second.
int64_t momentOf(const std::string& text, int64_t now) {
    if (text == "now") return now;
    static const std::map<char, int64_t> units{{'s', 1}, {'m', 60}, {'h', 3600}, {'d', World::SecondsPerDay}};
    std::string number = text;
    int64_t unit = 1;
    // Splits off a unit letter: "-2h" leaves "-2" and 3600, which gives now - 7200. Without a
    // letter the number counts seconds.
    if (!number.empty())
        if (const auto found = units.find(number.back()); found != units.end()) {
            unit = found->second;
            number.pop_back();
        }
    // A sign, a unit longer than a second or a short number makes it relative: "90" is 90 seconds
    // from now, while "1700000000" is taken as it stands.
    const bool relative = unit != 1 || number.starts_with('+') || number.starts_with('-') || number.size() < 9;
    size_t used = 0;
    int64_t value = 0;
    try {
        value = std::stoll(number, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoll stops at the first character it cannot read, so "12x" uses 2 of 3 characters and is
    // refused. Empty text and numbers out of range end here too, through the catch.
    if (used == 0 || used != number.size()) throw engine::Error("not a moment: {}", text);
    return relative ? now + value * unit : value;
}

// The date in UTC, as sys_seconds carries no time zone.
std::chrono::year_month_day dateAt(int64_t second) {
    return std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(std::chrono::seconds(second)));
}

void seedWindows(World& world) {
    Windows& windows = world.record<Windows>();
    if (windows.seeded) return;
    windows.seeded = 1;
    const SettingsSection& settings = world.settings.section("windows");
    for (const ActivityWindowId window : SettingsWindows) {
        const std::string key = std::to_string(int(window));
        // A window without a setting gets no span, and so stays closed.
        if (!settings.has(key)) continue;
        std::istringstream words(settings.text(key));
        std::string begin, ended;
        words >> begin >> ended;
        // Relative moments are fixed here, once: "-1d +7d" becomes two absolute seconds that later
        // starts do not shift.
        windows.spans[uint8_t(window)] = {momentOf(begin, world.now()), momentOf(ended, world.now())};
    }
}

// Lists all the windows that have a span, or just the one in `only`; if that one has no span, the
// message has no entries.
msg::ActTimeNotify windowsPush(World& world, std::optional<uint8_t> only = {}) {
    msg::ActTimeNotify push;
    for (const auto& [window, span] : world.record<Windows>().spans)
        if (!only || *only == window)
            push.entries.push_back({ActivityWindowId(window), int32_t(span.begin), int32_t(span.ended)});
    return push;
}

std::optional<Windows::Span> windowSpan(World& world, ActivityWindowId window) {
    const auto& spans = world.record<Windows>().spans;
    const auto found = spans.find(uint8_t(window));
    if (found == spans.end()) return std::nullopt;
    return found->second;
}

const TableDataManager& data() {
    return installedTables();
}

// Shifts the unsigned form, so that bit 31, which makes the mask negative, reads like the others.
// A bit out of range counts as not set.
bool hasBitSet(int32_t mask, int bit) {
    return bit >= 0 && bit < 32 && (uint32_t(mask) >> bit & 1);
}

// Needs a bit from 0 to 31, which callers check first. Mask 5 with bit 1 gives 7.
int32_t withBit(int32_t mask, int bit) {
    return int32_t(uint32_t(mask) | 1u << bit);
}

// Sign-in

int signedDays(const Lord& lord) {
    // The value counts days from 0, while the loop and the sign table count from 1. With the value
    // at 4 and bits 0, 1 and 4 set, today is day 5 and the result is 3.
    const int today = lord.value(G_VALUE_SIGN_TODAY) + 1;
    int count = 0;
    for (int day = 1; day <= std::min(today, msg::Sign::Days); ++day)
        count += hasBitSet(lord.value(G_VALUE_SIGN_FORM), day - 1);
    return count;
}

void sign(Call& call, const msg::Sign::Request& request) {
    Lord lord(call);
    // The request counts from 0 as well, so number 0 is day 1 and is kept in bit 0.
    const int day = request.number + 1;
    const int today = lord.value(G_VALUE_SIGN_TODAY) + 1;
    require(day >= 1 && day <= msg::Sign::Days && day <= today, GX_EPARAM, "day {} of the month is not open", day);
    require(!hasBitSet(lord.value(G_VALUE_SIGN_FORM), day - 1), GX_EDUP, "day {} is signed", day);
    // Signing a day that has passed uses up a free make-up first and costs money once those are
    // gone. Today's sign is free.
    if (day < today) {
        if (lord.value(G_VALUE_SIGN_FREE_USED) < FreeMakeUps)
            lord.add(G_VALUE_SIGN_FREE_USED);
        else
            lord.spend(G_VALUE_MONEY, MakeUpPrice);
    }
    lord.set(G_VALUE_SIGN_FORM, withBit(lord.value(G_VALUE_SIGN_FORM), day - 1));
    const ItemGiftRow& row = data()._signConfig.at(day);
    lord.grant({row.itemid, row.num});
}

void claimSignBox(Call& call, const msg::SignBox::Request& request) {
    Lord lord(call);
    const int box = request.number + 1;
    const SignRewardRow* row = data()._signRewardConfig.find(box);
    require(row != nullptr, GX_EPARAM, "no box {}", box);
    require(!hasBitSet(lord.value(G_VALUE_SIGN_BOX), box - 1), GX_EDUP, "box {} is claimed", box);
    // Counts the days signed, made-up ones included, so gaps in the month do not matter. Opening a
    // box uses up none of them.
    require(signedDays(lord) >= row->days, GX_EFAIL, "{} days signed, short of {}", signedDays(lord), row->days);
    lord.set(G_VALUE_SIGN_BOX, withBit(lord.value(G_VALUE_SIGN_BOX), box - 1));
    lord.grant({row->itemid, row->num});
}

// Chain and level gifts

int32_t onlineWait(int id) {
    // The seconds to wait before gift `id`, held in the column called type. An id without a row,
    // such as 0 at the chain's end, waits 0.
    const OnlineGiftRow* row = data()._onlineGift.find(id);
    return row ? row->type : 0;
}

int32_t holidayWait(int id) {
    const OnlineGiftRow* row = data()._holidayOnlineConfig.find(id);
    return row ? row->type : 0;
}

// The chain goes on only while the next id exists and belongs to the same series; otherwise 0 ends
// it for the day.
uint8_t nextOnlineId(int id) {
    const OnlineGiftRow* row = data()._onlineGift.find(id + 1);
    return row && row->type1 == OnlineSeries ? uint8_t(id + 1) : 0;
}

uint8_t nextHolidayId(int id) {
    return data()._holidayOnlineConfig.contains(id + 1) ? uint8_t(id + 1) : 0;
}

// Readiness in the past gives 0 and a very long wait stops at INT32_MAX. Ready 90 seconds from now
// gives 90000.
int32_t millisecondsUntil(World& world, uint8_t id, double readyAt) {
    if (id == 0) return 0;
    return int32_t(std::clamp<double>((readyAt - double(world.now())) * 1000, 0, INT32_MAX));
}

msg::OnlineGiftNotify onlinePush(const Call& call) {
    const Welfare& welfare = call.record<Welfare>();
    return {{welfare.onlineId, millisecondsUntil(call.world, welfare.onlineId, welfare.onlineReadyAt)}};
}

msg::HolidayGiftNotify holidayPush(const Call& call) {
    const Welfare& welfare = call.record<Welfare>();
    // A closed window shows gift 0 with no wait, but the lord's place in the chain stays in his
    // record.
    const bool open = isWindowOpen(call.world, ActivityWindowId::HolidayOnlineGift);
    const uint8_t id = open ? welfare.holidayId : 0;
    return {{id, millisecondsUntil(call.world, id, welfare.holidayReadyAt)}};
}

/// Refusals carry the chain's state too, so they are answered rather than thrown.
template <class Message>
typename Message::Reply claimChainGift(Call& call, const typename Message::Request& request, bool holiday) {
    Welfare& welfare = call.record<Welfare>();
    // References into the record, so the assignments below move the stored chain itself.
    uint8_t& current = holiday ? welfare.holidayId : welfare.onlineId;
    double& readyAt = holiday ? welfare.holidayReadyAt : welfare.onlineReadyAt;
    int32_t result = Success;
    if (holiday && !isWindowOpen(call.world, ActivityWindowId::HolidayOnlineGift))
        result = GX_EFAIL;
    else if (current == 0 || request.giftId != current)
        result = GX_EPARAM;
    else if (double(call.world.now()) < readyAt)
        result = GX_EAGAIN;

    if (result == Success) {
        const OnlineGiftRow& row = holiday ? data()._holidayOnlineConfig.at(current) : data()._onlineGift.at(current);
        Lord(call).grantReward(row.giftid);
        current = holiday ? nextHolidayId(current) : nextOnlineId(current);
        // Must follow the step above, because the wait is that of the next gift. It runs from the
        // claim, not from the moment the gift was ready.
        readyAt = double(call.world.now()) + (holiday ? holidayWait(current) : onlineWait(current));
    }
    const uint8_t shown = holiday && !isWindowOpen(call.world, ActivityWindowId::HolidayOnlineGift) ? 0 : current;
    return {.result = result, .nextGiftId = shown, .millisecondsLeft = millisecondsUntil(call.world, shown, readyAt)};
}

void claimLevelGift(Call& call, const msg::LevelGift::Request& request) {
    Lord lord(call);
    const LevelGiftRow* row = data()._levelGiftConfig.find(request.number);
    // The gift number is used directly as the bit, so it must stay below 32; bit 0 is unused.
    require(row != nullptr && request.number >= 1 && request.number < 32, GX_EPARAM, "no level gift {}",
            request.number);
    require(!hasBitSet(lord.value(G_VALUE_LEVEL_GIFT), request.number), GX_EDUP, "gift {} is claimed", request.number);
    require(lord.level() >= row->lv, GX_EFAIL, "level {} is below {}", lord.level(), row->lv);
    lord.set(G_VALUE_LEVEL_GIFT, withBit(lord.value(G_VALUE_LEVEL_GIFT), request.number));
    lord.grantReward(row->rewardid);
}

// The festival

/// By the month in which the festival's own window runs, or ran last: the exchange outlasts it.
FestivalTheme festivalTheme(World& world) {
    const auto span = windowSpan(world, ActivityWindowId::Festival);
    if (!span) return FestivalTheme::SpringFestival;
    // After the festival the clamp holds the moment at its end: one that ended on 30 September
    // still gives September on 3 October, so the exchange keeps asking for the same currency.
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
    // Compares day stamps, so the gift can be claimed once for each new value of the current day.
    require(lord.value(G_VALUE_NEWYEAR_DAY) < lord.value(G_VALUE_CUR_DAY_TIME), GX_EDUP, "claimed today");
    lord.set(G_VALUE_NEWYEAR_DAY, lord.value(G_VALUE_CUR_DAY_TIME));
    const FestivalTheme theme = festivalTheme(call.world);
    lord.grant(festivalCurrency(theme, msg::Newyear::CurrencyGranted));
    lord.grant({festivalSecondItem(theme), msg::Newyear::SecondItemGranted});
}

} // namespace

// The goods row chooses the payment: with an itemid, price5 is paid in the festival's currency;
// without one, price1 is paid in money. The price in use must be above 0, or goods left unpriced
// would be free.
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

namespace {

// Recharge rewards

void claimTier(Lord& lord, const RechargeTierRow* row, int tier, PlayerValueType money, PlayerValueType mask) {
    // Shared by the cumulative and holiday ladders, which differ in table, money counter and mask.
    // The tier number doubles as the bit in the mask. The money is compared and not spent, so one
    // total can open several tiers.
    require(row != nullptr && tier >= 0 && tier < 32, GX_EPARAM, "no tier {}", tier);
    require(!hasBitSet(lord.value(mask), tier), GX_EDUP, "tier {} is claimed", tier);
    require(lord.value(money) >= row->rmb, GX_EFAIL, "{} recharged, short of {}", lord.value(money), row->rmb);
    lord.set(mask, withBit(lord.value(mask), tier));
    for (const ItemAmount amount : row->items())
        lord.grant(amount);
}

void claimCumulative(Call& call, const msg::CalRechargeReceive::Request& request) {
    require(isWindowOpen(call.world, ActivityWindowId::CumulativeRecharge), GX_EFAIL, "the window is closed");
    Lord lord(call);
    claimTier(lord, call.world.editionTables().editionCumulativeCharge().find(request.number), request.number,
              G_VALUE_RMB_NUM, G_VALUE_RMB_RECEIVED_BOX);
}

void claimHolidayTier(Call& call, const msg::HolidayReceive::Request& request) {
    require(isWindowOpen(call.world, ActivityWindowId::HolidayTopUp), GX_EFAIL, "the window is closed");
    Lord lord(call);
    claimTier(lord, call.world.editionTables().editionHolidayTopUp().find(request.number), request.number,
              G_VALUE_RMB_NUM_HOLIDAY, G_VALUE_RMB_RECEIVED_BOX_HOLIDAY);
}

void claimFirstRecharge(Call& call, const msg::Empty&) {
    Lord lord(call);
    require(lord.value(G_VALUE_FIRST_RECHARGE) > 0, GX_EFAIL, "no recharge yet");
    require(lord.value(G_VALUE_FIRST_RECEIVED) == 0, GX_EDUP, "claimed");
    lord.set(G_VALUE_FIRST_RECEIVED, 1);
    for (const ItemGiftRow& row : data()._firstChargeConfig)
        lord.grant({row.itemid, row.num});
}

// Days are numbered from 0 here, while the claim request counts them from 1.
msg::SevenRechargeNotify sevenMoneyPush(const Call& call, std::optional<int> only = {}) {
    msg::SevenRechargeNotify push;
    const auto& money = call.record<Welfare>().sevenMoney;
    for (int day = 0; day < SevenDays; ++day)
        if (!only || *only == day) push.entries.push_back({uint32_t(day), uint32_t(money[size_t(day)])});
    return push;
}

void claimSevenRecharge(Call& call, const msg::SevenRechargeRecive::Request& request) {
    Lord lord(call);
    const int day = request.number;
    require(day >= 1 && day <= SevenDays, GX_EPARAM, "no day {}", day);
    // The value is 0 on the day of creation, so day 1 is open at once. Earlier days stay open to
    // claim.
    require(day <= lord.value(G_VALUE_DAY_FROM_CREATE) + 1, GX_EFAIL, "day {} has not come", day);
    const auto& ladder = call.world.editionTables().editionSevenDayRecharge();
    const RechargeTierRow& row = ladder.at(day);
    // Each day is judged by its own recharge; money from another day does not help.
    const int32_t money = call.record<Welfare>().sevenMoney[size_t(day - 1)];
    require(!hasBitSet(lord.value(G_VALUE_SEVEN_BOX), day - 1), GX_EDUP, "day {} is claimed", day);
    require(money >= row.rmb, GX_EFAIL, "{} recharged on day {}, short of {}", money, day, row.rmb);
    lord.set(G_VALUE_SEVEN_BOX, withBit(lord.value(G_VALUE_SEVEN_BOX), day - 1));
    for (const ItemAmount amount : row.items())
        lord.grant(amount);

    // All seven bits set make 127. With day 3 missing the mask is 123, and claiming it completes
    // the set. A claimed day is refused above, so this point is passed once.
    if (lord.value(G_VALUE_SEVEN_BOX) != (1 << SevenDays) - 1) return;
    if (const RechargeTierRow* final = ladder.find(SevenRechargeFinalRow)) {
        msg::RewardPresendNotify shown;
        for (const ItemAmount amount : final->items()) {
            lord.grant(amount);
            shown.items.push_back({amount.id, amount.count});
        }
        // Shows the client the bonus items, which are already granted by now.
        call.push(shown);
    }
}

/// MyCard points per unit of the "tw" edition's recharge money, as its price texts count them.
constexpr int32_t MyCardPointsPerMoney = 5;

/// The money a product adds to the recharge counters, in the unit that the edition's thresholds and price texts
/// use: yuan by default; in "tw" a fifth of its MyCard points, whatever road paid for it.
int32_t rechargedMoney(const World& world, const RechargeRow& product) {
    // 150 points count as 30. A product without points adds 0, and the division drops any
    // remainder.
    if (world.isTw()) return product.Mycard.value_or(0) / MyCardPointsPerMoney;
    return int32_t(product.rmb);
}

/// Every counter of the recharge activities hears of a credited product.
void countRecharge(Call& call, const RechargeRow& product) {
    World& world = call.world;
    Lord lord(call);
    const int32_t money = rechargedMoney(world, product);
    // Counts in any window, as the first recharge gift has none. The three counters below grow
    // only while their own window is open, so earlier recharges are not made up.
    lord.add(G_VALUE_FIRST_RECHARGE, money);
    if (isWindowOpen(world, ActivityWindowId::CumulativeRecharge)) lord.add(G_VALUE_RMB_NUM, money);
    if (isWindowOpen(world, ActivityWindowId::HolidayTopUp)) lord.add(G_VALUE_RMB_NUM_HOLIDAY, money);
    if (isWindowOpen(world, ActivityWindowId::LuckyWheels)) lord.add(G_VALUE_DIALRECHARGE, money);
    const int day = lord.value(G_VALUE_DAY_FROM_CREATE);
    // The value counts from 0, so 0 to 6 are the first seven days and index the array directly.
    if (day >= 0 && day < SevenDays) {
        call.record<Welfare>().sevenMoney[size_t(day)] += money;
        // It raises no event, so it comes ahead of the values that do.
        call.push(sevenMoneyPush(call, day));
    }
}

// Copper draws

int copperCrit(World& world) {
    const SettingsSection& odds = world.settings.section("copper");
    static constexpr int Multiples[] = {1, 2, 3, 4, 10};
    // The settings give each multiple a weight; a missing or negative one counts as 0 and is never
    // drawn. No weights at all mean no crit.
    int total = 0;
    for (const int multiple : Multiples)
        total += std::max(odds.integerOr("crit" + std::to_string(multiple), 0), 0);
    if (total <= 0) return 1;
    int roll = world.rng.between(1, total);
    for (const int multiple : Multiples) {
        // Walks down the weights until the roll is used up. With 60, 25, 10, 4 and 1, a roll of 87
        // leaves 27, then 2, then -8, so the multiple is 3.
        roll -= std::max(odds.integerOr("crit" + std::to_string(multiple), 0), 0);
        if (roll <= 0) return multiple;
    }
    return 1;
}

msg::BuyGold::Reply drawCopper(Call& call, const msg::Empty&) {
    Lord lord(call);
    const int done = lord.value(G_VALUE_BUYGOLD_TIMES);
    require(done < lord.vip().goldtimes, GX_EMORE, "{} draws today", done);
    if (done >= FreeCopperDraws) {
        // done + 1 is the number of the draw about to be made, so the table is first asked for
        // draw 4.
        const PriceStepRow* step = data()._RecruitWealthCostDataManager.find(done + 1);
        require(step != nullptr, GX_EMORE, "no price for draw {}", done + 1);
        lord.spend(G_VALUE_MONEY, step->price);
    }
    const int level = std::clamp(lord.level(), 1, TopCopperLevel);
    const RecruitGoldRow* base = data()._RecruitGoldDataManager.find(level);
    require(base != nullptr, GX_ENOTEXIST, "no copper for level {}", level);
    // A technology row replaces the factor of 1 rather than adding to it; without one the base
    // amount stands.
    double factor = 1;
    if (const auto found = lord.state().technologyRows.find(CopperFactorValType);
        found != lord.state().technologyRows.end())
        if (const TechnologyRow* tech = data()._TechnologyDataManager.find(found->second)) factor = tech->val;
    const int crit = copperCrit(call.world);
    // The fraction is dropped before the crit: 1001 at 1.5 is 1501, and a crit of 2 makes 3002. An
    // open double window then gives 6004.
    int64_t copper = int64_t(base->goldnum * factor) * crit;
    if (isWindowOpen(call.world, ActivityWindowId::WealthDouble)) copper *= 2;
    lord.add(G_VALUE_COIN, copper);
    lord.add(G_VALUE_BUYGOLD_TIMES);
    lord.add(G_VALUE_VIT_LUCKY);
    return {.crit = uint8_t(crit),
            .copper = int32_t(std::min<int64_t>(copper, INT32_MAX)),
            .drawsLeft = std::max(FreeCopperDraws - done - 1, 0)};
}

// Lucky wheels

struct WheelKind {
    // Selects this wheel's rows in the shared prize table. The other fields name the counter that
    // earns spins, the count of spins used and the parameter with the price of a spin.
    int tableType;
    PlayerValueType money;
    PlayerValueType used;
    const char* perSpin;
};

constexpr WheelKind RechargeWheel{1, G_VALUE_DIALRECHARGE, G_VALUE_DIALRECHARGETIMES, "rechargeturntable"};
constexpr WheelKind SpendingWheel{2, G_VALUE_DIALCONSUM, G_VALUE_DIALCONSUMTIMES, "consumptionturntable"};

// Draws by weight, with chance as the weight. With chances 5, 15 and 80, a roll of 18 leaves 13,
// then -2, so the second prize wins.
const TurnTableRow& drawPrize(World& world, int tableType) {
    std::vector<const TurnTableRow*> prizes;
    int total = 0;
    for (const TurnTableRow& row : world.editionTables().editionTurnTable())
        if (row.type == tableType && row.chance > 0) {
            prizes.push_back(&row);
            total += row.chance;
        }
    require(total > 0, GX_ENOTEXIST, "the wheel has no prizes");
    int roll = world.rng.between(1, total);
    for (const TurnTableRow* row : prizes)
        if ((roll -= row->chance) <= 0) return *row;
    return *prizes.back();
}

void announceWin(World& world, const std::string& name, int32_t row) {
    const msg::DialAwardNotify notice{{{name, row}}};
    for (const int32_t uid : world.peers.online())
        world.push(uid, notice);
}

msg::DialSpin::Reply spin(Call& call, const WheelKind& wheel) {
    require(isWindowOpen(call.world, ActivityWindowId::LuckyWheels), GX_EFAIL, "the wheels are still");
    Lord lord(call);
    const auto perSpin = int64_t(call.world.editionTables().parameter(wheel.perSpin));
    require(perSpin > 0, GX_EFAIL, "no price of a spin");
    // Spins are derived, not stored: 250 counted at 100 a spin gives 2, less 1 used leaves 1. The
    // counter is never lowered, so raising the used count is what pays for a spin.
    const int64_t spins = lord.value(wheel.money) / perSpin - lord.value(wheel.used);
    require(spins > 0, GX_EMORE, "no spins left");
    const TurnTableRow& prize = drawPrize(call.world, wheel.tableType);
    lord.add(wheel.used);
    lord.grant({prize.itemid, prize.number});
    announceWin(call.world, call.world.accounts.at(call.uid).lordName, prize.id);
    return {.prize = uint32_t(prize.id)};
}

/// The bots' luck has a generator of its own, so that their wins leave every other draw of the server as it was.
struct BotLuck {
    // The seed is fixed, so the sequence of bot wins starts the same way for each new generator.
    engine::Random rng{0x5eed};
};

/// Now and then a bot lord wins, so that the winners' list lives.
void letBotsWin(World& world) {
    if (!isWindowOpen(world, ActivityWindowId::LuckyWheels) || world.peers.online().empty()) return;
    engine::Random& luck = world.state<BotLuck>().rng;
    // One call in `odds` wins on average. A missing setting or 0 turns the bots off.
    const int odds = world.settings.section("wheels").integerOr("botWinSeconds", 0);
    if (odds <= 0 || luck.between(1, odds) != 1) return;
    std::istringstream words(world.settings.section("wheels").text("botNames"));
    // Splits at white space, so a bot's name cannot contain a space.
    std::vector<std::string> names{std::istream_iterator<std::string>(words), {}};
    if (names.empty()) return;
    const std::string& name = names[size_t(luck.between(0, int(names.size()) - 1))];
    // The two table types are those of RechargeWheel and SpendingWheel. The prize is picked
    // evenly, without regard to chance, as it is only announced and never granted.
    const int tableType = luck.between(1, 2);
    std::vector<const TurnTableRow*> prizes;
    for (const TurnTableRow& row : world.editionTables().editionTurnTable())
        if (row.type == tableType) prizes.push_back(&row);
    if (prizes.empty()) return;
    announceWin(world, name, prizes[size_t(luck.between(0, int(prizes.size()) - 1))]->id);
}

// Gift codes

void redeemCode(Call& call, const msg::TakeCDK::Request& request) {
    // The limit is in letters, and a UTF-8 letter takes up to 4 bytes, hence the second limit on
    // the size.
    require(!request.code.empty() && engine::utf8::length(request.code) <= msg::TakeCDK::MostLetters &&
                request.code.size() <= 4 * msg::TakeCDK::MostLetters,
            GX_EPARAM, "a malformed code");
    const SettingsSection* code = nullptr;
    // The copy must outlive the loop, because `code` points into it until the end.
    const auto sections = call.world.settings.sections("code");
    for (const SettingsSection& section : sections)
        if (section.name == request.code) code = &section;
    require(code != nullptr, GX_EPARAM, "no code {}", request.code);

    Welfare& welfare = call.record<Welfare>();
    const int32_t kind = code->integer("kind");
    // Limits a lord to one code of each kind, so two different codes that share a kind cannot both
    // be used.
    require(!welfare.codeKinds.contains(kind), GX_EDUP, "a code of kind {} is redeemed", kind);
    // A code's first use creates its entry at 0. Unknown codes were refused above, so they add
    // nothing to the map.
    int32_t& uses = call.world.record<RedeemedCodes>().uses[request.code];
    require(uses < code->integerOr("uses", INT32_MAX), GX_EMORE, "{} is spent", request.code);
    require(!code->has("expires") || call.world.now() < code->integer("expires"), GX_EMORE, "{} has expired",
            request.code);
    // Both marks are made once all checks are passed: one for the whole server, one for this lord.
    ++uses;
    welfare.codeKinds.insert(kind);
    Lord(call).grantReward(code->integer("bundle"));
}

// Days

/// The day's first login starts the chains afresh.
void turnWelfareDay(Call& call) {
    // Stands ahead of the day check, so the bots get their chance at every call and not just once
    // a day.
    letBotsWin(call.world);
    Welfare& welfare = call.record<Welfare>();
    const int32_t today = call.world.today();
    // The rest runs once per server day, however often the hook is called.
    if (welfare.day >= today) return;
    welfare.day = today;
    // Back to the first gift, even if yesterday's chain was left unfinished. Without a first row
    // the chain stays empty.
    welfare.onlineId = data()._onlineGift.contains(1) ? 1 : 0;
    welfare.onlineReadyAt = double(call.world.now() + onlineWait(1));
    // The tutorial leads him to claim it, and waits for it no more than he does.
    Lord lord(call);
    if (lord.value(G_VALUE_GUIDE) <= guide::AwardsChapter) welfare.onlineReadyAt = double(call.world.now());
    welfare.holidayId = data()._holidayOnlineConfig.contains(1) ? 1 : 0;
    welfare.holidayReadyAt = double(call.world.now() + holidayWait(1));

    for (const PlayerValueType merit :
         {G_VALUE_MEXP, G_VALUE_MEXP_KILL, G_VALUE_MEXP_DEFE, G_VALUE_MEXP_ATTA, G_VALUE_MEXP_LAST, G_VALUE_MEXP_BUY})
        lord.set(merit, 0);
    // Opens one claim for today. The flag does not add up, and the number of the next reward moves
    // only with a claim, so a missed day delays the rewards without skipping one.
    if (lord.value(G_VALUE_SEVEN_DAY_TAKED) < SevenDays) lord.set(G_VALUE_SEVEN_DAY_FLAG, 1);
    // A lord without a game connection is sent nothing here; pushAtLogin sends the same two
    // messages.
    if (!call.world.peers.of(call.uid, Role::Game).empty()) {
        call.push(onlinePush(call));
        call.push(holidayPush(call));
    }
}

void claimSevenDayLogin(Call& call, const msg::Empty&) {
    Lord lord(call);
    const int taken = lord.value(G_VALUE_SEVEN_DAY_TAKED);
    require(taken < SevenDays, GX_EMORE, "all seven days are claimed");
    require(lord.value(G_VALUE_SEVEN_DAY_FLAG) != 0, GX_EDUP, "today's day is claimed");
    // Rewards are numbered by claims made, from 1, not by days since the lord was created.
    const SevenDayRow& row = data()._sevenDayConfig.at(taken + 1);
    lord.set(G_VALUE_SEVEN_DAY_TAKED, taken + 1);
    lord.set(G_VALUE_SEVEN_DAY_FLAG, 0);
    lord.grantReward(row.rewardid);
}

void pushAtLogin(Call& call) {
    call.push(windowsPush(call.world));
    call.push(onlinePush(call));
    call.push(holidayPush(call));
    // Without a day it sends all seven sums; a recharge later sends only the day it changed.
    call.push(sevenMoneyPush(call));
}

void changeWindow(World& world, Arguments& arguments) {
    // Arguments are read in order, id, begin, end, so these reads must not be rearranged.
    const int32_t id = arguments.integer();
    if (id < 1 || id > 9) throw engine::Error("no window {}", id);
    const int64_t begin = momentOf(arguments.word(), world.now());
    const int64_t ended = momentOf(arguments.word(), world.now());
    // Both moments are parsed before this line, so a text that momentOf refuses leaves the window
    // as it was.
    world.record<Windows>().spans[uint8_t(id)] = {begin, ended};
    const auto push = windowsPush(world, uint8_t(id));
    for (const int32_t uid : world.peers.online()) {
        world.push(uid, push);
        // What the holiday gift shows depends on this window, so each lord online needs his own
        // state again.
        if (id == int(ActivityWindowId::HolidayOnlineGift)) {
            const Call call{world, uid};
            world.push(uid, holidayPush(call));
        }
    }
}

/// Gold spent while the wheels turn earns spins.
void countSpending(World& world, Lord& lord, PlayerValueType type, int64_t amount) {
    if (type == G_VALUE_MONEY && isWindowOpen(world, ActivityWindowId::LuckyWheels))
        lord.add(G_VALUE_DIALCONSUM, amount);
}

} // namespace

// The last second still counts as open. A window without a span is closed.
bool isWindowOpen(World& world, ActivityWindowId window) {
    const auto span = windowSpan(world, window);
    return span && world.now() >= span->begin && world.now() <= span->ended;
}

void installWelfare(World& world) {
    world.hooks.started.add(seedWindows);
    world.hooks.catchUp.add(turnWelfareDay);
    world.hooks.login.add(pushAtLogin);
    world.hooks.recharged.add(countRecharge);
    // Payments are reported through the shared Spending state rather than a world hook, so this is
    // a separate registration.
    world.state<Spending>().paid.add(countSpending);

    world.handle<msg::Sign>(sign);
    world.handle<msg::SignBox>(claimSignBox);
    // The two chains share one handler and differ in the message type and the holiday flag.
    world.handle<msg::TakeOnlineGift>([](Call& call, const msg::TakeOnlineGift::Request& request) {
        return claimChainGift<msg::TakeOnlineGift>(call, request, false);
    });
    world.handle<msg::TakeHolidayGift>([](Call& call, const msg::TakeHolidayGift::Request& request) {
        return claimChainGift<msg::TakeHolidayGift>(call, request, true);
    });
    world.handle<msg::LevelGift>(claimLevelGift);
    world.handle<msg::Newyear>(claimFestivalGift);
    world.handle<msg::CalRechargeReceive>(claimCumulative);
    world.handle<msg::HolidayReceive>(claimHolidayTier);
    world.handle<msg::FirstRecharge>(claimFirstRecharge);
    world.handle<msg::SevenRechargeRecive>(claimSevenRecharge);
    world.handle<msg::SevenDay>(claimSevenDayLogin);
    // The pages play their effects from the reply, and then hear the new values.
    constexpr Access repliesFirst{.repliesFirst = true};
    world.handle<msg::BuyGold>(drawCopper, repliesFirst);
    world.handle<msg::DialRecharge>([](Call& call, const msg::Empty&) { return spin(call, RechargeWheel); },
                                    repliesFirst);
    world.handle<msg::DialConsum>([](Call& call, const msg::Empty&) { return spin(call, SpendingWheel); },
                                  repliesFirst);
    world.handle<msg::TakeCDK>(redeemCode);

    world.command("window", "ID BEGIN END - opens or moves an activity window: now, +1d, -2h or a Unix second",
                  [&world](Arguments& arguments) { changeWindow(world, arguments); });
}

} // namespace velmora::server
