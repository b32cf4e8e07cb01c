#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Action.h"
#include "engine/widgets/Sprite.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/WorldMap/MapContext.h"
#include "main/worldmap/WorldMap.h"
#include "protocol/messages/Map.h"

#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

// The armies and convoys on the world map: a walking hero or a cart under a name plate, a war flag behind a strong
// lord, and the planned route of the active team as a line of dots that the marcher eats up. Every leg of a march,
// whatever its length, takes sixty steps of a tenth of a second.

namespace velmora {

class Animation;

/// A lord's or a cart's name plate, and the count of a city's other lords on the plate that stands for them.
inline constexpr std::string_view MarcherPlateName = "_marcherPlate";
inline constexpr std::string_view OthersCountName = "_othersCount";
/// The node of a walking marcher's figure, which the plates keep clear of.
inline constexpr std::string_view MarcherFigureName = "_marcherFigure";
/// The picture of the lord's own figure, of the marcher that the screen treats as its own, in its node.
inline constexpr std::string_view LordFigureName = "_lordFigure";
/// The part of a walker's figure that draws his head, with what he wears on it, riders' and walkers' alike.
inline constexpr std::string_view MarcherHeadName = "head";
/// The war flag that trails a strong lord, in its flames.
inline constexpr std::string_view MarcherFlagName = "_warFlag";
/// How faint a lord's figure, with the ring round his feet, draws where it lies over a city's name or the flag under
/// it, that the name still reads through him: the names lie under the marchers as the map draws them.
inline constexpr uint8_t FaintOverName = 80;
/// The tag that a lord's figure carries while the map has it gone under the controls over the map, faint, with the
/// plate it found no room for: the map's own mark, which tells him from one who draws faint over a name, and still
/// stands in sight to be named.
inline constexpr int UnderControlsTag = 1;
/// The tag that a city's name and flag carry while the screen has them faded half under a button of the HUD: the
/// plates keep clear of them as of a name that shows.
inline constexpr int UnderHudTag = 2;
/// The tag that a walker's look within his figure carries while the map takes him out of sight over a name, where no
/// plate names him, and while he stays so: fading out past faint in a fraction of a second, he is a lord going, not
/// one a player is to read a plate for.
inline constexpr int OutOfSightTag = 4;
/// How long a lord's figure takes to fade between whole and faint. He fades out as he comes near a name, to draw faint
/// by the step that takes him over it, and back in once he has left it.
inline constexpr float FadeEase = 0.2f;
/// How high over its marcher's feet a plate stands, the lowest of a city's column; a taller walker's stands over his
/// head where that has room.
inline constexpr float PlateRise = 65;
/// How far past its marcher's feet a plate that moved across may end, still over the figure's middle.
inline constexpr float PlateOverhang = 16;
/// Lords on one road whose feet are no farther apart than this walk side by side, one figure over the other, and
/// share one plate with the count of the rest, as the lords in a city do.
inline constexpr float WalkTogether = 12;
/// A lord who walks into a city or out of it, no farther from its spot than this, under the plate of the other lords
/// there, is counted on it: he is at its gate, and his own plate would find no room beside theirs.
inline constexpr float AtTheGate = 40;
/// One who walks in is counted on it from farther out, as far as his figure reaches from the road over the place of
/// their plate: where it stands in its place, or gave way to him, and as long as it counts him and he stays under it.
/// Else the city's lords go nameless while he walks in, where their plate finds no other room. One who walks out has
/// his own again beyond the gate; one whose own gave way there is taken back on theirs where it gave way too, his war
/// flag among them, which furls under the plate that names him, else both go nameless, his figure taking the room of
/// their plate and theirs of his, and is counted as long as he stays under it.
inline constexpr float UnderTheirPlate = 160;
/// The room that a plate takes in the column over a city, its badges included.
float plateStep(const engine::Node& plate);
/// How far down over the top of a lord's head, his hair or what he wears on it, his plate reaches at its own place:
/// it touches him, and reads as his, but his face below stays clear.
inline constexpr float OnTheHead = 6;
/// How high over the feet of a walker whose head reaches `headTop` over them his plate stands where that has room:
/// over his head, and no lower than `PlateRise`, where it stands else, as a city's column does.
float plateRise(const engine::Node& plate, float headTop);
/// How far at most a plate moves from its place to stand clear, so that a player still tells whose plate it is: up or
/// down about its own height, and across no farther than it still reaches over the middle of its marcher's figure.
engine::Size plateStray(const engine::Node& plate);

/// Where one of the lord's plates that stands in his column over another's in a city may stand instead: beside the
/// lowest, right or left.
std::array<engine::Vec2, 2> besideColumn(const engine::Node& plate);
/// Whether a plate stands a little from one of those places.
bool besideTheColumn(const engine::Node& plate);

/// Whether a plate that draws at `area` (without its badges, and with the count of the others past its right end, which
/// reads as a part of it) stands by the figures drawn round its marcher's feet (`figure`, in the same coordinates),
/// where a player still reads it as theirs: above or below them no farther than its badges and its height, and across
/// no farther than a little, each give or take `slack`. The map places the plates by this rule, and the driver weighs
/// them by it, with the slack of a figure that swells and shrinks as it strides.
bool plateByFigure(const engine::Rect& area, const engine::Node& plate, const engine::Rect& figure, float slack);

/// The room between a plate that draws at `plate` and the figures round its marcher's feet (`figure`): straight up or
/// down where they share some width, straight across where they share some height; none where they meet or stand
/// corner to corner. A city's name or flag there stands between them, and a player reads the plate as that city's.
engine::Rect roomBetween(const engine::Rect& plate, const engine::Rect& figure);

/// A lord shows out from under the controls over the map whose figure draws at least one part in this many of itself
/// out from under them.
inline constexpr int ShownShare = 4;

/// What of a figure draws out from under the controls over the map: of the points of a grid over it where it draws,
/// how many, and how many of them in the window and under none of the controls.
struct OutFromUnder {
    int drawn = 0, out = 0;
    /// A player sees him: one point in `ShownShare` or more is out.
    bool shows() const { return out > 0 && out * ShownShare >= drawn; }
    /// The controls hide half of him or more: another lord's plate stands straight over him, where it goes under them
    /// with him or shows over their edge, or none. The map places the plates by this rule, and the driver weighs them
    /// by it.
    bool mostlyUnder() const { return out < drawn && 2 * out <= drawn; }
};
/// Weighs what of a figure that spans `area` draws out from under the controls (`covered`) in `window`, at the points
/// where it draws (`draws`, every point where not given).
OutFromUnder outFromUnder(const engine::Rect& area, const engine::Rect& window,
                          const std::function<bool(engine::Vec2)>& covered,
                          const std::function<bool(engine::Vec2)>& draws = {});
/// The same weighing of a figure under upright rectangles (`controls`), where it draws wherever it lies in `window`:
/// the same points, found by the columns and the rows of the grid that each rectangle takes. The map weighs its lords
/// so at every placing, a crowd on one spot by each of hundreds of outlines.
OutFromUnder outFromUnder(const engine::Rect& area, const engine::Rect& window, std::span<const engine::Rect> controls);

/// What of a figure that spans `area` shows out from under the controls (`covered`) in `window`, weighed at the points
/// of the grid that `outFromUnder` weighs, where it draws (`draws`, every point where not given): the whole of it where
/// none of those is under them, none where none shows, else what holds the points that show.
engine::Rect shownPart(const engine::Rect& area, const engine::Rect& window,
                       const std::function<bool(engine::Vec2)>& covered,
                       const std::function<bool(engine::Vec2)>& draws = {});

/// How far the drawn edges of a lord's figure move between the frames of its loop, give or take: a plate placed by his
/// figure at one frame still stands by it at another.
inline constexpr float FigureSwing = 6;

/// Whether a plate stands where a player still tells whose it is, as its holder places it over its marcher's feet:
/// within its stray of its own place `base`, over the head or in its city's column, a little from beside the column's
/// lowest plate when `base` is over it, or by the figures drawn round the
/// feet (`figure`), above or below them no farther than its badges and its height, and across no farther than a little.
bool plateNearItsMarcher(const engine::Node& plate, engine::Vec2 base, const engine::Rect& figure);

/// Whether a plate stands in the outer ring round its marcher, where it goes when every spot near him lies under the
/// screen's controls or is taken: by the figures drawn round the feet (`figure`, in the plate's own coordinates, as
/// `area` and `others` are), beside them no farther than one plate's width past where a plate stands beside them, above
/// them no farther than one plate's step past where a plate stands above them, below them no farther than a plate by
/// them stands, and nearer to them than to any of the other lords' figures (`others`), so that a player still reads it
/// as their plate.
bool plateInOuterRing(const engine::Rect& area, const engine::Node& plate, const engine::Rect& figure,
                      std::span<const engine::Rect> others);

/// What of the map a city stands on, as the map draws its picture over its hit box and takes its taps there.
engine::Rect cityGround(const MapCity& city);
/// A city's ground and the room straight over it up to where `plate` would stand lowest in the city's column, over
/// the heads of the lords who stand there: a plate in that room reads as the plate of the city's lords, whether any
/// stands there now or not.
engine::Rect groundUnderPlate(const MapCity& city, const engine::Node& plate);
/// Whether a plate that draws at `plate` stands over `ground`, another city and the figures of the lords there, and
/// off the figures drawn round its own marcher's feet (`figure`), each by more than `slack`: a player takes it for the
/// plate of that city's lords.
bool overOtherGround(const engine::Rect& plate, const engine::Rect& figure, const engine::Rect& ground,
                     float slack = 0);
/// Whether a plate that draws at `plate` stands over or under another lord, whose figure draws at `lord`, with its
/// middle nearer the middle of his figure than of the figures round its own marcher's feet (`figure`), each by more
/// than `slack`: though it touches its own marcher's figure, a player takes it for that lord's.
bool namesAnotherLord(const engine::Rect& plate, const engine::Rect& figure, const engine::Rect& lord, float slack = 0);

/// One leg of a route, between the hit-box centres of two neighbouring cities along the bends of their road.
struct MoveLeg {
    const MapCity* from = nullptr;
    const MapCity* to = nullptr;
    std::vector<MapPoint> path; ///< the bends
    size_t path_index = 0;      ///< the segment walked, from 1; 0 before the first
    bool last = false;          ///< the segment ends at `to`
    double distance = 0;        ///< of the whole leg
    // The segment walked
    double x = 0, y = 0, tx = 0, ty = 0;
    double dx = 0, dy = 0, len = 0, pos = 0;
};

struct RouteDot {
    double pos = 0; ///< from the start of its leg
    engine::Handle<> node;
};

/// Who a marcher is and where it first stands.
struct MarcherInfo {
    int32_t id = 0; ///< an army's id, or a convoy's
    int heroId = 0; ///< its look; a convoy's kind, 0 to 2
    int32_t city = 0;
    int speed = msg::MoveNotify::MarchSpeed; ///< a hundred times the steps of a leg
    bool own = false;                        ///< the marcher that the screen treats as its own
    std::string name;                        ///< shown as it is
    int vip = 0;
    int side = 0;            ///< as the server counts sides
    std::optional<int> kind; ///< 9 for a convoy
    int32_t gz = 101;        ///< palace rank
    int rune = 0;            ///< the lowest level of the lord's runes
};

struct MapMarcher {
    static constexpr int Convoy = 9;

    int32_t id = 0;
    int resid = 0;
    std::optional<int> type;
    CityView* city = nullptr; ///< where it counts as being: the target of the leg it walks
    double speed = 60;
    bool dir = true; ///< faces right
    engine::Handle<> node;
    engine::Handle<> node1; ///< the war flag's
    Animation* nodeAni = nullptr;
    Animation* nodeAni1 = nullptr;
    engine::Rect flagSpan; ///< what of the war flag draws as it flies, round its pole, each frame of it
    /// What of a lord's figure and ring draws round his feet, each frame of them, facing right; what of a cart draws
    /// round its place, each frame of its roll.
    engine::Rect walkSpan;
    /// The same of his figure alone and of the ring alone: the ring lies wide and low round his feet, the figure stands
    /// narrower over it, and room beside his head is free.
    std::array<engine::Rect, 2> walkParts;
    /// What of his figure and ring draws round his feet at each frame of them, facing right, once for each outline: at
    /// any frame he draws one of these.
    std::vector<engine::Rect> walkFrames;
    /// How high over his feet his head reaches, with what he wears on it, in any frame of his loop; none for one with
    /// no figure. His plate stands over it where that has room, not across his face.
    float headTop = 0;
    /// What of his head draws round his feet in any frame of his loop, facing right: his face, below his hair, is what
    /// his plate keeps off.
    engine::Rect headSpan;
    bool faint = false;    ///< the figure draws faint, or fades so
    engine::Rect fadeSpan; ///< what of it has drawn round his feet so far, facing right, weighed against the names
    engine::ActionHandle fading;
    engine::ActionHandle flagFading; ///< the war flag's, which fades with him
    engine::ActionHandle stepping;   ///< as the figure steps aside of a city's spot, or back
    double tickedAt = 0;             ///< when its last step came, on the scheduler's clock
    double setsOutAt = 0;            ///< when a march's first step may come, the figure having faded out where it stood
    double madeAt = -1;              ///< when its figure was made: within that frame it has not drawn yet
    engine::Handle<> infoNode;
    engine::Handle<> plateHolder; ///< follows `node` above every marcher, and holds the plate
    std::vector<MoveLeg> path;
    size_t path_index = 0; ///< the leg walked, from 1
    double pos = 0;
    std::deque<std::vector<RouteDot>> display; ///< the dots of each leg still ahead
    bool path_del = false;                     ///< marching, so passed dots go
    bool marching = false;
    bool plateKept = true;          ///< its plate shows: it neither shares another's in its city nor gives way
    bool plateWentUnder = false;    ///< its plate found no room while the controls over the map hid him
    bool shares = false;            ///< another lord's plate in its city stands for it, with the count of the others
    int32_t walksWith = 0;          ///< the lord on the road beside it whose plate stands for it, with the count
    bool letGo = false;             ///< walking out of a city, its lords' plate let it go at the gate
    engine::Vec2 plateBase;         ///< where its plate stands before it moves out of the way
    int32_t badgesOver = 0;         ///< the lord's team whose plate over this one in their column carries his badges
    engine::Rect plateAt;           ///< where its plate draws on the marchers' layer, as last placed
    int plateRest = 0;              ///< steps that a plate which gave way on the road stays hidden
    bool underControls = false;     ///< with no plate, it draws faint under the controls over the map
    double gaveWayAt = -1;          ///< when a plate standing in a city last gave way, came back aside or moved
    bool plateDrawn = false;        ///< its plate has been placed once, and drawn where it was placed
    float placedTail = 0;           ///< how far its count reached past its plate's right end, as last placed
    bool plateInRing = false;       ///< its plate stands in the outer ring round it, nothing nearer having room
    engine::Vec2 aside;             ///< how far a cart on the road draws from its place on the road, as it glides
    std::vector<engine::Vec2> plan; ///< where a cart on the road draws at each step of the leg it walks
    size_t planned = 0;             ///< the step of the plan that it takes next
    int settled = 0;                ///< when a cart came to rest, that a later one stands beside it
    bool rested = false;            ///< a cart has stood in its place, set down or come to rest
    bool overLords = false;         ///< a cart at rest found no place off the lords who stand in its city
    std::optional<engine::Vec2> restGoal;   ///< where a cart at rest glides to, where it came to rest over something
    std::vector<engine::Vec2> glideWay;     ///< where a cart at rest draws at each step of its glide there
    std::vector<engine::Rect> plannedRound; ///< the plates that a cart's plan keeps clear of, where they stood then
    /// The cities whose name or flag a cart draws over at each step of its plan, which make way for it there.
    std::vector<std::vector<int32_t>> over;
    engine::Vec2 plannedView; ///< where the map's layer stood in the window then, and so the controls

    bool isConvoy() const { return type == Convoy; }
};

/// Where the body of a cart standing at `point` draws on the map, which takes its taps.
engine::Rect cartBody(engine::Vec2 point);
/// The post that a palace rank holds, 1 to 10; none from 101 on.
std::optional<int> officialPost(int32_t rank);
/// What a marcher of the lord's own with this hero shows, for the map to ready before it opens: the hero walking,
/// the halo of his quality and the name plate.
std::vector<std::string> picturesOfOwnMarcher(int heroId);

class MapMarchers {
public:
    /// Steps of a tick, and ticks of a leg at the speed every caller passes.
    static constexpr float Tick = 0.1f;
    static constexpr double DotGap = 30;

    struct Callbacks {
        /// Asks whether to march on through hostile cities; `cancelled` runs on no.
        std::function<void(std::string_view question, engine::Callback confirmed, engine::Callback cancelled)> ask;
        /// A cart was tapped: the carts of its city are the ones to list.
        std::function<void(int32_t cart)> cartTapped;
        /// Where the screen's fixed controls draw over the map, in world coordinates.
        std::function<std::vector<engine::Rect>()> controls;
        /// The cities whose names and flags make way for the carts that draw over them now, as a cart that sets out
        /// with no way round its own city's flag does; none once no cart does.
        std::function<void(const std::vector<int32_t>& cities)> makeWay;
        /// Where the map is looked at, in world coordinates; the window where none is given. Only the plates of the
        /// lords near it are placed.
        std::function<engine::Rect()> view;
        /// Where the markers of carts that stand aside will stand again once back, in world coordinates.
        std::function<std::vector<engine::Rect>()> markersAway;
        /// A lord's figure or war flag came out where it drew nothing before: a lord new on the map, one set down in a
        /// city, a flag that unfurls behind its lord. What stands over the map has it make way in this frame.
        std::function<void()> cameOut;
    };

    MapMarchers(MapContext& map, Callbacks callbacks);
    /// The plates go with their layer, and its clocks with it.
    ~MapMarchers();
    MapMarchers(const MapMarchers&) = delete;
    MapMarchers& operator=(const MapMarchers&) = delete;

    /// Adds a marcher, or stops an existing one where it stands and refreshes what it is.
    MapMarcher& addPlayer(const MarcherInfo& info);
    void removePlayer(int32_t id);
    /// Marches along the shortest route to a city; nothing when there is none.
    void moveTo(int32_t id, int32_t target);
    void moveStart(int32_t id);
    void moveStop(int32_t id);
    /// Sets a marcher down in a city at once, off the road, as a team put back at its camp or called away: the plates
    /// are arranged for where it stands now.
    void standIn(int32_t id, CityView& city);
    /// One step of a marcher.
    void updatePath(int32_t id);

    /// Draws the active team's route to a city. In war time a route through a city of another side asks first, and
    /// true is returned: `confirmed` then runs on yes. Otherwise the caller goes on at once.
    bool installPathDisplay(int32_t target, engine::Callback confirmed);
    /// Removes the dots of that army's team.
    void clearPath(int32_t id);

    MapMarcher* find(int32_t id);
    /// Where the body of a cart draws in the window now and, on the road, where it will stand in the city it is bound
    /// for; none for a cart that the map does not draw.
    std::vector<engine::Rect> cartPlaces(int32_t id);
    /// Where a cart at rest draws and takes taps in the window, as it keeps clear of what is near it: where it stands,
    /// and at each step of its glide to where it comes to rest, where it came to rest over something; none for a cart
    /// on the road or one that the map does not draw.
    std::vector<engine::Rect> restingParts(int32_t id);
    /// The marcher of the active team, or of the team whose move came last.
    MapMarcher* player() { return _player ? find(*_player) : nullptr; }
    void setPlayer(std::optional<int32_t> id) { _player = id; }
    void showNamePlates(bool shown);
    /// The screen faded lords out whole to make way for what stands over the map, or brought them back: the plates are
    /// placed again at the frame's end, or at once where that has come and they were placed there already, and a
    /// city's counts only those of its lords who show.
    void lordsMadeWay();
    /// A lord's pieces on the map: his figure, his war flag if he has one, and the holder of his plate.
    struct LordPieces {
        engine::Node* figure = nullptr;
        engine::Node* flag = nullptr;
        engine::Node* plates = nullptr;
        /// What his figure and flag draw at while nothing hides him whole: faint while he has gone under the controls
        /// with no plate.
        uint8_t shown = 255;
        /// Where his plate would stand at its own place over him, in the window, while no plate names him: his own
        /// found no room, nor does that of the lords he stands or walks with show.
        engine::Rect nameless;
        /// The plates of the lords whose plate counts him, as at a city's gate, or of the walker he walks with: he goes
        /// where it goes.
        engine::Node* countedOn = nullptr;
    };
    /// Where a lord's plate stands at its own place over him, in the window, whether it shows or not.
    engine::Rect ownPlatePlace(const MapMarcher& marcher) const;
    /// Those of every lord the map draws, the carts not.
    std::vector<LordPieces> lords() const;
    /// Where the figures of the lords who stand in the cities draw, in the window.
    std::vector<engine::Rect> standingFigures() const;
    /// What of the figures draws round a marcher's feet, his and those of the lords who stand on his spot, as the last
    /// placing of the plates found them.
    engine::Rect figureOf(const MapMarcher& marcher) const;

    static void initMoveInfo(MoveLeg& leg, const MapCity& from, const MapCity& to);
    static bool initNextLine(MoveLeg& leg);
    static void initLine(MoveLeg& leg, double x1, double y1, double x2, double y2);
    /// Walks `size` further along the leg, round its bends; none once the leg is used up.
    static std::optional<MapPoint> moveNext(MoveLeg& leg, double size);

    /// Where one of the fog's pictures draws its clouds, by its pixels, in the picture's own coordinates.
    struct CloudShape {
        int width = 0, height = 0;       ///< of its pixels
        std::vector<bool> drawn;         ///< by rows from the top: a cloud draws at that pixel
        std::vector<bool> thick;         ///< and draws near opaque there, hiding the map under it
        std::vector<engine::Rect> cover; ///< rectangles a few pixels fine that hold every pixel drawn, and little else
    };

private:
    void buildNodes(MapMarcher& marcher, const MarcherInfo& info);
    void buildNamePlate(MapMarcher& marcher, const MarcherInfo& info);
    engine::Node& plateLayer();
    static void followMarcher(MapMarcher& marcher);
    void arrangePlates();
    /// How high over his feet a walker's head reaches, as he draws now.
    float headOver(const MapMarcher& marcher) const;
    void groupWalkers();
    void placeSoon();
    /// Whether a walker whose figure draws at `figure` is counted on the plate of the lords who stand in a city, whose
    /// first is `lead`: he walks out of it or into it, his figure under their plate at its gate; or he walks in from
    /// farther out, under their plate in its place or where it gave way to him. One it counts already stays under it
    /// while his figure comes over it in any frame of his stride.
    bool underCityPlate(const MapMarcher& walker, const MapMarcher& lead, const engine::Rect& figure) const;
    /// What of a walker whose figure draws at `figure` now, on the marchers' layer, draws in any frame of his stride.
    engine::Rect stridesOver(const MapMarcher& walker, const engine::Rect& figure) const;
    /// Whether a walker whose plate is hidden is some steps short of the city where `lead` stands with its lords, so
    /// that his own plate is held back for those steps: he is counted on theirs from then on, not nameless till he
    /// steps onto their spot.
    static bool heldBackFor(const MapMarcher& walker, const MapMarcher& lead);
    /// Whether such a walker is counted on their plate for being held back: not one who draws faint over a name, whom
    /// the map keeps out of sight till his figure comes under their plate. Brought back faint as it first counted him,
    /// his figure would stand below it, a lord whom no plate a player sees names.
    static bool countedHeldBack(const MapMarcher& walker, const MapMarcher& lead);
    void walkedUnderPlates(const MapMarcher& walker);
    /// The first of the lords who stand on the spot of a city of his leg that a walker has stepped onto, whose plate
    /// counts him there; or null.
    const MapMarcher* lordsOnHisSpot(const MapMarcher& walker) const;
    /// The first of the other lords than `but` who stand in a city on `spot`, whose plate counts the rest; or null.
    const MapMarcher* lordsOn(engine::Vec2 spot, const MapMarcher& but) const;
    void flewUnderPlates(const MapMarcher& marcher);
    engine::Rect flagArea(const MapMarcher& marcher) const;
    static void showOthers(engine::Node& plate, int count);
    /// The lord's post and VIP badges over a plate, shown or not.
    static void showBadges(engine::Node& plate, bool shown);
    void badgesWhereAlone();
    /// Fades the lords with no plate to name them whose figures lie under the controls, and brings back the others.
    void fadeUnderControls();
    /// Starts finding that of a picture of the fog, once for each picture at each size.
    static void foreseeCloud(const engine::Sprite& cloud);
    /// That of a picture of the fog, waiting for it if it is still being found.
    static const CloudShape& cloudShape(const engine::Sprite& cloud);
    /// Whether the fog hides a figure that draws at `area` of the marchers' layer whole: what of him lies in the window
    /// lies under clouds that draw near opaque there, by their pixels, as the last placing found them, all but less
    /// than the share by which a lord shows out from under the controls. One whose head stands out of the cloud, or
    /// who stands at its soft rim, where the map shows through, is in sight; a spear's tip or the top of his helmet at
    /// the rim, the rest of him deep in the cloud, shows none.
    bool hiddenByClouds(const engine::Rect& area) const;
    /// What of a figure at `figure` of the marchers' layer lies in the window, which is all a player sees of him; the
    /// whole of one past its edge.
    engine::Rect inSight(const engine::Rect& figure) const;
    /// Adds the clouds within `reach` that a plate keeps off: another lord's, whose figure draws at `body` in the open,
    /// where any spot near him has room off them. The fog draws over the others' plates, which read faint under it,
    /// and a player sees the lord with no name.
    void cloudsNear(const MapMarcher& marcher, const engine::Rect& body, const engine::Rect& reach,
                    std::vector<engine::Rect>& found) const;
    /// Whether one of the controls over the map lies over `area`, on the marchers' layer, by more than a sliver.
    bool underAControl(const engine::Rect& area) const;
    /// Whether the controls over the map hide half or more of what of a figure that draws at `figure`, on the
    /// marchers' layer, lies in the window.
    bool hiddenByControls(const engine::Rect& figure) const;
    /// What of a figure that draws at `figure`, on the marchers' layer, shows in the window out from under the
    /// controls over the map.
    engine::Rect shownOfControls(const engine::Rect& figure) const;
    /// Places every plate clear of the cities' labels and flags, the markers of events and carts, the screen's controls
    /// and the plates before it, once a frame after the plates were arranged or the view moved.
    void placePlates();
    /// The shortest shift, within `reach`, that takes the cart off the obstacles were it to go over all of `spots`: its
    /// body, which takes the taps, and what of it draws.
    std::optional<engine::Vec2> cartClear(const MapMarcher& cart, std::span<const engine::Vec2> spots,
                                          std::span<const engine::Rect> obstacles, engine::Size reach) const;
    /// A cart at rest stands beside its city, clear of the names and flags round it, its city's marker of carts and the
    /// carts that rested there before it, in any frame of its roll, and of the lords who stand in the city and the
    /// palaces near where it finds room: where it came to rest while that is clear, else the nearest place with room to
    /// set out round them, or with as much room as it finds near; where none near is off the lords, where it covers
    /// the least of them. The shift from the city's spot, and the cart put there, or gliding there.
    /// Without `palaces`, it takes no heed of the palaces. With the room round the names and flags that the place was
    /// found clear of, and what of the city it is clear of besides.
    enum class RestOff : uint8_t {
        Marks,   ///< the names, flags, bubbles, markers and carts alone
        Lords,   ///< and the figures of the lords who stand in the city, who draw under the carts
        Palaces, ///< and what the cities' pictures near draw
    };
    struct RestPlace {
        engine::Vec2 shift;
        float room = 0;
        RestOff off = RestOff::Marks;
    };
    RestPlace restAside(const MapMarcher& cart, const CityView& city, bool palaces = true) const;
    /// What a cart at rest in a city keeps clear of, with so much room to set out round it: with `controls`, the
    /// screen's controls over the map too; and as much of the city as `off` says.
    std::vector<engine::Rect> restObstacles(const MapMarcher& cart, const CityView& city, float room, bool controls,
                                            RestOff off = RestOff::Marks) const;
    /// Where the figures of the lords who stand in a city draw in any frame of their loops, those who made way whole
    /// as they draw when shown, on the markers' layer.
    std::vector<engine::Rect> lordsStandingIn(const CityView& city) const;
    /// What the cities' pictures draw near a spot, and the world's outside, which a cart at rest keeps off where it
    /// finds room.
    std::vector<engine::Rect> palacesNear(engine::Vec2 spot) const;
    void restCart(MapMarcher& cart) const;
    /// Where a cart at rest draws at each step as it glides from where it draws to `goal`: round the bubbles of the
    /// map's events and the cities' carts, which do not make way for it, where it would pass under them.
    std::vector<engine::Vec2> glideWay(const MapMarcher& cart, engine::Vec2 goal) const;
    /// Where a cart draws at each step of the leg it sets out on: beside its road where the road runs under a city's
    /// name, flag or marker of carts, a plate that stands still or another cart, which it would cover.
    void planLeg(MapMarcher& cart, const MoveLeg& leg) const;
    /// Whether a cart's next step runs under a plate, a marker or a control that has moved since it planned its leg, or
    /// a plate that its plan kept clear of has moved away.
    bool plansAgain(const MapMarcher& cart) const;
    /// What of a cart draws and takes taps, round its place, facing right.
    std::vector<engine::Rect> cartShape(const MapMarcher& cart) const;
    /// What of a cart draws and takes taps, round its place, facing as it faces now.
    std::vector<engine::Rect> restingShape(const MapMarcher& cart) const;
    /// Where a city's name or flag draws on the marchers' layer, also while it makes way for a cart; with `away`, also
    /// while the screen has it away under its calls to arms or headings.
    engine::Rect labelArea(const CityView& city, const engine::Node& label, bool away = false) const;
    /// The cities whose names and flags a cart draws over now, none for one that draws over none; the screen hears
    /// when those of all the carts change.
    void cartOver(int32_t cart, const std::vector<int32_t>& cities);
    /// The cities whose name or flag a cart draws over where it stands.
    std::vector<int32_t> labelsUnder(const MapMarcher& cart) const;
    /// A place for a plate round its marcher: where the plate stands, how far it may move from there to stand clear,
    /// and whether it must keep off the marcher's own figure, as it does below the feet and beside it.
    struct PlateSpot {
        engine::Vec2 at;
        engine::Size reach;
        bool offFigure = false;
        bool outer = false; ///< of the outer ring, tried only where no spot near has room
    };
    /// The spots round the marcher whose figure, with those on his spot, draws in `figure`.
    std::vector<PlateSpot> plateSpots(const MapMarcher& marcher, const engine::Rect& figure) const;
    /// Places a plate at the first of its spots with room; with `ownPlace`, at its own place alone, and where that has
    /// none, leaves it as it was and answers false. Without `outer`, none of the outer ring's spots is tried.
    bool placePlate(MapMarcher& marcher, bool stepped, bool ownPlace = false, bool outer = true);
    using Figures = std::vector<std::pair<const MapMarcher*, engine::Rect>>;
    /// Where the map is looked at, on the marchers' layer.
    engine::Rect viewArea() const;
    /// What a walker who stands still draws in any frame of his loops, on the marchers' layer.
    engine::Rect loopsOf(const MapMarcher& walker) const;
    /// The city whose spot the marcher stands on, or 0 on the road.
    static int32_t standingIn(const MapMarcher& marcher);
    /// What a plate keeps clear of within so far of `area`: the fixed pieces but the battle of the city it stands in,
    /// the screen's controls if asked, the carts on the road but its own, the other walkers' figures unless the plate
    /// may draw over them, and the plates shown that outrank it. `figures` are the marcher's `figuresBut` round all the
    /// spots that a placing tries, found once for them.
    std::vector<engine::Rect> obstaclesNear(const MapMarcher& marcher, const engine::Rect& area, float within,
                                            bool controls, bool overFigures, const Figures& figures) const;
    /// Whether a plate standing `at` over its marcher's feet stands over a city that he does not stand in, nor walks
    /// alone at the gate of, or the lords there, and off his figure, which draws at `body`; or over one of the
    /// `figures` of those lords, nearer him than his own. With `onHim`, the lord's own plate on his figure under a
    /// control, it names him, by his own name, over any lord but on the faces of those it stands over.
    bool overAnotherCity(const MapMarcher& marcher, engine::Vec2 at, const engine::Rect& body, const Figures& figures,
                         bool onHim = false) const;
    /// Adds where each city within `reach` that the marcher does not stand in draws, with the lords there, and for the
    /// lord's own the room over it where its lords' plate stands: but the city of his leg at whose gate he walks while
    /// no one stands on its spot, whose ground is his own meanwhile.
    void otherGrounds(const MapMarcher& marcher, const engine::Rect& reach, std::vector<engine::Rect>& found) const;
    /// Whether a plate of another lord on the road that gave way may show again: clear now and for a while ahead, and
    /// of the `clouds` it keeps off now; `guard` farther off the walkers, their plates and the carts, which step too.
    bool clearAhead(const MapMarcher& marcher, const engine::Rect& area, float guard, const Figures& figures,
                    std::span<const engine::Rect> clouds) const;
    /// Where the walkers' figures that meet `within` draw now, each with its walker, but for those who stand on the
    /// marcher's spot, other than one who passes him there on his road the other way.
    Figures figuresBut(const MapMarcher& marcher, const engine::Rect& within) const;
    /// Where the lord's own walker within the gate of the city where `lead` stands, on his way in or out, stands in the
    /// way of its lords' plate, which may rest on the top of his head as over one it counts: his figure below the top
    /// of his face. Any other walker's figure, `there`, whole.
    engine::Rect restsOnTop(const MapMarcher& lead, const MapMarcher& walker, engine::Rect there) const;
    static bool isOwn(const MapMarcher& marcher);
    static std::vector<engine::Vec2> aheadOf(const MapMarcher& marcher);
    void forOutranking(const MapMarcher& marcher, const engine::Rect& reach,
                       const std::function<void(const MapMarcher&)>& found) const;
    void watchView();
    engine::Rect plateArea(const MapMarcher& marcher) const;
    engine::Rect inLayer(const engine::Rect& world) const;
    /// The same by the layer's way from the window, `toLayer`, found once for many.
    static engine::Rect inLayer(const engine::Rect& world, const engine::Transform& toLayer);
    static bool outranks(const MapMarcher& a, const MapMarcher& b);
    void trailFlag(int32_t id, MapPoint point, bool downwards);
    /// A lord who stops, however he stops, has his war flag furled once it has trailed in after him.
    static void furlFlag(const MapMarcher& marcher);
    /// Whether a war flag where it stands covers a city's name or the flag on the name's plate, or a cart, drawn whole.
    bool flagInTheWay(engine::Node& flag, MapPoint point) const;
    /// Whether a lord's war flag, as far as it reaches in any frame of its flight, comes under the plate of the lords
    /// who stand in a city that names him: his own, once he stands there, that of the lords there whom he shares it
    /// with, or theirs that counts him as he walks in; where it stands, or, while it is away, at its own place over
    /// them, where it comes back. Not the lord's own plates, which may stand over the others' flags.
    bool flagUnderHisPlate(const MapMarcher& lord) const;
    /// Whether something that draws at `area` on the marchers' layer, near `point`, meets a city's name or its flag;
    /// `byParts`, by the name's plate and the holder's flag on it each apart, as they draw.
    bool meetsName(const engine::Rect& area, MapPoint point, bool byParts = false) const;
    /// Where the names and flags of the cities within `reach` of `point` draw on the marchers' layer, as `meetsName`
    /// weighs them; with `away`, those that the screen has away for a while too.
    std::vector<engine::Rect> namesNear(MapPoint point, double reach, bool byParts, bool away = false) const;
    /// A lord's figure draws faint where it lies over a city's name or flag, and whole elsewhere: it fades out over the
    /// steps before it comes over one, and in once it has left them all. With `atOnce`, or in the frame that he came
    /// onto the map in, before he has drawn, it draws so at once.
    void fadeOverNames(MapMarcher& marcher, bool atOnce = false);
    /// Fades the walker's figure and the war flag that trails him to an opacity together, over `seconds` or at once:
    /// a flag that flew whole after a faint figure, or one gone out of sight, would stand for him where he does not.
    static void fadeWalker(MapMarcher& marcher, uint8_t opacity, float seconds);
    /// Whether another lord on the road, faint over a name, goes out of sight there: he walks in under the plate of the
    /// lords of the city ahead, shown, which does not count him yet, or out from under that of the city behind, which
    /// let him go, and his own found no room. A faint figure that no plate names is a lord no player can tell; he comes
    /// back in the frame that a plate names him again.
    bool unseenOverName(const MapMarcher& walker) const;
    /// Brings the walkers faint over a name out of sight where no plate names them, and back faint once one does.
    void hideNamelessOverNames();
    /// How far aside of his city's spot a lord draws, whose figure and ring reach `parts` round his feet either way he
    /// faces, where the names or flags of the city and its neighbours crowd it.
    engine::Vec2 standAside(const MapMarcher& marcher, std::span<const engine::Rect> parts);
    /// Where the marcher's feet will stand after each of his next `steps` steps, round the bends and on into his next
    /// leg, as far as his march goes.
    static std::vector<engine::Vec2> stepsAhead(const MapMarcher& marcher, int steps);
    std::vector<MoveLeg> legsOf(const MapCity& from, const MapRoute& route) const;
    engine::Node& pathLayerOf(int32_t id) const;

    MapContext& _map;
    Callbacks _callbacks;
    std::map<int32_t, MapMarcher> _players;
    std::optional<int32_t> _player;
    bool _platesShown = true;
    engine::Handle<> _plateLayer;
    bool _placing = false;      ///< a placing of the plates waits for the frame's end
    bool _placingAgain = false; ///< the plates are placed again at once, for those counted on a city's plate
    double _placedLateAt = -1;  ///< when the plates were last placed late in a frame
    double _flewAt = -1;        ///< when a war flag that came under a plate had them placed again
    /// What the plates keep clear of, in the marchers' layer, as the last placing found it.
    struct Ground {
        std::vector<engine::Rect> fixed;   ///< labels, flags, prisons, battles, markers and the carts at rest
        size_t names = 0;                  ///< the first so many fixed pieces: the cities' names and flags
        std::vector<int32_t> battleOf;     ///< for each fixed piece, the city whose battle it shows, or none
        std::vector<uint32_t> flags;       ///< the fixed pieces that are the lords' war flags, in order
        std::vector<engine::Rect> bubbles; ///< the fixed pieces that are the map's events and the carts' robberies
        /// The walkers' figures, each round the feet of its marcher; a walker that leaves the map goes with his.
        struct Figure {
            const MapMarcher* walker;
            engine::Rect body;
        };
        std::vector<Figure> figures;
        /// Those who stand in a city and made way whole for the calls to arms, the boss or a bubble, as they draw when
        /// shown: they still stand there, in the way of the others' plates, and show again as soon as it goes.
        std::vector<Figure> away;
        /// The carts on the road, where each draws now and over the next steps of its plan.
        std::vector<std::pair<const MapMarcher*, engine::Rect>> carts;
        std::vector<engine::Rect> controls; ///< the screen's, over the map
        /// A picture of the fog near the view, as this placing found it: where its pixels lie from the marchers' layer,
        /// and its shape, which is kept for every map after.
        struct Cloud {
            engine::Transform toPixels;
            const CloudShape* shape = nullptr;
            bool thick = false; ///< drawn near opaque, as it is but while its zone clears
        };
        /// The pictures of the fog near the view, and what their clouds draw, by where it lies.
        std::vector<Cloud> cloudPictures;
        std::vector<engine::Rect> clouds;
        RectGrid cloudsNear;
        engine::Rect window;
        engine::Rect placing; ///< where the lords stand whose plates are placed: within a plate's reach of the view
        RectGrid fixedNear;   ///< the fixed pieces by where they lie
        /// Where each city and the figures of the lords who stand in it draw, with its spot, and by where they lie,
        /// with the room over it where its lords' plate stands.
        std::vector<std::pair<engine::Vec2, engine::Rect>> cities;
        std::vector<engine::Rect> rooms;
        RectGrid citiesNear;
        /// While the plates are placed, where each of the figures draws and its walker stands, and by where they lie:
        /// nobody walks until they are placed.
        std::vector<engine::Rect> figuresAt;
        std::vector<engine::Vec2> walkersAt;
        RectGrid figuresNear;
        /// While the plates are placed, what each walker who stands still draws in any frame of his loops.
        std::unordered_map<const MapMarcher*, engine::Rect> loops;
    } _ground;
    /// Where the last placing found a walker's figure: in the open, or made way whole with the plate that counts him.
    const Ground::Figure* groundFigure(const MapMarcher& walker) const;
    std::optional<engine::Vec2> _viewAt; ///< where the layer stood in the window at the last placing
    int _sinceViewMoved = 0;
    double _viewMovedAt = -1; ///< when a placing last found the view moved since the one before
    /// When the plates are placed again at the latest, though the view stands still: as soon as the first of those
    /// kept away a while after they gave way may show again, as the last placing found, or a cart came to rest.
    double _placeBy = std::numeric_limits<double>::infinity();
    int _settled = 0;                                            ///< carts that came to rest so far
    std::map<std::pair<int32_t, int>, engine::Vec2> _standAside; ///< by city and look, as weighed so far
    bool _overClouds = false; ///< a plate that found no room off the clouds is placed again as if there were none
    std::map<int32_t, std::vector<int32_t>> _cartsOver;      ///< the cities whose labels each cart draws over now
    std::vector<int32_t> _madeWay;                           ///< all of those, in order, as the screen last heard
    const std::vector<const MapMarcher*>* _placed = nullptr; ///< while the plates are placed, those placed so far
    RectGrid _placedNear;                                    ///< their plates by where they lie, in the same order
    /// While the plates are placed, how far each marcher weighed so far will go in the next steps.
    mutable std::unordered_map<const MapMarcher*, std::vector<engine::Vec2>> _aheadWhilePlaced;
};

} // namespace velmora
