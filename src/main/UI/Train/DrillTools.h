#pragma once

#include "main/UI/Framework/Popup.h"

#include <functional>
#include <map>
#include <vector>

// What the drill ground and its two dialogs share: the units in drill, the open slots, and the frame, unit lists and
// tabs of both dialogs.

namespace velmora {

struct UnitData;

namespace engine {
class ListView;
} // namespace engine

namespace drill {

constexpr int SlotCount = 15;
/// On the screen's own root, above its panels, so that the shared dialogs open above the drill's.
constexpr int DialogOrder = 100;
constexpr int DialogShade = 178;

/// A hero, or else a soldier line.
UnitData* getData(int32_t armyId);
/// The experience that fills a level.
int neededAt(int level);
float percentOf(const UnitData& unit);

/// The slots in each row that the lord's VIP level opens.
int getTrainCount();
/// The units of `ids` in drill, in list order.
std::vector<int32_t> inDrill(const std::vector<int32_t>& ids);
int getEmptyCount(const std::vector<int32_t>& ids);

/// Fills a dialog's list with three units a row; a tap on a unit calls `touched`.
std::map<int32_t, View*> setupListView(engine::ListView& list, const std::vector<int32_t>& ids,
                                       const std::function<void(int32_t)>& touched);
void refreshItem(View& cell, int32_t id);

/// The two tabs of a dialog, heroes and soldier lines.
class TabPair {
public:
    /// Shows tab `start` chosen; a tap on the other calls `chosen` with it.
    void setupBtnGroup(View& dialog, int start, std::function<void(int)> chosen);

private:
    void switchGroup(View& dialog, int current);

    int _groupCurrent = 1;
};

} // namespace drill

/// What the dialogs read of the drill ground: the units of each class in display order, and the class shown.
struct DrillContext {
    View& screen;
    bool& isWarrior;
    const std::vector<int32_t>& warriorIDs;
    const std::vector<int32_t>& solderIDs;

    /// The units of the class in `isWarrior`, in display order.
    const std::vector<int32_t>& getIds() const { return isWarrior ? warriorIDs : solderIDs; }
};

} // namespace velmora
