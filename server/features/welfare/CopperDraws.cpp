#include "main/Config/TableDataManager.h"
#include "protocol/messages/Activities.h"
#include "server/features/ActivityWindows.h"
#include "server/features/welfare/Welfare.h"
#include "server/lord/Lord.h"

// Copper draws: copper by the lord's level and research, three free a day and then for gold up to his VIP's count,
// now and then multiplied by a crit, and doubled while the wealth window runs.

namespace velmora::server::welfare {
namespace {

int copperCrit(World& world) {
    const SettingsSection& odds = world.settings.section("copper");
    static constexpr int Multiples[] = {1, 2, 3, 4, 10};
    int total = 0;
    for (const int multiple : Multiples)
        total += std::max(odds.integerOr("crit" + std::to_string(multiple), 0), 0);
    if (total <= 0) return 1;
    int roll = world.rng.between(1, total);
    for (const int multiple : Multiples) {
        roll -= std::max(odds.integerOr("crit" + std::to_string(multiple), 0), 0);
        if (roll <= 0) return multiple;
    }
    return 1;
}

msg::BuyGold::Reply drawCopper(Call& call, const msg::Empty&) {
    Lord lord(call);
    const int done = lord.value(G_VALUE_BUYGOLD_TIMES);
    require(done < lord.vip().goldtimes, GX_EMORE, "{} draws today", done);
    if (done >= msg::BuyGold::FreeDraws) {
        const PriceStepRow* step = installedTables()._RecruitWealthCostDataManager.find(done + 1);
        require(step != nullptr, GX_EMORE, "no price for draw {}", done + 1);
        lord.spend(G_VALUE_MONEY, step->price);
    }
    const int level = std::clamp(lord.level(), 1, msg::BuyGold::TopLevel);
    const RecruitGoldRow* base = installedTables()._RecruitGoldDataManager.find(level);
    require(base != nullptr, GX_ENOTEXIST, "no copper for level {}", level);
    double factor = 1;
    if (const auto found = lord.state().technologyRows.find(msg::BuyGold::CopperResearch);
        found != lord.state().technologyRows.end())
        if (const TechnologyRow* tech = installedTables()._TechnologyDataManager.find(found->second))
            factor = tech->val;
    const int crit = copperCrit(call.world);
    int64_t copper = int64_t(base->goldnum * factor) * crit;
    if (isWindowOpen(call.world, ActivityWindowId::WealthDouble)) copper *= 2;
    lord.add(G_VALUE_COIN, copper);
    lord.add(G_VALUE_BUYGOLD_TIMES);
    lord.add(G_VALUE_VIT_LUCKY);
    return {.crit = uint8_t(crit),
            .copper = int32_t(std::min<int64_t>(copper, INT32_MAX)),
            .drawsLeft = std::max(msg::BuyGold::FreeDraws - done - 1, 0)};
}

} // namespace

void installCopperDraws(World& world) {
    // The page plays its effects from the reply, and then hears the new values.
    world.handle<msg::BuyGold>(drawCopper, Access{.repliesFirst = true});
}

} // namespace velmora::server::welfare
