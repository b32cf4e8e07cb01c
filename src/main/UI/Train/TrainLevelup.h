#pragma once

#include "main/UI/Train/DrillTools.h"

#include <array>
#include <optional>

namespace velmora {

/// The level-up button's dialog: every unit of one class, and for the one chosen its values and experience, raised at
/// once by one level-up item or by as many as a request takes.
class TrainLevelup : public Popup {
public:
    struct Callbacks {
        engine::Callback closed;
    };

    TrainLevelup(const DrillContext& drill, Callbacks callbacks);

    /// Fills the dialog with the heroes.
    void show();
    void refreshOwnAmount();
    /// The chosen unit's values and its entry in the list, after a push.
    void updateListener();

private:
    void refreshLevelup();
    void refreshSelected();
    void refreshPeopleInfo(int32_t id);
    void refreshExp(float delay);
    void onLevelupSoldierBtnClick(int amount);
    void showLevelupEffect(int32_t id, std::array<int, 3> before);
    static void flashAction(engine::Node& target, std::string_view text);

    DrillContext _drill;
    Callbacks _callbacks;
    std::optional<int32_t> _curIdSelected;
    std::map<int32_t, View*> _items;
    drill::TabPair _tabs;
};

} // namespace velmora
