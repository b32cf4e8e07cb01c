#pragma once

#include "main/NetSystem/Requests.h"
#include "main/ServerData/MapRecords.h"
#include "protocol/FightInfo.h"
#include "protocol/messages/Map.h"
#include "protocol/messages/War.h"

#include <functional>
#include <set>

// The world map's requests. Each acts for the active team, whose select goes first, unless it names a team itself.

namespace velmora {

/// Marches along a route: the cities after the team's own, or the target alone when no route is known.
void sendMapMove(MapMoveType type, std::vector<int32_t> cities);

/// A fight that the client alone fought, from `record` to `outcome`, is over: `team` keeps the share of its soldiers
/// that survived, as the server keeps it after a fight of its own, and none when it lost.
void keepSurvivors(int team, const FightInfo& record, const FightInfo& outcome);

/// Follows a city's battle, 0 for none. Empties both queues at once; the server then sends the city's.
void subscribeCity(int32_t city);

/// Who fights in a city: the defending sides, then the attacking ones.
using CityBattleBrief = msg::VsBrief::Reply;

/// Asks who fights in a city. A brief asked while another is awaited goes out too, and each gets its answer.
void askBrief(int32_t city, engine::Lifetime owner, std::function<void(const CityBattleBrief&)> answered);

/// Fills a team's soldiers; with a team, its counts follow the reply. `done` runs after a success.
void refillTeam(std::optional<int> team, engine::Lifetime owner = {}, engine::Callback done = {});

void borrowShadow();
void callConvene();

/// Flies `team` to a city; `answered` gets the reply, refused or not.
void teleportTeam(int team, int32_t city, ReplyCallback<msg::MapTeleport> answered = {});

void handInEvent(int32_t guid);

/// Claims a result for the lord's country with the first of `guids`; an accepted claim takes all of them off the
/// board before `claimed` runs.
void claimEvents(std::vector<int32_t> guids, engine::Lifetime owner, engine::Callback claimed);

/// Makes `team`, from 1, the active one: its city, soldiers and duel become the war model's current ones.
void activateTeam(int team);

/// The lord starts watching the duel of his active team's city; its fights then stay out of the battle view.
void watchDuel(engine::Lifetime owner, engine::Callback watching);
/// The lord leaves the duel he fought or watched.
void stopWatchingDuel();

/// Shows the camp of a fog zone: the encounter starts afresh, and `shown` runs once the server has told the strength
/// left to its army, or refused to.
void showFogCamp(int zone, int fogId, engine::Lifetime owner, engine::Callback shown);
/// Fights the camp shown last with the active team; the fight is on display until `leaveFogFight`. The sides of a
/// city battle watched before are forgotten at once; `answered` gets the reply, refused or not, after the encounter
/// has taken its outcome.
void beginFogFight(engine::Lifetime owner, ReplyCallback<msg::FogBegin> answered);
/// The fog fight's view has gone.
void leaveFogFight();
/// The view of a fight against the boss opens or closes.
void showBossScene(bool shown);

/// Claims the award of a boss's ranking; the boss is forgotten at once.
void claimBossRankAward(int32_t guid);

/// Claims the supply award at `position`, counted from 1, for team 0.
void claimMapAward(int position);

/// Asks for the merit boxes; `answered` gets a successful reply.
void askMeritBoxes(engine::Lifetime owner, ReplyCallback<msg::MexpOpen> answered);

// What the client settles by its own clock, the server telling nothing. The screen that keeps the clock says when;
// the model changes here.

/// When the world map opens: its first team is the active one, until the screen selects another, and the map is the
/// scene, one opening more.
void mapOpened();
/// When the main city opens, or the loading screen sets out for it: the world map is no longer the scene.
void cityOpened();
/// When the world map closes: the cities' holders and the convoys, which its connection tells again, are forgotten.
void mapClosed();
/// An event whose time has run out on the map's clock.
void eventRanOut(int32_t guid);
/// The lord's cart, when the convoy screen opens after its time has run out; another cart than `id` stays.
void cartRanOut(int32_t id);
/// A call to arms that has run out, or that the lord has answered.
void conveneEnded(int32_t id);
/// The calls to arms from cities still under fog, which the lord cannot see: those outside `openCities`.
void dropFoggedConvenes(const std::set<int>& openCities);
/// Every call to arms, which a country war sets aside.
void dropAllConvenes();
/// An escort asked for that has not come in time.
void escortRequestExpired();

} // namespace velmora
