#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Units.h"
#include "server/features/Broadcasts.h"
#include "server/features/Tasks.h"
#include "server/lord/Lord.h"

#include <numeric>

// The tavern: five heroes on offer, drawn anew for an order or a free turn; prestige grows with each draw, and a
// full bar buys a hero outright.

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr int OfferSlots = G_VALUE_RECRUIT_INDEX5 - G_VALUE_RECRUIT_INDEX1 + 1;
/// The quality of the first odds of the settings; the rest follow in steps of one.
constexpr int LowestDrawnQuality = 2;
constexpr int CertainQuality = 4;

PlayerValueType offerSlot(int slot) {
    return PlayerValueType(G_VALUE_RECRUIT_INDEX1 + slot);
}

const SettingsSection& tuning(Call& call) {
    return call.world.settings.section("tavern");
}

/// The first forms of the heroes that a lord may own, apart from those he has.
std::vector<const CharacterRow*> drawable(const Lord& lord) {
    const TableDataManager& tables = installedTables();
    std::set<int> laterForms;
    for (const ChangeRow& step : tables._ChangeDataManager)
        laterForms.insert(step.newid);
    std::vector<const CharacterRow*> heroes;
    for (const CharacterRow& row : tables._CharacterDataManager)
        if (row.isHero() && row.type1 != CharacterRow::NoFamily && !laterForms.contains(row.id) && !lord.owns(row.id))
            heroes.push_back(&row);
    return heroes;
}

/// A hero of a quality drawn by the odds, or of any other when none of that quality is left. Null when none is.
const CharacterRow* drawHero(std::vector<const CharacterRow*>& pool, const std::vector<int32_t>& odds,
                             engine::Random& random) {
    if (pool.empty()) return nullptr;
    int quality = LowestDrawnQuality;
    const int64_t total = std::accumulate(odds.begin(), odds.end(), int64_t{0});
    if (total > 0) {
        int64_t roll = random.between(0, int(total - 1));
        for (size_t i = 0; i < odds.size(); roll -= odds[i], ++i)
            if (roll < odds[i]) {
                quality = LowestDrawnQuality + int(i);
                break;
            }
    }
    std::vector<size_t> fitting;
    for (size_t i = 0; i < pool.size(); ++i)
        if (pool[i]->quality == quality) fitting.push_back(i);
    const size_t chosen = fitting.empty() ? size_t(random.between(0, int(pool.size()) - 1)) : random.pick(fitting);
    const CharacterRow* hero = pool[chosen];
    pool.erase(pool.begin() + ptrdiff_t(chosen));
    return hero;
}

/// Heroes on offer that he does not own; only those can be hired.
std::vector<int32_t> candidates(const Lord& lord) {
    std::vector<int32_t> heroes;
    for (int slot = 0; slot < OfferSlots; ++slot) {
        const int32_t id = lord.value(offerSlot(slot));
        if (id != 0 && !lord.owns(id) && installedTables()._CharacterDataManager.contains(id)) heroes.push_back(id);
    }
    return heroes;
}

void addPrestige(Call& call, Lord& lord, int grade) {
    const int64_t prestige = lord.value(G_VALUE_RECRUIT) + tuning(call).integer(fmt::format("prestige{}", grade));
    lord.set(G_VALUE_RECRUIT, int32_t(std::min<int64_t>(prestige, msg::RecruitCertain::FullPrestige)));
}

void recruit(Call& call, const msg::Recruit::Request& request) {
    const int grade = request.grade;
    require(grade <= msg::Recruit::HighestGrade, GX_EPARAM, "no recruit of grade {}", grade);
    Lord lord(call);
    auto pool = drawable(lord);
    std::vector<const CharacterRow*> offer;

    if (grade == msg::Recruit::Tutorial) {
        require(lord.value(G_VALUE_GUIDE) == guide::TavernChapter, GX_EFAIL, "the tutorial's recruit at step {}",
                lord.value(G_VALUE_GUIDE));
        // A hero worth hiring comes first: one who then leads the first formation, ahead of the tutorial's gift hero.
        std::vector<const CharacterRow*> rare;
        for (const CharacterRow* hero : pool)
            if (hero->quality >= CertainQuality) rare.push_back(hero);
        require(!rare.empty(), GX_ENOTEXIST, "no hero is left to offer");
        offer.push_back(call.world.rng.pick(rare));
        std::erase(pool, offer.front());
        // The tutorial's recruit is the low grade's free one: it takes the free turn and adds its prestige.
        Cooldowns& cooldowns = call.record<Cooldowns>();
        if (cooldowns.ready(G_CD_RECRUIT_LOW, call.world.now()))
            cooldowns.restart(G_CD_RECRUIT_LOW, call.world.now() + tuning(call).integer("cooldown1"));
        addPrestige(call, lord, 1);
    } else {
        require(grade >= 1, GX_EPARAM, "no recruit of grade {}", grade);
        require(lord.value(G_VALUE_RECRUIT) < msg::RecruitCertain::FullPrestige, GX_EFAIL, "the prestige is full");
        for (const int32_t id : candidates(lord))
            require(installedTables()._CharacterDataManager.at(id).quality < RareHeroQuality, GX_EFAIL,
                    "{} waits to be hired", id);
        Cooldowns& cooldowns = call.record<Cooldowns>();
        const auto cooldown = int16_t(G_CD_RECRUIT_LOW + grade - 1);
        if (cooldowns.ready(cooldown, call.world.now()))
            cooldowns.restart(cooldown, call.world.now() + tuning(call).integer(fmt::format("cooldown{}", grade)));
        else
            lord.charge({msg::Recruit::FirstOrder + grade - 1, 1});
        addPrestige(call, lord, grade);
    }

    const auto odds = tuning(call).integers(fmt::format("odds{}", std::max(grade, 1)));
    while (offer.size() < size_t(OfferSlots))
        if (const CharacterRow* hero = drawHero(pool, odds, call.world.rng))
            offer.push_back(hero);
        else
            break;
    for (int slot = 0; slot < OfferSlots; ++slot)
        lord.set(offerSlot(slot), size_t(slot) < offer.size() ? offer[size_t(slot)]->id : 0);
    lord.add(G_VALUE_VIT_RECRUIT);
    countSevenDayTarget(call, SevenRecruit);
    if (grade >= 2) countSevenDayTarget(call, grade == 2 ? SevenMiddleRecruit : SevenHighRecruit);
}

void requireRoom(const Lord& lord) {
    require(lord.heroCount() < lord.vip().heromax, GX_EMORE, "has {} heroes already", lord.heroCount());
}

msg::RecruitCertain::Reply recruitCertain(Call& call, const msg::RecruitCertain::Request&) {
    Lord lord(call);
    requireRoom(lord);
    lord.spend(G_VALUE_RECRUIT, msg::RecruitCertain::FullPrestige);
    auto pool = drawable(lord);
    std::vector<const CharacterRow*> good;
    for (const CharacterRow* hero : pool)
        if (hero->quality >= CertainQuality) good.push_back(hero);
    require(!pool.empty(), GX_ENOTEXIST, "no hero is left to give");
    const CharacterRow* hero = call.world.rng.pick(good.empty() ? pool : good);
    lord.addUnit(hero->id);
    announceUnit(call.world, call.uid, HeroRecruited, hero->id);
    return {.heroId = hero->id};
}

void hire(Lord& lord, int32_t heroId) {
    int slot = 0;
    while (slot < OfferSlots && lord.value(offerSlot(slot)) != heroId)
        ++slot;
    require(heroId != 0 && slot < OfferSlots, GX_ENOTEXIST, "{} is not on offer", heroId);
    requireRoom(lord);
    lord.addUnit(heroId);
    lord.set(offerSlot(slot), 0);
}

/// Only a hero who is no one's material of worth: below quality 4 and with no next form.
void dismiss(Lord& lord, int32_t heroId) {
    require(isHeroId(heroId), GX_EPARAM, "{} is no hero", heroId);
    lord.unit(heroId);
    require(installedTables()._CharacterDataManager.at(heroId).quality < CertainQuality, GX_EFAIL,
            "{} is too good to dismiss", heroId);
    require(!installedTables().nextStep(heroId), GX_EFAIL, "{} can be reborn", heroId);
    lord.removeUnit(heroId);
}

void employ(Call& call, const msg::HeroEmploy::Request& request) {
    Lord lord(call);
    if (request.hire) {
        hire(lord, request.heroId);
        announceUnit(call.world, call.uid, HeroRecruited, request.heroId);
    } else
        dismiss(lord, request.heroId);
}

} // namespace

void installTavern(World& world) {
    world.handle<msg::Recruit>(recruit);
    world.handle<msg::RecruitCertain>(recruitCertain);
    world.handle<msg::HeroEmploy>(employ);
}

} // namespace velmora::server
