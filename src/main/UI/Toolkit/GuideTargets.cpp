/*
 * Names are stored with functions, not with controls, and the function runs at each `find`, so the
 * answer reflects what exists at that moment. Entries are searched in the order added: of two with
 * the same name, the first answers.
 */
#include "main/UI/Toolkit/GuideTargets.h"

#include <algorithm>

namespace velmora {

GuideTargets& GuideTargets::add(std::string name, Finder find) {
    _entries.push_back({std::move(name), std::move(find)});
    return *this;
}

// Held by handle, so a control that has been destroyed gives null instead of a dangling pointer.
GuideTargets& GuideTargets::add(std::string name, engine::Widget& control) {
    return add(std::move(name), [control = engine::Handle<engine::Widget>(control)] { return control.get(); });
}

engine::Handle<engine::Widget> GuideTargets::find(std::string_view name) const {
    const auto entry = std::ranges::find(_entries, name, &Entry::name);
    if (entry == _entries.end()) return {};
    return entry->find();
}

engine::Widget* widgetBelow(engine::Node* root, std::string_view path) {
    engine::Node* found = root ? root->find(path) : nullptr;
    return dynamic_cast<engine::Widget*>(found);
}

engine::Widget* cellWidget(const engine::TableView& table, size_t index, std::string_view name) {
    engine::Node* cell = index < table.count() ? table.cellAt(index) : nullptr;
    // A hidden cell counts as absent.
    return cell && cell->visible() ? widgetBelow(cell, name) : nullptr;
}

} // namespace velmora
