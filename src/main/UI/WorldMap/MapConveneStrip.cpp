/*
 * Keeps one token in a list for each call shown and moves that list out of the way of the controls
 * around it. Calls are read from the session's list and tied to their tokens by id alone, so
 * timers, taps and replies look a call up afresh. `keepClearOf` chooses a room wide enough for
 * five tokens and the bounds it may shift between; `standAside` then asks for a shift along the
 * row. Both end in `fitTokens`, which clamps that shift and sets the list's position, width and
 * plate. When a call expires or is answered, its token goes first, then the call, and then the
 * next waiting call is taken in.
 */
#include "main/UI/WorldMap/MapConveneStrip.h"

#include "engine/base/Clock.h"
#include "engine/widgets/Text.h"
#include "main/NetSystem/MapRequests.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/MapEvents.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Teams.h"
#include "main/UI/War/CheckEvent.h"
#include "protocol/messages/Login.h"
#include "protocol/messages/Map.h"

#include <algorithm>

namespace velmora {
namespace {

const std::vector<ConveneEntry>& calls() {
    return GetMapData()._conveneList;
}

// The pointer leads into the session's vector and holds only until that changes, so callers keep
// the id across dialogs and replies. Null when no call has the id.
const ConveneEntry* callOf(int32_t id) {
    const auto found = std::ranges::find(calls(), id, &ConveneEntry::id);
    return found == calls().end() ? nullptr : &*found;
}

/// The plate that the tokens stand on, so that the map passes under them as under the other controls.
constexpr engine::Color Tray{48, 24, 12, 180};

// Zero or negative once the call has outlived its time; callers clamp or test it.
int64_t secondsLeft(const ConveneEntry& call) {
    return msg::MapConveneNotify::LifetimeSeconds - (engine::wallClock().now() - call.start);
}

} // namespace

// `_home` is measured before anything moves the list, and `_room` and the bounds start as copies
// of it, so it has to be declared before them. Until `keepClearOf` widens the bounds, the strip
// has no space to stand aside.
MapConveneStrip::MapConveneStrip(MapContext& map, View& screen, Callbacks callbacks)
    : _map(map), _screen(screen), _callbacks(std::move(callbacks)), _convente(screen.bind("_convente")),
      _conveneList(screen.bind<engine::ListView>("_conveneList")), _home{_conveneList.position(), _conveneList.size()},
      _homeGap(_conveneList.gap()), _room(_home), _leftmost(_home.left()), _rightmost(_home.right()) {
    fitTokens();
}

MapConveneStrip::~MapConveneStrip() {
    // The list may be gone before the strip is, and then there is no layout to put back.
    if (!_conveneList.alive()) return;
    _conveneList.clearItems();
    // The screen keeps its layout between openings: the next strip finds its home where the layout has it, not
    // where this one stood aside or drew in.
    _glide.stop();
    // A glide still running would carry the list away from its home again, hence the stop before
    // this.
    _conveneList.setPosition(_home.origin);
    _conveneList.setSize(_home.size);
    _conveneList.setGap(_homeGap);
}

void MapConveneStrip::initConvene() {
    _convente.setVisible(false);
    _conveneList.clearItems();
    _conveneList.setSwallowTouches(false);
    // Comes before the count, so that calls under fog take none of the five places.
    dropFoggedConvenes(_map.fog.openCitys);
    size_t shown = 0;
    for (const ConveneEntry& call : std::vector(calls()))
        if (shown++ < MostShown) addToken(call.id);
    fitTokens();
    scrollToEnd();
}

void MapConveneStrip::addToken(int32_t id) {
    const ConveneEntry* call = callOf(id);
    if (!call) return;
    auto token = _convente.clone();
    token->setVisible(true);
    token->setTag(id);
    auto& label = token->get<engine::Text>("_conventeTime");
    // Shared because the timer's lambda is not mutable and counts down through the pointer. With 3
    // left, the ticks show 2 and 1 and the third removes the token; a call already past starts at
    // 0 and goes on the first tick.
    auto left = std::make_shared<int64_t>(std::max<int64_t>(secondsLeft(*call), 0));
    label.setString(numberToTime(double(*left)));
    engine::Node& added = _conveneList.addItem(std::move(token));
    CreateAnimation(added, "csb/texiao/ui/T_u_zhaojilingguangtiao.csb", "animation0",
                    {.position = {30, 50}, .loop = true, .zOrder = -1});
    if (auto* button = dynamic_cast<engine::Widget*>(&added))
        _screen.onTap(*button, [this, id] { conveneTouchEvent(id); });
    // Each token keeps its own call, so that one expiring or answered never takes another's.
    added.every(1, [this, id, left, &label] {
        if (--*left > 0) {
            label.setString(numberToTime(double(*left)));
            return;
        }
        // The token leaves before the strip is topped up: with five still shown,
        // `onConveneChangeListener` would scroll and take in nothing.
        removeToken(id);
        conveneEnded(id);
        onConveneChangeListener();
    });
}

void MapConveneStrip::removeToken(int32_t id) {
    for (size_t index = 0; index < _conveneList.itemCount(); ++index)
        if (_conveneList.item(index).tag() == id) {
            _conveneList.removeItem(index);
            fitTokens();
            return;
        }
}

// Adds at most one token a time: with three shown and two calls waiting, one run brings the fourth
// and the next run the fifth. Expired calls met on the way are ended; those under fog are passed
// over but stay in the list.
void MapConveneStrip::onConveneChangeListener() {
    const size_t shown = tokens();
    if (shown >= MostShown) {
        scrollToEnd();
        return;
    }
    // Walks a copy, since ending a call inside the loop may change the session's list.
    for (const ConveneEntry& call : std::vector(calls())) {
        bool isShown = false;
        for (size_t index = 0; index < shown; ++index)
            isShown = isShown || _conveneList.item(index).tag() == call.id;
        if (isShown) continue;
        if (secondsLeft(call) <= 0) {
            conveneEnded(call.id);
            continue;
        }
        if (!_map.fog.openCitys.contains(call.cityId)) continue;
        addToken(call.id);
        break;
    }
    fitTokens();
    scrollToEnd();
}

// Gives one area at most, the whole plate, as soon as one visible token reaches into it. A hidden
// ancestor hides the strip as well.
std::vector<engine::Rect> MapConveneStrip::tokenAreas() const {
    std::vector<engine::Rect> areas;
    for (const engine::Node* node = &_conveneList; node; node = node->parent())
        if (!node->visible()) return areas;
    if (!_conveneList.inScene()) return areas;
    // The tokens stand on the strip's plate, which hides the map between them too.
    const engine::Rect shown = _conveneList.worldBounds();
    for (size_t index = 0; index < _conveneList.itemCount(); ++index)
        if (const engine::Node& token = _conveneList.item(index);
            token.visible() && !token.worldBounds().intersection(shown).empty())
            return {shown};
    return areas;
}

engine::Rect MapConveneStrip::roomArea() const {
    const engine::Node* parent = _conveneList.parent();
    for (const engine::Node* node = parent; node; node = node->parent())
        if (!node->visible()) return {};
    if (!parent || !_conveneList.inScene()) return {};
    const engine::Vec2 from = parent->toWorld(_room.origin),
                       to = parent->toWorld(_room.origin + engine::Vec2{_room.size.width, _room.size.height});
    // Ordering the corners keeps the size positive even where the parent is mirrored.
    return {{std::min(from.x, to.x), std::min(from.y, to.y)}, {std::abs(to.x - from.x), std::abs(to.y - from.y)}};
}

void MapConveneStrip::keepClearOf(std::span<const engine::Rect> controls, const engine::Rect& window) {
    const engine::Node* parent = _conveneList.parent();
    if (!parent) return;
    /// Kept between the strip and what it makes way for, so that the two read apart.
    constexpr float Margin = 4;
    const auto local = [parent](const engine::Rect& area) {
        const engine::Vec2 from = parent->toLocal(area.origin),
                           to = parent->toLocal(area.origin + engine::Vec2{area.size.width, area.size.height});
        return engine::Rect{{std::min(from.x, to.x), std::min(from.y, to.y)},
                            {std::abs(to.x - from.x), std::abs(to.y - from.y)}};
    };
    const engine::Rect shown = local(window);
    float left = shown.left(), right = shown.right(), below = _home.top();
    bool blocked = false;
    for (const engine::Rect& control : controls) {
        const engine::Rect area = local(control);
        // Only controls that overlap the home's height count; one that merely touches its top or
        // bottom edge does not.
        if (area.empty() || area.top() <= _home.bottom() || area.bottom() >= _home.top()) continue;
        below = std::min(below, area.bottom());
        // A control wholly on one side of the home's centre narrows the row from that side; one
        // across the centre leaves no row to use.
        if (area.right() <= _home.center().x)
            left = std::max(left, area.right() + Margin);
        else if (area.left() >= _home.center().x)
            right = std::min(right, area.left() - Margin);
        else
            blocked = true;
    }
    _leftmost = left;
    _rightmost = right;
    const float token = _convente.size().width, gaps = float(MostShown - 1);
    // The gap at which five tokens just fill the row, never wider than the layout's. With tokens
    // 60 wide, a row of 340 gives (340 - 300) / 4 = 10; a row of 280 gives -5, and the strip goes
    // below instead.
    const float tight = std::min(_homeGap, gaps > 0 ? (right - left - token * float(MostShown)) / gaps : 0.f);
    engine::Rect place = _home;
    float gap = _homeGap;
    if (!blocked && _home.left() >= left && _home.right() <= right) {
        // At home.
    } else if (!blocked && tight >= 0) {
        gap = tight;
        place.size.width = token * float(MostShown) + gap * gaps;
        place.origin.x = std::clamp(_home.center().x - place.size.width / 2, left, right - place.size.width);
    } else {
        // The strip's top ends up `Margin` under the lowest control in its row, its x as at home.
        place.origin.y = below - Margin - _home.size.height;
    }
    if (place == _room && gap == _conveneList.gap()) {
        // A strip that stands aside stays inside what its row leaves it now.
        fitTokens();
        // Returns without scrolling, so that a repeated call with the same result leaves the list
        // where the player scrolled it.
        return;
    }
    _room = place;
    _conveneList.setGap(gap);
    fitTokens();
    scrollToEnd();
}

// Subtracting the converted origin leaves a distance, free of the parent's offset: at a parent
// scale of 2, 100 across the window is 50 here.
float MapConveneStrip::local(float across) const {
    const engine::Node* parent = _conveneList.parent();
    return parent ? parent->toLocal({across, 0}).x - parent->toLocal({}).x : across;
}

bool MapConveneStrip::mayStandAside(float by) const {
    const float along = local(by);
    return _room.left() + along >= _leftmost && _room.right() + along <= _rightmost;
}

void MapConveneStrip::backToRoom() {
    // Only the first call records the place; a second one before `standAside` would otherwise
    // record the room itself.
    if (!_drawnBefore) _drawnBefore = _conveneList.position();
    // `fitTokens` leaves a glide alone while it heads for the right place, so without this stop
    // the strip could remain halfway.
    _glide.stop();
    _aside = 0;
    fitTokens();
}

void MapConveneStrip::standAside(float by, float seconds) {
    const engine::Vec2 from = _drawnBefore.value_or(_conveneList.position());
    _drawnBefore.reset();
    _glide.stop();
    // Kept as asked, not clamped, so that the strip goes farther by itself if its bounds widen
    // later.
    _aside = local(by);
    fitTokens();
    // `fitTokens` has just put the strip at its clamped goal; the goal is read from there, and the
    // strip is set back to glide to it.
    const engine::Vec2 to = _conveneList.position();
    if (seconds <= 0 || to == from) return;
    _conveneList.setPosition(from);
    _glideTo = to;
    _glide = _conveneList.run(engine::act::moveTo(seconds, to));
}

engine::Vec2 MapConveneStrip::wayLeft() const {
    const engine::Node* parent = _conveneList.parent();
    if (!_glide.running() || !parent) return {};
    return parent->toWorld(_glideTo) - parent->toWorld(_conveneList.position());
}

void MapConveneStrip::paceAside(float after, float seconds) {
    if (!_glide.running()) return;
    _glide.stop();
    // `_glideTo` stays the same, so `fitTokens` lets the new run go on, through its delay too.
    _glide = _conveneList.run(engine::act::sequence(engine::act::delay(after), engine::act::moveTo(seconds, _glideTo)));
}

void MapConveneStrip::fitTokens() {
    const size_t count = tokens();
    _conveneList.setColor(count > 0 ? Tray : engine::color::Clear);
    const float token = _convente.size().width, gap = _conveneList.gap();
    // Three tokens of 60 with gaps of 10 take 180 + 20 = 200. An empty strip takes the room's
    // width, as `count - 1` would wrap round at zero.
    const float width = count == 0 ? _room.size.width : token * float(count) + gap * float(count - 1);
    // A room that has moved since keeps the strip inside what it may take.
    const float aside =
        std::clamp(_aside, std::min(0.f, _leftmost - _room.left()), std::max(0.f, _rightmost - _room.right()));
    // A strip on its way beside the view goes on there; one whose place has moved meanwhile stands in it at once.
    if (const engine::Vec2 place = _room.origin + engine::Vec2{aside, 0}; !_glide.running() || place != _glideTo) {
        _glide.stop();
        _conveneList.setPosition(place);
    }
    _conveneList.setSize({std::min(width, _room.size.width), _room.size.height});
}

void MapConveneStrip::scrollToEnd() {
    _conveneList.after(0, [this] { _conveneList.scrollToPercent(100); });
}

void MapConveneStrip::conveneTouchEvent(int32_t id) {
    const ConveneEntry* call = callOf(id);
    if (!call) return;
    const auto city = _map.cities.find(call->cityId);
    const std::string where = city == _map.cities.end() ? std::string() : city->second.name;
    _screen.confirm(formatText("玩家@%s@在%s发起了召集令，是否立即前往！", call->name, where), [this, id] {
        drawTeam(_screen, TeamPurpose::Convene, [this, id](std::optional<int> team) {
            // Looked up again, because the call may have ended while the lord was choosing a team.
            const ConveneEntry* call = callOf(id);
            if (!team || !call || checkPvpAction(*team)) return;
            // Teams are picked from 1 but sent and reported from 0: team 3 is index 2.
            const int index = *team - 1;
            // Set before the messages go out, so that an arrival that comes ahead of the reply
            // already counts as a jump.
            _callbacks.jumpPending(index);
            _sendMsg<msg::MapTeam>({index}, {}, {}, IfInFlight::Force);
            _sendMsg<msg::MapResponseConvent>({call->id, index}, _screen.whileOpen(),
                                              [this, id, index](const msg::MapResponseConvent::Reply& reply) {
                                                  if (reply.result != PacketState::Success) {
                                                      // A refused answer moves nobody: the next arrival is no jump.
                                                      _callbacks.jumpPending(std::nullopt);
                                                      return;
                                                  }
                                                  // Set once more, since the refusal of another answer
                                                  // may have cleared it in between.
                                                  _callbacks.jumpPending(index);
                                                  removeToken(id);
                                                  conveneEnded(id);
                                                  onConveneChangeListener();
                                              });
        });
    });
}

} // namespace velmora
