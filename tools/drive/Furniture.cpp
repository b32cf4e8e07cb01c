#include "tools/drive/Furniture.h"

#include "engine/Engine.h"
#include "engine/render/Texture.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/City/UIBottomList.h"
#include "main/UI/Framework/BroadcastBar.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/WorldMap/MapBossPanel.h"
#include "main/UI/WorldMap/MapConvoys.h"
#include "main/UI/WorldMap/MapMarchers.h"
#include "main/UI/WorldMap/UIWorldMap.h"
#include "main/worldmap/WorldMap.h"
#include "protocol/ArmyId.h"
#include "tools/drive/Survey.h"

#include <map>
#include <optional>

namespace velmora::drive {
namespace {

using namespace engine;

/// An overlap no wider than this, in design units, is an outline's or a shadow's and no player's concern.
constexpr float Sliver = 3;
/// How opaque the fog's clouds draw where they hide what lies under them: at their soft rims, fainter, the map shows
/// through.
constexpr uint8_t ThickCloud = 224;

/// The map's scrolling content, on the world map and on the tutorial's novice map.
constexpr std::string_view MapRoots[] = {MapGroundName, "NoviceMap"};
/// The screens whose controls stand over the map.
constexpr std::string_view ControlScreens[] = {"UIType_WorldMap", "UIType_BottomList"};
/// What stands over the map and is no button: the merit bar, the war's clock, the boss's health, the calls to arms,
/// the route of the lord's cart under way.
constexpr std::string_view CallToArms = "_convente";
/// The strip that holds the calls to arms, a bar of its own while it draws a plate behind them.
constexpr std::string_view CallsStrip = "_conveneList";
/// The boss's panel, whose parts stand together: his button on its tray, the flames behind it, his name and health.
constexpr std::string_view BossPanel = "_boosHpBg";
/// The plate under the boss's name and health.
constexpr std::string_view BossPlate = "_bossPlate";
constexpr std::string_view Bars[] = {"_featsBar",      "_mapStatePanel", BossPanel, CallToArms,    ConvoyRouteName,
                                     "_bossStateText", "_boosBarHpBg",   BossPlate, BossFlamesName};
/// What stands over the map with no plate of its own behind it, so that the map shows round it and between its parts:
/// the calls to arms, the boss's name and health, and the flames behind his button. What of the map lies under them,
/// the lords' figures too, a player sees piled with them.
constexpr std::string_view SeeThrough[] = {CallToArms, "_bossStateText", "_boosBarHpBg", BossFlamesName};

/// Whether a control stands on a plate of its screen's, a panel that draws: it hides the map under it as any control
/// does.
bool onAPlate(const Node& node) {
    for (const Node* under = node.parent(); under; under = under->parent()) {
        if (std::ranges::find(ControlScreens, under->name()) != std::end(ControlScreens)) break;
        if (const auto* plate = dynamic_cast<const Panel*>(under); plate && plate->drawsBackground()) return true;
    }
    return false;
}

/// A control's line of text that stands on no plate, neither a panel that draws nor a picture of its own behind its
/// letters, round which the map shows.
bool bareText(const Node& node) {
    if (!dynamic_cast<const Text*>(&node) || onAPlate(node)) return false;
    return std::ranges::none_of(node.children(), [](const auto& part) {
        const auto* plate = dynamic_cast<const Sprite*>(part.get());
        return plate && plate->visible() && plate->frame() && plate->zOrder() < 0;
    });
}

bool ofBossPanel(const Node& node) {
    for (const Node* at = node.parent(); at; at = at->parent())
        if (at->name() == BossPanel) return true;
    return false;
}

bool seeThrough(const Node& node) {
    return std::ranges::find(SeeThrough, node.name()) != std::end(SeeThrough) && !onAPlate(node);
}

/// Controls meant to sit on each other: each currency's field and the button that buys more of it, at the field's end.
constexpr std::pair<std::string_view, std::string_view> Together[] = {
    {"_goldField", "_goldAdd"}, {"_silverField", "_silverAdd"}, {"_energyField", "_energyAdd"}};

/// The furniture that stands over the map where the screen builds it: the team cards with the line under them, the
/// event list with its heading, and the chat's lines on their plate. The map scrolls under the other controls; what of
/// it lies under these makes way.
constexpr std::string_view FixedPanels[] = {"_leftCenterPanel", "_eventButton", TickerGroundName};
/// The event list's heading: its band, title and count, drawn by the list's holder itself.
constexpr std::string_view EventHeading = "_eventButton";
/// The line under the team cards.
constexpr std::string_view TeamsLine = "_formationDes";

/// A button of the HUD's row at the map's foot, its label under it: a city's name half under one reads as a piece of
/// its label.
bool hudButton(const Node& node) {
    if (!dynamic_cast<const Button*>(&node)) return false;
    for (const Node* at = node.parent(); at; at = at->parent())
        if (at->name() == ControlScreens[1]) return true;
    return false;
}

/// A round button that stands over the map on no bar: the lord's head beside his merit, and the convoy's button. A
/// city's name half under one reads as a piece of it.
bool roundOverMap(const Node& node) {
    if (node.name() == "_runWagon") return true;
    return node.name() == "_headImage" && node.parent() && node.parent()->name() == "Panel_LeftTop";
}

bool inFixedPanel(const Node& node) {
    for (const Node* at = &node; at; at = at->parent())
        if (std::ranges::find(FixedPanels, at->name()) != std::end(FixedPanels)) return true;
    return false;
}

/// What the event list's heading draws: the pictures and texts of its holder, not the list or the fold button.
Rect headingArea(const Node& holder) {
    Rect area;
    for (const auto& part : holder.children())
        if (part->visible() && (dynamic_cast<const Sprite*>(part.get()) || dynamic_cast<const Text*>(part.get())))
            area = joined(area, paintedBounds(*part));
    return area;
}

/// The bar of a floating tip, which holds its line.
constexpr std::string_view TipBar = "_tipBar";

/// The lord's post and VIP badges, which stand out above his plate.
constexpr std::string_view PlateBadge = "_plateBadge";

/// An event's bubble, by the button on it; it counts whole, by the ring and stem under the button.
constexpr std::string_view EventMarker = "_eventMarker";
/// A city's marker of carts, by the button on it; it counts whole, by its bubble.
constexpr std::string_view CartsMarker = "_wagonMarker";
/// The boss's button, which stands over the map beside his name with no plate behind it.
constexpr std::string_view BossButton = "_boosButton";

/// The controls that stand on the map itself, beside its cities: the calls' strip on its plate, the plate under the
/// boss's name and health and his button beside them, and the broadcast bar while it shows a line across the view.
/// What of a city comes under them makes way, as under the calls to arms on no plate: none of it shows piled with
/// them, as it does half under the bars that the map scrolls under.
constexpr std::string_view OnTheMap[] = {CallsStrip, BossPlate, BossButton, BroadcastBarName};

constexpr std::string_view PanelHeading = "_buildInfoPanel";
/// The battle effect in front of a city, over the names; the fires behind it are `_cityFires`.
constexpr std::string_view FrontBattle = "_cityBattle";

enum class Kind {
    Name,
    Flag,
    Prison,
    Picture,
    Bubble,
    Cart,
    Count,
    Plate,
    Figure,
    WarFlag,
    Fire,
    Fog,
    CityPanel,
    Control
};

bool isOfTheMap(Kind kind) {
    return kind <= Kind::Fog;
}

bool moves(Kind kind) {
    return kind >= Kind::Bubble && kind <= Kind::Fog;
}

/// What the lords' plates alone keep clear of (and the war flags the cities' names, which the figures draw faint over):
/// the marchers' figures, their war flags and the cities' battle effects, which the names, flags and prisons stand
/// among as the map draws them; and the fog, which only the lord's own plates draw over.
bool onlyUnderPlates(Kind kind) {
    return kind >= Kind::Figure && kind <= Kind::Fog;
}

struct Piece {
    Node* node;
    Rect area;
    Kind kind;
    std::string owner;       ///< the city a name or a flag belongs to
    int opacity = 255;       ///< as it draws, with its ancestors'; a figure by its most opaque part
    std::vector<Rect> parts; ///< of a figure, what each of its pictures draws, in the window
};

/// An event's bubble or a city's marker of carts, each over its own city.
bool isCitysBubble(const Piece& piece) {
    return piece.kind == Kind::Bubble && (piece.node->name() == EventMarker || piece.node->name() == CartsMarker);
}

/// The number that follows `prefix` in a name such as `_cityLabel460015`.
std::optional<std::string> numbered(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return std::nullopt;
    const std::string_view number = name.substr(prefix.size());
    if (number.find_first_not_of("0123456789") != number.npos) return std::nullopt;
    return std::string(number);
}

const Text* textOn(const Node& node) {
    for (const auto& child : node.children())
        if (const auto* text = dynamic_cast<const Text*>(child.get());
            text && text->visible() && !text->string().empty())
            return text;
    return nullptr;
}

bool isWithinAny(const Node& node, const std::vector<Node*>& roots) {
    return std::ranges::any_of(roots, [&](const Node* root) { return isWithin(node, *root); });
}

/// What a node is of the furniture, and whose; nothing for a node that is none of it.
std::optional<std::pair<Kind, std::string>> kindOf(const Node& node, const std::vector<Node*>& maps,
                                                   const std::vector<Node*>& screens) {
    const std::string& name = node.name();
    struct Numbered {
        std::string_view prefix;
        Kind kind;
    };
    // The world map's cities are named by their ids, the novice map's by their numbers; its camp's flag is `_side0`.
    static constexpr Numbered Owned[] = {{"_cityLabel", Kind::Name},
                                         {"_cityName", Kind::Name},
                                         {"_cityFlag", Kind::Flag},
                                         {"_side", Kind::Flag},
                                         {"_cityPicture", Kind::Picture},
                                         {"_prisonPlate", Kind::Prison},
                                         {"_eventButton", Kind::Bubble},
                                         {"_buildButton_", Kind::CityPanel},
                                         {FrontBattle, Kind::Fire},
                                         {"_cityFires", Kind::Fire},
                                         {"_fog", Kind::Fog}};
    for (const auto& [prefix, kind] : Owned)
        if (const auto owner = numbered(name, prefix)) return std::pair(kind, *owner);
    static const std::map<std::string, Kind, std::less<>> Named{{std::string(EventMarker), Kind::Bubble},
                                                                {std::string(CartsMarker), Kind::Bubble},
                                                                {"_cartButton", Kind::Cart},
                                                                {std::string(OthersCountName), Kind::Count},
                                                                {std::string(MarcherPlateName), Kind::Plate},
                                                                {std::string(MarcherFigureName), Kind::Figure},
                                                                {std::string(MarcherFlagName), Kind::WarFlag},
                                                                {"_buildInfoPanel", Kind::CityPanel}};
    if (const auto found = Named.find(name); found != Named.end()) return std::pair(found->second, "");

    // An event's pop-up stands over the map by its box, as a control does, while it shows.
    if (name == EventBoxName && isWithinAny(node, maps)) return std::pair(Kind::Control, "");
    if (isWithinAny(node, maps)) return std::nullopt;
    // The broadcast bar stands over the screens, over the map among them, for the few seconds of its line.
    if (name == BroadcastBarName && !maps.empty()) return std::pair(Kind::Control, "");
    if (!isWithinAny(node, screens)) return std::nullopt;
    if (std::ranges::find(Bars, name) != std::end(Bars) || name == EventHeading || name == TeamsLine ||
        name == TickerGroundName)
        return std::pair(Kind::Control, "");
    if (const auto* strip = dynamic_cast<const Panel*>(&node); strip && name == CallsStrip && strip->drawsBackground())
        return std::pair(Kind::Control, "");
    const auto* button = dynamic_cast<const Button*>(&node);
    // One with no picture of its own draws the pictures it holds, as the lord's head in its ring beside his merit.
    const auto holdsPicture = [](const Node& held) {
        return std::ranges::any_of(held.children(), [](const auto& child) {
            bool picture = false;
            child->forEach([&picture](Node& part) {
                const auto* sprite = dynamic_cast<const Sprite*>(&part);
                picture = picture || (sprite && sprite->visible() && sprite->frame());
            });
            return child->visible() && picture;
        });
    };
    const bool drawn = button && ((button->normalImage() && button->normalImage()->name != "null.png") ||
                                  (!button->normalImage() && holdsPicture(*button)));
    if (drawn && button->touchable()) return std::pair(Kind::Control, "");
    return std::nullopt;
}

/// What of a piece draws, for a figure, a battle's effect or a fog, which have no size of their own: the fog by its
/// pictures alone, as its layout spans the whole map.
Rect drawnArea(Node& node) {
    if (!node.name().starts_with("_fog")) return paintedBounds(node);
    Rect area;
    node.forEach([&area](Node& part) {
        if (!dynamic_cast<const Sprite*>(&part)) return;
        area = joined(area, paintedBounds(part));
    });
    return area;
}

/// What of a figure draws, each picture apart: his body and the ring round his feet, the room beside his head over
/// the ring free. A picture that holds others counts with them, whole.
void drawnParts(Node& node, const Rect& window, std::vector<Rect>& parts) {
    if (!node.visible() || node.opacity() == 0) return;
    const bool holds = std::ranges::any_of(node.children(), [](const auto& child) { return child->visible(); });
    if (!holds || (node.size().width > 0 && node.size().height > 0)) {
        if (const Rect area = paintedBounds(node).intersection(window); !area.empty()) parts.push_back(area);
        return;
    }
    for (const auto& child : node.children())
        drawnParts(*child, window, parts);
}

/// How opaque the most opaque of a node's drawn parts draws, a figure that fades within it among them, given how
/// opaque the node draws with its ancestors.
int drawnOpacity(const Node& node, int opacity) {
    int most = node.size().width > 0 && node.size().height > 0 ? opacity : 0;
    for (const auto& child : node.children())
        if (child->visible()) most = std::max(most, drawnOpacity(*child, opacity * child->opacity() / 255));
    return most;
}

/// What of a node's shown parts draws, those that stand together (no farther apart than a gap between two pieces the
/// map keeps apart) joined as one.
std::vector<Rect> standingTogether(const Node& node, const Rect& window) {
    constexpr float Together = 8;
    std::vector<Rect> groups;
    for (const auto& part : node.children())
        if (part->visible())
            if (const Rect area = drawnArea(*part).intersection(window); !area.empty()) groups.push_back(area);
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t one = 0; one < groups.size() && !merged; ++one)
            for (size_t other = one + 1; other < groups.size() && !merged; ++other)
                if (groups[one]
                        .grown(Together / 2, Together / 2)
                        .intersects(groups[other].grown(Together / 2, Together / 2))) {
                    groups[one] = joined(groups[one], groups[other]);
                    groups.erase(groups.begin() + std::ptrdiff_t(other));
                    merged = true;
                }
    }
    return groups;
}

std::vector<Node*> named(const std::vector<Sighting>& seen, std::span<const std::string_view> names) {
    std::vector<Node*> found;
    for (const Sighting& sighting : seen)
        if (std::ranges::find(names, sighting.node->name()) != names.end()) found.push_back(sighting.node);
    return found;
}

/// Every shown node below the map's roots, wherever the map is scrolled, with its whole rectangle, back to front.
void walkMap(Node& node, int opacity, std::vector<Sighting>& seen) {
    opacity = opacity * node.opacity() / 255;
    if (!node.visible() || opacity == 0) return;
    seen.push_back({&node, node.worldBounds(), opacity});
    for (Node* child : node.childrenInDrawOrder())
        walkMap(*child, opacity, seen);
}

std::vector<Sighting> wholeMap() {
    std::vector<Sighting> seen;
    for (Node* root : named(survey(), MapRoots))
        walkMap(*root, 255, seen);
    return seen;
}

std::string place(const Rect& area) {
    return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", area.left(), area.bottom(), area.size.width, area.size.height);
}

class Weighing {
public:
    explicit Weighing(FurnitureScope scope) : _scope(scope) {}

    Clutter weigh() {
        const std::vector<Sighting> seen = _scope == FurnitureScope::WholeMap ? wholeMap() : survey();
        const std::vector<Sighting> shown = _scope == FurnitureScope::WholeMap ? survey() : seen;
        const std::vector<Node*> maps = named(shown, MapRoots), screens = named(shown, ControlScreens);
        const auto world = std::ranges::find(maps, MapRoots[0], &Node::name);
        _worldMap = world != maps.end() ? *world : nullptr;
        // The tutorial's novice map covers the world map's ground whole.
        const auto novice = std::ranges::find(maps, MapRoots[1], &Node::name);
        for (const Sighting& sighting : seen) {
            const auto kind = kindOf(*sighting.node, maps, screens);
            if (!kind || (novice != maps.end() && isOfTheMap(kind->first) && !isWithin(*sighting.node, **novice)))
                continue;
            // The city panel's heading, with the battle's summary under it, has no size of its own; it comes with
            // the panel over whichever city was tapped, so it counts with what moves.
            const bool heading = sighting.node->name() == PanelHeading;
            if ((moves(kind->first) || heading) && _scope != FurnitureScope::All) continue;
            if (_scope == FurnitureScope::WholeMap && !isOfTheMap(kind->first)) continue;
            // The map goes on into the bars beside or above the field, to the window's edges, and its controls stand
            // there.
            const Rect window = director().windowArea();
            // So has the cart's route on the convoy button, an animation of pictures.
            // A city's picture counts by its pixels, as its walls stand on a wider square.
            const Rect area = heading || onlyUnderPlates(kind->first) || kind->first == Kind::Picture
                                  ? drawnArea(*sighting.node).intersection(window)
                              : sighting.node->name() == ConvoyRouteName || sighting.node->name() == BossFlamesName
                                  ? drawnBounds(*sighting.node).intersection(window)
                              : sighting.node->name() == EventHeading ? headingArea(*sighting.node).intersection(window)
                              : (sighting.node->name() == EventMarker || sighting.node->name() == CartsMarker) &&
                                      dynamic_cast<const Sprite*>(sighting.node->parent())
                                  ? paintedBounds(*sighting.node->parent()).intersection(window)
                                  : sighting.area;
            if (area.empty()) continue;
            // Its name and its summary count as a whole where they stand together, and each apart where the panel
            // has put its summary under the city, its name over it.
            if (heading) {
                for (const Rect& group : standingTogether(*sighting.node, window))
                    _pieces.push_back({sighting.node, group, kind->first, kind->second, sighting.opacity, {}});
                continue;
            }
            const bool figure = kind->first == Kind::Figure;
            std::vector<Rect> parts;
            if (figure) drawnParts(*sighting.node, window, parts);
            _pieces.push_back({sighting.node, area, kind->first, kind->second,
                               figure ? drawnOpacity(*sighting.node, sighting.opacity) : sighting.opacity,
                               std::move(parts)});
        }
        for (const Sighting& sighting : shown) {
            if (sighting.node->name() == "_playerNameText") _lord = std::string(sighting.text());
            if (const auto* picture = dynamic_cast<const Sprite*>(sighting.node);
                picture && picture->touchable() && isWithinAny(*picture, screens) && !isWithinAny(*picture, maps))
                _covers.push_back(picture);
        }

        // The controls the map places its plates and fades its lords by, where it is up.
        const auto mapScreen = std::ranges::find(screens, ControlScreens[0], &Node::name);
        const auto hud = std::ranges::find(screens, ControlScreens[1], &Node::name);
        if (_worldMap && mapScreen != screens.end()) {
            // They stand beside its ground, in what holds it.
            const Node* holder = *mapScreen;
            if (const Node* ground = (*mapScreen)->find(MapGroundName); ground && ground->parent())
                holder = ground->parent();
            _mapControls = worldMapControls(*holder, hud != screens.end() ? *hud : nullptr);
        }
        // Those where none of the controls weighed here stands, as the chat's lines, hide the map by their boxes; the
        // others it weighs by what of them draws.
        std::ranges::copy_if(_mapControls, std::back_inserter(_otherControls), [&](const Rect& control) {
            return std::ranges::none_of(_pieces,
                                        [&](const Piece& piece) {
                                            return piece.kind == Kind::Control && overlaps(piece.area, control);
                                        }) &&
                   std::ranges::none_of(_covers,
                                        [&](const Sprite* cover) { return overlaps(paintedBounds(*cover), control); });
        });
        // While the city panel is up the controls that name him are away; his name is still his.
        if (_lord.empty()) _lord = GetPlayer()._UserName;
        Clutter clutter;
        for (const Piece& piece : _pieces)
            ++(isOfTheMap(piece.kind) ? clutter.mapPieces : clutter.controls);
        clutter.plates = size_t(std::ranges::count(_pieces, Kind::Plate, &Piece::kind));
        clutter.cityPanel = std::ranges::find(_pieces, Kind::CityPanel, &Piece::kind) != _pieces.end();
        for (const Piece& piece : _pieces)
            if (piece.kind == Kind::Plate) {
                if (const auto nobody = overNoOne(piece))
                    clutter.strays.push_back(*nobody);
                else if (const auto stray = strayOf(piece))
                    clutter.strays.push_back(*stray);
                else if (const auto over = overAnotherCity(piece))
                    clutter.strays.push_back(*over);
                else if (const auto past = pastAName(piece))
                    clutter.strays.push_back(*past);
            }
        if (_scope == FurnitureScope::All && !clutter.cityPanel)
            for (const Piece& piece : _pieces)
                if (piece.kind == Kind::Figure && inTheOpen(piece)) {
                    ++clutter.figures;
                    if (const auto missing = unplated(piece)) clutter.unplated.push_back(*missing);
                }
        // A floating tip rises over whatever screen is up, the map's or a dialog over it, and over none of the buttons
        // that show: over one it hides what the button says, and a finger meant for it meets the tip.
        for (const Sighting& tip : shown) {
            if (tip.node->name() != TipBar || tip.opacity == 0) continue;
            const Rect bar = paintedBounds(*tip.node);
            Node* holder = tip.node->parent();
            const auto* said = holder ? dynamic_cast<const Text*>(holder->find("_tipText")) : nullptr;
            for (const Sighting& control : shown) {
                const auto* button = dynamic_cast<const Button*>(control.node);
                // One that a dialog hides is no button a player sees.
                if (!button || !button->touchable() || isWithinAny(*control.node, maps) || isCovered(control, shown))
                    continue;
                const Rect area = drawnBounds(*control.node), overlap = bar.intersection(area);
                if (overlap.empty() || std::min(overlap.size.width, overlap.size.height) <= Sliver) continue;
                clutter.overlaps.push_back(fmt::format(
                    "the tip \"{}\" at {} lies over the control {} at {} by {:.0f}x{:.0f}", said ? said->string() : "",
                    place(bar), control.node->name(), place(area), overlap.size.width, overlap.size.height));
            }
        }
        // Back to front: the later of a pair lies over the earlier.
        for (size_t upper = 0; upper < _pieces.size(); ++upper)
            for (size_t lower = 0; lower < upper; ++lower)
                if (const auto overlap = covering(_pieces[upper], _pieces[lower]))
                    clutter.overlaps.push_back(fmt::format("{} lies over {} by {:.0f}x{:.0f}", describe(_pieces[upper]),
                                                           describe(_pieces[lower]), overlap->width, overlap->height));
        return clutter;
    }

private:
    bool weighed(const Piece& one, const Piece& other) const {
        if (isWithin(*one.node, *other.node) || isWithin(*other.node, *one.node)) return false;
        // A city's picture, its walls and palace, stands among the names, flags and lords as the map draws them; the
        // calls to arms and the boss's name and health, with nothing behind them, pile on it, and so does the boss's
        // round button on no plate, round which the walls under it show.
        // The city panel stands round its city, which it is for: its buttons and heading keep off the palace. Its
        // heading keeps off every other city's walls and palace too, over which it would read as that city's.
        if (one.kind == Kind::Picture || other.kind == Kind::Picture) {
            const Piece& over = one.kind == Kind::Picture ? other : one;
            const Piece& picture = &over == &one ? other : one;
            const bool bareButton = over.node->name() == BossButton && !onAPlate(*over.node);
            // The flames rise behind his button as a city's fires burn behind its walls, which show through them.
            const bool flames = over.node->name() == BossFlamesName;
            return (over.kind == Kind::Control && ((seeThrough(*over.node) && !flames) || bareButton)) ||
                   (over.kind == Kind::CityPanel && (isPanelsCity(picture) || over.node->name() == PanelHeading));
        }
        if (onlyUnderPlates(one.kind) || onlyUnderPlates(other.kind)) {
            const Piece& under = onlyUnderPlates(one.kind) ? one : other;
            const Piece& plate = &under == &one ? other : one;
            // A lord's war flag, which trails him over the roads, stands clear of the cities' names and their flags;
            // his figure, which walks there under the plates, draws faint over them that they read through it.
            if (under.kind == Kind::WarFlag && (plate.kind == Kind::Name || plate.kind == Kind::Flag)) return true;
            // Nor does it stand on a cart, which a player taps to rob.
            if (under.kind == Kind::WarFlag && plate.kind == Kind::Cart) return true;
            if (under.kind == Kind::Figure && (plate.kind == Kind::Name || plate.kind == Kind::Flag))
                return under.opacity > FaintOverName;
            // A city's battle draws over the names, its own among them, which must still read; the fires behind the
            // city draw under them.
            if (under.kind == Kind::Fire && plate.kind == Kind::Name)
                return under.node->name().starts_with(FrontBattle);
            // An event's bubble is its city's and the boss's button his: the lords there make way under them, as under
            // the calls to arms.
            if ((under.kind == Kind::Figure || under.kind == Kind::WarFlag) &&
                (isCitysBubble(plate) || (plate.kind == Kind::Control && plate.node->name() == BossButton)))
                return true;
            // Nor does a lord stand under what the map shows through, a line of text with no plate behind it among
            // it, as the one under the team cards: the letters cross his head. One drawn faint there has gone under.
            if ((under.kind == Kind::Figure || under.kind == Kind::WarFlag) && plate.kind == Kind::Control)
                return seeThrough(*plate.node) || (bareText(*plate.node) && under.opacity > FaintOverName);
            // Nor does the city panel stand over the lord's own figure, whom its buttons send.
            if (under.kind == Kind::Figure && plate.kind == Kind::CityPanel) return isOwnFigure(under);
            if (plate.kind != Kind::Plate && plate.kind != Kind::Count) return false;
            // A city's lords stand on one spot, under the plates of the lords there; and the lord's own plate may
            // stand over another lord's figure and war flag where no spot by his own figure is free of them.
            if (under.kind == Kind::Figure)
                return distance(spotOf(*under.node), spotOf(*plate.node)) >= 1 && !isOwn(plate) &&
                       !counts(plate, under) && !atTheirGate(plate, under);
            // The battle of the city that the plate's marcher stands in is his own lords' fight, under their plate.
            if (under.kind == Kind::Fire) return !standsIn(plate, under.owner);
            if (under.kind == Kind::WarFlag) return !isOwn(plate);
            return isOwn(plate);
        }
        const bool oneOnMap = isOfTheMap(one.kind), otherOnMap = isOfTheMap(other.kind);
        if (oneOnMap && otherOnMap) {
            // A city's name lies on the plate of its own flag.
            const auto isName = [](const Piece& piece) { return piece.kind == Kind::Name; };
            const auto isFlag = [](const Piece& piece) { return piece.kind == Kind::Flag; };
            const bool nameOnFlag = (isName(one) && isFlag(other)) || (isFlag(one) && isName(other));
            return !(nameOnFlag && one.owner == other.owner);
        }
        if (one.kind == Kind::CityPanel && other.kind == Kind::CityPanel) return false; // one panel's own layout
        if (one.kind == Kind::CityPanel || other.kind == Kind::CityPanel) return true;
        // The heading and the line under the cards take no tap: a control's room for a finger beside them is no harm.
        const auto untouched = [](const Piece& piece) {
            return piece.node->name() == EventHeading || piece.node->name() == TeamsLine;
        };
        if (!oneOnMap && !otherOnMap && (untouched(one) || untouched(other))) return false;
        // The boss's panel's parts stand together; the flames behind his button draw behind every control, as the map
        // does under them.
        const auto flames = [](const Piece& piece) { return piece.node->name() == BossFlamesName; };
        if (!oneOnMap && !otherOnMap &&
            ((ofBossPanel(*one.node) && ofBossPanel(*other.node)) || flames(one) || flames(other)))
            return false;
        if (!oneOnMap && !otherOnMap)
            return std::ranges::none_of(Together, [&](const auto& pair) {
                const std::pair names(std::string_view(one.node->name()), std::string_view(other.node->name()));
                return names == pair || names == std::pair(pair.second, pair.first);
            });
        // The map scrolls under the controls; what the player must reach there is his own cart and his own armies.
        // Another lord's cart rolls under them with the map's ground, as along a road that runs under a row of
        // buttons, where it has no way round them.
        const Piece& onMap = oneOnMap ? one : other;
        if ((onMap.kind == Kind::Cart && isOwnCart(onMap)) || (onMap.kind == Kind::Plate && isOwn(onMap))) return true;
        // The team cards and the event list stand where the screen builds them, beside the cities: a city's name, flag
        // or prison half under them reads as a piece of the card or the list, and one half under a button of the HUD
        // as a piece of its label.
        const bool ofCity = onMap.kind == Kind::Name || onMap.kind == Kind::Flag || onMap.kind == Kind::Prison;
        const Node& control = *(oneOnMap ? other : one).node;
        const bool standsOnTheMap = std::ranges::find(OnTheMap, control.name()) != std::end(OnTheMap);
        // A flag's end under the chat's glass reads through it, beside its name.
        if (onMap.kind == Kind::Flag && control.name() == TickerGroundName) return false;
        if (ofCity && (inFixedPanel(control) || standsOnTheMap || hudButton(control) || roundOverMap(control)))
            return true;
        // So does a city's bubble, an event's or its marker of carts, under the calls' strip or the boss's plate and
        // button: half under them it reads as a piece of theirs.
        if (standsOnTheMap && isCitysBubble(onMap)) return true;
        // A broadcast's line crosses the view where the lords walk, for a few seconds: the plates under it make way,
        // every lord's, as the names do, else it reads across them.
        if (control.name() == BroadcastBarName && (onMap.kind == Kind::Plate || onMap.kind == Kind::Count)) return true;
        // So does an event's pop-up, over the map on no bar: a plate half under its box reads cut in two.
        if (control.name() == EventBoxName && (onMap.kind == Kind::Plate || onMap.kind == Kind::Count)) return true;
        // The calls to arms and the boss's name and health stand on the map itself, on no plate of their own: what of
        // the map is under them makes way.
        return seeThrough(control);
    }

    /// A plate whose count stands for the lords who walk beside its marcher, one figure over the other, lies over them;
    /// so does that of a city's lords over those it counts at the city's gate.
    bool counts(const Piece& plate, const Piece& figure) const {
        const Node& node = plate.kind == Kind::Count ? *plate.node->parent() : *plate.node;
        const auto count = std::ranges::find(node.children(), OthersCountName,
                                             [](const auto& child) { return std::string_view(child->name()); });
        return count != node.children().end() && (*count)->visible() &&
               distance(spotOf(*figure.node), spotOf(node)) <= reachOfCount(node) + Sliver;
    }

    /// How far from its marcher's spot a plate's count tells the lords whose figures stand under it: as far as a lord
    /// on a city's road reaches under the plate of the lords who stand in the city, one figure over the other for those
    /// on the road.
    float reachOfCount(const Node& plate) const {
        if (!_worldMap || !isWithin(plate, *_worldMap)) return WalkTogether;
        const Vec2 spot = spotOf(plate);
        const Node& map = *plate.parent()->parent();
        const bool inCity = std::ranges::any_of(worldMap()._cities, [&](const auto& city) {
            return distance(map.toWorld({float(city.second.x), float(city.second.y)}), spot) < 1;
        });
        return inCity ? UnderTheirPlate : WalkTogether;
    }

    /// Whether a plate's count tells the lord whose figure this is: one who stands on its marcher's spot, or one figure
    /// over the other beside him, or, for a city's, under the plate on its road: under what of it draws, the badges
    /// over it and the count past its end, which read as parts of it. Within the city's gate also where it has risen
    /// off its place to stand above his head, as the map keeps it over one who sets out down from under it, while his
    /// figure reaches, by more than a sliver, over where it stood at its place straight below: nothing else stands
    /// between them.
    bool countedBy(const Piece& plate, const Piece& figure) const {
        const float apart = distance(spotOf(*figure.node), spotOf(*plate.node));
        if (apart <= WalkTogether + Sliver) return true;
        const float reach = reachOfCount(*plate.node);
        if (apart > reach + Sliver) return false;
        const Rect parts = withItsParts(plate);
        if (!figure.area.intersection(parts).empty()) return true;
        if (reach == WalkTogether || plate.node->size().height <= 0) return false;
        const Node& map = *plate.node->parent()->parent();
        const float gate = distance(map.toWorld({AtTheGate, 0}), map.toWorld({}));
        const float rose =
            (plate.node->bounds().center().y - PlateRise) * plate.area.size.height / plate.node->size().height;
        const Rect over = figure.area.intersection({{parts.left(), parts.bottom() - rose}, parts.size});
        return apart <= gate + Sliver && rose > Sliver && std::min(over.size.width, over.size.height) > Sliver;
    }

    /// Whether a plate is that of the lords who stand in a city, off their spot, and the figure the lord's own, who
    /// walks within its gate: it may rest on the top of his head as over one it counts, and is weighed against his
    /// face. Over any other lord there it names him, whom it does not count.
    bool atTheirGate(const Piece& plate, const Piece& figure) const {
        if (figure.kind != Kind::Figure || (plate.kind != Kind::Plate && plate.kind != Kind::Count)) return false;
        const Node& node = plate.kind == Kind::Count ? *plate.node->parent() : *plate.node;
        if (!node.parent() || !node.parent()->parent() || reachOfCount(node) == WalkTogether || isOwn(plate) ||
            !isOwnFigure(figure))
            return false;
        const Node& map = *node.parent()->parent();
        const float gate = distance(map.toWorld({AtTheGate, 0}), map.toWorld({}));
        const float apart = distance(spotOf(*figure.node), spotOf(node));
        return apart >= 1 && apart <= gate + Sliver;
    }

    /// What of a plate a player reads as the plate, as the map weighs it: its own, with the badges over it and the
    /// count past its end.
    static Rect withItsParts(const Piece& plate) {
        Rect area = plate.area;
        for (const auto& part : plate.node->children())
            if (part->name() == PlateBadge || part->name() == OthersCountName) area = joined(area, drawnBounds(*part));
        return area;
    }

    /// Whether a cart is the lord's own, by the plate that follows it, shown or not.
    bool isOwnCart(const Piece& cart) const {
        if (_lord.empty() || !_worldMap || !cart.node->parent()) return false;
        const Vec2 spot = cart.node->parent()->toWorld({});
        bool own = false;
        _worldMap->forEach([&](Node& node) {
            if (node.name() != MarcherPlateName || !node.parent()) return;
            const Text* owner = textOn(node);
            if (distance(node.parent()->toWorld({}), spot) < 1 && owner &&
                owner->string().find(_lord) != std::string::npos)
                own = true;
        });
        return own;
    }

    /// Whether a city's picture is of the city whose panel is up: the one nearest the panel's middle, where it stands.
    bool isPanelsCity(const Piece& picture) const {
        const auto heading = std::ranges::find(_pieces, PanelHeading, [](const Piece& p) { return p.node->name(); });
        if (heading == _pieces.end() || !heading->node->parent()) return false;
        const Vec2 middle = heading->node->parent()->worldBounds().center();
        const Piece* nearest = nullptr;
        for (const Piece& piece : _pieces)
            if (piece.kind == Kind::Picture &&
                (!nearest || distance(piece.area.center(), middle) < distance(nearest->area.center(), middle)))
                nearest = &piece;
        return nearest == &picture;
    }

    /// Whether a figure is of the lord's own, by the plate over its spot, shown or not: the city panel hides them all.
    bool isOwnFigure(const Piece& figure) const {
        if (_lord.empty() || !_worldMap) return false;
        const Vec2 spot = spotOf(*figure.node);
        bool own = false;
        _worldMap->forEach([&](Node& node) {
            if (own || node.name() != MarcherPlateName || !node.parent()) return;
            const Text* owner = textOn(node);
            own = owner && owner->string().find(_lord) != std::string::npos && distance(spotOf(node), spot) < 1;
        });
        return own;
    }

    bool isOwn(const Piece& plate) const {
        const Node& node = plate.kind == Kind::Count ? *plate.node->parent() : *plate.node;
        return !_lord.empty() && textOn(node) && textOn(node)->string().find(_lord) != std::string::npos;
    }

    /// Where the marcher stands whose plate, or whose plate's count, this is, or where a figure stands.
    static Vec2 spotOf(const Node& node) {
        const Node* marcher = &node;
        if (node.name() == OthersCountName) marcher = node.parent()->parent();
        if (node.name() == MarcherPlateName) marcher = node.parent();
        return marcher->toWorld({});
    }

    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

    /// A plate stands over its marcher, in the column of the plates that a city raises over the lords who stand
    /// there, or within a plate's height of it; one of the lord's own beside the column's lowest; or, where that has
    /// no room, below the marcher's figure or beside it, as near; or, where none of those has room, one plate farther
    /// out, and nearer to its lords' figures than to any other: farther off, no player can tell whose plate it is.
    /// With `ownColumn`, the column rises no higher than the plates under it on its marcher's spot raise it: a plate
    /// counting a city's lords, a column's height over them with no plate under it, reads as nobody's.
    std::optional<std::string> strayOf(const Piece& plate, bool ownColumn = false) const {
        const Vec2 at = plate.node->bounds().center();
        const auto under = std::ranges::count_if(_pieces, [&](const Piece& other) {
            return other.kind == Kind::Plate && &other != &plate &&
                   distance(spotOf(*other.node), spotOf(*plate.node)) < 1 && other.node->bounds().center().y < at.y;
        });
        const float top = PlateRise + float(ownColumn ? under : TeamCount) * plateStep(*plate.node);
        const float across = std::abs(at.x), up = std::max({PlateRise - at.y, at.y - top, 0.f});
        const Size stray = plateStray(*plate.node);
        // Another lord's plate over lords whom the controls hide, the most of them, stands straight over them or
        // nowhere: the map scrolls under the controls, and a plate slid aside, or beside or under them, stands in the
        // open by no one a player sees.
        if (!isOwn(plate) && underTheControls(spotOf(*plate.node))) {
            if (across <= PlateOverhang + Sliver && up <= stray.height) return std::nullopt;
            return fmt::format("{} stands {:.0f} across and {:.0f} up or down from the column over its marcher, whose "
                               "figure is under the controls: it names no one in sight",
                               describe(plate), across, up);
        }
        if (across <= stray.width && up <= stray.height) return std::nullopt;
        // One of the lord's own stands by what of the figures on his spot shows out from under the controls: by them
        // only where the cards hide them, it stands off by itself, by no one a player sees.
        if (isOwn(plate) && !besideTheColumn(*plate.node))
            if (const auto hidden = byHiddenPart(plate)) return hidden;
        if (besideFigure(plate) || inOuterRing(plate)) return std::nullopt;
        // One of the lord's teams' plates stands beside the lowest of his column where the column has no room.
        if (isOwn(plate) && besideTheColumn(*plate.node)) return std::nullopt;
        return fmt::format("{} stands {:.0f} across and {:.0f} up or down from the column over its marcher, and not "
                           "by its figure",
                           describe(plate), across, up);
    }

    /// A plate by the figures on its marcher's spot only by what of them the controls hide.
    std::optional<std::string> byHiddenPart(const Piece& plate) const {
        const Rect figure = figureAt(spotOf(*plate.node));
        if (figure.empty() || !besideFigure(plate)) return std::nullopt;
        const Rect window = director().windowArea();
        const Rect shown = shownPart(
            figure, window, [this](Vec2 point) { return covered(point); },
            [&window](Vec2 point) { return window.contains(point); });
        if (shown.empty() || shown == figure ||
            plateByFigure(plate.node->worldBounds(), *plate.node, shown, FigureSwing))
            return std::nullopt;
        return fmt::format("{} stands by its marcher's figure {} only where the controls hide it, off what of it shows "
                           "{}: it names no one in sight",
                           describe(plate), place(figure), place(shown));
    }

    /// Whether the controls over the map hide half or more of what the figures that stand on a spot span in the
    /// window, weighed as the map weighs them where it places their plate: by its own controls.
    bool underTheControls(Vec2 spot) const {
        const Rect window = director().windowArea();
        return !_mapControls.empty() && outFromUnder(
                                            figureAt(spot), window,
                                            [this](Vec2 point) {
                                                return std::ranges::any_of(_mapControls, [&point](const Rect& control) {
                                                    return control.contains(point);
                                                });
                                            },
                                            [&window](Vec2 point) { return window.contains(point); })
                                            .mostlyUnder();
    }

    /// A plate of the world map that stands over a city that its marcher does not stand in, or the figures of the lords
    /// there, and off his figure and those on his spot, each by more than a sliver; or, touching his figure, over the
    /// figure of a lord there with its middle nearer his than its marcher's: a player takes it for theirs.
    std::optional<std::string> overAnotherCity(const Piece& plate) const {
        if (!_worldMap || !isWithin(*plate.node, *_worldMap)) return std::nullopt;
        const Vec2 spot = spotOf(*plate.node);
        const Rect figure = figureAt(spot);
        if (figure.empty()) return std::nullopt;
        // The plate's holder follows its marcher's feet on the map.
        const Node& map = *plate.node->parent()->parent();
        const Rect area = plate.node->worldBounds();
        const MapCity* own = nullptr;
        for (const auto& [id, city] : worldMap()._cities)
            if (distance(map.toWorld({float(city.x), float(city.y)}), spot) < 1) own = &city;
        // Nor the city at whose gate he walks, where no lord stands on its spot: as the map places it, his plate beside
        // him over its ground names the only lord on it.
        const float gate = distance(map.toWorld({AtTheGate, 0}), map.toWorld({}));
        const auto atItsGate = [&](Vec2 at) {
            return distance(at, spot) <= gate && std::ranges::none_of(_pieces, [&](const Piece& piece) {
                       return piece.kind == Kind::Figure && distance(spotOf(*piece.node), at) < 1;
                   });
        };
        for (const auto& [id, city] : worldMap()._cities) {
            if (&city == own) continue;
            // The lord's own plate keeps off the room over the city where its lords' plate stands, too.
            const Rect ground = isOwn(plate) ? groundUnderPlate(city, *plate.node) : cityGround(city);
            const Vec2 at = map.toWorld({float(city.x), float(city.y)});
            if (atItsGate(at)) continue;
            const Rect there = joined(
                figureAt(at), Rect::between(map.toWorld(ground.origin),
                                            map.toWorld(ground.origin + Vec2{ground.size.width, ground.size.height})));
            if (overOtherGround(area, figure, there, Sliver))
                return fmt::format("{} stands over {} and off its marcher's figure {}", describe(plate), city.name,
                                   own ? fmt::format("in {}", own->name) : std::string("on the road"));
            // Touching its marcher's figure, it still names a lord of that city whose figure it stands over, nearer.
            if (!there.grown(2 * area.size.width, 2 * area.size.height).intersects(area)) continue;
            for (const Piece& piece : _pieces)
                if (piece.kind == Kind::Figure && distance(spotOf(*piece.node), at) < 1 &&
                    namesAnotherLord(area, figure, drawnArea(*piece.node), FigureSwing))
                    return fmt::format("{} stands over a lord of {}, nearer him than its marcher's figure {}",
                                       describe(plate), city.name,
                                       own ? fmt::format("in {}", own->name) : std::string("on the road"));
        }
        return std::nullopt;
    }

    /// A plate under the figures on its marcher's spot with a city's name or flag between them, by more than a sliver
    /// each way: past the name of the city he stands in or walks by, a player reads it as that city's, or as no one's.
    std::optional<std::string> pastAName(const Piece& plate) const {
        if (!_worldMap || !isWithin(*plate.node, *_worldMap)) return std::nullopt;
        const Rect figure = figureAt(spotOf(*plate.node));
        if (figure.empty() || plate.area.top() > figure.bottom()) return std::nullopt;
        const Rect gap = roomBetween(plate.area, figure);
        if (gap.empty()) return std::nullopt;
        for (const Piece& piece : _pieces) {
            const bool between = piece.kind == Kind::Name || piece.kind == Kind::Flag;
            const Rect over = piece.area.intersection(gap);
            if (between && std::min(over.size.width, over.size.height) > Sliver)
                return fmt::format("{} stands past {} from its marcher's figure", describe(plate), describe(piece));
        }
        return std::nullopt;
    }

    /// Whether the marcher of a plate of the world map stands on the spot of the city of that id.
    bool standsIn(const Piece& plate, std::string_view city) const {
        if (!_worldMap || !isWithin(*plate.node, *_worldMap)) return false;
        // The plate's holder, or its count's, follows its marcher's feet on the map.
        const Node& holder = plate.kind == Kind::Count ? *plate.node->parent()->parent() : *plate.node->parent();
        const Node& map = *holder.parent();
        for (const auto& [id, base] : worldMap()._cities)
            if (std::to_string(id) == city)
                return distance(map.toWorld({float(base.x), float(base.y)}), spotOf(*plate.node)) < 1;
        return false;
    }

    /// What draws of the figures that stand on a spot.
    Rect figureAt(Vec2 spot) const {
        Rect figure;
        for (const Piece& piece : _pieces)
            if (piece.kind == Kind::Figure && distance(spotOf(*piece.node), spot) < 1)
                figure = joined(figure, drawnArea(*piece.node));
        if (!figure.empty() || !_worldMap) return figure;
        // A lord who stands past the window's edge, where the world goes on, has his figure there, out of sight, and
        // his plate may stand beside it at the edge.
        _worldMap->forEach([&](Node& node) {
            if (node.name() == MarcherFigureName && shown(node) && distance(spotOf(node), spot) < 1)
                figure = joined(figure, drawnArea(node));
        });
        return figure;
    }

    /// Where the figures on a spot that have faded out whole would draw, were they drawn.
    Rect fadedFigureAt(Vec2 spot) const {
        Rect figure;
        if (!_worldMap) return figure;
        _worldMap->forEach([&](Node& node) {
            if (node.name() != MarcherFigureName || node.opacity() != 0 || distance(spotOf(node), spot) >= 1) return;
            node.setOpacity(255);
            if (shown(node)) figure = joined(figure, paintedBounds(node));
            node.setOpacity(0);
        });
        return figure;
    }

    /// Whether a node of the map draws: it and all that hold it are visible and not wholly clear.
    bool shown(const Node& node) const {
        for (const Node* at = &node; at && at != _worldMap; at = at->parent())
            if (!at->visible() || at->opacity() == 0) return false;
        return true;
    }

    /// A plate whose lords have all made way whole, for the calls to arms, the boss's name, health or button, an
    /// event's bubble or a city's marker of carts over where they would draw: a player sees a name with no one under
    /// it, however near it stands to where they would draw. Their plate goes with them. So does another lord's plate
    /// that reads in the open while the figures on its spot all lie whole under the fog's thick clouds: it names what
    /// the fog hides.
    std::optional<std::string> overNoOne(const Piece& plate) const {
        if (const Piece* over = madeWayFor(spotOf(*plate.node)))
            return fmt::format("{} names a lord who made way whole for {}: no one shows under it", describe(plate),
                               describe(*over));
        if (const Piece* under = underTheFog(plate))
            return fmt::format("{} reads in the open over {} under the fog: no one shows under it", describe(plate),
                               describe(*under));
        return std::nullopt;
    }

    /// One of the figures on the spot of another lord's plate that reads, when the fog's clouds hide them all whole;
    /// or null.
    const Piece* underTheFog(const Piece& plate) const {
        if (plate.kind != Kind::Plate || isOwn(plate)) return nullptr;
        const Vec2 spot = spotOf(*plate.node);
        const Piece* found = nullptr;
        for (const Piece& figure : _pieces) {
            if (figure.kind != Kind::Figure || distance(spotOf(*figure.node), spot) >= 1) continue;
            const Rect whole = drawnArea(*figure.node);
            if (!wrappedInCloud(*figure.node, whole.empty() ? figure.area : whole)) return nullptr;
            found = &figure;
        }
        return found && reads(plate) ? found : nullptr;
    }

    /// What the figures on a spot, none of which shows, made way whole for: the calls to arms, the boss's name, health
    /// or button, an event's bubble or a city's marker of carts over where they would draw, weighed as the map weighs
    /// them before it fades them: by their pictures, a step ahead, by more than a sliver; or null.
    const Piece* madeWayFor(Vec2 spot) const {
        if (std::ranges::any_of(_pieces, [&](const Piece& piece) {
                return piece.kind == Kind::Figure && distance(spotOf(*piece.node), spot) < 1;
            }))
            return nullptr;
        const Rect faded = fadedFigureAt(spot);
        if (faded.empty()) return nullptr;
        const auto found = std::ranges::find_if(_pieces, [&](const Piece& piece) {
            // The calls to arms and the boss's name and health keep the lords from under them though they stand on a
            // plate of their own.
            const bool calls =
                piece.node->name() == CallToArms || piece.node->name() == CallsStrip || piece.node->name() == BossPlate;
            const bool bubble = isCitysBubble(piece);
            if (!bubble && !(piece.kind == Kind::Control &&
                             (seeThrough(*piece.node) || calls || piece.node->name() == BossButton)))
                return false;
            const Rect overlap = piece.area.grown(8, 8).intersection(faded);
            return !overlap.empty() && std::min(overlap.size.width, overlap.size.height) > Sliver;
        });
        return found == _pieces.end() ? nullptr : &*found;
    }

    /// Whether a plate stands one plate farther out than beside the figures on its marcher's spot, and nearer to them
    /// than to any other lord's figure, as a plate does whose spots near them are under the controls or taken.
    bool inOuterRing(const Piece& plate) const {
        const Vec2 spot = spotOf(*plate.node);
        const Rect figure = figureAt(spot);
        if (figure.empty()) return false;
        std::vector<Rect> others;
        for (const Piece& piece : _pieces)
            if (piece.kind == Kind::Figure && distance(spotOf(*piece.node), spot) >= 1)
                others.push_back(drawnArea(*piece.node));
        return plateInOuterRing(plate.node->worldBounds(), *plate.node, figure, others);
    }

    /// Whether a plate stands by the figure of its marcher, or of the lords who stand on its spot: above it or below
    /// it no farther from it than its badges and its height, and across no farther than a little.
    bool besideFigure(const Piece& plate) const {
        const Rect figure = figureAt(spotOf(*plate.node));
        if (figure.empty()) return false;
        return plateByFigure(plate.node->worldBounds(), *plate.node, figure, FigureSwing);
    }

    /// Where a piece lies under one of the controls over the map or under a cloud of the fog drawn over it, a player
    /// does not see it.
    bool hidden(Vec2 point, const Piece& piece) const { return covered(point) || clouded(point, piece); }

    /// Under one of the controls over the map, or under the pixels of a picture over it that takes a tap, as the lord's
    /// card, round whose drawn edge the map shows.
    bool covered(Vec2 point) const {
        if (std::ranges::any_of(
                _pieces, [&](const Piece& piece) { return piece.kind == Kind::Control && piece.area.contains(point); }))
            return true;
        // And under those of the map's own controls that are none of these, as the chat's lines, under which it puts
        // the lords with their plates.
        if (std::ranges::any_of(_otherControls, [&point](const Rect& control) { return control.contains(point); }))
            return true;
        return std::ranges::any_of(_covers, [&](const Sprite* cover) {
            return paintedBounds(*cover).contains(point) && drawsAt(*cover, point);
        });
    }

    /// Under a cloud of the fog that draws over a piece, by each of its clouds, as a zone's clouds lie round open land:
    /// the lord's own plates, and another's that the map lifts over them, read over the fog.
    bool clouded(Vec2 point, const Piece& under) const {
        return std::ranges::any_of(
            _pieces.begin() + (&under - _pieces.data()) + 1, _pieces.end(),
            [&](const Piece& fog) { return fog.kind == Kind::Fog && fog.area.contains(point) && cloudAt(fog, point); });
    }

    /// Whether one of a fog's clouds draws at a point of the window, by its pixels.
    bool cloudAt(const Piece& fog, Vec2 point) const {
        bool clouded = false;
        fog.node->forEach([&](Node& part) {
            if (const auto* cloud = dynamic_cast<const Sprite*>(&part);
                !clouded && cloud && paintedBounds(part).contains(point) && drawsAt(*cloud, point))
                clouded = true;
        });
        return clouded;
    }

    /// Whether one of the fog's clouds draws near opaque at a point of the window, by its pixels and its opacity.
    bool thickCloudAt(Vec2 point) const {
        bool thick = false;
        for (const Piece& fog : _pieces)
            if (fog.kind == Kind::Fog && fog.area.contains(point))
                fog.node->forEach([&](Node& part) {
                    if (const auto* cloud = dynamic_cast<const Sprite*>(&part);
                        !thick && cloud && cloud->opacity() >= ThickCloud && paintedBounds(part).contains(point) &&
                        alphaAt(*cloud, point) >= ThickCloud)
                        thick = true;
                });
        return thick;
    }

    /// Whether the fog hides a figure whole: of what it draws in the window (the whole of one wholly past it), no share
    /// a player sees a lord by lies out from under the clouds where they draw near opaque, as for the controls. One
    /// whose head stands out of the cloud, or who stands at its soft rim, where the map shows through, is in sight; a
    /// spear's tip or the top of his helmet at the rim, the rest of him deep in the cloud, shows none. Weighed where
    /// the figure draws, not over the corners of its rectangle, where the map shows with no one on it.
    bool wrappedInCloud(Node& figure, const Rect& area) const {
        const Rect window = director().windowArea();
        const bool past = area.intersection(window).empty();
        const OutFromUnder weighed = outFromUnder(
            area, past ? area : window, [this](Vec2 point) { return thickCloudAt(point); },
            [&](Vec2 point) { return (past || window.contains(point)) && figureDrawsAt(figure, point); });
        return weighed.drawn > 0 && !weighed.shows();
    }

    /// What of an area a fog's clouds draw over, by their pixels, to within a sliver: the fog's pictures stand on
    /// squares far wider than their clouds, and its box holds open land between them.
    Rect cloudedWithin(const Piece& fog, const Rect& area) const {
        Rect clouded;
        for (float x = area.left(); x < area.right(); x += Sliver)
            for (float y = area.bottom(); y < area.top(); y += Sliver) {
                const Rect cell = Rect{{x, y}, {Sliver, Sliver}}.intersection(area);
                if (cloudAt(fog, cell.center())) clouded = joined(clouded, cell);
            }
        return clouded;
    }

    /// Whether a picture draws at a point of the window by its own pixels, not only by its trimmed rectangle, whose
    /// corners are clear round a cloud's soft edge or a card's rounded one: a pixel at least half opaque. Each
    /// picture's pixels are made once for a weighing.
    bool drawsAt(const Sprite& picture, Vec2 point) const { return alphaAt(picture, point) >= 128; }

    /// How opaque a picture's pixel is at a point of the window: clear off its trimmed rectangle, opaque where its
    /// pixels are not to be had.
    uint8_t alphaAt(const Sprite& picture, Vec2 point) const {
        const SpriteFrame* frame = picture.frame();
        const Size size = picture.size();
        if (!frame || !frame->texture || size.width <= 0 || size.height <= 0 || frame->content.empty()) return 255;
        const Vec2 local = picture.toLocal(point);
        Vec2 share{local.x / size.width, local.y / size.height};
        if (picture.flippedX()) share.x = 1 - share.x;
        if (picture.flippedY()) share.y = 1 - share.y;
        const Rect& content = frame->content;
        const float x = (share.x * frame->size.width - content.left()) / content.size.width;
        const float y = (content.top() - share.y * frame->size.height) / content.size.height;
        if (x < 0 || x >= 1 || y < 0 || y >= 1) return 0;
        auto sheet = _sheets.find(frame->texture);
        if (sheet == _sheets.end()) sheet = _sheets.emplace(frame->texture, frame->texture->source()()).first;
        const PixelRect& at = frame->pixels;
        const int px = at.x + int(x * float(at.width)), py = at.y + int(y * float(at.height));
        if (px < 0 || py < 0 || px >= sheet->second.width || py >= sheet->second.height) return 255;
        return sheet->second.at(px, py).a;
    }

    /// Whether a player sees a lord's figure: its middle in the window, not all of it under the fog's thick clouds,
    /// and a share of what it draws out from under the controls. A figure half out from under a control shows its lord
    /// as well as a whole one; a spear's tip or a hoof beside a button shows none.
    bool inTheOpen(const Piece& figure) const {
        const Rect window = director().windowArea().grown(-Sliver, -Sliver);
        // Weighed whole, past the window's edge too: one whose middle lies beyond it, the rim of his ring in the
        // window, shows no lord.
        const Rect whole = drawnArea(*figure.node);
        const Vec2 middle = (whole.empty() ? figure.area : whole).center();
        if (!window.contains(middle) || wrappedInCloud(*figure.node, whole.empty() ? figure.area : whole)) return false;
        const OutFromUnder weighed = outFromUnder(
            whole.empty() ? figure.area : whole, window, [this](Vec2 point) { return covered(point); },
            [&](Vec2 point) { return figureDrawsAt(*figure.node, point); });
        // One that draws faint where a control cuts into him has gone under it, plate and all, as the map fades them:
        // where the map has marked him so. One faint over a name stands in sight as any other, to be named.
        if (figure.opacity <= FaintOverName && figure.node->tag() == UnderControlsTag &&
            (weighed.out < weighed.drawn || plateRoomCovered(figure)))
            return false;
        // One fading out past faint that the map takes out of sight over a name, where no plate names him, is going:
        // his look within the figure carries the map's mark. Faint or fading by itself, he stands to be named.
        if (figure.opacity < FaintOverName && std::ranges::any_of(figure.node->children(), [](const auto& look) {
                return look->visible() && look->tag() == OutOfSightTag;
            }))
            return false;
        return weighed.shows();
    }

    /// Whether a control takes the room where his plate would stand over a lord's head, a plate's size centred on the
    /// top of his figure: one faint there has gone under it with the plate it found no room for.
    bool plateRoomCovered(const Piece& figure) const {
        if (!_worldMap) return false;
        const Vec2 spot = spotOf(*figure.node);
        Size plate;
        _worldMap->forEach([&](Node& node) {
            if (plate.width == 0 && node.name() == MarcherPlateName && distance(spotOf(node), spot) < 1)
                plate = node.worldBounds().size;
        });
        if (plate.width == 0) return false;
        const Rect whole = drawnArea(*figure.node);
        const Rect room =
            Rect{{spot.x - plate.width / 2, whole.top() - plate.height / 2}, plate}.grown(-Sliver, -Sliver);
        constexpr int Across = 4, Up = 2;
        for (int across = 0; across <= Across; ++across)
            for (int up = 0; up <= Up; ++up)
                if (covered({room.left() + room.size.width * float(across) / Across,
                             room.bottom() + room.size.height * float(up) / Up}))
                    return true;
        return false;
    }

    /// Whether a lord's figure draws at a point of the window: by the pixels of its pictures, as a rider's spear and
    /// his horse's tail leave the corners of his rectangle clear, and by the whole of its other sized parts. Out from
    /// under the controls only a corner of the rectangle, between two of them, shows no lord.
    bool figureDrawsAt(Node& figure, Vec2 point) const {
        bool draws = false;
        figure.forEach([&](Node& part) {
            if (draws || !shown(part)) return;
            if (const auto* picture = dynamic_cast<const Sprite*>(&part))
                draws = paintedBounds(part).contains(point) && drawsAt(*picture, point);
            else if (part.size().width > 0 && part.size().height > 0)
                draws = part.worldBounds().contains(point);
        });
        return draws;
    }

    /// Whether a plate's name reads: all of it in the window, and none of it under a control or a cloud of the fog
    /// but a sliver at its edges. A name half under the lord's card, its middle clear, names nobody.
    bool reads(const Piece& plate) const {
        const Rect window = director().windowArea().grown(-Sliver, -Sliver);
        const Text* name = textOn(*plate.node);
        const Rect area = (name ? name->worldBounds() : plate.area).grown(-Sliver, -Sliver);
        constexpr int Across = 4, Up = 2;
        for (int across = 0; across <= Across; ++across)
            for (int up = 0; up <= Up; ++up) {
                const Vec2 point{area.left() + area.size.width * float(across) / Across,
                                 area.bottom() + area.size.height * float(up) / Up};
                if (!window.contains(point) || hidden(point, plate)) return false;
            }
        return true;
    }

    /// Such a lord has a plate over him that reads, his own or that of the lords who stand on his spot.
    std::optional<std::string> unplated(const Piece& figure) const {
        const Vec2 spot = spotOf(*figure.node);
        // Standing by them: over their heads, in the column of their spot's plates, or beside them.
        std::optional<std::string> astray;
        const auto readsByThem = [&](const Piece& plate) {
            if (!reads(plate)) return false;
            if (auto stray = strayOf(plate, true)) {
                astray = std::move(stray);
                return false;
            }
            return true;
        };
        const bool plated = std::ranges::any_of(_pieces, [&](const Piece& plate) {
            return plate.kind == Kind::Plate && distance(spotOf(*plate.node), spot) < 1 && readsByThem(plate);
        });
        if (plated) return std::nullopt;
        // Or that of the lords who walk beside him on the road, one figure over the other, or of the lords of the city
        // at whose gate he walks under their plate, whose count tells as many as it stands for besides its own.
        const bool counted = std::ranges::any_of(_pieces, [&](const Piece& count) {
            if (count.kind != Kind::Count) return false;
            const auto plate = std::ranges::find(_pieces, count.node->parent(), &Piece::node);
            if (plate == _pieces.end() || !countedBy(*plate, figure) || !readsByThem(*plate)) return false;
            const auto beside = std::ranges::count_if(
                _pieces, [&](const Piece& other) { return other.kind == Kind::Figure && countedBy(*plate, other); });
            return textOf(count) == fmt::format("+{}", beside - 1);
        });
        if (counted) return std::nullopt;
        // Told by the city nearest to where it stands.
        const Piece* city = nullptr;
        for (const Piece& piece : _pieces)
            if (piece.kind == Kind::Name &&
                (!city || distance(piece.area.center(), spot) < distance(city->area.center(), spot)))
                city = &piece;
        return fmt::format("{} near {} has no plate{}", describe(figure), city ? describe(*city) : "no city",
                           astray ? ": " + *astray : "");
    }

    /// Where two pieces meet; a figure and a city's name or flag where a picture of his draws over it, the deepest:
    /// the map stands a lord at rest by his body and his ring apart, clear of the names and flags round his city.
    static Rect overlapOf(const Piece& upper, const Piece& lower) {
        const bool figureFirst = upper.kind == Kind::Figure;
        const Piece& figure = figureFirst ? upper : lower;
        const Piece& other = figureFirst ? lower : upper;
        if (figure.kind != Kind::Figure || (other.kind != Kind::Name && other.kind != Kind::Flag))
            return upper.area.intersection(lower.area);
        Rect deepest;
        for (const Rect& part : figure.parts)
            if (const Rect both = part.intersection(other.area);
                !both.empty() && (deepest.empty() || std::min(both.size.width, both.size.height) >
                                                         std::min(deepest.size.width, deepest.size.height)))
                deepest = both;
        return deepest;
    }

    /// Whether one of a pair is a plate or its count and the other a lord's figure that the fog's clouds hide whole:
    /// no player sees him, so a plate over him covers nothing that shows.
    bool plateOverClouded(const Piece& one, const Piece& other) const {
        const auto isPlate = [](const Piece& piece) { return piece.kind == Kind::Plate || piece.kind == Kind::Count; };
        const Piece* figure = isPlate(one) ? &other : isPlate(other) ? &one : nullptr;
        if (!figure || figure->kind != Kind::Figure) return false;
        const Rect whole = drawnArea(*figure->node);
        return wrappedInCloud(*figure->node, whole.empty() ? figure->area : whole);
    }

    /// Where a walker's plate or its count lies on the face of a lord that it stands over or counts, by more than a
    /// sliver, where his head draws: by the pixels of his head's picture, below the top of it, his hair or what he
    /// wears there, on which a plate over him may rest. A player reads a name on a face as clutter, though it is his.
    /// The column of a city's plates stands lower, its spots weighed round it.
    std::optional<Size> onAFace(const Piece& upper, const Piece& lower) const {
        const bool plateFirst = upper.kind == Kind::Plate || upper.kind == Kind::Count;
        const Piece& plate = plateFirst ? upper : lower;
        const Piece& figure = plateFirst ? lower : upper;
        if ((plate.kind != Kind::Plate && plate.kind != Kind::Count) || figure.kind != Kind::Figure)
            return std::nullopt;
        const Node& plateNode = plate.kind == Kind::Count ? *plate.node->parent() : *plate.node;
        if (reachOfCount(plateNode) != WalkTogether && !atTheirGate(plate, figure)) return std::nullopt;
        if (distance(spotOf(*figure.node), spotOf(*plate.node)) >= 1 && !counts(plate, figure) &&
            !atTheirGate(plate, figure))
            return std::nullopt;
        std::optional<Size> found;
        figure.node->forEach([&](Node& part) {
            if (found || part.name() != MarcherHeadName || !shown(part)) return;
            const Rect head = paintedBounds(part);
            const float hair = distance(figure.node->toWorld({0, OnTheHead}), figure.node->toWorld({}));
            const Rect face = Rect::between(head.origin, {head.right(), head.top() - hair});
            const Rect overlap = plate.area.intersection(face);
            if (face.empty() || overlap.empty() || std::min(overlap.size.width, overlap.size.height) <= Sliver) return;
            constexpr int Steps = 4;
            for (int across = 0; across <= Steps && !found; ++across)
                for (int up = 0; up <= Steps && !found; ++up)
                    if (figureDrawsAt(part, {overlap.left() + overlap.size.width * float(across) / Steps,
                                             overlap.bottom() + overlap.size.height * float(up) / Steps}))
                        found = overlap.size;
        });
        return found;
    }

    std::optional<Size> covering(const Piece& upper, const Piece& lower) const {
        const auto found = meeting(upper, lower);
        return found && plateOverClouded(upper, lower) ? std::nullopt : found;
    }

    std::optional<Size> meeting(const Piece& upper, const Piece& lower) const {
        if (const auto face = onAFace(upper, lower)) return face;
        if (!weighed(upper, lower)) return std::nullopt;
        // The fog draws over all the map but the lord's own plates.
        if (lower.kind == Kind::Fog) return std::nullopt;
        const Rect overlap =
            upper.kind == Kind::Fog ? cloudedWithin(upper, overlapOf(upper, lower)) : overlapOf(upper, lower);
        if (overlap.empty() || std::min(overlap.size.width, overlap.size.height) <= Sliver) return std::nullopt;
        // Where two pieces of the map meet wholly under a control that the map does not show through, no player sees
        // them meet.
        if (isOfTheMap(upper.kind) && isOfTheMap(lower.kind) && std::ranges::any_of(_pieces, [&](const Piece& over) {
                return over.kind == Kind::Control && !seeThrough(*over.node) &&
                       over.area.intersection(overlap) == overlap;
            }))
            return std::nullopt;
        return overlap.size;
    }

    std::string textOf(const Piece& piece) const {
        if (const auto* text = dynamic_cast<const Text*>(piece.node)) return text->string();
        if (const Text* text = textOn(*piece.node)) return text->string();
        return "";
    }

    std::string describe(const Piece& piece) const {
        static const std::map<Kind, std::string_view> Words{{Kind::Name, "the name"},
                                                            {Kind::Flag, "the flag"},
                                                            {Kind::Prison, "the prison"},
                                                            {Kind::Picture, "the picture"},
                                                            {Kind::Bubble, "the bubble"},
                                                            {Kind::Cart, "the cart"},
                                                            {Kind::Count, "the count"},
                                                            {Kind::Plate, "the plate"},
                                                            {Kind::Figure, "the figure"},
                                                            {Kind::WarFlag, "the war flag"},
                                                            {Kind::Fire, "the fire"},
                                                            {Kind::Fog, "the fog"},
                                                            {Kind::CityPanel, "the city panel's"},
                                                            {Kind::Control, "the control"}};
        // The city's own pieces are told by its name, the others by their node's.
        std::string what(Words.at(piece.kind));
        if ((piece.owner.empty() || piece.kind == Kind::CityPanel) && !piece.node->name().empty())
            what += " " + piece.node->name();
        if (piece.kind == Kind::Flag || piece.kind == Kind::Picture) {
            const auto name = std::ranges::find_if(
                _pieces, [&](const Piece& other) { return other.kind == Kind::Name && other.owner == piece.owner; });
            if (name != _pieces.end()) what += fmt::format(" of \"{}\"", textOf(*name));
        } else if (const std::string text = textOf(piece); !text.empty()) {
            what += fmt::format(" \"{}\"", text);
        }
        std::ranges::replace(what, '\n', ' ');
        return fmt::format("{} at {}", what, place(piece.area));
    }

    FurnitureScope _scope;
    std::vector<Piece> _pieces;
    /// The pixels of the fog's pictures, as the weighing needed them.
    mutable std::map<const Texture*, Bitmap> _sheets;
    std::vector<const Sprite*> _covers; ///< the pictures over the map that take a tap but are no button
    std::vector<Rect> _mapControls;     ///< where the controls that the world map weighs over it draw
    std::vector<Rect> _otherControls;   ///< those of them where no control weighed here stands
    std::string _lord;                  ///< as the controls over the map name him
    Node* _worldMap = nullptr;          ///< the world map's scrolling content, where the cities stand
};

} // namespace

Clutter weighFurniture(FurnitureScope scope) {
    return Weighing(scope).weigh();
}

} // namespace velmora::drive
