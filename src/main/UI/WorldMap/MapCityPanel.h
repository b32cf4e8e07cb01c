#pragma once

#include "engine/widgets/Button.h"
#include "main/UI/Framework/View.h"
#include "main/UI/WorldMap/MapContext.h"
#include "protocol/messages/Map.h"

#include <functional>
#include <span>

// The small panel over a tapped city: at peace a go button, at war who defends and who attacks with how many, and in
// the active team's own warring city every action. A city at war asks for its brief every ten seconds while shown.

namespace velmora {

class MapCityPanel {
public:
    /// The buttons' tags, as the city actions read them.
    enum Action { Watch = 1, Retreat, Go, Borrow, Convene, Dash, Duel };
    static constexpr float PollSeconds = 10;

    struct Callbacks {
        /// One of the six buttons, by its tag.
        std::function<void(int tag)> action;
        /// A tap beside the panel.
        std::function<void()> closeTapped;
        /// Makes a team, from 1, the active one.
        std::function<void(int team)> changeTeam;
        /// The heading has grown or shrunk with the sides that a brief told of, while the panel is up.
        std::function<void()> resized;
    };

    MapCityPanel(MapContext& map, View& screen, Callbacks callbacks);

    /// Fills the panel for a city and, at war, starts asking for its brief.
    void updateCityInfo(const CityView& city);
    /// The brief of the active team's city, after a borrow or a convene.
    void updateBothInfo();
    /// The brief of a city: its sides with their armies, or the battle's end.
    void onBattleInfo(int32_t city, const std::vector<msg::BriefRow>& defenders,
                      const std::vector<msg::BriefRow>& attackers);
    void stopPoll() { _poll.stop(); }
    /// Up while the rest of the screen's controls are away.
    void show(bool up);
    /// The city that the panel is for and those round it, in world coordinates, as the heading weighs them.
    struct Surroundings {
        engine::Rect picture;             ///< the city's own walls and palace
        std::vector<engine::Rect> name;   ///< its name and flag
        std::vector<engine::Rect> others; ///< the walls and palaces of the other cities near it
    };
    /// Where the heading draws, its name and its summary apart where they stand apart, and whether the buttons are
    /// to make way for it.
    struct HeadingPlace {
        std::vector<engine::Rect> areas;
        bool buttonsMakeWay = false;
    };
    /// The heading with the city's name and the battle's summary stands over the city, or as near it as it can
    /// clear of the screen's controls, `obstacles` (in world coordinates), and of the panel's own buttons, inside
    /// `window`, where the window will stand. It keeps off the other cities' walls and palaces too, and stands over
    /// the city itself, across its middle, that it reads as this city's: where no such place lies near, it stands
    /// under the city, below its name, and the buttons are to make way for it; where it has no room there either, as
    /// with the battle's summary between close neighbours above and below, its name stands over the city and the
    /// summary under it.
    HeadingPlace placeHeading(std::vector<engine::Rect> obstacles, const Surroundings& city,
                              const engine::Rect& window);
    /// Each shown button stands where the layout puts it round the city, or, where that lies over any of `kept` (in
    /// world coordinates) or a button placed before it, as near it as it can clear of those and of `moving`, inside
    /// `window`, where the window will stand: as near as its own size where it can, over the names of `moving` there
    /// if it must. It answers where the buttons that it moved draw, that what they lie over may make way.
    std::vector<engine::Rect> placeButtons(std::span<const engine::Rect> kept, std::span<const engine::Rect> moving,
                                           const engine::Rect& window);
    /// The buttons back where the layout puts them.
    void putButtonsBack();
    /// The heading back where the layout puts it, its summary under its name.
    void putHeadingBack();

    /// The armies of the own side and of the other in the last brief with both sides.
    int _attackCount = 0;
    int _defkCount = 0;

    View& buildLayout() const { return _buildLayout; }

private:
    void peaceLook();
    void setGoButton(bool duel);
    void showOnly(std::initializer_list<int> buttons);
    void askBrief(int32_t city);
    /// No side's icon nor count, till a brief tells them.
    void hideSides();
    /// The pill of the battle's summary as tall as so many rows of attackers; true when it changed.
    bool fitRows(int rows);

    MapContext& _map;
    View& _screen;
    Callbacks _callbacks;
    engine::Widget& _closeLayout;
    View& _buildLayout;
    std::vector<std::reference_wrapper<engine::Button>> _buildButtonList;
    engine::Node& _heading;
    engine::Vec2 _headingAt; ///< where the layout puts it
    /// The looks of the heading's summary under its name, the period's badge and the battle's, where the layout puts
    /// them.
    std::vector<std::pair<engine::Node*, engine::Vec2>> _summaries;
    engine::Node& _pill;                  ///< the battle summary's ground
    engine::Vec2 _pillAt;                 ///< where the layout puts it
    engine::Size _pillSize;               ///< as large as the layout makes it, for one row of attackers
    std::vector<engine::Vec2> _buttonsAt; ///< where the layout puts the six buttons
    int32_t _sidesOf = 0;                 ///< the city whose sides the panel shows from its last brief, 0 for none
    engine::ActionHandle _poll;
};

} // namespace velmora
