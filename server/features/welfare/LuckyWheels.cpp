#include "main/Config/TableDataManager.h"
#include "protocol/messages/Activities.h"
#include "protocol/messages/Rewards.h"
#include "server/features/ActivityWindows.h"
#include "server/features/welfare/Welfare.h"
#include "server/lord/Lord.h"

#include <iterator>
#include <sstream>

// The lucky wheels, while their window runs: the money recharged, and the gold spent, earn spins at the edition's
// price of a spin; every win is announced to the lords online, and now and then a bot's.

namespace velmora::server::welfare {
namespace {

struct WheelKind {
    int tableType;
    PlayerValueType money;
    PlayerValueType used;
    const char* perSpin;
};

constexpr WheelKind RechargeWheel{1, G_VALUE_DIALRECHARGE, G_VALUE_DIALRECHARGETIMES, "rechargeturntable"};
constexpr WheelKind SpendingWheel{2, G_VALUE_DIALCONSUM, G_VALUE_DIALCONSUMTIMES, "consumptionturntable"};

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
    engine::Random rng{0x5eed};
};

/// Now and then a bot lord wins, so that the winners' list lives.
void letBotsWin(World& world) {
    if (!isWindowOpen(world, ActivityWindowId::LuckyWheels) || world.peers.online().empty()) return;
    engine::Random& luck = world.state<BotLuck>().rng;
    const int odds = world.settings.section("wheels").integerOr("botWinSeconds", 0);
    if (odds <= 0 || luck.between(1, odds) != 1) return;
    std::istringstream words(world.settings.section("wheels").text("botNames"));
    std::vector<std::string> names{std::istream_iterator<std::string>(words), {}};
    if (names.empty()) return;
    const std::string& name = names[size_t(luck.between(0, int(names.size()) - 1))];
    const int tableType = luck.between(1, 2);
    std::vector<const TurnTableRow*> prizes;
    for (const TurnTableRow& row : world.editionTables().editionTurnTable())
        if (row.type == tableType) prizes.push_back(&row);
    if (prizes.empty()) return;
    announceWin(world, name, prizes[size_t(luck.between(0, int(prizes.size()) - 1))]->id);
}

/// The recharge wheel's money.
void countRecharge(Call& call, const RechargeRow& product) {
    if (isWindowOpen(call.world, ActivityWindowId::LuckyWheels))
        Lord(call).add(G_VALUE_DIALRECHARGE, rechargedMoney(call.world, product));
}

/// Gold spent while the wheels turn earns spins.
void countSpending(World& world, Lord& lord, PlayerValueType type, int64_t amount) {
    if (type == G_VALUE_MONEY && isWindowOpen(world, ActivityWindowId::LuckyWheels))
        lord.add(G_VALUE_DIALCONSUM, amount);
}

} // namespace

void installLuckyWheels(World& world) {
    world.hooks.catchUp.add([](Call& call) { letBotsWin(call.world); });
    world.hooks.recharged.add(countRecharge);
    world.state<Spending>().paid.add(countSpending);

    // The page plays its effects from the reply, and then hears the new values.
    constexpr Access repliesFirst{.repliesFirst = true};
    world.handle<msg::DialRecharge>([](Call& call, const msg::Empty&) { return spin(call, RechargeWheel); },
                                    repliesFirst);
    world.handle<msg::DialConsum>([](Call& call, const msg::Empty&) { return spin(call, SpendingWheel); },
                                  repliesFirst);
}

} // namespace velmora::server::welfare
