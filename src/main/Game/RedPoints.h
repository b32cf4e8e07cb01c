#pragma once

#include <optional>
#include <vector>

namespace velmora {

/// What a red dot can stand for. The first seven are in the order of the HUD bar's buttons.
enum class RedPointType {
    HeroEquipment = 1,
    IdleSoldiers,
    FreeRecruit,
    Never,
    SoulsToMerge,
    Research,
    FormationRoom,
    FinishedTask,
    DailyBox,
    MapAward,
    OnlineGift,
    EquipmentTab,
    FreeWealthDraw,
    SevenTarget,
    HolidayGift,
};

/// Whether something waits for the player, by the models alone. `activityPoints` is for `DailyBox`.
bool checkRedPointTip(RedPointType type, std::optional<int> activityPoints = {});

/// The formations, from 1, that the lord has heroes enough to fill further.
std::vector<int> formationsWithRoom();

/// Whether the smithy offers a free refresh that the lord may use.
bool hasFreeForgeRefresh();

} // namespace velmora
