/*
 * Names the five tabs once, when the screen is built, and recolours their captions whenever a tab
 * is marked. The buttons themselves are left to the Tabs member.
 */
#include "main/UI/Warrior/WarriorTabs.h"

#include "engine/widgets/Text.h"
#include "main/UI/Framework/View.h"

namespace velmora {

namespace {

constexpr engine::Color ChosenCaption{248, 222, 154}, ChosenOutline{73, 46, 48};
constexpr engine::Color OtherCaption{112, 86, 52}, OtherOutline{50, 33, 24};

} // namespace

WarriorTabs::WarriorTabs(const View& screen, Tabs::Handler chosen)
    : _screen(screen), _tabs(screen, "_buttonTab", 5, std::move(chosen)) {
    constexpr std::string_view Captions[] = {"武将", "技能", "装备", "强化", "重铸"};
    // Tabs count from 1 but the array from 0: tab 3 takes Captions[2].
    for (int tab = 1; tab <= 5; ++tab)
        screen.setText(fmt::format("_tabNameText{}", tab), Captions[tab - 1]);
}

void WarriorTabs::mark(int tab) {
    _tabs.mark(tab);
    // All five are recoloured, so the tab marked before needs no remembering.
    for (int each = 1; each <= 5; ++each) {
        auto& caption = _screen.bind<engine::Text>(fmt::format("_tabNameText{}", each));
        caption.setColor(each == tab ? ChosenCaption : OtherCaption);
        caption.setOutline(each == tab ? ChosenOutline : OtherOutline, 1);
    }
}

} // namespace velmora
