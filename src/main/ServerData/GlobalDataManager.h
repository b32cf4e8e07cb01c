#pragma once

#include "engine/base/Service.h"
#include "main/ServerData/BroadcastRecord.h"
#include "main/ServerData/MapRecords.h"
#include "main/ServerData/Numbered.h"
#include "protocol/StateCodes.h"

#include <deque>
#include <map>
#include <optional>
#include <set>

namespace velmora {

struct UnitData;

/// When a timed activity runs, in the server's epoch seconds.
struct ActivityWindow {
    ActivityWindowId id{};
    int32_t begin = 0;
    int32_t ended = 0;

    bool contains(int64_t moment) const { return begin <= moment && moment <= ended; }
};

struct ForgeOffer {
    uint8_t slot = 0;
    int32_t itemId = 0;
    bool bought = false;
};

/// The session record: server state that is not the lord's own. Times are epoch seconds of the device, 0 for none.
struct GlobalData {
    /// A window that the server never sent is closed.
    bool isActivityOpen(ActivityWindowId id) const;

    /// The unit that the server changed last, while the lord still owns it.
    UnitData* _CurWarror() const;
    std::optional<int32_t> _CurWarriorId;

    // The ends of the cool-downs: low, middle and high grade
    Numbered<int64_t, 1, 3> _SmeltTime;
    Numbered<int64_t, 4, 6> _RecruitTime;
    int64_t _DiscountTime = 0;

    Numbered<int32_t, 1, 5> _RecruitList;                               ///< the tavern's offers; 0 for an empty seat
    Numbered<std::optional<ForgeOffer>, 1, ForgeSlotCount> _SmeltEquip; ///< under their slot + 1
    std::map<ActivityWindowId, ActivityWindow> _actTimes;
    std::set<int32_t> _badBuyOrders;     ///< the delayed set: orders whose credit the server holds back for now
    std::vector<ItemAmount> _RewardList; ///< of the last stage or sweep
    std::deque<BroadcastRecord> _BroadData;
};

/// Owns the session record. Dropping it empties it in place, so that no reference is left dangling.
class GloblDataManager {
public:
    GlobalData& GetInstacneData() { return _GlobalData; }
    void DesInstacneData();

private:
    GlobalData _GlobalData;
};

inline GloblDataManager& GetGloblDataManager() {
    return engine::service<GloblDataManager>();
}

GlobalData& GetGlobalData();

} // namespace velmora
