#pragma once

#include "engine/base/Service.h"
#include "protocol/GuideSteps.h"
#include "protocol/StateCodes.h"
#include "protocol/messages/Social.h"

#include <optional>
#include <set>
#include <string>

namespace velmora {

inline constexpr int gWorldChannel = msg::ChatLine::WorldChannel;
inline constexpr int gCountryChannel = msg::ChatLine::CountryChannel;
inline constexpr int gSiliaoChannel = msg::ChatLine::PrivateChannel; ///< private messages
inline constexpr int gSystemChannel = msg::ChatLine::SystemChannel;

using guide::GuideFeature;

/// The features open at a tutorial step, for a lord whose next stage is `maxLevel`.
std::set<GuideFeature> guideFeaturesAt(int step, int maxLevel);

/// Who is logged in and where the tutorial stands. No login resets these; the war, with the active team, the teams'
/// leaders and the scene, is in `WorldMapDataManager`.
struct Session {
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
};

inline Session& session() {
    return engine::service<Session>();
}

} // namespace velmora
