#pragma once

#include "engine/scene/Handle.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/Widget.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The controls of a screen that the tutorial's steps name.

namespace velmora {

/// A screen's answers to the tutorial, by the names its steps give. Each control is looked up afresh when asked, since
/// lists, pop-ups and panels make theirs anew; a control that does not exist now, or a name that the screen does not
/// answer, gives an empty handle, and the step waits.
class GuideTargets {
public:
    using Finder = std::function<engine::Widget*()>;

    GuideTargets& add(std::string name, Finder find);
    /// A control of the screen's own that lasts as long as it does.
    GuideTargets& add(std::string name, engine::Widget& control);

    engine::Handle<engine::Widget> find(std::string_view name) const;

private:
    struct Entry {
        std::string name;
        Finder find;
    };
    std::vector<Entry> _entries;
};

/// The control of that name or path below `root`, or null.
engine::Widget* widgetBelow(engine::Node* root, std::string_view path);
/// The control of that name in a table's cell `index`, or null while the cell is out of view or not yet filled.
engine::Widget* cellWidget(const engine::TableView& table, size_t index, std::string_view name);

} // namespace velmora
