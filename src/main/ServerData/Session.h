#pragma once

#include "engine/base/Service.h"
#include "main/ServerData/Numbered.h"
#include "protocol/GuideSteps.h"
#include "protocol/StateCodes.h"

#include <optional>
#include <set>
#include <string>

namespace velmora {

inline constexpr int gWorldChannel = 0;
inline constexpr int gCountryChannel = 1;
inline constexpr int gSiliaoChannel = 2; ///< private messages
inline constexpr int gSystemChannel = 3;

using guide::GuideFeature;

/// The features open at a tutorial step, for a lord whose next stage is `maxLevel`.
std::set<GuideFeature> guideFeaturesAt(int step, int maxLevel);

/// Where a team stands in the battles of the world map.
enum TeamBattleState : int {
    TeamBattle_Waiting = 0,  ///< in a city battle's queue, or in a city at peace
    TeamBattle_Fighting = 1, ///< it may not move, teleport or fight elsewhere
    TeamBattle_Out = 2,      ///< in no battle
};

/// Who is logged in, which team is active, and where the teams stand. No login resets these.
struct Session {
    template <class T>
    using ByTeam = Numbered<T, 1, TeamCount>;
    template <class T>
    using ByTeamIndex = Numbered<T, 0, TeamCount - 1>;

    int32_t gServerid = 0;
    std::string gServerName = "空";
    std::string gAuth;                 ///< a channel SDK's token, kept for reconnections
    std::optional<int32_t> gRoleCTime; ///< when the lord was created
    bool gStartRegister = false;       ///< the lord has just been registered
    bool gRelinkStart = false;         ///< a reconnection is running, so pushes only repeat what is known

    int32_t gUid = 0;
    double gSessionKey = 0;
    int g_CountryID = 0;
    std::string g_PlayerName; ///< the name chosen at registration

    int gGuideStep = 0;
    std::set<GuideFeature> gGuideOpen;

    int g_teamId = 1; ///< the active team, 1 to 3
    int gcity = 0;    ///< the active team's city
    ByTeamIndex<int> gThreeCitys;
    ByTeamIndex<int> g_battleStates; ///< a `TeamBattleState` for each team
    ByTeam<int> g_teamHeadId;
    ByTeam<bool> g_teamchallengeState; ///< a duel is running
    ByTeam<int64_t> g_teamPrisonTime;  ///< when the team is released; 0 while it is free
    ByTeam<int> g_teamPrisonSide;

    int gMapState = 0;                     ///< 0 peace, 1 war
    int gMapTime = 0;                      ///< seconds left of that phase when it was announced
    std::optional<int64_t> gSystemMapTime; ///< when the phase was announced
    bool gTipOpen = false;                 ///< the banner of the coming phase change waits to be shown
    std::optional<int32_t> gSubscribecity; ///< the city whose battle is followed; 0 for none
    int gMoveType = 0;                     ///< of the next march: 0 ordinary, 1 charge, 2 retreat
    bool gchallengeFlag = false;           ///< the lord fights or watches a duel
    bool gchallengeState = false;          ///< the active team is in a duel
    int gSceneState = 0;                   ///< 0 main city, 1 world map
    int gLoginCount = 0;                   ///< openings of the world map
};

inline Session& session() {
    return engine::service<Session>();
}

} // namespace velmora
