#pragma once

#include "main/UI/Framework/Tabs.h"

namespace velmora {

/// The tabs that the hero screen shares with the equipment screen.
enum WarriorTab { HeroTab = 1, SkillTab, EquipTab, StrengthenTab, RecastTab };

/// The row of those five tabs, which each of the two screens draws on its own layout.
class WarriorTabs {
public:
    WarriorTabs(const View& screen, Tabs::Handler chosen);

    /// Marks the tab chosen, its caption light and the others dark.
    void mark(int tab);
    void setGate(std::function<bool(int tab)> mayChoose) { _tabs.setGate(std::move(mayChoose)); }

private:
    const View& _screen;
    Tabs _tabs;
};

} // namespace velmora
