#include "main/Config/TableDataManager.h"
#include "server/core/Arguments.h"
#include "server/features/map/Map.h"

#include <algorithm>

// Bot lords on the map, one army each: they march a road at a time in their own land and, in war time, some go
// into an enemy neighbour and call their countrymen there, and some go to the defence of a besieged neighbour.

namespace velmora::server::map {
namespace {

/// Map bots have no accounts; their ids lie above the arena's bots.
constexpr int32_t FirstBotId = 95'000'000;
constexpr int HighestLevel = 90, LowestLevel = 20, HighestVip = 10, HighestRune = 9;
/// One bot in so many goes to war when it can, and to the defence of a besieged neighbour.
constexpr int WarChance = 3, DefendChance = 2;

/// Where the bots stood when last saved, so that a restart finds them there.
struct BotPlace {
    int32_t army = 0;
    int32_t city = 0;
    void fields(auto& io) { io(army, city); }
};
struct BotPlacesRecord {
    static constexpr std::string_view key = "map-bots";
    std::vector<BotPlace> places;
    void fields(auto& io) { io(msg::counted<int32_t>(places)); }
};
constexpr int SaveSeconds = 60;

std::vector<int32_t> citiesOf(const Land& land, MapSide side) {
    std::vector<int32_t> cities;
    for (const auto& [city, info] : land.cities)
        if (info.holder == side && !land.isHome(city)) cities.push_back(city);
    return cities;
}

int64_t pause(World& world) {
    const SettingsSection& tuning = world.settings.section("map");
    return world.rng.between(tuning.integer("botPauseFrom"), tuning.integer("botPauseTo"));
}

void placeBots(World& world) {
    MapState& map = mapOf(world);
    map.botsPlaced = true;
    const TableDataManager& tables = installedTables();
    const auto heroes = tables.codex(CharacterType_Leader);
    const int count = world.settings.section("map").integer("bots");
    for (int index = 0; index < count && !heroes.empty(); ++index) {
        const MapSide side = MapSide(index % 3);
        const auto land = citiesOf(*map.land, side);
        if (land.empty()) continue;
        const int32_t uid = FirstBotId + index + 1;
        if (map.armies.contains(ArmyId::of(uid, 0).value)) continue;
        engine::Random random{uint64_t(uid)};
        const auto name = tables.randomNameParts(random);
        Army army{.id = ArmyId::of(uid, 0),
                  .bot = true,
                  .name = world.words(name[1]) + world.words(name[2]),
                  .side = side,
                  .headId = random.pick(heroes)->id,
                  .vip = uint8_t(random.between(0, HighestVip)),
                  .level = int16_t(random.between(LowestLevel, HighestLevel)),
                  .rune = int16_t(random.between(0, HighestRune))};
        army.city = army.lastOwnCity = random.pick(land);
        const auto& saved = world.record<BotPlacesRecord>().places;
        if (const auto place = std::ranges::find(saved, army.id.value, &BotPlace::army);
            place != saved.end() && map.land->cities.contains(place->city) && !map.land->isHome(place->city)) {
            army.city = place->city;
            if (map.land->holder(place->city) == side) army.lastOwnCity = place->city;
        }
        army.nextBotMove = world.now() + pause(world);
        map.armies[army.id.value] = army;
    }
}

/// Where a standing bot goes next, if anywhere.
std::optional<int32_t> nextStep(World& world, Army& bot) {
    const Land& land = landOf(world);
    if (land.holder(bot.city) != bot.side) return std::nullopt; // it lays siege till the war ends
    if (cityAtWar(world, bot.city)) return std::nullopt;        // and defends its own city till the siege ends
    std::vector<int32_t> own, enemy, besieged;
    for (const int32_t city : land.cities.at(bot.city).roads) {
        if (!land.cities.contains(city) || land.isHome(city)) continue;
        (land.holder(city) == bot.side ? own : enemy).push_back(city);
        if (land.holder(city) == bot.side && cityAtWar(world, city)) besieged.push_back(city);
    }
    // A countryman's city under siege next door comes first.
    if (!besieged.empty() && world.rng.between(1, DefendChance) == 1) {
        bot.convenesOnArrival = false;
        return world.rng.pick(besieged);
    }
    bot.convenesOnArrival = atWarTime(world) && !enemy.empty() && world.rng.between(1, WarChance) == 1;
    if (bot.convenesOnArrival) return world.rng.pick(enemy);
    if (own.empty()) return std::nullopt;
    return world.rng.pick(own);
}

void savePlaces(World& world) {
    auto& places = world.record<BotPlacesRecord>().places;
    places.clear();
    for (const auto& [id, army] : mapOf(world).armies)
        if (army.bot) places.push_back({id, army.place()});
}

void tick(World& world) {
    MapState& map = mapOf(world);
    if (!map.botsPlaced) placeBots(world);
    const int64_t now = world.now();
    if (now % SaveSeconds == 0) savePlaces(world);
    for (auto& [id, bot] : map.armies) {
        if (!bot.bot || bot.marching()) continue;
        if (map.land->holder(bot.city) == bot.side) bot.lastOwnCity = bot.city;
        if (bot.convenesOnArrival && map.land->holder(bot.city) != bot.side) {
            bot.convenesOnArrival = false;
            if (atWarTime(world)) callConvene(world, bot);
        }
        if (now < bot.nextBotMove) continue;
        bot.nextBotMove = now + pause(world);
        if (const auto next = nextStep(world, bot)) {
            bot.legTo = *next;
            bot.legStart = now;
            pushToAll(world, moveOf(bot, bot.city, *next));
        }
    }
}

/// The standing bots of a side that may go to a city, nearest to the front first: none from prison or a march.
std::vector<Army*> freeBotsOf(World& world, MapSide side, int32_t city) {
    std::vector<Army*> bots;
    for (auto& [id, army] : mapOf(world).armies)
        if (army.bot && army.side == side && !army.marching() && army.city != city && !imprisoned(world, army.id))
            bots.push_back(&army);
    const Land& land = landOf(world);
    std::ranges::stable_sort(bots, std::greater<>{}, [&](const Army* bot) { return land.hasRoad(bot->city, city); });
    return bots;
}

/// Puts bots of a side into a city at once, to besiege or to hold it.
int sendBots(World& world, MapSide side, int32_t city, int count) {
    int sent = 0;
    for (Army* bot : freeBotsOf(world, side, city)) {
        if (sent == count) break;
        placeArmy(world, *bot, city);
        bot->nextBotMove = world.now() + pause(world);
        ++sent;
    }
    return sent;
}

std::string attack(World& world, Arguments& arguments) {
    const int32_t city = arguments.integer();
    const Land& land = landOf(world);
    if (!land.cities.contains(city) || land.isHome(city)) throw engine::Error("no city {} to attack", city);
    const MapSide holder = land.holder(city);
    const MapSide side = arguments.empty() ? MapSide((int(holder) + 1) % 3) : MapSide(arguments.integer());
    if (int(side) > 2 || side == holder) throw engine::Error("the attackers are another country");
    const int sent = sendBots(world, side, city, world.settings.section("war").integerOr("attackers", 3));
    // The first of them calls his countrymen to the siege.
    const auto caller = std::ranges::find_if(mapOf(world).armies, [&](const auto& one) {
        return one.second.bot && one.second.side == side && one.second.city == city && !one.second.marching();
    });
    if (sent > 0 && atWarTime(world) && caller != mapOf(world).armies.end()) callConvene(world, caller->second);
    return fmt::format("{} bots of side {} besiege city {}", sent, int(side), city);
}

/// Hands a city to a side as its bots' conquest in this band would leave it: the others' armies standing there go home,
/// bots of the side hold it until the war phase ends, and its garrison, beaten, stands again only in the next band.
std::string hand(World& world, Arguments& arguments) {
    MapState& map = mapOf(world);
    const int32_t city = arguments.integer();
    if (!map.land->cities.contains(city) || map.land->isHome(city))
        throw engine::Error("no city {} to hand over", city);
    const int32_t country = arguments.integer();
    if (country < 0 || country > 2) throw engine::Error("the side is one of the three countries");
    const MapSide side = MapSide(country);
    if (side == map.land->holder(city)) throw engine::Error("side {} holds city {} already", int(side), city);
    const int holders =
        arguments.empty() ? world.settings.section("war").integerOr("attackers", 3) : arguments.integer();
    if (holders < 0) throw engine::Error("no count of bots below 0");

    for (auto& [id, army] : map.armies) {
        if (army.marching() || army.city != city || army.side == side) continue;
        if (army.bot && army.lastOwnCity == city) army.lastOwnCity = map.land->homes.at(size_t(army.side));
        placeArmy(world, army, retreatOf(world, army));
    }
    map.battles.erase(city);
    map.borrowed.erase(city);
    if (atWarTime(world)) map.guardsBeaten[city] = garrisonOf(world, city);
    map.land->cities.at(city).holder = side;
    const int sent = sendBots(world, side, city, holders);
    const PhaseNow phase = phaseAt(world, world.now());
    for (auto& [id, army] : map.armies)
        if (army.bot && !army.marching() && army.city == city) {
            army.lastOwnCity = city;
            if (phase.phase == MapPhase::War) army.nextBotMove = std::max(army.nextBotMove, phase.ends);
        }
    const msg::CityRow row = cityRowOf(world, city);
    map.warStates[city] = row.state;
    pushToAll(world, msg::MapCityPresendNotify{{row}});
    return fmt::format("city {} passes to side {}, {} bots hold it", city, int(side), sent);
}

} // namespace

void answerWithBots(World& world, const Convene& call) {
    sendBots(world, call.side, call.city, world.settings.section("war").integerOr("conveneAnswers", 2));
}

void installBots(World& world) {
    world.hooks.secondPassed.add(tick);
    world.command("bots", "COUNT - the map's bot lords grow to so many, in the maps that open from now on",
                  [&world](Arguments& arguments) {
                      const int32_t count = arguments.integer();
                      world.settings.merge(fmt::format("[map]\nbots = {}\n", count));
                      if (mapOf(world).botsPlaced) placeBots(world);
                      return fmt::format("{} bots on the map", count);
                  });
    world.command("attack",
                  "CITY [SIDE] - bots of a side, by default the holder's next, besiege a city now, and at war one "
                  "calls his countrymen",
                  [&world](Arguments& arguments) { return attack(world, arguments); });
    world.command("hand",
                  "CITY SIDE [BOTS] - a city passes to a side as if its bots had taken it: at war they hold it till "
                  "the war ends, and its garrison stands again in the next band",
                  [&world](Arguments& arguments) { return hand(world, arguments); });
}

} // namespace velmora::server::map
