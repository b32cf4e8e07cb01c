#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Equipment.h"
#include "protocol/messages/Items.h"
#include "server/features/Tasks.h"
#include "server/lord/Lord.h"

// The forge draws four offers of the equipment that it has a price for, and sells each once for copper. A refresh is
// free once its kind's cool-down has passed, and otherwise costs that kind's order.

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr std::array<int32_t, 3> OrderOfKind = SmeltOrders;

struct Forge {
    static constexpr std::string_view key = "forge";

    struct Offer {
        int32_t itemId = 0; ///< 0 for an empty slot
        uint8_t bought = 0;
        void fields(auto& io) { io(itemId, bought); }
    };
    std::array<Offer, ForgeSlotCount> offers{};
    std::array<double, 3> freeFrom{};  ///< Unix seconds, by kind from 1
    std::array<uint8_t, 3> counting{}; ///< 1 while the client counts down to that free time

    void fields(auto& io) { io(offers, freeFrom, counting); }
};

const ShopRow* priceRow(int32_t itemId) {
    return installedTables().findGoods(ShopKind::Forge, itemId);
}

const PropRow* pieceRow(int32_t itemId) {
    const PropRow* row = installedTables()._PropDataManager.find(itemId);
    return row && row->isEquipment() ? row : nullptr;
}

/// The pieces that the forge can sell, by quality.
std::map<int, std::vector<int32_t>> wares() {
    std::map<int, std::vector<int32_t>> byQuality;
    for (const ShopRow* goods : installedTables().GetStoreListByType(ShopKind::Forge))
        if (const PropRow* row = pieceRow(goods->id2); row && goods->price4 > 0)
            byQuality[row->quality].push_back(row->id);
    for (auto& [quality, ids] : byQuality) {
        std::ranges::sort(ids);
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    }
    return byQuality;
}

/// The settings give the parts of qualities 1 to 6; a quality that the forge lacks does not count.
int32_t draw(World& world, int kind, const std::map<int, std::vector<int32_t>>& byQuality) {
    const auto odds = world.settings.section("forge").integers(fmt::format("odds{}", kind));
    std::vector<std::pair<int, int>> weights;
    int total = 0;
    for (const auto& [quality, ids] : byQuality)
        if (quality >= 1 && quality <= std::ssize(odds) && odds[size_t(quality - 1)] > 0) {
            weights.emplace_back(quality, odds[size_t(quality - 1)]);
            total += odds[size_t(quality - 1)];
        }
    require(total > 0, GX_ENOTEXIST, "the forge has nothing to offer in a refresh of kind {}", kind);
    int roll = world.rng.between(0, total - 1);
    for (const auto& [quality, weight] : weights) {
        if (roll < weight) return world.rng.pick(byQuality.at(quality));
        roll -= weight;
    }
    return 0;
}

void pushOffers(const Call& call, const Forge& forge) {
    msg::ForgeNotify push;
    for (uint8_t slot = 0; slot < ForgeSlotCount; ++slot)
        push.entries.push_back({slot, forge.offers[slot].itemId, forge.offers[slot].bought});
    call.push(push);
}

/// The tutorial's refresh puts this weapon into the first slot, where the tutorial has the lord buy it with one tap:
/// rare enough to be sold without a question, and within a new lord's copper.
constexpr int32_t GuideWeapon = 25004;

int32_t guideWeapon(const Lord& lord) {
    const PropRow* piece = pieceRow(GuideWeapon);
    const ShopRow* price = priceRow(GuideWeapon);
    require(piece && price && piece->quality >= RareEquipmentQuality && piece->subtype == ItemSubtype::Weapon,
            GX_ENOTEXIST, "the forge does not sell the tutorial's weapon {}", GuideWeapon);
    require(price->price4 <= lord.value(G_VALUE_COIN), GX_EFAIL, "the tutorial's weapon costs {} copper",
            price->price4);
    return GuideWeapon;
}

/// Takes the free refresh of a kind when it is there, and starts its wait. False when the kind is not free.
bool restartFreeTurn(Call& call, int kind) {
    const auto cooldown = int16_t(G_CD_FORGE_LOW + kind - 1);
    Cooldowns& cooldowns = call.record<Cooldowns>();
    if (!cooldowns.ready(cooldown, call.world.now())) return false;
    cooldowns.restart(cooldown,
                      call.world.now() + call.world.settings.section("forge").integer(fmt::format("cooldown{}", kind)));
    return true;
}

void refresh(Call& call, const msg::ForgeRefresh::Request& request) {
    Lord lord(call);
    Forge& forge = call.record<Forge>();
    for (const Forge::Offer& offer : forge.offers) {
        const PropRow* row = pieceRow(offer.itemId);
        require(offer.bought || !row || row->quality < RareEquipmentQuality, GX_EFAIL,
                "rare offer {} is still for sale", offer.itemId);
    }
    const auto byQuality = wares();
    if (request.type == msg::ForgeRefresh_Guide) {
        require(lord.value(G_VALUE_GUIDE) == guide::ForgeChapter, GX_EFAIL, "the tutorial is at step {}",
                lord.value(G_VALUE_GUIDE));
        forge.offers[0] = {guideWeapon(lord), 0};
        for (size_t slot = 1; slot < ForgeSlotCount; ++slot)
            forge.offers[slot] = {draw(call.world, msg::ForgeRefresh_Low, byQuality), 0};
        // The tutorial's forge is the lord's free refresh of the first kind: the next one waits or costs an order.
        restartFreeTurn(call, msg::ForgeRefresh_Low);
        lord.add(G_VALUE_VIT_RECAST);
        countSevenDayTarget(call, SevenForge);
        return pushOffers(call, forge);
    }
    const int kind = request.type;
    if (!restartFreeTurn(call, kind)) lord.charge({OrderOfKind[size_t(kind - 1)], 1});
    for (Forge::Offer& offer : forge.offers)
        offer = {draw(call.world, kind, byQuality), 0};
    pushOffers(call, forge);
    lord.add(G_VALUE_VIT_RECAST);
    countSevenDayTarget(call, SevenForge);
}

void buy(Call& call, const msg::ForgeBuy::Request& request) {
    Lord lord(call);
    Forge& forge = call.record<Forge>();
    Forge::Offer& offer = forge.offers[request.slot];
    require(offer.itemId != 0 && !offer.bought, GX_EFAIL, "slot {} has nothing for sale", request.slot);
    const ShopRow* price = priceRow(offer.itemId);
    require(price && pieceRow(offer.itemId), GX_ENOTEXIST, "offer {} has no price", offer.itemId);
    lord.spend(G_VALUE_COIN, price->price4);
    lord.grant({offer.itemId, 1});
    offer.bought = 1;
    pushOffers(call, forge);
}

/// A free time that the console's clock has jumped over is free at once, not when the client's countdown ends.
void announceFreeTimes(Call& call) {
    Cooldowns& cooldowns = call.record<Cooldowns>();
    for (int16_t id = G_CD_FORGE_LOW; id <= G_CD_FORGE_HIGH; ++id)
        if (const auto found = cooldowns.readyAt.find(id);
            found != cooldowns.readyAt.end() && found->second <= call.world.preciseNow()) {
            cooldowns.readyAt.erase(found);
            cooldowns.changed.insert(id);
        }
}

void pushAtLogin(Call& call) {
    pushOffers(call, call.record<Forge>());
}

} // namespace

void installForge(World& world) {
    world.handle<msg::ForgeRefresh>(refresh);
    world.handle<msg::ForgeBuy>(buy);
    world.hooks.login.add(pushAtLogin);
    world.hooks.catchUp.add(announceFreeTimes);
}

} // namespace velmora::server
