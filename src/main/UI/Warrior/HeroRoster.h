#pragma once

#include "main/UI/Framework/List.h"
#include "main/UI/Framework/View.h"

#include <functional>
#include <optional>

namespace velmora {

/// The owned heroes in the order that both tabbed screens share, so that a position names the same hero on each.
std::vector<int32_t> sortedHeroes();

/// The list of owned heroes that the hero screen and the equipment screen each show: its rows, reused as the list
/// scrolls (each screen keeps its own, and no number of heroes is too many), their count against the VIP level's cap
/// and the arrows that tell of rows out of view. Which hero is selected, and what a tap does, is the screen's; so are
/// the marks that only one of them puts on a row.
class HeroRoster {
public:
    struct Callbacks {
        std::function<int()> selected; ///< the selected position, from 1
        std::function<void(View& cell, int32_t heroId)> marks;
        std::function<void(int position)> tapped;
    };

    HeroRoster(View& screen, std::string countLabel, Callbacks callbacks);

    /// Reads the owned heroes again, in the shared order.
    void resortWarriorList() { _ids = sortedHeroes(); }
    /// Their count, against the cap of the lord's VIP level while there is one.
    void showCount() const;
    /// Lays the rows out again for the heroes as last read, keeping the scroll as far as it can.
    void refreshWarriorListView();
    /// Draws the rows in view again.
    void refresh() { _list.refresh(); }
    /// The row at a position shrinks and springs back, as under a finger.
    void pulse(int position) const;
    void showArrows() const;

    const std::vector<int32_t>& ids() const { return _ids; }
    /// Where a hero stands, from 1.
    std::optional<int> positionOf(int32_t heroId) const;
    engine::Vec2 offset() const { return _list.table().offset(); }
    void scrollTo(engine::Vec2 offset) { _list.table().scrollTo(offset); }

private:
    void initWarriorItem(View& cell, int32_t heroId);

    View& _screen;
    std::string _countLabel;
    Callbacks _callbacks;
    std::vector<int32_t> _ids;
    List<int32_t> _list;
};

} // namespace velmora
