#include "server/features/map/Convoys.h"

#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/fight/RecordFight.h"
#include "main/worldmap/WorldMap.h"
#include "protocol/messages/Social.h"
#include "server/arena/Contenders.h"
#include "server/features/Broadcasts.h"
#include "server/features/SettledFights.h"
#include "server/features/map/Map.h"
#include "server/lord/Lord.h"

#include <cmath>
#include <queue>
#include <set>

// Convoy carts: a lord sends one at a time from his capital to his country's goal for its kind, with an escort he
// invited or his own team guarding it. It rests in every city on the way, where lords of other countries may rob it,
// twice at most. The bots of the map run carts, escort each other's and answer invitations.

namespace velmora::server::map {
namespace {

constexpr int RunsPerDay = ConvoyRunsPerDay, RobberiesPerDay = ConvoyRobberiesPerDay, RobberiesPerCart = CartRobberies;
constexpr int EscortsPerDay = msg::ProtectList::EscortsPerDay;
constexpr int64_t InvitationSeconds = EscortWaitSeconds;
constexpr size_t LongestRoute = WorldMap::LongestRoute;
constexpr size_t RecordsKept = 30;
constexpr size_t CandidatesListed = 20;
/// Cart ids lie where no lord's id lies, counted modulo the team stride as the client counts armies.
constexpr int32_t FirstCartId = 99'000'000;

/// Whoever a cart belongs to or is guarded by: a lord, a bot of the map or a talker.
struct Keeper {
    LordCard card;
    bool human = false;
    int team = 0; ///< the team that guards, of a lord
};

struct Cart {
    int32_t id = 0;
    WagonType type = WagonType::Provision;
    Keeper owner;
    std::optional<Keeper> escort;
    std::vector<int32_t> route;
    size_t at = 0;        ///< the city of the route it stands in, or its leg began in
    bool moving = false;  ///< on the road to the next city
    int64_t nextStep = 0; ///< when it leaves, or arrives
    int64_t started = 0;
    int32_t totalSeconds = 0;
    int robbed = 0;
    std::vector<ItemAmount> lost; ///< what robbers took

    int32_t place() const { return moving ? route.at(at + 1) : route.at(at); }
};

struct Invitation {
    LordCard inviter;
    int32_t invitee = 0;
    WagonType type = WagonType::Provision;
    int64_t sent = 0;
    std::optional<Keeper> accepted;
    int64_t answerAt = 0; ///< of a bot who was asked
};

/// Not saved: a restart clears the road.
struct ConvoyState {
    std::map<int32_t, Cart> carts;
    int32_t nextCart = FirstCartId + 1;
    std::vector<Invitation> invitations;
    std::map<int32_t, int> botEscorts; ///< today's, by bot
    int64_t botDay = 0;
    int64_t nextBotRun = 0;
    bool atWar = false;          ///< whether it was a war hour when the bots last looked
    bool robbersAwaited = false; ///< since the war opened, till a lord is on the map
    /// The bots' own chance, so that their carts leave the rest of the server's draws as they were.
    engine::Random dice{0xC0A7};
};

/// What befell a lord's carts, newest last.
struct ConvoyHistory {
    static constexpr std::string_view key = "convoyHistory";
    std::vector<msg::WagonRecord> records;
    void fields(auto& io) { io(msg::counted<int32_t>(records)); }
};

ConvoyState& convoysOf(World& world) {
    return world.state<ConvoyState>();
}

int restSeconds(World& world) {
    return world.settings.section("war").integerOr("convoyRestSeconds", 20);
}

bool isHuman(World& world, int32_t id) {
    return world.accounts.exists(id);
}

/// A map bot's army, by its lord id.
const Army* botArmy(World& world, int32_t id) {
    const Army* army = armyOf(world, ArmyId::of(id, 0));
    return army && army->bot ? army : nullptr;
}

LordCard cardOfBot(const Army& bot) {
    return {.id = bot.id.uid(),
            .name = bot.name,
            .vip = bot.vip,
            .level = bot.level,
            .country = int(bot.side),
            .headId = bot.headId,
            .online = true};
}

Keeper keeperOf(World& world, const LordCard& card) {
    Keeper keeper{.card = card, .human = isHuman(world, card.id)};
    if (keeper.human) keeper.team = std::clamp(Lord({world, card.id}).value(G_VALUE_FORMATION_WAGON), 0, TeamCount - 1);
    return keeper;
}

const Cart* cartOf(World& world, int32_t uid) {
    for (const auto& [id, cart] : convoysOf(world).carts)
        if (cart.owner.card.id == uid) return &cart;
    return nullptr;
}

bool escorting(World& world, int32_t uid) {
    return std::ranges::any_of(convoysOf(world).carts, [uid](const auto& entry) {
        return entry.second.escort && entry.second.escort->card.id == uid;
    });
}

int escortsDone(World& world, int32_t id) {
    if (isHuman(world, id)) return Lord({world, id}).value(G_VALUE_PROTECT_WAGON);
    ConvoyState& state = convoysOf(world);
    const int64_t day = world.now() / (24 * 60 * 60);
    if (state.botDay != day) {
        state.botDay = day;
        state.botEscorts.clear();
    }
    return state.botEscorts[id];
}

void countEscort(World& world, int32_t id) {
    escortsDone(world, id);
    if (isHuman(world, id))
        Lord({world, id}).add(G_VALUE_PROTECT_WAGON);
    else
        ++convoysOf(world).botEscorts[id];
}

/// The copper and the first two items of a run of `type` for an owner of `level`, each share rounded down.
std::vector<ItemAmount> runReward(WagonType type, int level, double share) {
    const TableDataManager& tables = installedTables();
    constexpr int FirstBundle = FirstConvoyBundle;
    const int kind = int(type);
    const auto gold =
        tables._convoyGoldDataManager.find(std::clamp(level, 1, int(tables._convoyGoldDataManager.size())));
    const auto part = [share](int amount) { return int(std::floor(amount * share)); };
    std::vector<ItemAmount> reward;
    if (gold) reward.push_back({CurrencyItemId::Copper, part(gold->typenum.at(size_t(kind)))});
    const auto items = tables.rewardItems(FirstBundle + kind);
    for (const ItemAmount item : std::span(items).first(std::min(items.size(), RunItemsPaid)))
        reward.push_back({item.id, part(item.count)});
    std::erase_if(reward, [](const ItemAmount& item) { return item.count <= 0; });
    return reward;
}

std::vector<msg::ItemEntry> entriesOf(const std::vector<ItemAmount>& items) {
    std::vector<msg::ItemEntry> entries;
    for (const ItemAmount& item : items)
        entries.push_back({item.id, item.count});
    return entries;
}

void note(World& world, int32_t uid, msg::WagonRecord record) {
    if (!isHuman(world, uid)) return;
    auto& records = world.record<ConvoyHistory>(uid).records;
    record.time = int32_t(world.now());
    records.push_back(std::move(record));
    if (records.size() > RecordsKept) records.erase(records.begin(), records.end() - RecordsKept);
}

void pay(World& world, int32_t uid, const std::vector<ItemAmount>& items) {
    if (!isHuman(world, uid)) return;
    Lord lord({world, uid});
    for (const ItemAmount& item : items)
        lord.grant(item);
}

msg::MoveNotify moveOfCart(const Cart& cart, int32_t from, int32_t to) {
    return {.army = cart.id,
            .name = cart.owner.card.name,
            .from = from,
            .to = to,
            .vip = uint8_t(cart.robbed),
            .side = MapSide(cart.owner.card.country),
            .speed = msg::MoveNotify::MarchSpeed,
            .headId = int32_t(cart.type),
            .type = ConvoyMarcher,
            .gz = NoPost};
}

msg::WagonListNotify placesOf(World& world) {
    msg::WagonListNotify places;
    for (const auto& [id, cart] : convoysOf(world).carts)
        places.wagons.push_back({id, cart.place()});
    return places;
}

void pushPlacesToAll(World& world) {
    pushToAll(world, placesOf(world));
}

void tellOwner(World& world, const Cart& cart) {
    if (!cart.owner.human) return;
    // It stands where the lists and the map's marks have it: on the road, in the city it is bound for.
    world.push(cart.owner.card.id, msg::WagonNotify{cart.id, cart.type, cart.route.front(), cart.route.back(),
                                                    int32_t(cart.started), cart.totalSeconds, cart.place()});
}

/// The roads from one city to another by the fewest legs, both ends included; empty when none leads there.
std::vector<int32_t> pathOf(const Land& land, int32_t from, int32_t to) {
    std::map<int32_t, int32_t> cameFrom{{from, from}};
    std::queue<int32_t> open;
    open.push(from);
    while (!open.empty() && !cameFrom.contains(to)) {
        const int32_t city = open.front();
        open.pop();
        const auto found = land.cities.find(city);
        if (found == land.cities.end()) continue;
        for (const int32_t next : found->second.roads)
            if (land.cities.contains(next) && !land.isHome(next) && cameFrom.emplace(next, city).second)
                open.push(next);
    }
    if (!cameFrom.contains(to)) return {};
    std::vector<int32_t> path{to};
    while (path.back() != from)
        path.push_back(cameFrom.at(path.back()));
    std::ranges::reverse(path);
    return path;
}

int32_t secondsOf(World& world, const std::vector<int32_t>& route) {
    const int legs = int(route.size()) - 1;
    return legs * LegSeconds + std::max(0, legs - 1) * restSeconds(world);
}

Cart& startCart(World& world, Keeper owner, std::optional<Keeper> escort, WagonType type, std::vector<int32_t> route) {
    ConvoyState& state = convoysOf(world);
    const int32_t id = state.nextCart++;
    Cart& cart = state.carts[id] = Cart{.id = id,
                                        .type = type,
                                        .owner = std::move(owner),
                                        .escort = std::move(escort),
                                        .route = std::move(route),
                                        .nextStep = world.now(),
                                        .started = world.now()};
    cart.totalSeconds = secondsOf(world, cart.route);
    if (cart.escort) countEscort(world, cart.escort->card.id);
    note(world, cart.owner.card.id, {.type = type, .action = msg::WagonRecord::SetOut});
    tellOwner(world, cart);
    pushPlacesToAll(world);
    world.log("cart {} of {} sets out for {}", id, cart.owner.card.id, cart.route.back());
    return cart;
}

void arriveAtGoal(World& world, const Cart& cart) {
    auto reward = runReward(cart.type, cart.owner.card.level, 1.0);
    for (ItemAmount& item : reward)
        for (const ItemAmount& gone : cart.lost)
            if (gone.id == item.id) item.count = std::max(0, item.count - gone.count);
    std::erase_if(reward, [](const ItemAmount& item) { return item.count == 0; });
    pay(world, cart.owner.card.id, reward);
    note(world, cart.owner.card.id,
         {.type = cart.type, .action = msg::WagonRecord::Arrived, .items = entriesOf(reward)});
    if (cart.escort) {
        const auto share = runReward(cart.type, cart.owner.card.level, EscortShare);
        pay(world, cart.escort->card.id, share);
        note(world, cart.escort->card.id,
             {.type = cart.type,
              .action = msg::WagonRecord::Escorted,
              .executor = cart.owner.card.name,
              .items = entriesOf(share)});
    }
    world.log("cart {} of {} arrives at {}", cart.id, cart.owner.card.id, cart.route.back());
}

void moveCarts(World& world) {
    ConvoyState& state = convoysOf(world);
    const int64_t now = world.now();
    for (auto entry = state.carts.begin(); entry != state.carts.end();) {
        Cart& cart = entry->second;
        if (now < cart.nextStep) {
            ++entry;
            continue;
        }
        if (!cart.moving) {
            cart.moving = true;
            cart.nextStep = now + LegSeconds;
            pushToAll(world, moveOfCart(cart, cart.route.at(cart.at), cart.route.at(cart.at + 1)));
            pushPlacesToAll(world);
            ++entry;
            continue;
        }
        cart.moving = false;
        ++cart.at;
        if (cart.at + 1 < cart.route.size()) {
            cart.nextStep = now + restSeconds(world);
            tellOwner(world, cart);
            ++entry;
            continue;
        }
        const Cart ended = std::move(cart);
        entry = state.carts.erase(entry);
        arriveAtGoal(world, ended);
        pushToAll(world, msg::MapRemoveNotify{ended.id, ConvoyMarcher});
        pushPlacesToAll(world);
    }
    std::erase_if(state.invitations,
                  [now](const Invitation& invitation) { return now - invitation.sent > InvitationSeconds; });
}

/// Whether the cart is one for the lord to rob: another country's, neither his nor guarded by him, not robbed out.
bool robbable(World& world, int32_t uid, const Cart& cart) {
    return isHuman(world, uid) && cart.owner.card.id != uid && !(cart.escort && cart.escort->card.id == uid) &&
           cart.owner.card.country != world.accounts.at(uid).country && cart.robbed < RobberiesPerCart;
}

msg::WagonEntry entryOf(World& world, int32_t uid, const Cart& cart) {
    return {.id = cart.id,
            .type = int32_t(cart.type),
            .city = cart.place(),
            .ownerId = cart.owner.card.id,
            .level = int16_t(cart.owner.card.level),
            .name = cart.owner.card.name,
            .times = cart.robbed,
            .protectId = cart.escort ? cart.escort->card.id : 0,
            .protectName = cart.escort ? cart.escort->card.name : "",
            .canRob = uint8_t(robbable(world, uid, cart) ? 1 : 0)};
}

template <class M>
typename M::Reply listOf(Call& call, const typename M::Request& request) {
    World& world = call.world;
    require(request.city == 0 ||
                (landOf(world).cities.contains(request.city) && isOpenTo(world, call.uid, request.city)),
            GX_EPARAM, "city {} is not open to lord {}", request.city, call.uid);
    typename M::Reply reply;
    for (const auto& [id, cart] : convoysOf(world).carts) {
        // The lists offer the carts that the lord may go and rob, not his countrymen's nor one robbed out nor one in a
        // city under his fog, which he cannot reach, and his own and the one he guards, which he follows and the
        // client marks as such. A city's list holds those there.
        if (request.city != 0 && cart.place() != request.city) continue;
        const bool keeps = cart.owner.card.id == call.uid || (cart.escort && cart.escort->card.id == call.uid);
        if (keeps || (robbable(world, call.uid, cart) && isOpenTo(world, call.uid, cart.place())))
            reply.wagons.push_back(entryOf(world, call.uid, cart));
    }
    return reply;
}

/// The accepted invitation of the lord to this escort, while it lasts.
Invitation* acceptedBy(World& world, int32_t inviter, int32_t escort) {
    for (Invitation& invitation : convoysOf(world).invitations)
        if (invitation.inviter.id == inviter && invitation.accepted && invitation.accepted->card.id == escort &&
            world.now() - invitation.sent <= InvitationSeconds)
            return &invitation;
    return nullptr;
}

void run(Call& call, const msg::RunWagon::Request& request) {
    World& world = call.world;
    const Land& land = landOf(world);
    Lord lord(call);
    require(lord.value(G_VALUE_RUN_WAGON) < RunsPerDay, GX_EFAIL, "lord {} has run {} carts today", call.uid,
            lord.value(G_VALUE_RUN_WAGON));
    require(!cartOf(world, call.uid), GX_EAGAIN, "lord {} has a cart on the road", call.uid);
    const int country = world.accounts.at(call.uid).country;
    const ConvoyRow& row = installedTables().convoyRoute(country, int(request.type));
    const auto& route = request.route;
    require(route.size() >= 2 && route.size() <= LongestRoute, GX_EPARAM, "a route of {} cities", route.size());
    require(route.front() == row.cityid1 && route.back() == row.cityid2, GX_EPARAM, "a route from {} to {}",
            route.front(), route.back());
    for (size_t leg = 1; leg < route.size(); ++leg)
        require(land.hasRoad(route[leg - 1], route[leg]), GX_EPARAM, "no road from {} to {}", route[leg - 1],
                route[leg]);

    std::optional<Keeper> escort;
    if (request.escort != 0) {
        Invitation* invitation = acceptedBy(world, call.uid, request.escort);
        require(invitation != nullptr, GX_ENOTEXIST, "lord {} has no escort {}", call.uid, request.escort);
        require(invitation->type == request.type, GX_EPARAM, "escort {} came for another cart", request.escort);
        require(escortsDone(world, request.escort) < EscortsPerDay, msg::ResponseProtect::NoEscortsLeft,
                "escort {} is spent", request.escort);
        escort = invitation->accepted;
        std::erase_if(convoysOf(world).invitations,
                      [&](const Invitation& other) { return other.inviter.id == call.uid; });
    }
    if (row.itemid != 0) {
        require(lord.count(row.itemid) >= std::max(1, row.num), GX_EFAIL, "lord {} lacks item {}", call.uid,
                row.itemid);
        lord.charge({row.itemid, std::max(1, row.num)});
    }
    lord.add(G_VALUE_RUN_WAGON);
    startCart(world, keeperOf(world, *cardOf(world, call.uid)), std::move(escort), request.type, route);
    // A treasure cart on the road is news for robbers everywhere.
    constexpr uint8_t TreasureCartSetsOut = 23;
    if (request.type == WagonType::Treasure) broadcastAbout(world, call.uid, TreasureCartSetsOut, {});
}

FightSide guardOf(World& world, const Cart& cart) {
    const Keeper& guard = cart.escort ? *cart.escort : cart.owner;
    FightSide side;
    if (guard.human) side = lordSide(world, Army{.id = ArmyId::of(guard.card.id, guard.team)}, true);
    // A lord whose guarding team fields nobody leaves the cart to its own guards, at his level.
    if (side.teams.empty()) side = levelledBot(world, guard.card.id, guard.card.level).side;
    side.uid = guard.card.id;
    side.name = guard.card.name;
    side.vip = guard.card.vip;
    side.level = guard.card.level;
    side.side = guard.card.country;
    side.headid = guard.card.headId;
    return side;
}

int soldiersIn(const FightSide& side) {
    int total = 0;
    for (const FightTeam& block : side.teams)
        total += block.soldier_num;
    return total;
}

msg::RobWagon::Reply rob(Call& call, const msg::RobWagon::Request& request) {
    World& world = call.world;
    ConvoyState& state = convoysOf(world);
    const auto found = state.carts.find(request.convoy);
    require(found != state.carts.end(), GX_ENOTEXIST, "no cart {}", request.convoy);
    Cart& cart = found->second;
    Army& army = selectedArmy(call);
    require(!imprisoned(world, army.id), msg::RobWagon::Captive, "army {} is in prison", army.id.value);
    // The reasons that the lord may meet after the lists showed him the cart are named; the lists mark only whether
    // the cart is one to rob, and the robberies of his day are the client's to tell when he taps.
    require(cart.robbed < RobberiesPerCart, msg::RobWagon::RobbedOut, "cart {} is robbed out", cart.id);
    require(robbable(world, call.uid, cart), GX_EFAIL, "lord {} may not rob cart {}", call.uid, cart.id);
    require(Lord({world, call.uid}).value(G_VALUE_ROB_WAGON) < RobberiesPerDay, msg::RobWagon::RobbedToday,
            "lord {} has robbed {} times today", call.uid, RobberiesPerDay);
    require(!army.marching() && army.city == cart.place(), msg::RobWagon::NotBeside, "army {} is not beside cart {}",
            army.id.value, cart.id);
    auto& soldiers = call.record<MapLordRecord>().soldiers.at(size_t(call.team));
    require(soldiers > 0, msg::RobWagon::NoSoldiers, "army {} has no soldiers", army.id.value);

    const msg::UnitRow self = unitOf(army);
    FightInfo record{cityFightSide(world, self), guardOf(world, cart)};
    record.seed = world.rng.between(1, INT32_MAX);
    record = protocol::decode<FightInfo>(protocol::encode(record));
    const FightInfo outcome = fight::CalculateFightInfo(installedTables(), record);
    const FightInfo replay = fight::replayOf(record, outcome);
    pushToTeam(world, call.uid, call.team, msg::RobFightInfoNotify{{replay}});
    noteSettledFight(world, replay);

    Lord robber(call);
    robber.add(G_VALUE_ROB_WAGON);
    soldiers = soldiers * soldiersIn(outcome.attacker) / std::max(1, soldiersIn(record.attacker));
    pushToTeam(world, call.uid, call.team, msg::PeopleNotify{soldiers, fullStrength(world, call.uid, call.team)});
    const bool won = outcome.result == FightInfo::AttackerWon;
    world.log("lord {} {} cart {}", call.uid, won ? "robs" : "fails to rob", cart.id);
    if (!won) {
        note(world, cart.owner.card.id,
             {.type = cart.type, .action = msg::WagonRecord::RobFailed, .executor = army.name});
        return {.win = 0};
    }
    const auto share = runReward(cart.type, cart.owner.card.level, robberyShare(cart.owner.card.level, robber.level()));
    for (const ItemAmount& item : share)
        robber.grant(item);
    cart.lost.insert(cart.lost.end(), share.begin(), share.end());
    ++cart.robbed;
    note(world, call.uid,
         {.type = cart.type,
          .action = msg::WagonRecord::Robbed,
          .executor = cart.owner.card.name,
          .items = entriesOf(share)});
    note(world, cart.owner.card.id,
         {.type = cart.type, .action = msg::WagonRecord::WasRobbed, .executor = army.name, .items = entriesOf(share)});
    // A resting cart shows its new mark at once; a moving one with its next leg.
    if (!cart.moving) pushToAll(world, moveOfCart(cart, cart.place(), cart.place()));
    return {.win = 1, .items = entriesOf(share)};
}

msg::ProtectList::Reply candidates(Call& call, const msg::Empty&) {
    World& world = call.world;
    const int country = world.accounts.at(call.uid).country;
    msg::ProtectList::Reply reply;
    const auto add = [&](const LordCard& card) {
        if (reply.candidates.size() >= CandidatesListed || card.id == call.uid || card.country != country) return;
        if (escorting(world, card.id)) return;
        reply.candidates.push_back({.id = card.id,
                                    .name = card.name,
                                    .vip = uint8_t(card.vip),
                                    .level = int16_t(card.level),
                                    .side = uint8_t(card.country),
                                    .headId = card.headId,
                                    .times = escortsDone(world, card.id)});
    };
    for (const int32_t uid : world.peers.online())
        if (const auto card = cardOf(world, uid); card && isHuman(world, uid)) add(*card);
    for (const auto& [id, army] : mapOf(world).armies)
        if (army.bot) add(cardOfBot(army));
    return reply;
}

/// The invited lord takes the escort, with the team he chose for it.
void accept(Call& call, const msg::ResponseProtect::Request& request) {
    World& world = call.world;
    ConvoyState& state = convoysOf(world);
    const auto invitation = std::ranges::find_if(state.invitations, [&](const Invitation& asked) {
        return asked.inviter.id == request.requesterId && asked.invitee == call.uid &&
               uint8_t(asked.type) == request.kind && !asked.accepted && world.now() - asked.sent <= InvitationSeconds;
    });
    require(invitation != state.invitations.end(), GX_ENOTEXIST, "no invitation of {} to {}", request.requesterId,
            call.uid);
    require(escortsDone(world, call.uid) < EscortsPerDay, msg::ResponseProtect::NoEscortsLeft, "lord {} is spent",
            call.uid);
    require(!escorting(world, call.uid), GX_EFAIL, "lord {} escorts a cart already", call.uid);
    const Keeper escort = keeperOf(world, *cardOf(world, call.uid));
    if (isHuman(world, request.requesterId)) {
        invitation->accepted = escort;
        world.push(request.requesterId, msg::ProtectNotify{call.uid, escort.card.name, invitation->type});
        return;
    }
    // A bot or a talker sets out at once.
    const Invitation taken = *invitation;
    state.invitations.erase(invitation);
    const int country = taken.inviter.country;
    const ConvoyRow& row = installedTables().convoyRoute(country, int(taken.type));
    auto route = pathOf(landOf(world), row.cityid1, row.cityid2);
    require(route.size() >= 2, GX_EFAIL, "no road for the cart of {}", taken.inviter.id);
    startCart(world, keeperOf(world, taken.inviter), escort, taken.type, std::move(route));
}

/// Bots asked to escort say yes after a moment, while they have escorts left.
void answerInvitations(World& world) {
    for (Invitation& invitation : convoysOf(world).invitations) {
        if (invitation.accepted || invitation.answerAt == 0 || world.now() < invitation.answerAt) continue;
        invitation.answerAt = 0;
        const Army* bot = botArmy(world, invitation.invitee);
        if (!bot || escortsDone(world, invitation.invitee) >= EscortsPerDay) continue;
        invitation.accepted = keeperOf(world, cardOfBot(*bot));
        world.push(invitation.inviter.id, msg::ProtectNotify{invitation.invitee, bot->name, invitation.type});
    }
}

/// A lord of a country with his teams on the map, to whom the bots' carts come in a war hour.
struct Robber {
    int32_t uid = 0;
    int country = 0;
};

std::vector<Robber> robbersOnTheMap(World& world) {
    std::vector<Robber> robbers;
    for (const auto& [id, army] : mapOf(world).armies)
        if (!army.bot && isHuman(world, army.id.uid()) && !world.peers.of(army.id.uid(), Role::Map).empty() &&
            std::ranges::find(robbers, army.id.uid(), &Robber::uid) == robbers.end())
            robbers.push_back({army.id.uid(), world.accounts.at(army.id.uid()).country});
    return robbers;
}

/// The longest ways through the cities open to the lord, by the fewest legs from one to another: those that a cart
/// may take all in his reach.
std::vector<std::vector<int32_t>> waysInReach(World& world, int32_t uid) {
    const Land& land = landOf(world);
    std::set<int32_t> open;
    for (const auto& [city, info] : land.cities)
        if (!land.isHome(city) && isOpenTo(world, uid, city)) open.insert(city);
    std::vector<std::vector<int32_t>> longest;
    for (const int32_t from : open) {
        std::map<int32_t, int32_t> cameFrom{{from, from}};
        std::vector<int32_t> reached{from};
        for (size_t next = 0; next < reached.size(); ++next)
            for (const int32_t city : land.cities.at(reached[next]).roads)
                if (open.contains(city) && cameFrom.emplace(city, reached[next]).second) reached.push_back(city);
        std::vector<int32_t> way{reached.back()};
        while (way.back() != from)
            way.push_back(cameFrom.at(way.back()));
        std::ranges::reverse(way);
        if (!longest.empty() && way.size() < longest.front().size()) continue;
        if (!longest.empty() && way.size() > longest.front().size()) longest.clear();
        longest.push_back(std::move(way));
    }
    return longest;
}

/// Now and then a bot without a cart sends one, escorted by another bot at times. In a war hour the carts are the
/// robbers' while lords are on the map: each of a country that one of them may rob, the countries taking turns, the
/// first as the war opens or as the first of them comes.
void runBotCarts(World& world) {
    ConvoyState& state = convoysOf(world);
    const SettingsSection& tuning = world.settings.section("war");
    const int most = tuning.integerOr("botConvoys", 3);
    const int every = tuning.integerOr("botConvoySeconds", 90);
    const bool war = atWarTime(world);
    // As a war opens, one sets out for the first lord on the map the moment he comes.
    if (war && !state.atWar) state.robbersAwaited = true;
    state.atWar = war;
    const std::vector<Robber> robbers = war ? robbersOnTheMap(world) : std::vector<Robber>{};
    if (!war) state.robbersAwaited = false;
    if (!state.robbersAwaited || robbers.empty()) {
        // Else the first waits a while too, so that the map has settled.
        if (state.nextBotRun == 0) state.nextBotRun = world.now() + every;
        if (world.now() < state.nextBotRun) return;
    }
    state.robbersAwaited = state.robbersAwaited && robbers.empty();
    state.nextBotRun = world.now() + every;
    const auto botCarts =
        std::ranges::count_if(state.carts, [](const auto& entry) { return !entry.second.owner.human; });
    if (botCarts >= most) return;
    std::vector<const Army*> idle;
    for (const auto& [id, army] : mapOf(world).armies)
        if (army.bot && !cartOf(world, army.id.uid()) && !escorting(world, army.id.uid())) idle.push_back(&army);
    if (idle.empty()) return;
    const Robber* robber = robbers.empty() ? nullptr : &state.dice.pick(robbers);
    std::vector<const Army*> owners = idle;
    if (robber) {
        // Of the countries he may rob, the one with the fewest carts on the road.
        std::array<int, 3> carts{};
        for (const auto& [id, cart] : state.carts)
            if (!cart.owner.human) ++carts.at(size_t(cart.owner.card.country));
        std::erase_if(owners, [&](const Army* bot) { return int(bot->side) == robber->country; });
        if (owners.empty()) return;
        const auto fewest = std::ranges::min(owners, {}, [&](const Army* bot) { return carts.at(size_t(bot->side)); });
        std::erase_if(owners,
                      [&](const Army* bot) { return carts.at(size_t(bot->side)) > carts.at(size_t(fewest->side)); });
    }
    const Army& owner = *state.dice.pick(owners);
    const auto type = WagonType(state.dice.between(0, WagonTypeCount - 1));
    // In a war hour it goes its longest way through the cities open to him, from one end of his reach to the other,
    // where he finds it on his lists and may come up with it; else from its capital to its country's goal.
    std::vector<int32_t> route;
    if (robber) {
        if (const auto ways = waysInReach(world, robber->uid); !ways.empty()) route = state.dice.pick(ways);
    } else {
        const ConvoyRow& row = installedTables().convoyRoute(int(owner.side), int(type));
        route = pathOf(landOf(world), row.cityid1, row.cityid2);
    }
    if (route.size() < 2) return;
    std::optional<Keeper> escort;
    for (const Army* other : idle)
        if (other != &owner && other->side == owner.side && escortsDone(world, other->id.uid()) < EscortsPerDay &&
            state.dice.between(0, 1) == 1) {
            escort = keeperOf(world, cardOfBot(*other));
            break;
        }
    Cart& cart = startCart(world, keeperOf(world, cardOfBot(owner)), std::move(escort), type, std::move(route));
    if (!robber) return;
    // It rests first where it set out, for him to come.
    cart.nextStep = world.now() + restSeconds(world);
    pushToAll(world, moveOfCart(cart, cart.route.front(), cart.route.front()));
}

void tick(World& world) {
    if (!mapOf(world).land) return;
    moveCarts(world);
    answerInvitations(world);
    if (mapOf(world).botsPlaced) runBotCarts(world);
}

msg::WagonHistory::Reply history(Call& call, const msg::Empty&) {
    return {.records = call.record<ConvoyHistory>().records};
}

/// `convoy CITY [SIDE]`: a bot's cart stands in the city, resting, and goes on to its goal from there.
void convoyCommand(World& world, Arguments& arguments) {
    const int32_t city = arguments.integer();
    const Land& land = landOf(world);
    if (!land.cities.contains(city)) throw engine::Error("there is no city {}", city);
    const MapSide holder = land.holder(city);
    const int side = arguments.integerOr(holder == MapSide::Shu || int(holder) > 2 ? 1 : int(holder));
    if (side < 0 || side > 2) throw engine::Error("the side is 0 to 2");
    // The least of the free bots, whose cart a lord of any level may hope to rob.
    const Army* owner = nullptr;
    for (const auto& [id, army] : mapOf(world).armies)
        if (army.bot && int(army.side) == side && !cartOf(world, army.id.uid()) && !escorting(world, army.id.uid()) &&
            (!owner || army.level < owner->level))
            owner = &army;
    if (!owner) throw engine::Error("no bot of side {} is free", side);
    const auto type = WagonType(convoysOf(world).dice.between(0, WagonTypeCount - 1));
    const ConvoyRow& row = installedTables().convoyRoute(side, int(type));
    auto route = pathOf(land, city, row.cityid2);
    if (route.size() < 2) {
        const auto& roads = land.cities.at(city).roads;
        if (roads.empty()) throw engine::Error("no road leaves city {}", city);
        route = {city, roads.front()};
    }
    Cart& cart = startCart(world, keeperOf(world, cardOfBot(*owner)), {}, type, std::move(route));
    cart.nextStep = world.now() + restSeconds(world);
    pushToAll(world, moveOfCart(cart, city, city));
}

} // namespace

void noteInvitation(World& world, const LordCard& inviter, int32_t invitee, WagonType type) {
    ConvoyState& state = convoysOf(world);
    std::erase_if(state.invitations,
                  [&](const Invitation& old) { return old.inviter.id == inviter.id && old.invitee == invitee; });
    Invitation invitation{.inviter = inviter, .invitee = invitee, .type = type, .sent = world.now()};
    if (botArmy(world, invitee)) invitation.answerAt = world.now() + state.dice.between(2, 5);
    state.invitations.push_back(std::move(invitation));
}

bool isEscortBot(World& world, int32_t id) {
    return botArmy(world, id) != nullptr;
}

std::optional<LordCard> botInviterFor(World& world, int32_t uid) {
    if (!isHuman(world, uid)) return std::nullopt;
    const int country = world.accounts.at(uid).country;
    for (const auto& [id, army] : mapOf(world).armies)
        if (army.bot && int(army.side) == country && !cartOf(world, army.id.uid()) && !escorting(world, army.id.uid()))
            return cardOfBot(army);
    return std::nullopt;
}

void pushConvoyPlaces(World& world, int32_t uid) {
    pushToLord(world, uid, placesOf(world));
}

void showConvoys(World& world, int32_t uid) {
    // The client forgets its own cart with its map: the owner hears of it again before its move.
    if (const Cart* own = cartOf(world, uid)) tellOwner(world, *own);
    for (const auto& [id, cart] : convoysOf(world).carts)
        pushToLord(world, uid,
                   cart.moving ? moveOfCart(cart, cart.route.at(cart.at), cart.place())
                               : moveOfCart(cart, cart.place(), cart.place()));
}

void installConvoys(World& world) {
    world.handle<msg::RunWagon>(run);
    world.handle<msg::RobWagon>(rob);
    world.handle<msg::WagonAllList>(listOf<msg::WagonAllList>);
    world.handle<msg::WagonCityList>(listOf<msg::WagonCityList>);
    world.handle<msg::WagonHistory>(history);
    world.handle<msg::ProtectList>(candidates);
    world.handle<msg::ResponseProtect>(accept);
    world.hooks.secondPassed.add(tick);
    world.command("convoy",
                  "CITY [SIDE] - the cart of the side's lowest free bot rests in a city and goes on to its goal",
                  [&world](Arguments& arguments) { convoyCommand(world, arguments); });
}

} // namespace velmora::server::map
