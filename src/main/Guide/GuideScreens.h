#pragma once

#include "engine/scene/Handle.h"
#include "engine/widgets/Widget.h"
#include "main/UI/Framework/GuideScreen.h"
#include "main/UI/Framework/UISystem.h"

#include <optional>
#include <string>
#include <string_view>

// What the tutorial reads of the screens it leads the player through. A screen that a chapter works on derives from the
// accessor set of its type below, besides `UIBase`, and answers for its own controls; whatever it does not override
// answers "nothing yet", so the chapter keeps waiting.
//
// A control is named as the chapters know it: a field name such as "_recruitButton", or a path of them through name
// tables and lists, such as "_items[2].nameSpace._headImage" or "_gridView[0].nameSpace._button" (cell 0 of a grid,
// its entry under tag 0). Rest positions are read off the handle: `layoutOrigin` (GuideTarget.h).

namespace velmora::guide {

/// A screen's instance by its type, while it is loaded and answers the tutorial; it may be closed (`isOpen`).
template <class T = GuideScreen>
T* guideScreen(UIType type) {
    return dynamic_cast<T*>(uiSystem().find(type));
}

/// The loaded instance of a type as a screen, or null.
inline UIBase* screenInstance(UIType type) {
    return uiSystem().find(type);
}

/// The named control of a loaded screen, or empty.
inline engine::Handle<engine::Widget> targetOf(UIType type, std::string_view name) {
    GuideScreen* screen = guideScreen(type);
    return screen ? screen->guideTarget(name) : engine::Handle<engine::Widget>{};
}

// The accessor sets, one for each screen whose state a chapter reads. Screens without state of their own (mini map,
// soldiers, soldier advancement, soldier pick list, equipment, formation, smelting, confirm dialog) derive from
// `GuideScreen` itself.

/// The commander's marker that the opening places on the world map.
struct OpeningMarker {
    int art = 0;      ///< army art of the marker
    int city = 0;     ///< where it stands
    int speed = 0;    ///< as the map's marchers take it, a hundred times the tiles a second
    std::string name; ///< the attacker's name, one of the game's texts
    int vip = 0;
    int side = 0;
    int runeLevel = 0;
};

/// The novice map's view over the world map.
class NoviceMapGuide : public GuideScreen {
public:
    /// A city's build panel is open (`_build`).
    virtual bool buildOpen() const { return false; }
};

/// The world map, `UIType_WorldMap`.
class WorldMapGuide : public GuideScreen {
public:
    /// The map has settled after opening.
    virtual bool enterMap() const { return false; }
    /// Hides the fog layer and the left centre panel for the opening.
    virtual void hideForOpening() {}
    /// Places the lord's marker and moves the view onto it.
    virtual void addOpeningMarker(const OpeningMarker& /*marker*/) {}
    /// An invisible button on a city's name label, answered as `guideButton`; `released` runs on its release.
    virtual engine::Handle<engine::Widget> addCityButton(int /*city*/, engine::Callback /*released*/) { return {}; }
    /// Moves the lord's marker onto a city's base in the given time, whatever the distance.
    virtual void marchMarker(int /*city*/, float /*seconds*/, engine::Callback /*arrived*/) {}
    /// A tip stands over the map (the team panel's replenish tip).
    virtual bool hasTip() const { return false; }
    /// Lays a fresh novice map over the world map, removing one left from before; `taken` runs each time a city of it
    /// is taken. Null while the map cannot.
    virtual NoviceMapGuide* showNoviceMap(engine::Callback /*taken*/) { return nullptr; }
    /// The novice map laid over the world map, or null.
    virtual NoviceMapGuide* noviceMap() { return nullptr; }
    virtual void removeNoviceMap() {}
};

/// The main city, `UIType_MaincityUI`.
class MainCityGuide : public GuideScreen {
public:
    /// Set on load or on the return from a campaign battle while the highest stage reached is above 12.
    virtual bool exitBattle() const { return false; }
    /// The city's root node is shown.
    virtual bool rootShown() const { return false; }
    /// Jumps the city's scroll view to a horizontal percentage (0 the left end, 100 the right).
    virtual void scrollTo(float /*percent*/) {}
    /// Switches touch on the city's scroll view.
    virtual void setScrollEnabled(bool /*enabled*/) {}
    /// Makes a building button swallow touches, so the city does not scroll under the finger.
    virtual void swallowTouches(std::string_view /*name*/) {}
    /// Closes the seven-day award panel, whose own close button does nothing during the first chapters.
    virtual void closeWeekAward() {}
};

/// The HUD bar, `UIType_BottomList`: its buttons only, whose positions tell that it has slid in.
class BottomListGuide : public GuideScreen {};

/// The formation screen, `UIType_BuZhen`.
class FormationGuide : public GuideScreen {
public:
    /// Places the lord's heroes that stand on no place of the formation shown, as long as it has room for them.
    virtual void fillFreePlaces() {}
};

/// The campaign map, `UIType_CustomMap`.
class CustomMapGuide : public GuideScreen {
public:
    /// The first stage-clear box of the stage-select panel: whether it has been claimed and the stage it belongs to.
    struct Box {
        int state = 0; ///< 0 not claimed
        int lIndex = 0;
    };
    virtual std::optional<Box> firstBox() const { return std::nullopt; }
};

/// The PvE battle, `UIType_BattleUI`.
class BattleGuide : public GuideScreen {
public:
    /// The battle-start animation has ended.
    virtual bool battleStart() const { return false; }
    /// A story dialog of the stage stands, which a step of the tutorial waits out.
    virtual bool storyTold() const { return false; }
    /// Shows or hides the hero card of an entry of the hero list, from 0; the list itself stays shown.
    virtual void setHeroCardShown(int /*entry*/, bool /*shown*/) {}
    virtual bool heroCardShown(int /*entry*/) const { return false; }
    /// The full-screen touch panel that reports every release to the tutorial.
    virtual void setTouchPanelShown(bool /*shown*/) {}
    /// Lets the battlefield's scroll view take touches, or not.
    virtual void setMapScrollEnabled(bool /*enabled*/) {}
};

/// The PvE battle's result, `UIType_BattleResUI`.
class BattleResultGuide : public GuideScreen {
public:
    /// 1 a victory, 0 a defeat; none before the panel is made (`_nameSpace`).
    virtual std::optional<int> result() const { return std::nullopt; }
};

/// The PvP battle, `UIType_BattleUI_PVP`.
class PvpBattleGuide : public GuideScreen {
public:
    /// The root panel, faded out by the opening.
    virtual engine::Node* rootPanel() { return nullptr; }
};

/// The technology screen, `UIType_Technology`.
class TechnologyGuide : public GuideScreen {
public:
    /// The selected technology type; none after closing.
    virtual std::optional<int> curTechType() const { return std::nullopt; }
};

/// The bag, `UIType_BagUI`.
class BagGuide : public GuideScreen {
public:
    /// The selected item is an openable gift.
    virtual bool isMoneyGift() const { return false; }
    /// Making a hero from fragments failed, for the life of this instance.
    virtual bool useFail() const { return false; }
    /// The hero card shown after a hero was made has finished its opening animation.
    virtual bool heroShown() const { return false; }
};

/// The heroes, `UIType_WarriorUI`.
class WarriorGuide : public GuideScreen {
public:
    /// Switches touch on the fourth tab.
    virtual void setTab4Enabled(bool /*enabled*/) {}
};

/// The drill ground, `UIType_TrainUI`.
class TrainGuide : public GuideScreen {
public:
    /// A hero drills in the first slot (its body panel is shown).
    virtual bool firstSlotBusy() const { return false; }
    /// The choice dialog's entries exist (`_items`).
    virtual bool choicesShown() const { return false; }
};

/// The tavern, `UIType_UIRecruit`.
class RecruitGuide : public GuideScreen {
public:
    /// The hero reveal is shown and its opening animation has ended (`_nameSpace._startPlay`).
    virtual bool revealShown() const { return false; }
};

} // namespace velmora::guide
