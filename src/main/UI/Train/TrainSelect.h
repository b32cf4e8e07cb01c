#pragma once

#include "main/UI/Train/DrillTools.h"

#include <optional>
#include <set>

namespace velmora {

/// The dialog an empty slot opens: the idle units of one class, of which the lord picks as many as there are free
/// slots, and the three drill kinds with their experience and price. The drill ground sends the request.
class TrainSelect : public Popup {
public:
    struct Callbacks {
        engine::Callback closed;
        std::function<void(std::set<int32_t> set, int kind)> start; ///< paid for and, for tokens, agreed to
        engine::Callback counted; ///< the class changed: the free slots shown are counted again
    };

    TrainSelect(const DrillContext& drill, Callbacks callbacks);

    /// Fills the dialog for class 1, heroes, or 2, soldier lines.
    void show(int kind);
    void refreshTrainNeed();
    /// The class shown.
    int shownClass() const { return _curDialogType; }
    /// The idle units listed, by id.
    const std::map<int32_t, View*>& items() const { return _items; }

private:
    double factor() const;
    void refreshTrain();
    void onTrainSwitch(int kind);
    void toggle(int32_t id);
    void forgetGone();
    void onTrainBtnClick(const std::set<int32_t>& set, int kind);

    DrillContext _drill;
    Callbacks _callbacks;
    int _curDialogType = 1;
    std::optional<std::set<int32_t>> _selected;
    std::map<int32_t, View*> _items;
    drill::TabPair _tabs;
};

/// The units whose level a drill raised, with their levels before and now.
class TrainResult : public Popup {
public:
    TrainResult();

    void showTrainCompleteEffect(const std::vector<std::pair<int32_t, int>>& risen);
};

} // namespace velmora
