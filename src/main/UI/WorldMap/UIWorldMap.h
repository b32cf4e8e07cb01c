#pragma once

#include "main/Guide/GuideScreens.h"
#include "main/NetSystem/MapScreenLink.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Toolkit/GuideTargets.h"
#include "main/UI/War/WarMap.h"
#include "main/UI/WorldMap/EdgeSlide.h"
#include "main/UI/WorldMap/MapBossPanel.h"
#include "main/UI/WorldMap/MapCamera.h"
#include "main/UI/WorldMap/MapCityPanel.h"
#include "main/UI/WorldMap/MapConveneStrip.h"
#include "main/UI/WorldMap/MapConvoys.h"
#include "main/UI/WorldMap/MapEventBoard.h"
#include "main/UI/WorldMap/MapLayers.h"
#include "main/UI/WorldMap/MapMarchers.h"
#include "main/UI/WorldMap/MapMeritBar.h"
#include "main/UI/WorldMap/MapMoves.h"
#include "main/UI/WorldMap/MiniMap.h"

#include <array>
#include <optional>
#include <span>

namespace velmora {

/// The map's scrolling ground in its screen, and the tutorial's map over it: what the screen holds besides them are
/// its controls.
inline constexpr std::string_view MapGroundName = "Panel_TouchPanel";
inline constexpr std::string_view NoviceGroundName = "_noviceMap";
/// The box of an event's pop-up, on the map's ground over its bubble.
inline constexpr std::string_view EventBoxName = "_eventBox";
/// Where the controls that stand over the world map draw, each apart, in world coordinates: what its screen `screen`
/// holds besides the ground and the tutorial's map, the box of an event's pop-up on the ground while it shows, and the
/// HUD bar `hud` under them where it is up. The map places
/// its plates, its carts and its panel and fades its lords by them, and the driver weighs what they hide by them.
std::vector<engine::Rect> worldMapControls(const engine::Node& screen, const engine::Node* hud);
/// The box of the event's pop-up in the map's screen `screen` while it shows, else none.
const engine::Node* eventBox(const engine::Node& screen);

/// The shared map of the country war, with the lord's three teams. It is reached only through the loading screen,
/// which builds its heavy layers; closing it lets them go. Its parts are made when it opens and dropped when it closes:
/// each gets the shared context, and the screen wires what one part asks of another.
class NoviceMap;

class UIWorldMap : public UIBase, public MapCityBoard, public WarMap, public guide::WorldMapGuide {
public:
    UIWorldMap();
    /// The pictures round the first team, where the map opens.
    std::vector<std::string> preloads() const;
    /// When no loading screen has built the heavy layers, the opening builds them a step in each frame.
    bool buildAhead();
    void Open();

    // What other screens and the tutorial ask of the map.
    void showTeam(engine::Callback fun = {}) override;
    /// True puts a city's panel up and the other controls away; false the reverse.
    void hideUI(bool isshow);
    /// The Back key closes what of the map stands open, an event's box, a city's menu or its panel, as a tap beside
    /// it does; false when nothing is open.
    bool closeOwnPanel() override;
    /// Where the controls in the top corners draw, each apart.
    std::vector<engine::Rect> cornerControls() const;
    /// Where the controls that stay beside a city's panel are drawn.
    std::vector<engine::Rect> panelObstacles() const;
    /// Where the controls that stand over the map draw: the screen's own and the HUD bar's.
    std::vector<engine::Rect> mapControls() const;
    /// Those that the view on the lord's city and the lords' plates are weighed by: the HUD bar's too while it is still
    /// on its way in.
    std::vector<engine::Rect> viewControls() const;
    void moveMapToSelf(const CityView& target, bool instant) { _camera->moveMapToSelf(target, instant); }
    void moveToPos(float x, float y) { _camera->moveToPos(x, y); }
    Vec2 getInnerMapPos() const { return _camera->getInnerMapPos(); }
    std::map<int, CityView>& _cities() { return _map->cities; }
    MapCityPanel& _cityPanel() { return *_panel; }
    const CityView* _curCityClick() const { return _camera->curCityClick(); }
    void createFog() { _layers->createFog(); }
    void updateTeamEvent();
    void createMapState();
    void updateJyState();
    void checkUpdate();

    bool hasCityView(int32_t city) const override { return _map && _map->cities.contains(city); }
    int cityViewState(int32_t city) const override { return _map->cities.at(city).state; }
    void updateCitySide(int32_t city, int side) override { _layers->updateCitySide(city, side); }
    void updateCityState(int32_t city, int state) override {
        _layers->updateCityState(city, state);
        _moves->createSos(city, state);
    }

    MapMarcher& addPlayer(const MarcherInfo& info) { return _marchers->addPlayer(info); }
    /// Lays the practice map over the world in place of any earlier one; `taken` runs as each of its cities falls.
    NoviceMap& layNoviceMap(engine::Callback taken);
    /// Tells the tutorial that the novice map has taken a city it waits for.
    void guideOnce();
    void expectJump(int team) override { _moves->awaitJump(MapMoves::JumpWait::Flight, team); }
    void cancelJump() override { _moves->dropJump(MapMoves::JumpWait::Flight); }
    void showDartMapPoint(const std::vector<int32_t>& cities) override { _moves->showDartMapPoint(cities); }
    void showRetreatMapPoint(const std::vector<int32_t>& cities) override { _moves->showRetreatMapPoint(cities); }
    MapMoves& moves() { return *_moves; }

    bool _enterMap = false;        ///< the map has settled after opening
    bool _bannerScheduled = false; ///< for the phase change a minute ahead, which pushes may announce again
    bool _bossPromised = false;    ///< the count to the boss's coming has shown, and the boss not since

    // What the tutorial points at and reads.
    engine::Handle<engine::Widget> guideTarget(std::string_view name) override;
    bool enterMap() const override { return _enterMap; }
    void hideForOpening() override;
    void addOpeningMarker(const guide::OpeningMarker& marker) override;
    engine::Handle<engine::Widget> addCityButton(int city, engine::Callback released) override;
    void marchMarker(int city, float seconds, engine::Callback arrived) override;
    bool hasTip() const override { return bool(_teamSpcace); }
    guide::NoviceMapGuide* showNoviceMap(engine::Callback taken) override;
    guide::NoviceMapGuide* noviceMap() override;
    void removeNoviceMap() override { _noviceMap.removeChildren(); }
    Node& _leftCenterPanel = bind("_leftCenterPanel");
    const Node& _eventHolder = bind("_eventButton");
    /// Holds the novice map while the tutorial shows it.
    Node& _noviceMap = bind(NoviceGroundName);
    NoviceMap* novice() const;
    /// Null while the map is closed.
    Node* _fogLayer() const { return _map ? _map->layers.fogLayer : nullptr; }
    /// The lord's own marker, or null while the map is closed or before the first team has come onto it.
    MapMarcher* _player() { return _marchers ? _marchers->player() : nullptr; }
    /// A marcher on the map by its id, or null.
    MapMarcher* _marcher(int32_t id) { return _marchers ? _marchers->find(id) : nullptr; }
    /// The free-recruit tip opened last, while it shows.
    Handle<View> _teamSpcace;

private:
    bool closeCityPanel();
    void Load() override;
    void Close() override;

    void wireParts();
    void wireMarchesAndPanels();
    void wireConvoys();
    void addOwnTeams();
    void addOwnTeam(int team);
    void addMiniMap();
    void cityTapped(CityView& city);
    void keepPanelClear(const CityView& city);
    /// Where the figures of the lord's own teams draw in the window, those that the map shows.
    std::vector<engine::Rect> ownFigures();
    /// The map's pieces that the open panel's heading or its moved buttons lie over go away while it is up, and come
    /// back after.
    void clearUnderHeading(const CityView& city, std::span<const engine::Rect> panel);
    void showUnderHeading();
    /// Hides the map's pieces (cities' names and flags, but for those of `keptCity`, the prisons' plates, the bubbles)
    /// that lie under any of `areas`, into `gone`.
    void giveWay(std::span<const engine::Rect> areas, int32_t keptCity, std::vector<engine::Handle<>>& gone);
    void comeBack(std::vector<engine::Handle<>>& gone);
    /// The names and flags of these cities make way for the carts that draw over them, and the others come back.
    void makeWayForCarts(const std::vector<int32_t>& cities);
    /// Whether a piece is kept away by another of the map's pieces over it than `by`.
    bool keptAway(const engine::Node& piece, const std::vector<engine::Handle<>>& by) const;
    void watchUnderStrip();
    /// The bubbles drawn anew or moved show wherever they stand: those under the calls to arms or the boss's name,
    /// health and button make way at once, not at the watch's next look.
    void bubblesUnderStrip();
    /// Where the events' bubbles and the cities' markers of carts that show draw in the window.
    std::vector<engine::Rect> shownBubbles() const;
    /// What the map makes way for comes and goes between the watches' looks: at the end of a frame in which a bubble,
    /// a panel over the map or what stands on it came, went or moved, what lies under it makes way before it draws.
    void watchWhatComes();
    /// The team cards and the event list stand where the screen builds them: what of the map lies under them, as the
    /// view moves, they slide or the list's rows come and go, fades out whole, and reads again once they have left it.
    void watchUnderPanels();
    /// Fades out the cities' names and flags and the prisons' plates that lie under any of `panels` or of the HUD's
    /// buttons, or whose names or plates lie under any of `glass`, and brings back those faded before that lie under
    /// none.
    void fadeUnderPanels(std::span<const engine::Rect> panels, std::span<const engine::Rect> glass);
    /// Where the round buttons that stand over the map on no bar draw in the window, while they show: the lord's head
    /// beside his merit and the convoy's button. A name half under one reads as a piece of it.
    std::vector<engine::Rect> roundButtonAreas() const;
    /// The boss's panel as his state is now, with the calls' strip clear of it.
    void updateBoss();
    /// Where the team cards, the line under them, the event list's heading, its fold button and its rows draw in the
    /// window, while they show.
    std::vector<engine::Rect> fixedPanelAreas() const;
    /// Where the glass under the HUD's chat lines draws in the window, while it shows.
    std::vector<engine::Rect> tickerAreas() const;
    /// Where the HUD's buttons draw in the window with their labels, while the HUD shows: the map scrolls under them,
    /// but a name half under one reads as a piece of its label.
    std::vector<engine::Rect> hudButtonAreas() const;
    /// Where the boss's name and health draw in the window while they show: they stand on the map as the calls do.
    std::vector<engine::Rect> bossAreas() const;
    /// What stands on the map itself, beside its cities, in the window: the calls to arms, the boss's name and health
    /// and his button with the flames behind it, and the broadcast bar while it shows a line. What of the map lies
    /// under them makes way.
    std::vector<engine::Rect> standingOnMap() const;
    /// The broadcast bar has come or gone: the map makes way under it, or comes back, at once.
    void underBroadcast();
    /// A line of chat has come to the HUD's ticker: the map makes way under it at the frame's end.
    void underTicker();
    /// What of the map lies under what stands on it makes way at once, and what left it comes back.
    void underStanding();
    /// The map's look under all that stands over it, at once: what lies under what stands on the map makes way, what
    /// lies under the panels and the HUD fades out, the lords under them fade, and the plates are placed clear.
    void lookUnderControls();
    /// The lords whose figures, war flags or plates lie under any of `areas` or `bubbles` fade out whole until they
    /// are clear of them; those faded before come back first. One faded under a bubble takes his plate with him.
    void fadeLordsUnder(std::span<const engine::Rect> areas, std::span<const engine::Rect> bubbles);
    void lordsCameOut();
    CityView* curCityClick();
    void centreOnFirstTeam();
    /// Moves the camera to a city of the map; a city it does not show leaves it where it is.
    void centreOn(int32_t city, bool instant);
    /// Brings a cart into view as the map draws it, with the city it is bound for, clear of the controls over the map;
    /// a cart that the map does not draw, by the city where it stands.
    void showCart(int32_t cart, int32_t city);
    /// Whether a view on the lord's own city keeps his figure clear of the controls, as the map's opening view does
    /// where the world's edge would hold him under them, or lets him stand where the city's centring leaves him, as
    /// one that a tap on his head asks for, which folds the cards away from him instead.
    enum class LordInSight { Any, Kept };
    /// Where the view goes to show what draws at `parts` (in the window, as the view stands now), from the offset
    /// `centred` on as far as the world's bounds allow, how plainly it shows there, and the controls over it that fold
    /// away for it.
    struct Sighting {
        Sight sight = Sight::Covered;
        Vec2 offset;
        std::vector<std::function<void()>> folds;
    };
    Sighting sighting(Vec2 centred, std::span<const engine::Rect> parts);
    /// The view goes there, and the controls that would lie over what it shows fold away.
    void bringIntoSight(const Sighting& sighting);
    void pickTeam(int team);
    void refillTeam(int team);
    void showPrison(int team);
    void centreOnLord();
    /// Folds the team cards away where the lord's figure or plate, once the view has moved by `by`, lies under them.
    void foldFromLord(const MapMarcher& own, Vec2 by);
    /// Centres the view on one of the lord's cities, as far as the world's bounds allow, and, while calls to arms or
    /// the boss's name and health stand, on a little further where a city's walls and palace would stand under their
    /// plates, which the map passes under: they show whole as more calls come. While the player leaves the view there,
    /// it goes again where a plate that comes or moves would lie over a picture, or the window changes its shape; as
    /// plates go it holds.
    void centreOnOwnCity(const CityView& city, bool instant, LordInSight lord = LordInSight::Any);
    /// The offset that `ownCityView` gives, as far as the window's limit lets the view go: the calls' strip stands
    /// aside the rest of the way, so that the world still meets the window's edges, at once or gliding with the view.
    Vec2 ownViewOn(const CityView& city, bool instant, LordInSight lord);
    /// Where the lord's own figure draws, as the view stands now, with his city's name and flag.
    struct OwnLord {
        engine::Rect figure;
        std::vector<engine::Rect> camp;
    };
    /// The lord's figure in the city, kept round by a gap; none where he stands elsewhere, marches or does not show.
    std::optional<OwnLord> lordIn(const CityView& city);
    /// Where the view centred on the city goes to keep the cities' walls and palaces and the prisons from under the
    /// plates over the map, taking no city's name or prison's plate that shows clear there under a control: where no
    /// way does, the nearest that clears the pictures, and where none clears them, the one that leaves the least of
    /// them under the plates. Past the window's limit it goes only as far as the calls' strip may stand aside the rest
    /// of the way. With the lord's figure, where it would stand under a control or past the window's edge, the ways
    /// that clear the pictures are weighed on him too, in one search: he comes into the open only where the pictures
    /// keep from the room that the calls' strip keeps for five calls as well, so that the calls to come need not send
    /// the view back with him under the controls.
    Vec2 ownCityView(const CityView& city, const OwnLord* lord) const;
    /// The plates over the map that its pictures keep from: the room of the calls to arms while any stand, and the
    /// boss's.
    std::vector<engine::Rect> platesOverMap() const;
    /// Where the cities' walls and palaces and the prisons stand, with the view moved by so much: the cities' by their
    /// frames, or by what of them draws.
    std::vector<engine::Rect> mapPictures(Vec2 by, bool inked = false) const;
    /// Whether any of those lies under one of the plates where the view stands, by a sliver or more.
    bool picturesUnder(std::span<const engine::Rect> plates) const;
    /// Glides the view to the offset that `ownViewOn` gave: straight, or where a picture that stands clear of the
    /// plates where the view sets out and where it ends would pass under one on the straight way, as round a plate's
    /// corner, along one axis and then the other; the calls' strip that glides aside beside a view that the world's
    /// edge holds is weighed where it draws on the way, and goes with the view's leg along its row.
    void glideOwnView(Vec2 to);
    /// Where the view on the lord's city stood when it was last put there, for what, and how many touches the map had
    /// had then.
    struct OwnView {
        const CityView* city = nullptr;
        Vec2 at;
        unsigned touches = 0;
        /// The whole window, its bars beside the field among it: a window made wider or narrower round the same field
        /// moves the world's edge in it.
        engine::Rect window;
        std::vector<engine::Rect> plates;
        LordInSight lord = LordInSight::Any;
    };
    std::optional<OwnView> _ownView;
    void watchOwnView();
    void backToCity();
    void showStateAni();
    /// Slides the team cards out of the way or back.
    void foldRecruit();
    void recruitMoveCallBack();
    void schedulePhaseBanner();

    void addGuideTargets();

    ScrollView& _touchPanel = bind<ScrollView>(MapGroundName);
    Node& _panelBottom = bind("_panelBottom");
    Button& _runWagon = bind<Button>("_runWagon");
    Button& _stateButton = bind<Button>("_stateButton");
    Text& _mapStateTimeLabel = bind<Text>("_mapStateTimeLabel");
    /// Looked at ten times a second while the map shows, so bound once: the layout holds the map and all that stands
    /// on it, thousands of nodes to search at each look.
    const std::array<const Node*, 2> _corners{&bind("Panel_RightTop"), &bind("Panel_LeftTop")};

    std::optional<MapContext> _map;
    std::optional<MapLayers> _layers;
    std::optional<MapCamera> _camera;
    std::optional<MapMarchers> _marchers;
    std::optional<MapCityPanel> _panel;
    std::optional<MapMoves> _moves;
    std::optional<MapEventBoard> _events;
    std::optional<MapConveneStrip> _convene;
    std::optional<MapMeritBar> _merit;
    std::optional<MapBossPanel> _boss;
    std::optional<MapConvoys> _convoys;
    std::vector<engine::Handle<>> _underHeading;
    std::vector<engine::Handle<>> _underStrip;      ///< what the calls to arms and the boss's name and health keep away
    std::vector<engine::Handle<>> _underCarts;      ///< the names and flags that the carts on the road draw over
    std::vector<engine::Handle<>> _underPanels;     ///< what the team cards and the event list fade out
    std::vector<engine::Handle<>> _lordsUnderStrip; ///< the lords' pieces faded under them
    bool _lordsLookSoon = false;                    ///< a look at what came out is due at the frame's end
    bool _comingLookSoon = false;                   ///< a look at what came between the looks is due at the frame's end
    bool _glidingFromResize = false;                ///< the view glides after a resize: the map looks at each frame
    bool _comingResizeLook = false;                 ///< a look under the controls laid out at a new size is due
    /// The pieces that came back since the bubbles were last placed, and whether they are placed again soon.
    std::vector<engine::Handle<>> _cameBack;
    bool _placingAgain = false;
    Handle<MiniMap> _miniMap;
    std::optional<Countdown> _periodCountdown;
    Node& _formationDes = bind("_formationDes");
    EdgeSlide _recruitSlide{bind("Image_bg1"), [this] { recruitMoveCallBack(); }};
    engine::Handle<Animation> _stateAni; ///< the flames round the state button in war time
    std::vector<std::unique_ptr<Countdown>> _prisonCountdowns;
    Sprite* _selectTeam = nullptr; ///< on the active team's card
    GuideTargets _guideTargets;
    Handle<Widget> _cityButton; ///< the tutorial's, on a city's name
};

} // namespace velmora
