/*
 * Keeps two chains of timed gifts in the lord's Welfare record, each as the id now on offer and
 * the second from which it may be claimed, and pays level gifts against a bit mask. Tables supply
 * the waits and rewards, and id 0 stands for a chain with nothing to offer. The day's turn resets
 * both chains and a successful claim moves one on by a step. The page learns the state from pushes
 * at login, at the day's turn and when the holiday window moves, and from a claim's reply.
 */
#include "main/Config/TableDataManager.h"
#include "protocol/ClaimedMask.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Activities.h"
#include "protocol/messages/Player.h"
#include "server/features/ActivityWindows.h"
#include "server/features/welfare/Welfare.h"
#include "server/lord/Lord.h"

// The chain gifts, online and in the holiday's window, each waiting its time after the last and started afresh each
// day, and the gifts of the lord's levels.

namespace velmora::server::welfare {
namespace {

constexpr int OnlineSeries = 1;

// The row's type holds the wait in seconds; an id without a row waits 0.
int32_t onlineWait(int id) {
    const OnlineGiftRow* row = installedTables()._onlineGift.find(id);
    return row ? row->type : 0;
}

int32_t holidayWait(int id) {
    const OnlineGiftRow* row = installedTables()._holidayOnlineConfig.find(id);
    return row ? row->type : 0;
}

// The chain goes on only while the next id has a row of the same series; otherwise 0 ends it until
// the day turns.
uint8_t nextOnlineId(int id) {
    const OnlineGiftRow* row = installedTables()._onlineGift.find(id + 1);
    return row && row->type1 == OnlineSeries ? uint8_t(id + 1) : 0;
}

uint8_t nextHolidayId(int id) {
    return installedTables()._holidayOnlineConfig.contains(id + 1) ? uint8_t(id + 1) : 0;
}

// Both times are in seconds: a gift ready 90 seconds from now gives 90000, one already ready gives
// 0. The clamp works on the double, before the cast, because a larger value would not fit int32_t.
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
    // A closed window shows id 0 and so no countdown, but the record keeps its place in the chain
    // for a window that opens again the same day.
    const bool open = isWindowOpen(call.world, ActivityWindowId::HolidayOnlineGift);
    const uint8_t id = open ? welfare.holidayId : 0;
    return {{id, millisecondsUntil(call.world, id, welfare.holidayReadyAt)}};
}

/// Refusals carry the chain's state too, so they are answered rather than thrown.
template <class Message>
typename Message::Reply claimChainGift(Call& call, const typename Message::Request& request, bool holiday) {
    Welfare& welfare = call.record<Welfare>();
    uint8_t& current = holiday ? welfare.holidayId : welfare.onlineId;
    double& readyAt = holiday ? welfare.holidayReadyAt : welfare.onlineReadyAt;
    int32_t result = Success;
    // The id is checked before the time. After a successful claim the chain has moved on, so the
    // same request sent twice fails on its old id and is not paid again.
    if (holiday && !isWindowOpen(call.world, ActivityWindowId::HolidayOnlineGift))
        result = GX_EFAIL;
    else if (current == 0 || request.giftId != current)
        result = GX_EPARAM;
    else if (double(call.world.now()) < readyAt)
        result = GX_EAGAIN;

    if (result == Success) {
        const OnlineGiftRow& row =
            holiday ? installedTables()._holidayOnlineConfig.at(current) : installedTables()._onlineGift.at(current);
        Lord(call).grantReward(row.giftid);
        current = holiday ? nextHolidayId(current) : nextOnlineId(current);
        // The wait is looked up by the id just advanced to, so this must follow the step above:
        // claimed at second 1000 with a next wait of 300, the next gift is ready at 1300.
        readyAt = double(call.world.now()) + (holiday ? holidayWait(current) : onlineWait(current));
    }
    const uint8_t shown = holiday && !isWindowOpen(call.world, ActivityWindowId::HolidayOnlineGift) ? 0 : current;
    return {.result = result, .nextGiftId = shown, .millisecondsLeft = millisecondsUntil(call.world, shown, readyAt)};
}

void claimLevelGift(Call& call, const msg::LevelGift::Request& request) {
    Lord lord(call);
    const LevelGiftRow* row = installedTables()._levelGiftConfig.find(request.number);
    // The number itself is the bit index in a 32-bit mask, hence the limit of 31.
    require(row != nullptr && request.number >= 1 && request.number < 32, GX_EPARAM, "no level gift {}",
            request.number);
    require(!hasBit(lord.value(G_VALUE_LEVEL_GIFT), request.number), GX_EDUP, "gift {} is claimed", request.number);
    require(lord.level() >= row->lv, GX_EFAIL, "level {} is below {}", lord.level(), row->lv);
    lord.set(G_VALUE_LEVEL_GIFT, withBit(lord.value(G_VALUE_LEVEL_GIFT), request.number));
    lord.grantReward(row->rewardid);
}

/// The day's first catch-up starts the chains afresh.
void restartChains(Call& call) {
    Welfare& welfare = call.record<Welfare>();
    // A gift left unclaimed yesterday is lost here. The holiday chain restarts even while its
    // window is closed.
    welfare.onlineId = installedTables()._onlineGift.contains(1) ? 1 : 0;
    welfare.onlineReadyAt = double(call.world.now() + onlineWait(1));
    // The tutorial leads him to claim it, and waits for it no more than he does.
    if (Lord(call).value(G_VALUE_GUIDE) <= guide::AwardsChapter) welfare.onlineReadyAt = double(call.world.now());
    welfare.holidayId = installedTables()._holidayOnlineConfig.contains(1) ? 1 : 0;
    welfare.holidayReadyAt = double(call.world.now() + holidayWait(1));
    // Without a game connection there is nobody to tell; the login hook pushes the same state
    // later.
    if (!call.world.peers.of(call.uid, Role::Game).empty()) {
        call.push(onlinePush(call));
        call.push(holidayPush(call));
    }
}

} // namespace

void installGifts(World& world) {
    world.hooks.login.add([](Call& call) {
        call.push(onlinePush(call));
        call.push(holidayPush(call));
    });
    world.state<WelfareDay>().turned.add(restartChains);
    world.state<WindowMoves>().moved.add([](const Call& call, ActivityWindowId window) {
        if (window == ActivityWindowId::HolidayOnlineGift) call.push(holidayPush(call));
    });

    world.handle<msg::TakeOnlineGift>([](Call& call, const msg::TakeOnlineGift::Request& request) {
        return claimChainGift<msg::TakeOnlineGift>(call, request, false);
    });
    world.handle<msg::TakeHolidayGift>([](Call& call, const msg::TakeHolidayGift::Request& request) {
        return claimChainGift<msg::TakeHolidayGift>(call, request, true);
    });
    world.handle<msg::LevelGift>(claimLevelGift);
}

} // namespace velmora::server::welfare
