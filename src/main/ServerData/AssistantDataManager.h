#pragma once

#include "engine/base/Service.h"

#include <string>
#include <vector>

namespace velmora {

/// The rows of the assistant table.
enum class Chore {
    SignIn = 1,
    VipGift,
    MonthCard,
    WealthDraw,
    WorldBoss,
    Treasure,
    CountryWar,
    Convoy,
    Drill,
    MysteryShop,
    Tavern,
    Smithy,
    Arena,
    Palace,
};

enum class ChoreState { Unavailable = -1, ToDo = 0, Done = 1 };

/// The texts are source texts, to be translated where they are shown.
struct AssistantEntry {
    Chore id{};
    std::string name;
    std::string desc;
    ChoreState state = ChoreState::ToDo;
    int times = 0; ///< how many are left; the first three chores have no count
};

/// The checklist of what the lord can still do today, worked out from the other models and the clock.
class AssistantDataManager {
public:
    AssistantDataManager();

    void UpdateData();
    /// The entries as of the last update, those that are done last.
    std::vector<AssistantEntry> GetAssitantData() const;

    void SetVipGiftReciveState(bool claimable) { _vipGiftClaimable = claimable; }
    /// Once a boss has been seen it counts as present for the rest of the run.
    void SetBossExistState(bool present) { _bossPresent |= present; }

    ChoreState GetVipGiftState() const;
    /// For the world boss, the treasure event and the country war.
    int GetGuozhanActivityTimes(Chore activity) const;

    static bool GetTodayIsSign();
    static ChoreState GetMonthCardState();
    static int freeWealthDraws();
    static bool GetRunWagonTimesIsHave();
    static bool GetShaChangTimesIsHave();
    static bool GetHgTimesIsHave();
    static bool GetMysteryIsFree();
    /// The free refreshes of the tavern or the smithy.
    static int GetJunbeiFreeTimes(Chore shop);
    static int GetEmptyTrainCount();

private:
    void update(AssistantEntry& entry) const;

    std::vector<AssistantEntry> _entries;
    bool _vipGiftClaimable = false;
    bool _bossPresent = false;
};

inline AssistantDataManager& GetAssistantDataManager() {
    return engine::service<AssistantDataManager>();
}

} // namespace velmora
