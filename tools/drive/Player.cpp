#include "tools/drive/Player.h"

#include "app/ClientOptions.h"
#include "app/config/BuildSettings.h"
#include "engine/Director.h"
#include "engine/base/Numbers.h"
#include "engine/input/Touch.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Navigation/Navigation.h"
#include "main/UI/Navigation/ScreenRoles.h"
#include "platform/desktop/Script.h"
#include "tools/drive/EditionText.h"
#include "tools/drive/Furniture.h"
#include "tools/drive/GuideBot.h"
#include "tools/drive/Monkey.h"
#include "tools/drive/Rig.h"
#include "tools/drive/TextAudit.h"
#include "tools/drive/WayBack.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ranges>

namespace velmora::drive {
namespace {

using engine::Error;
using engine::Vec2;

constexpr int TicksPerSecond = engine::Director::TicksPerSecond;
/// Of game time, for the whole tutorial unless a journey says otherwise.
constexpr double GuideMinutes = 60;
constexpr int PatienceSeconds = 30;
constexpr int RestTicks = 4;
/// What bobs or walks for this long will never be at rest.
constexpr int RestlessTicks = 3 * TicksPerSecond;
/// The brightest channel of a pixel of a black bar: the window's clear colour is black.
constexpr uint8_t BlackBarLevel = 4;
/// How much a mark that a player sees at once changes the brightness of the picture where it shows, on average: an
/// eighth of the whole range. A shift of hue alone towards a neighbouring one, as of beige to gold, changes it little.
constexpr double PlainChange = 255 / 8.0;

double number(const Step& step, size_t index) {
    return engine::parseNumber<double>(step.words[index]);
}

std::string unquoted(const std::string& text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"' ? text.substr(1, text.size() - 2) : text;
}

/// Where a walk back ended, for the output of the journey: a start, or the last situation while the server is offline;
/// at the login screen also what ended the session.
void tellEnd(const Step& step, WayBackEnd end, const Rig& rig) {
    const std::string where = end == WayBackEnd::ServerOffline ? "short of a start, with the server offline"
                              : Target("@UIType_LoginUI").shows()
                                  ? fmt::format("at the login screen, after {}", describe(rig.sessionEnd()))
                                  : "at the main city";
    fmt::print("{}: {}\n", step.rest(0), where);
}

} // namespace

void Player::play(const Step& step) {
    struct Command {
        std::string_view name;
        size_t fewest, most; ///< arguments
        void (Player::*run)(const Step&);
    };
    constexpr size_t Any = 1000;
    static constexpr Command Commands[] = {
        {"tap", 1, 1, &Player::tap},
        {"hold", 2, 2, &Player::hold},
        {"drag", 2, 2, &Player::drag},
        {"type", 1, Any, &Player::type},
        {"key", 1, 1, &Player::key},
        {"until", 1, 2, &Player::until},
        {"until-not", 1, 2, &Player::untilNot},
        {"wait", 1, 1, &Player::wait},
        {"expect", 1, 1, &Player::expect},
        {"expect-not", 1, 1, &Player::expectNot},
        {"expect-covered", 1, 1, &Player::expectCovered},
        {"expect-apart", 2, 3, &Player::expectApart},
        {"expect-inside", 1, 1, &Player::expectInside},
        {"expect-by-edge", 3, 3, &Player::expectByEdge},
        {"mark", 1, 1, &Player::mark},
        {"expect-unmoved", 1, 1, &Player::expectUnmoved},
        {"expect-moved", 1, 1, &Player::expectMoved},
        {"expect-filled", 0, 1, &Player::expectFilled},
        {"expect-covering", 1, 1, &Player::expectCovering},
        {"expect-plain", 1, 1, &Player::expectPlain},
        {"expect-shaded", 1, 1, &Player::expectShaded},
        {"expect-uncluttered", 0, 2, &Player::expectUncluttered},
        {"expect-plated", 0, 0, &Player::expectPlated},
        {"server", 1, Any, &Player::server},
        {"server-setting", 2, Any, &Player::serverSetting},
        {"wall-clock", 0, 0, &Player::wallClock},
        {"open", 1, 1, &Player::open},
        {"restart", 0, 0, &Player::restart},
        {"edition", 1, 1, &Player::edition},
        {"background", 1, 1, &Player::background},
        {"resize", 1, 1, &Player::resize},
        {"pay", 1, 1, &Player::pay},
        {"until-asked", 1, 2, &Player::untilAsked},
        {"until-logged", 1, 2, &Player::untilLogged},
        {"expect-not-logged", 1, 1, &Player::expectNotLogged},
        {"shot", 1, 1, &Player::shot},
        {"dump", 0, 0, &Player::dump},
        {"monkey", 2, 2, &Player::monkey},
        {"way-back", 0, 0, &Player::wayBack},
        {"follow-guide", 0, 2, &Player::followGuide},
        {"past-tutorial", 0, 0, &Player::pastTutorial},
        {"expect-followed", 1, Any, &Player::expectFollowed},
    };
    const auto command = std::ranges::find(Commands, step.words[0], &Command::name);
    if (command == std::end(Commands)) throw Error("not a command here");
    const size_t arguments = step.words.size() - 1;
    if (arguments < command->fewest || arguments > command->most) throw Error("wrong number of arguments");
    (this->*command->run)(step);
}

Vec2 Player::reach(const Target& target) {
    std::optional<Vec2> last;
    for (int tick = 0, still = 0, reachable = 0; tick < PatienceSeconds * TicksPerSecond; ++tick, _rig.tick()) {
        const auto point = target.touchPoint();
        still = point && last && (*point - *last).length() < 0.1f ? still + 1 : 0;
        reachable = point ? reachable + 1 : 0;
        if (still >= RestTicks || reachable >= RestlessTicks) return *point;
        last = point;
    }
    if (const auto drawn = target.drawnAside()) {
        const engine::Rect window = engine::director().scene().localBounds();
        throw Error(
            "{} draws at {:.0f},{:.0f} {:.0f}x{:.0f}, {} the {:.0f}x{:.0f} window, where no player can touch it: "
            "bring it into sight first",
            target.text(), drawn->left(), drawn->bottom(), drawn->size.width, drawn->size.height,
            drawn->intersects(window) ? "not at the middle of what shows of it in" : "beyond the edge of",
            window.size.width, window.size.height);
    }
    throw Error("{} {}", target.text(), target.shows() ? "stays covered" : "does not show");
}

void Player::tap(const Step& step) {
    _finger.tap(reach(Target(step.words[1])));
}

void Player::hold(const Step& step) {
    _finger.hold(reach(Target(step.words[1])), number(step, 2));
}

void Player::drag(const Step& step) {
    const Vec2 to = reach(Target(step.words[2]));
    const Vec2 from = reach(Target(step.words[1]));
    // A finger that goes no farther than the slop taps: the game would open what lies there, and the steps after go on
    // as though the view had moved.
    if (!engine::Touch::strays(to - from))
        throw Error("from {:.0f},{:.0f} to {:.0f},{:.0f} the finger goes {:.1f}, short of the {:.0f} at which a touch "
                    "is a drag: it is a tap",
                    from.x, from.y, to.x, to.y, (to - from).length(), engine::Touch::Slop);
    _finger.drag(from, to);
}

void Player::type(const Step& step) {
    tap(step);
    _finger.retype(unquoted(step.rest(2)));
}

void Player::key(const Step& step) {
    const auto key = engine::keyNamed(step.words[1]);
    if (!key) throw Error("there is no such key");
    _finger.press(*key);
}

void Player::await(const Step& step, bool shown) {
    const Target target(step.words[1]);
    const double seconds = step.words.size() > 2 ? number(step, 2) : PatienceSeconds;
    for (int tick = 0; target.shows() != shown; ++tick, _rig.tick())
        if (tick > seconds * TicksPerSecond) throw Error("not so after {} s", seconds);
    if (const auto faults = simplifiedTexts(); !faults.empty()) throw Error("{}", fmt::join(faults, "; "));
}

void Player::until(const Step& step) {
    await(step, true);
}

void Player::untilNot(const Step& step) {
    await(step, false);
}

void Player::wait(const Step& step) {
    _rig.wait(number(step, 1));
}

void Player::expect(const Step& step) {
    if (!Target(step.words[1]).shows()) throw Error("it does not show");
}

void Player::expectNot(const Step& step) {
    if (Target(step.words[1]).shows()) throw Error("it shows");
}

/// `expect-apart T T [SECONDS]`: now or, with SECONDS, at every tick for so long, as while a figure walks past a
/// control.
void Player::expectApart(const Step& step) {
    const Target first(step.words[1]), second(step.words[2]);
    const int ticks = step.words.size() > 3 ? int(number(step, 3) * TicksPerSecond) : 0;
    for (int tick = 0;; ++tick, _rig.tick()) {
        // Every match of each, a node of no size of its own (a fight's hero) weighed by its pictures, and a picture by
        // its ink: a city's walls stand on a taller square, clear above their roofs.
        const auto ones = first.inkedAreas(), others = second.inkedAreas();
        const std::string when = ticks > 0 ? fmt::format(", {:.2f} s on", double(tick) / TicksPerSecond) : "";
        if (ones.empty() || others.empty())
            throw Error("{} does not show{}", (ones.empty() ? first : second).text(), when);
        for (const engine::Rect& one : ones)
            for (const engine::Rect& other : others)
                if (!one.intersection(other).empty())
                    throw Error("{} and {} overlap, at {:.0f},{:.0f} {:.0f}x{:.0f} and {:.0f},{:.0f} {:.0f}x{:.0f}{}",
                                first.text(), second.text(), one.left(), one.bottom(), one.size.width, one.size.height,
                                other.left(), other.bottom(), other.size.width, other.size.height, when);
        if (tick >= ticks) return;
    }
}

void Player::mark(const Step& step) {
    const Target target(step.words[1]);
    std::vector<engine::Rect> areas = target.wholeAreas();
    if (areas.empty()) throw Error("it does not show");
    _marks[target.text()] = std::move(areas);
}

/// Whether T's matches stand where `mark` found them, to within a fraction of a unit; fails where T was not marked or
/// does not show now.
bool Player::whereMarked(const Step& step) const {
    const Target target(step.words[1]);
    const auto marked = _marks.find(target.text());
    if (marked == _marks.end()) throw Error("it was not marked");
    const std::vector<engine::Rect> areas = target.wholeAreas();
    if (areas.empty()) throw Error("it does not show");
    constexpr float Still = 0.5f;
    const auto same = [](const engine::Rect& one, const engine::Rect& other) {
        return (one.origin - other.origin).length() < Still && std::abs(one.size.width - other.size.width) < Still &&
               std::abs(one.size.height - other.size.height) < Still;
    };
    return areas.size() == marked->second.size() && std::ranges::equal(areas, marked->second, same);
}

void Player::expectUnmoved(const Step& step) {
    if (whereMarked(step)) return;
    const Target target(step.words[1]);
    const std::vector<engine::Rect>& marked = _marks.at(target.text());
    const std::vector<engine::Rect> areas = target.wholeAreas();
    if (areas.size() != marked.size()) throw Error("{} match now where {} were marked", areas.size(), marked.size());
    const engine::Rect was = marked.front(), now = areas.front();
    throw Error("it moved from {:.0f},{:.0f} {:.0f}x{:.0f} to {:.0f},{:.0f} {:.0f}x{:.0f}", was.left(), was.bottom(),
                was.size.width, was.size.height, now.left(), now.bottom(), now.size.width, now.size.height);
}

void Player::expectMoved(const Step& step) {
    if (whereMarked(step)) throw Error("it stands where it was marked");
}

/// `expect-inside`: the whole of each match lies in the window, none of it cut off by an edge.
void Player::expectInside(const Step& step) {
    const Target target(step.words[1]);
    const auto areas = target.wholeAreas();
    if (areas.empty()) throw Error("it does not show");
    const std::vector<Sighting> seen = target.sightings();
    // The field, or the whole window for what reaches its edges, as the controls over a map that goes on into the bars
    // beside the field: only that draws in them.
    const auto reaches = [](const engine::Node* node) {
        for (; node; node = node->parent())
            if (node->reachesWindowEdges()) return true;
        return false;
    };
    for (size_t k = 0; k < areas.size(); ++k) {
        const engine::Rect& whole = areas[k];
        const engine::Rect window = k < seen.size() && reaches(seen[k].node) ? engine::director().windowArea()
                                                                             : engine::director().scene().localBounds();
        if (whole.left() < window.left() || whole.bottom() < window.bottom() || whole.right() > window.right() ||
            whole.top() > window.top())
            throw Error("{} stands at {:.0f},{:.0f} {:.0f}x{:.0f}, beyond the window's edge",
                        areas.size() > 1 ? "one of them" : "it", whole.left(), whole.bottom(), whole.size.width,
                        whole.size.height);
    }
}

/// `expect-by-edge T SIDE GAP`: each match stands by that edge of the whole window, the bars beside or above the field
/// among it: no farther in from it than GAP units, and none of it past it.
void Player::expectByEdge(const Step& step) {
    const Target target(step.words[1]);
    const std::string& side = step.words[2];
    float gap = 0;
    if (std::from_chars(step.words[3].data(), step.words[3].data() + step.words[3].size(), gap).ec != std::errc{})
        throw Error("GAP must be a number of units");
    const engine::Rect window = engine::director().windowArea();
    const auto off = [&](const engine::Rect& area) -> float {
        if (side == "left") return area.left() - window.left();
        if (side == "right") return window.right() - area.right();
        if (side == "top") return window.top() - area.top();
        if (side == "bottom") return area.bottom() - window.bottom();
        throw Error("SIDE must be left, right, top or bottom");
    };
    const auto areas = target.wholeAreas();
    if (areas.empty()) throw Error("it does not show");
    for (const engine::Rect& area : areas)
        if (const float in = off(area); in < -0.5f || in > gap)
            throw Error("{} stands {:.0f} units {} the window's {} edge, at {:.0f},{:.0f} {:.0f}x{:.0f}",
                        areas.size() > 1 ? "one of them" : "it", std::abs(in), in < 0 ? "past" : "in from", side,
                        area.left(), area.bottom(), area.size.width, area.size.height);
}

namespace {

/// As the eye weighs the channels.
double brightness(engine::Color pixel) {
    return 0.299 * pixel.r + 0.587 * pixel.g + 0.114 * pixel.b;
}

/// Whether a screen fills the window by itself: it covers the window by its role, or lays a picture over the whole of
/// its layout, a backdrop that is meant to grow with the window. A dialog's shade and frame do not.
bool fillsWindow(const UIBase& screen) {
    if (hasRole(screen.type(), role::CoversWindow)) return true;
    const engine::Rect field{fieldOrigin(), {engine::Director::DesignWidth, engine::Director::LeastHeight}};
    const auto laysBackdrop = [&field](const auto& self, const engine::Node& node) -> bool {
        for (const auto& child : node.children()) {
            if (!child->visible()) continue;
            const engine::Rect bounds = child->worldBounds();
            if (dynamic_cast<const engine::Sprite*>(child.get()) && bounds.left() <= field.left() + 1 &&
                bounds.right() >= field.right() - 1 && bounds.bottom() <= field.bottom() + 1 &&
                bounds.top() >= field.top() - 1)
                return true;
            if (self(self, *child)) return true;
        }
        return false;
    };
    return laysBackdrop(laysBackdrop, screen);
}

/// The front-most screen that fills the window by itself, null when none does; `beneath` takes what is drawn under it.
const UIBase* frontFillingScreen(std::vector<engine::Node*>& beneath) {
    std::vector<engine::Node*> order;
    for (const auto& child : uiSystem().GetUIRootNode().children())
        if (child->visible()) order.push_back(child.get());
    std::ranges::stable_sort(order, {}, &engine::Node::zOrder);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (const auto* screen = dynamic_cast<const UIBase*>(*it); screen && fillsWindow(*screen)) {
            beneath.assign(std::next(it), order.rend());
            return screen;
        }
    return nullptr;
}

} // namespace

namespace {

/// The edges of the window along which the picture is black from end to end, with the screen weighed alone.
struct BareEdges {
    std::vector<std::string_view> edges;
    const UIBase* weighed = nullptr;
    int width = 0, height = 0; ///< of the picture
};

BareEdges bareEdges() {
    std::vector<engine::Node*> beneath;
    const UIBase* weighed = frontFillingScreen(beneath);
    for (engine::Node* node : beneath)
        node->setVisible(false);
    const engine::Bitmap picture = engine::director().capture();
    for (engine::Node* node : beneath)
        node->setVisible(true);
    const auto dark = [&picture](int x, int y) {
        const engine::Color pixel = picture.at(x, y);
        return std::max({pixel.r, pixel.g, pixel.b}) <= BlackBarLevel;
    };
    // Plain loops: the fuzz build's compiler cannot take the standard library's ranges of numbers.
    const auto column = [&](int x) {
        for (int y = 0; y < picture.height; ++y)
            if (!dark(x, y)) return false;
        return true;
    };
    const auto row = [&](int y) {
        for (int x = 0; x < picture.width; ++x)
            if (!dark(x, y)) return false;
        return true;
    };
    std::vector<std::string_view> bare;
    if (column(0)) bare.push_back("left");
    if (column(picture.width - 1)) bare.push_back("right");
    if (row(0)) bare.push_back("top");
    if (row(picture.height - 1)) bare.push_back("bottom");
    return {bare, weighed, picture.width, picture.height};
}

} // namespace

/// `expect-filled [SECONDS]`: the picture reaches every edge of the window, now or, with SECONDS, at every tick for so
/// long, as through a fight whose shakes move its field. A black line along a whole edge is the bar beside or above a
/// field that stops short of the window, or a backdrop that does not fill it. What the front-most screen that fills the
/// window draws is weighed alone, with the screens beneath it hidden: the login screen under the choice of a country,
/// say, would otherwise fill the gaps beside its backdrop.
void Player::expectFilled(const Step& step) {
    const int ticks = step.words.size() > 1 ? int(number(step, 1) * TicksPerSecond) : 0;
    for (int tick = 0;; ++tick, _rig.tick()) {
        const BareEdges bare = bareEdges();
        if (!bare.edges.empty())
            throw Error("the {}x{} window is black along its {} edge{}{}", bare.width, bare.height,
                        fmt::join(bare.edges, ", "),
                        bare.weighed ? fmt::format(" where {} draws alone", bare.weighed->name()) : "",
                        ticks > 0 ? fmt::format(", {:.2f} s on", double(tick) / TicksPerSecond) : "");
        if (tick >= ticks) return;
    }
}

/// `expect-covering T`: T, drawn alone with everything beside it and above it hidden, covers the window to its edges:
/// no column or row of the picture is black over half its length or more, as beside a ground that stops short of a
/// wide window, where what lay beneath showed through. A scrolling view covers it with its content: what it draws past
/// its content's ends, such as the fringe of a fog beyond the world's edge, fading into black, covers nothing.
void Player::expectCovering(const Step& step) {
    const Target target(step.words[1]);
    const std::vector<Sighting> seen = target.sightings();
    if (seen.empty()) throw Error("it does not show");
    if (const auto* view = dynamic_cast<const engine::ScrollView*>(seen.front().node)) {
        const engine::Rect content = view->content().worldBounds(), window = engine::director().windowArea();
        const float left = content.left() - window.left(), right = window.right() - content.right();
        const float bottom = content.bottom() - window.bottom(), top = window.top() - content.top();
        std::vector<std::string> shortOf;
        const auto weigh = [&shortOf](float gap, std::string_view edge) {
            if (gap > 0.5f) shortOf.push_back(fmt::format("{:.0f} at the {}", gap, edge));
        };
        weigh(left, "left");
        weigh(right, "right");
        weigh(bottom, "bottom");
        weigh(top, "top");
        if (!shortOf.empty())
            throw Error("its content stops short of the {:.0f}x{:.0f} window's edges: {}", window.size.width,
                        window.size.height, fmt::join(shortOf, ", "));
    }
    std::vector<engine::Node*> hidden;
    for (const engine::Node* node = seen.front().node; node->parent(); node = node->parent())
        for (const auto& sibling : node->parent()->children())
            if (sibling.get() != node && sibling->visible()) hidden.push_back(sibling.get());
    for (engine::Node* node : hidden)
        node->setVisible(false);
    const engine::Bitmap picture = engine::director().capture();
    for (engine::Node* node : hidden)
        node->setVisible(true);
    const auto dark = [&picture](int x, int y) {
        const engine::Color pixel = picture.at(x, y);
        return std::max({pixel.r, pixel.g, pixel.b}) <= BlackBarLevel;
    };
    int columns = 0, rows = 0;
    for (int x = 0; x < picture.width; ++x) {
        int black = 0;
        for (int y = 0; y < picture.height; ++y)
            black += dark(x, y) ? 1 : 0;
        columns += 2 * black >= picture.height ? 1 : 0;
    }
    for (int y = 0; y < picture.height; ++y) {
        int black = 0;
        for (int x = 0; x < picture.width; ++x)
            black += dark(x, y) ? 1 : 0;
        rows += 2 * black >= picture.width ? 1 : 0;
    }
    if (columns > 0 || rows > 0)
        throw Error("drawn alone in the {}x{} window it leaves {} column{} and {} row{} black", picture.width,
                    picture.height, columns, columns == 1 ? "" : "s", rows, rows == 1 ? "" : "s");
}

/// `expect-plain`: T shows now and plainly: taken away, the brightness of the picture where it shows through changes by
/// an eighth of the whole range on average. A faint glow over a picture of nearly its own colour changes it by a few
/// steps.
namespace {

/// How much the picture changes where the sightings show, taken away for a moment: the sum of the brightness's
/// changes, and the pixels that change.
std::pair<double, long> changeWithout(const std::vector<Sighting>& seen) {
    const engine::Bitmap with = engine::director().capture();
    for (const Sighting& one : seen)
        one.node->setVisible(false);
    const engine::Bitmap without = engine::director().capture();
    for (const Sighting& one : seen)
        one.node->setVisible(true);

    // The picture is of the whole window, the bars beside or above the field among it, at the window's own scale.
    const engine::Rect window = engine::director().windowArea();
    const float scale = float(with.width) / window.size.width;
    double change = 0;
    long pixels = 0;
    for (const Sighting& one : seen) {
        const engine::Rect& area = one.area;
        const int left = std::max(0, int((area.left() - window.left()) * scale));
        const int right = std::min(with.width, int((area.right() - window.left()) * scale));
        const int top = std::max(0, int((window.top() - area.top()) * scale));
        const int bottom = std::min(with.height, int((window.top() - area.bottom()) * scale));
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                // Where something opaque lies over it, such as a control, it does not show at all.
                const double difference = std::abs(brightness(with.at(x, y)) - brightness(without.at(x, y)));
                if (difference < 1) continue;
                change += difference;
                ++pixels;
            }
    }
    return {change, pixels};
}

} // namespace

void Player::expectPlain(const Step& step) {
    const Target target(step.words[1]);
    const std::vector<Sighting> seen = target.sightings();
    if (seen.empty()) throw Error("it does not show");
    const auto [change, pixels] = changeWithout(seen);
    if (pixels == 0) throw Error("it changes no pixel of the window");
    const double mean = change / double(pixels);
    fmt::print("{}: changes the brightness where it shows by {:.1f} of 255 on average\n", step.rest(0), mean);
    if (mean < PlainChange)
        throw Error("it changes the brightness where it shows by {:.1f} of 255 on average, less than {:.0f}: it is "
                    "hard to see",
                    mean, PlainChange);
}

void Player::expectCovered(const Step& step) {
    const Target target(step.words[1]);
    const std::vector<Sighting> seen = target.sightings();
    if (seen.empty()) throw Error("it does not show");
    if (const auto [change, pixels] = changeWithout(seen); pixels > 0)
        throw Error("it shows: taken away, it changes {} pixels of the window", pixels);
}

namespace {

/// The shade that stands behind `node`: the nearest panel over it that draws a colour over at least the screens' field,
/// as a dialog's shade that holds its frame; else the layer of the scene that holds it, a screen under the screens'
/// root or a pop-up, tip or dialog over the scene itself, whose shade stands beside its frame.
engine::Node& shadeBehind(engine::Node& node) {
    const engine::Node* root = &uiSystem().GetUIRootNode();
    const engine::Node* scene = &engine::director().scene();
    for (engine::Node* up = &node; up->parent() && up->parent() != root && up != scene; up = up->parent())
        if (const auto* panel = dynamic_cast<const engine::Panel*>(up);
            panel && panel->color().a > 0 && panel->size().width >= engine::Director::DesignWidth &&
            panel->size().height >= engine::Director::LeastHeight)
            return *up;
    engine::Node* layer = &node;
    while (layer->parent() && layer->parent() != root && layer->parent() != scene)
        layer = layer->parent();
    return *layer;
}

/// Whether anything shown in `node`, but for `apart` and what it holds, draws into the bars beside the field.
bool drawsIntoBars(const engine::Node& node, const engine::Node& apart) {
    if (&node == &apart || !node.visible()) return false;
    if (node.reachesWindowEdges()) return true;
    return std::ranges::any_of(node.children(), [&](const auto& child) { return drawsIntoBars(*child, apart); });
}

/// The picture of `shown` alone, over a white window, bars and all: all else that the scene draws is hidden meanwhile.
engine::Bitmap aloneOverWhite(engine::Node& shown) {
    engine::Node& scene = engine::director().scene();
    std::vector<engine::Node*> hidden;
    for (engine::Node* kept = &shown; kept != &scene; kept = kept->parent())
        for (const auto& other : kept->parent()->children())
            if (other.get() != kept && other->visible()) {
                other->setVisible(false);
                hidden.push_back(other.get());
            }
    const engine::Rect window = engine::director().windowArea();
    engine::Panel& white =
        scene.addChild(engine::make<engine::Panel>(window.size, engine::color::White), std::numeric_limits<int>::min());
    white.setPosition(window.origin);
    white.setReachesWindowEdges(true);
    const engine::Bitmap picture = engine::director().capture();
    white.remove();
    for (engine::Node* node : hidden)
        node->setVisible(true);
    return picture;
}

} // namespace

/// `expect-shaded T`: the shade behind T, the pop-up, dialog or screen that it stands in, covers the whole window, as
/// evenly at its edges as anywhere: drawn alone over a white window, the brightness along each edge of the window, in
/// eight stretches a side, differs from one stretch to another by no more than a few steps, and is no white. A shade
/// that stops short of the window, as one sized once to a window that has grown since, leaves the stretches beyond it
/// lighter.
void Player::expectShaded(const Step& step) {
    const std::string& text = step.words[1];
    engine::Node* holder = nullptr;
    if (text.starts_with('@')) {
        const auto type = screenNamed(std::string_view(text).substr(1));
        if (!type) throw Error("there is no screen {}", text);
        UIBase* screen = uiSystem().find(*type);
        if (!screen || !screen->isOpen() || !screen->inScene()) throw Error("it does not show");
        holder = screen;
    } else {
        const std::vector<Sighting> seen = Target(text).sightings();
        if (seen.empty()) throw Error("it does not show");
        holder = seen.back().node;
    }
    engine::Node& shade = shadeBehind(*holder);
    // Beside a screen that draws into the bars, the shade has to reach the window's edges; elsewhere the bars stay
    // black, and a shade over them would change nothing.
    const bool intoBars = drawsIntoBars(engine::director().scene(), shade);
    const engine::Bitmap picture = aloneOverWhite(shade);

    // Where the scene lies in the picture, between the bars beside or above a window of another shape.
    const engine::Size window = engine::director().visibleSize();
    const float scale = std::min(float(picture.width) / window.width, float(picture.height) / window.height);
    const int left = intoBars ? 0 : int(std::ceil((float(picture.width) - window.width * scale) / 2));
    const int top = intoBars ? 0 : int(std::ceil((float(picture.height) - window.height * scale) / 2));
    const int right = picture.width - left - 1, bottom = picture.height - top - 1;
    constexpr int Inset = 3, Stretches = 8, Samples = 100;
    constexpr double Evenly = 8, White = 250;
    struct Stretch {
        std::string place;
        double brightness;
    };
    std::vector<Stretch> stretches;
    // The middle brightness of each stretch of an edge, from one end of it to the other.
    const auto weigh = [&](std::string_view side, Vec2 from, Vec2 to) {
        for (int part = 0; part < Stretches; ++part) {
            std::vector<double> levels;
            for (int sample = 0; sample < Samples; ++sample) {
                const float share = (float(part) + (float(sample) + 0.5f) / Samples) / Stretches;
                const Vec2 at = from + (to - from) * share;
                levels.push_back(brightness(picture.at(int(at.x), int(at.y))));
            }
            std::ranges::nth_element(levels, levels.begin() + Samples / 2);
            stretches.push_back(
                {fmt::format("the {} edge from {}% to {}%", side, part * 100 / Stretches, (part + 1) * 100 / Stretches),
                 levels[Samples / 2]});
        }
    };
    const float west = float(left + Inset), east = float(right - Inset), north = float(top + Inset),
                south = float(bottom - Inset);
    weigh("top", {west, north}, {east, north});
    weigh("bottom", {west, south}, {east, south});
    weigh("left", {west, south}, {west, north});
    weigh("right", {east, south}, {east, north});
    const auto [darkest, lightest] = std::ranges::minmax_element(stretches, {}, &Stretch::brightness);
    if (darkest->brightness >= White) throw Error("it leaves the window's edges unshaded");
    if (lightest->brightness - darkest->brightness > Evenly)
        throw Error("its shade over white reads {:.0f} of 255 along {} but {:.0f} along {}: it does not cover the "
                    "window evenly",
                    lightest->brightness, lightest->place, darkest->brightness, darkest->place);
    fmt::print("{}: its shade over white reads {:.0f} of 255 all round the {}x{} window{}\n", step.rest(0),
               darkest->brightness, picture.width, picture.height, intoBars ? ", bars and all" : "");
}

/// `expect-uncluttered [all|map] [SECONDS]`: no piece of the world map's furniture covers another, now or, with
/// SECONDS, at every tick for so long, as while what comes onto the map between two looks lands; see Furniture.h.
void Player::expectUncluttered(const Step& step) {
    static const std::map<std::string, FurnitureScope, std::less<>> Scopes{
        {"fixed", FurnitureScope::Fixed}, {"all", FurnitureScope::All}, {"map", FurnitureScope::WholeMap}};
    const bool timed = step.words.size() > 1 && std::isdigit(static_cast<unsigned char>(step.words.back().front()));
    const size_t words = step.words.size() - (timed ? 1 : 0);
    const auto scope = Scopes.find(words > 1 ? step.words[1] : "fixed");
    if (scope == Scopes.end()) throw Error("the furniture weighed is fixed, all or map, not {}", step.words[1]);
    const int ticks = timed ? int(number(step, words) * TicksPerSecond) : 0;
    for (int tick = 0;; ++tick, _rig.tick()) {
        const std::string when = ticks > 0 ? fmt::format(", {:.2f} s on", double(tick) / TicksPerSecond) : "";
        const Clutter clutter = weighFurniture(scope->second);
        if (clutter.mapPieces == 0) throw Error("nothing of the map's furniture shows{}", when);
        if (scope->second != FurnitureScope::WholeMap && clutter.controls == 0)
            throw Error("none of the controls over the map shows{}", when);
        std::vector<std::string> faults;
        if (!clutter.overlaps.empty())
            faults.push_back(
                fmt::format("{} overlaps: {}", clutter.overlaps.size(), fmt::join(clutter.overlaps, "; ")));
        if (!clutter.strays.empty())
            faults.push_back(
                fmt::format("{} plates astray: {}", clutter.strays.size(), fmt::join(clutter.strays, "; ")));
        if (!faults.empty()) throw Error("{}{}", fmt::join(faults, "; "), when);
        // The map shows its marchers' plates, but while a city's panel is up: none found means they went unweighed.
        if (scope->second == FurnitureScope::All && clutter.plates == 0 && !clutter.cityPanel)
            throw Error("no lord's plate shows{}", when);
        if (tick < ticks) continue;
        fmt::print("{}: {} pieces of the map and {} controls stand clear of each other{}\n", step.rest(0),
                   clutter.mapPieces, clutter.controls,
                   ticks > 0 ? fmt::format(" at each of {} ticks", ticks + 1) : "");
        return;
    }
}

/// `expect-plated`: every lord whose figure stands in the open part of the world map has a plate that reads, his own
/// or his group's; see Furniture.h.
void Player::expectPlated(const Step& step) {
    const Clutter clutter = weighFurniture(FurnitureScope::All);
    if (clutter.cityPanel) throw Error("a city's panel is up, and the plates with it are hidden");
    if (clutter.figures == 0) throw Error("no lord's figure stands in the open part of the map");
    if (!clutter.unplated.empty())
        throw Error("{} of {} lords without a plate: {}", clutter.unplated.size(), clutter.figures,
                    fmt::join(clutter.unplated, "; "));
    fmt::print("{}: the {} lords in the open part of the map each show a plate\n", step.rest(0), clutter.figures);
}

/// For the screens that nothing in the game opens yet.
void Player::open(const Step& step) {
    const auto type = screenNamed(step.words[1]);
    if (!type) throw Error("no screen type {}", step.words[1]);
    if (!hasUIScreen(*type)) throw Error("{} has no class", step.words[1]);
    OpenUI(*type);
}

void Player::server(const Step& step) {
    if (const std::string answer = _rig.serverCommand(step.rest(1)); !answer.empty()) fmt::print("{}\n", answer);
}

/// `server-setting SECTION KEY = VALUE`
void Player::serverSetting(const Step& step) {
    _rig.setServerSetting(step.words[1], step.rest(2));
}

void Player::wallClock(const Step&) {
    _rig.runOnWallClock();
}

void Player::restart(const Step&) {
    _rig.restart();
}

void Player::edition(const Step& step) {
    const std::string& name = step.words[1];
    if (name != "cn" && name != "tw" && name != "dolm") throw Error("there is no edition {}", name);
    _rig.switchEdition(editionNamed(name));
}

void Player::background(const Step& step) {
    _rig.background(number(step, 1));
}

/// `resize WxH`: the player drags the window's border to a new size.
void Player::resize(const Step& step) {
    const engine::Size size = parseSize(step.words[1]);
    engine::director().setFrameSize({int(size.width), int(size.height)});
}

void Player::pay(const Step& step) {
    using Payment = platform::Script::Payment;
    static const std::map<std::string, Payment, std::less<>> Ends{
        {"made", Payment::Made}, {"cancelled", Payment::Cancelled}, {"fails", Payment::Fails}};
    const auto end = Ends.find(step.words[1]);
    if (end == Ends.end()) throw Error("a payment is made, cancelled or fails, not {}", step.words[1]);
    platform::script().payment = end->second;
}

void Player::untilAsked(const Step& step) {
    const std::string wanted = unquoted(step.words[1]);
    const double seconds = step.words.size() > 2 ? number(step, 2) : PatienceSeconds;
    const auto asked = [&] {
        for (std::string& call : platform::script().takeCalls())
            _asked.push_back(std::move(call));
        const auto found = std::ranges::find_if(
            _asked, [&](const std::string& call) { return call.find(wanted) != std::string::npos; });
        if (found == _asked.end()) return false;
        _asked.erase(_asked.begin(), found + 1);
        return true;
    };
    for (int tick = 0; !asked(); ++tick, _rig.tick())
        if (tick > seconds * TicksPerSecond) throw Error("the phone was not asked so after {} s", seconds);
}

void Player::untilLogged(const Step& step) {
    const std::string wanted = unquoted(step.words[1]);
    const double seconds = step.words.size() > 2 ? number(step, 2) : PatienceSeconds;
    // Each line is looked at once while time steps; those that do not hold the text stay unseen for the next step.
    size_t looked = _loggedSeen;
    const auto logged = [&] {
        const auto lines = _rig.loggedSince(std::exchange(looked, _rig.linesLogged()));
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(wanted) != std::string::npos;
        });
        if (found == lines.end()) return false;
        _loggedSeen = _rig.linesLogged() - size_t(lines.end() - found - 1);
        return true;
    };
    for (int tick = 0; !logged(); ++tick, _rig.tick())
        if (tick > seconds * TicksPerSecond) throw Error("nothing was logged so after {} s", seconds);
}

void Player::expectNotLogged(const Step& step) {
    const std::string unwanted = unquoted(step.words[1]);
    const auto lines = _rig.loggedSince(_loggedSeen);
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.find(unwanted) != std::string::npos; });
    if (found != lines.end()) throw Error("it was logged: {}", *found);
}

void Player::shot(const Step& step) {
    shot(step.words[1]);
}

void Player::shot(const std::filesystem::path& file) {
    engine::director().saveScreenshot(_shotFolder / file);
    auto faults = auditTexts();
    std::ranges::move(simplifiedTexts(), std::back_inserter(faults));
    if (!faults.empty()) throw Error("{}", fmt::join(faults, "; "));
}

void Player::dump(const Step&) {
    fmt::print("{}", describe(survey()));
}

void Player::monkey(const Step& step) {
    const WayBackEnd end = playMonkey(_rig, engine::parseNumber<uint64_t>(step.words[1]), number(step, 2));
    tellEnd(step, end, _rig);
    if (end == WayBackEnd::ServerOffline) _shortOfStart = step.place;
}

void Player::wayBack(const Step& step) {
    if (findWayBack(_rig) == WayBackEnd::ServerOffline)
        throw Error("no start is within reach while the server is offline");
    tellEnd(step, WayBackEnd::Start, _rig);
    _shortOfStart.reset();
}

void Player::finish() {
    if (const auto run = _rig.wallClockRun()) fmt::print("{}\n", *run);
    if (_shortOfStart)
        throw Error("the way back of the monkey at {} stopped while the server was offline, and no way-back reached a "
                    "start after it",
                    *_shortOfStart);
}

/// `follow-guide [T] [MINUTES]`: a lone number is the minutes.
void Player::followGuide(const Step& step) {
    std::vector<std::string> words(step.words.begin() + 1, step.words.end());
    double minutes = GuideMinutes;
    const auto isNumber = [](const std::string& word) {
        return !word.empty() && word.find_first_not_of("0123456789.") == std::string::npos;
    };
    if (!words.empty() && isNumber(words.back())) {
        minutes = number(step, step.words.size() - 1);
        words.pop_back();
    }
    std::optional<Target> until;
    if (!words.empty()) until.emplace(words.front());
    if (words.size() > 1) throw Error("follow-guide takes a target and minutes");
    const GuideRun run = drive::followGuide(_rig, until, minutes, [this](const std::string& file) { shot(file); });
    fmt::print("follow-guide: {} after {}\n", until ? "led to " + until->text() : std::string("the tutorial ended"),
               run.text());
}

} // namespace velmora::drive
