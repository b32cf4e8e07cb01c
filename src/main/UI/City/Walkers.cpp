/*
 * Builds a small troop, a hero with two to four soldiers, and walks it to one end of the street,
 * fading in and out. On arrival the troop sends a new one back from that end and removes itself,
 * so each first call keeps one troop going until the given lifetime ends.
 */
#include "main/UI/City/Walkers.h"

#include "engine/base/Random.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/Utility/ArtResourceUtility.h"

namespace velmora {
namespace {

using namespace engine;

// The walk's ends lie at 480 - 600 = -120 and 480 + 600 = 1080.
constexpr float Middle = 480, HalfStreet = 600;
constexpr float Scale = 0.7f, Spacing = 30;
constexpr int StreetDepth = 30, FrontOrder = 640;

void addFigure(Node& troop, const UnitData& unit, float x, int zOrder) {
    CreateAnimation(troop, GetArmyCSBName(*unit._CharacterData), "Walk",
                    {.position = {x, 0}, .loop = true, .zOrder = zOrder, .speed = 0.5f});
}

} // namespace

void addNpc(Node& street, Vec2 start, Heading heading, Lifetime respawning) {
    const auto& army = GetCharacterServerDataManager();
    if (!respawning.alive() || army._OwnLeaderList.empty() || army._OwnSolderList.empty()) return;

    Node& troop = street.add();
    addFigure(troop, rng().pick(army._OwnLeaderList).second, 0, 2);
    // One pick for the whole rank, so all soldiers of a troop look alike.
    const UnitData& soldier = rng().pick(army._OwnSolderList).second;
    // Soldiers stand at -30, -60 and so on behind the hero at 0. The negative scale of a troop
    // heading left mirrors this, so they trail him either way.
    for (int rank = rng().between(2, 4); rank > 0; --rank)
        addFigure(troop, soldier, -Spacing * float(rank), 1);

    // One that starts at an end has the whole street before it.
    const int seconds = rng().between(6, 15) * (std::abs(start.x - Middle) == HalfStreet ? 2 : 1);
    const int y = int(start.y) + rng().between(0, StreetDepth);
    const float flip = float(heading), endX = Middle + HalfStreet * flip;
    troop.setScale({Scale * flip, Scale});
    // Lower on the screen means nearer: y 180 gives order 460 and is drawn over y 200 with 440.
    troop.setPosition({start.x, y});
    troop.setZOrder(FrontOrder - y);

    // The street goes on past both ends of the walk, so a troop fades where it turns.
    constexpr float FadeSeconds = 0.5f;
    troop.setOpacity(0);
    // The three parts add up to the walking time; the shortest walk, 6 seconds, still leaves 5
    // between the fades.
    troop.run(act::sequence(act::fadeIn(FadeSeconds), act::delay(float(seconds) - 2 * FadeSeconds),
                            act::fadeOut(FadeSeconds)));
    troop.run(act::sequence(act::moveTo(float(seconds), {endX, y}), act::call([=, &street] {
                                // Passes on start.y, not y, so the random offset does not add up
                                // from walk to walk. As endX is exactly an end of the street, the
                                // next troop gets the doubled time.
                                addNpc(street, {endX, start.y}, Heading(-int(heading)), respawning);
                            }),
                            act::remove()));
}

} // namespace velmora
