/*
 * Keeps one record of slots for each lord and changes it on three events: a new day, a refresh and
 * a purchase. The daily catch-up and the refresh share one roll, which overwrites the slots, and
 * then push the whole set. A purchase marks a single slot as sold and pushes only that one. The
 * login hook rolls nothing and pushes the record as it stands.
 */
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Activities.h"
#include "protocol/messages/Rewards.h"
#include "server/features/ActivityWindows.h"
#include "server/lord/Lord.h"

// The mystery shop: eight slots of discounted goods, rolled afresh each day and at each refresh.

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr int Slots = 8;

/// A lord's shelves.
struct Mystery {
    static constexpr std::string_view key = "mystery shop";

    struct Slot {
        int32_t packid = 0; ///< the mystery table's row; 0 for none
        uint8_t sold = 0;
        void fields(auto& io) { io(packid, sold); }
    };
    int32_t day = 0; ///< of the last roll at a daily reset
    std::array<Slot, Slots> slots{};
    // Goes into the seed and is raised before each roll, so setting it back would bring earlier
    // draws round again.
    int32_t rolls = 0;

    void fields(auto& io) { io(day, slots, rolls); }
};

/// Eight goods of different items, each drawn by its row's weight. The shelves have a generator of their own, so that
/// rolling them changes no other draw of the server.
void roll(Call& call) {
    Mystery& mystery = call.record<Mystery>();
    engine::Random rng(call.world.options.seed ^ (uint64_t(uint32_t(call.uid)) << 32) ^ uint64_t(++mystery.rolls));
    std::vector<const MysteryShopRow*> pool;
    for (const MysteryShopRow& row : installedTables()._mysteryShopConfig)
        if (row.rand > 0) pool.push_back(&row);
    auto& slots = mystery.slots;
    for (auto& slot : slots) {
        slot = {};
        int64_t total = 0;
        for (const MysteryShopRow* row : pool)
            total += row->rand;
        // Once the pool holds fewer items than there are slots left, the last slots keep packid 0.
        // The check also keeps the modulo below from dividing by zero.
        if (total == 0) continue;
        int64_t draw = int64_t(rng.next() % uint64_t(total));
        // Walks the weights until the draw falls below zero. With weights 10, 30 and 60 a draw of
        // 35 goes to 25, then to -5, and takes the second row. As the draw is less than the total,
        // some row is found.
        const auto chosen = std::ranges::find_if(pool, [&draw](const MysteryShopRow* row) {
            draw -= row->rand;
            return draw < 0;
        });
        slot.packid = (*chosen)->id;
        const int item = (*chosen)->itemid;
        // Several rows may sell the same item; all of them leave the pool, and the next slot sums
        // the weights again.
        std::erase_if(pool, [item](const MysteryShopRow* row) { return row->itemid == item; });
    }
}

msg::DiscountNotify shelves(Call& call, std::optional<int> only = {}) {
    msg::DiscountNotify push;
    const auto& slots = call.record<Mystery>().slots;
    for (int slot = 0; slot < Slots; ++slot)
        if (!only || *only == slot)
            push.entries.push_back({slot, slots[size_t(slot)].packid, slots[size_t(slot)].sold});
    return push;
}

void rollDaily(Call& call) {
    Mystery& mystery = call.record<Mystery>();
    const int32_t today = call.world.today();
    // A clock that goes back rolls nothing, since only a later day passes.
    if (mystery.day >= today) return;
    mystery.day = today;
    roll(call);
    call.push(shelves(call));
}

void pushAtLogin(Call& call) {
    call.push(shelves(call));
}

int64_t coolDownSeconds(const Call& call) {
    return call.world.settings.section("mystery").integer("freeRefreshSeconds");
}

void refresh(Call& call, const msg::Empty&) {
    Lord lord(call);
    Cooldowns& cooldowns = call.record<Cooldowns>();
    if (cooldowns.ready(G_CD_DISCOUNT_SHOP, call.world.now())) {
        cooldowns.restart(G_CD_DISCOUNT_SHOP, call.world.now() + coolDownSeconds(call));
    } else {
        const int used = lord.value(G_VALUE_USED_DISCOUNT);
        require(used < lord.vip().mysteryshop, GX_EMORE, "{} refreshes used today", used);
        // An open window waives the price but not the count or the VIP limit above. Price steps
        // start at 1: with 2 refreshes used, this one pays step 3.
        if (!isWindowOpen(call.world, ActivityWindowId::MysteryFreeRefresh)) {
            const PriceStepRow* step = installedTables()._mshoprefreshConfig.find(used + 1);
            require(step, GX_EMORE, "no price for refresh {}", used + 1);
            lord.spend(G_VALUE_MONEY, step->price);
        }
        lord.add(G_VALUE_USED_DISCOUNT);
    }
    roll(call);
    call.push(shelves(call));
}

void buy(Call& call, const msg::Numbered& request) {
    require(request.number >= 0 && request.number < Slots, GX_EPARAM, "no slot {}", request.number);
    Mystery::Slot& slot = call.record<Mystery>().slots[size_t(request.number)];
    // An empty slot has packid 0 and is refused here for want of a row.
    const MysteryShopRow* row = installedTables()._mysteryShopConfig.find(slot.packid);
    require(row, GX_ENOTEXIST, "slot {} is empty", request.number);
    require(slot.sold == 0, GX_EDUP, "slot {} is sold", request.number);
    Lord lord(call);
    lord.spend(G_VALUE_MONEY, row->price);
    lord.grant({row->itemid, row->num});
    slot.sold = 1;
    call.push(shelves(call, request.number));
}

} // namespace

void installMystery(World& world) {
    world.hooks.catchUp.add(rollDaily);
    world.hooks.login.add(pushAtLogin);
    world.handle<msg::DiscountRefresh>(refresh);
    world.handle<msg::DiscountBuy>(buy);
}

} // namespace velmora::server
