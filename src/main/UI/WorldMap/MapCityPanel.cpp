#include "main/UI/WorldMap/MapCityPanel.h"

#include "engine/Director.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "main/Config/DataConstDefine.h"
#include "main/NetSystem/MapRequests.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/War/CheckEvent.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/worldmap/WorldMap.h"

#include <optional>

namespace velmora {
namespace {

constexpr int LivingBoss = MapEventRow::LivingBoss;
constexpr int AttackerSlots = 4;
/// Icon and count of each attacker, by how many there are: one alone, two side by side, three as two over one, four
/// as two rows of two. The first row stands where one alone does; a second stands below it, clear of the first's
/// counts, and the pill grows down to hold it.
constexpr float SlotGap = 34, RowGap = 36, CountDrop = 14;

int rowsOf(int shown) {
    return shown <= 2 ? 1 : 2;
}

engine::Vec2 slotOf(int index, int shown) {
    const int row = rowsOf(shown) == 1 ? 0 : index / 2;
    const int inRow = shown <= 2 ? shown : (row == 0 ? 2 : shown - 2);
    const int column = shown <= 2 ? index : index % 2;
    return {(float(column) - float(inRow - 1) / 2) * SlotGap, -float(row) * RowGap};
}

bool isBossCity(int32_t city) {
    if (GetMapData().gMapState != 1) return false;
    for (const auto& [guid, event] : GetMapData()._eventList)
        if (event.typeId == LivingBoss && event.cityId == city) return true;
    return false;
}

} // namespace

MapCityPanel::MapCityPanel(MapContext& map, View& screen, Callbacks callbacks)
    : _map(map), _screen(screen), _callbacks(std::move(callbacks)),
      _closeLayout(map.mapLayer->add<engine::Panel>(engine::Size{float(WorldMap::Width), float(WorldMap::Height)})),
      _buildLayout(_closeLayout.addChild(engine::make<View>("UIMapBuildInfo.csb"), 100)),
      _heading(_buildLayout.bind("_buildInfoPanel")), _headingAt(_heading.position()),
      _pill(_buildLayout.bind("_warPill")), _pillAt(_pill.position()), _pillSize(_pill.size()) {
    for (const char* look : {"_cityStateImage", "_warPanel"}) {
        engine::Node& summary = _buildLayout.bind(look);
        _summaries.emplace_back(&summary, summary.position());
    }
    _closeLayout.setTag(-1);
    _closeLayout.setVisible(false);
    _closeLayout.setSwallowTouches(false);
    onTap(_closeLayout, [this] { _callbacks.closeTapped(); });
    _buildLayout.bind<engine::Widget>("bg").setSwallowTouches(true);
    CreateAnimation(_buildLayout.bind("_aniPos"), "csb/texiao/ui/T_u_VShuoyan.csb", "animation0",
                    {.position = {1, -20}, .loop = true});
    for (int number = 1; number <= 6; ++number) {
        auto& button = _buildLayout.bind<engine::Button>(fmt::format("_buildButton_{}", number));
        button.setTag(number);
        _buildButtonList.emplace_back(button);
        _buttonsAt.push_back(button.position());
        _buildLayout.onTap(button, [this, &button] { _callbacks.action(button.tag()); });
    }
}

void MapCityPanel::show(bool up) {
    _closeLayout.setVisible(up);
    if (!up) stopPoll();
}

MapCityPanel::HeadingPlace MapCityPanel::placeHeading(std::vector<engine::Rect> obstacles, const Surroundings& city,
                                                      const engine::Rect& window) {
    putHeadingBack();
    // As a whole: the room between its name and its summary is no place for a neighbour's name either.
    const engine::Rect heading = drawnBounds(_heading);
    const auto at = [this](engine::Vec2 shift) {
        _heading.setPosition(_headingAt + shift);
        return drawnBounds(_heading);
    };
    std::vector<engine::Rect> withButtons = obstacles;
    for (const engine::Button& button : _buildButtonList)
        withButtons.push_back(drawnBounds(button));
    if (city.picture.empty()) return {{at(clearShift(std::span(&heading, 1), withButtons, window))}};
    // Over a neighbour's walls, as where one stands close above the city, it would read as the neighbour's panel; so
    // would it beside the city, nearer another: it stands over the city, its middle above or below the city's.
    const float middle = city.picture.center().x;
    const auto overCity = [middle](const engine::Rect& area) {
        return [middle, area](engine::Vec2 shift) {
            return area.left() + shift.x <= middle && area.right() + shift.x >= middle;
        };
    };
    const auto underCity = [&](const engine::Rect& area) {
        return [&, area](engine::Vec2 shift) {
            return overCity(area)(shift) && area.top() + shift.y <= city.picture.bottom();
        };
    };
    std::vector<engine::Rect> clearOf = withButtons;
    std::ranges::copy(city.others, std::back_inserter(clearOf));
    if (const auto near = shiftClear(std::span(&heading, 1), clearOf, window, heading.size, overCity(heading)))
        return {{at(*near)}};
    // Where no neighbour leaves it room over the city, it stands under it, below its name, and the buttons make way.
    std::vector<engine::Rect> underOf = obstacles;
    std::ranges::copy(city.others, std::back_inserter(underOf));
    std::ranges::copy(city.name, std::back_inserter(underOf));
    const engine::Size down{heading.size.width, window.size.height};
    if (const auto below = shiftClear(std::span(&heading, 1), underOf, window, down, underCity(heading)))
        return {{at(*below)}, true};
    // Where it has no room there either, its name stands over the city and its summary under it.
    engine::Node* summary = nullptr;
    engine::Rect name;
    for (const auto& part : _heading.children())
        if (std::ranges::find(_summaries, part.get(), &std::pair<engine::Node*, engine::Vec2>::first) !=
            _summaries.end())
            summary = part->visible() ? part.get() : summary;
        else
            name = joined(name, drawnBounds(*part));
    const engine::Rect shown = summary ? drawnBounds(*summary) : engine::Rect{};
    if (!name.empty() && !shown.empty())
        if (const auto over = shiftClear(std::span(&name, 1), clearOf, window, name.size, overCity(name))) {
            at(*over);
            const engine::Rect plate{name.origin + *over, name.size};
            underOf.push_back(plate);
            const engine::Rect moved{shown.origin + *over, shown.size};
            if (const auto below = shiftClear(std::span(&moved, 1), underOf, window, down, underCity(moved))) {
                summary->setPosition(summary->position() + (_heading.toLocal(*below) - _heading.toLocal({})));
                return {{plate, drawnBounds(*summary)}, true};
            }
        }
    return {{at(clearShift(std::span(&heading, 1), withButtons, window))}};
}

void MapCityPanel::putHeadingBack() {
    _heading.setPosition(_headingAt);
    for (const auto& [summary, at] : _summaries)
        summary->setPosition(at);
}

void MapCityPanel::putButtonsBack() {
    for (size_t index = 0; index < _buildButtonList.size(); ++index)
        _buildButtonList[index].get().setPosition(_buttonsAt[index]);
}

std::vector<engine::Rect> MapCityPanel::placeButtons(std::span<const engine::Rect> kept,
                                                     std::span<const engine::Rect> moving, const engine::Rect& window) {
    std::vector<engine::Rect> obstacles(kept.begin(), kept.end()), placed, moved;
    putButtonsBack();
    for (size_t index = 0; index < _buildButtonList.size(); ++index) {
        engine::Button& button = _buildButtonList[index];
        if (!button.visible()) continue;
        const engine::Rect area = drawnBounds(button);
        const auto over = [&area](const engine::Rect& other) { return overlaps(area, other); };
        if (std::ranges::any_of(obstacles, over) || std::ranges::any_of(placed, over)) {
            // One that must go goes only as far as it must, and no farther than its own size either way, so that it
            // stays by its own city and is not taken for another's: off what lies near its new place too where it
            // can, else off the figures, the palace and the buttons alone, over a name that then makes way. Only
            // where nothing so near is clear of those does it go as far as it must.
            std::vector<engine::Rect> firm = obstacles;
            std::ranges::copy(placed, std::back_inserter(firm));
            std::vector<engine::Rect> clearOf = firm;
            std::ranges::copy(moving, std::back_inserter(clearOf));
            const engine::Size reach = area.size;
            std::optional<engine::Vec2> near = shiftClear(std::span(&area, 1), clearOf, window, reach);
            if (!near) near = shiftClear(std::span(&area, 1), firm, window, reach);
            const engine::Vec2 shift = near ? *near : clearShift(std::span(&area, 1), clearOf, window);
            const engine::Node& holder = *button.parent();
            button.setPosition(holder.toLocal(holder.toWorld(_buttonsAt[index]) + shift));
            moved.push_back(drawnBounds(button));
        }
        placed.push_back(drawnBounds(button));
    }
    return moved;
}

void MapCityPanel::setGoButton(bool duel) {
    engine::Button& go = _buildButtonList[2];
    go.setTag(duel ? Duel : Go);
    const char* name = duel ? "dantiao" : "qianwang";
    go.setImages(fmt::format("#UI_gzdt_{}_1.png", name), fmt::format("#UI_gzdt_{}_2.png", name));
    _buildLayout.setText("_buildText3", duel ? "单挑" : "前往");
}

void MapCityPanel::showOnly(std::initializer_list<int> buttons) {
    for (int number = 1; number <= 6; ++number) {
        engine::Button& button = _buildButtonList[size_t(number - 1)];
        button.setVisible(std::ranges::count(buttons, number) > 0);
        if (number != 3) button.setTag(number);
    }
}

void MapCityPanel::peaceLook() {
    // A city that no battle holds is at peace only in the peace period: in the war hour it waits for one.
    _buildLayout.setImage("_cityStateImage", periodBadge(GetMapData().gMapState));
    _buildLayout.setShown("_cityStateImage", true);
    _buildLayout.setShown("_warPanel", false);
    setGoButton(false);
    showOnly({3});
}

void MapCityPanel::updateCityInfo(const CityView& city) {
    _callbacks.changeTeam(GetMapData().g_teamId);
    _buildLayout.setPosition({float(city.base->ix), float(city.base->iy)});
    stopPoll();
    if (city.state != 1) {
        peaceLook();
        return;
    }
    _buildLayout.setShown("_cityStateImage", false);
    _buildLayout.setShown("_warPanel", true);
    if (city.id == GetMapData().gcity) {
        setGoButton(true);
        showOnly({1, 2, 3, 4, 5, 6});
    } else {
        setGoButton(false);
        showOnly({1, 3});
    }
    if (isBossCity(city.id)) {
        _buildLayout.setShown("_warPanel", false);
        setGoButton(false);
        showOnly({3});
        return;
    }
    // Till its brief comes the panel counts the sides as it was last told of this city, or not at all.
    if (city.id != _sidesOf) hideSides();
    const int32_t id = city.id;
    askBrief(id);
    _poll = _closeLayout.every(PollSeconds, [this, id] { askBrief(id); });
}

void MapCityPanel::askBrief(int32_t city) {
    velmora::askBrief(city, _screen.whileOpen(), [this, city](const msg::VsBrief::Reply& reply) {
        onBattleInfo(city, reply.defenders, reply.attackers);
    });
}

void MapCityPanel::hideSides() {
    _sidesOf = 0;
    for (const char* side : {"_defSide1", "_defNum1"})
        _buildLayout.setShown(side, false);
    for (int slot = 1; slot <= AttackerSlots; ++slot) {
        _buildLayout.setShown(fmt::format("_attSide{}", slot), false);
        _buildLayout.setShown(fmt::format("_attackNum{}", slot), false);
    }
    fitRows(1);
}

bool MapCityPanel::fitRows(int rows) {
    const engine::Size size{_pillSize.width, _pillSize.height + float(rows - 1) * RowGap};
    if (_pill.size() == size) return false;
    // It grows down from where its top stands, under the captions.
    _pill.setSize(size);
    _pill.setPosition(_pillAt - engine::Vec2{0, (size.height - _pillSize.height) / 2});
    return true;
}

void MapCityPanel::updateBothInfo() {
    askBrief(GetMapData().gcity);
}

void MapCityPanel::onBattleInfo(int32_t city, const std::vector<msg::BriefRow>& defenders,
                                const std::vector<msg::BriefRow>& attackers) {
    if (defenders.empty() || attackers.empty()) {
        hideSides();
        peaceLook();
        stopPoll();
        return;
    }
    _buildLayout.setText("_shadowCost", getShadowShow());
    _buildLayout.setText("_conveneCost", getConveneCost());
    _buildLayout.setImage("_defSide1", GetSideIcon(int(defenders.front().side)));
    _buildLayout.setText("_defNum1", std::to_string(defenders.front().count));
    _buildLayout.setShown("_defSide1", true);
    _buildLayout.setShown("_defNum1", true);
    _sidesOf = city;
    const int shown = std::min<int>(int(attackers.size()), AttackerSlots);
    for (int slot = 0; slot < AttackerSlots; ++slot) {
        auto& icon = _buildLayout.bind<engine::Sprite>(fmt::format("_attSide{}", slot + 1));
        auto& count = _buildLayout.bind<engine::Text>(fmt::format("_attackNum{}", slot + 1));
        icon.setVisible(slot < shown);
        count.setVisible(slot < shown);
        if (slot >= shown) continue;
        const engine::Vec2 at = slotOf(slot, shown);
        icon.setImage(GetSideIcon(int(attackers[size_t(slot)].side)));
        icon.setPosition(at);
        count.setString(std::to_string(attackers[size_t(slot)].count));
        count.setPosition(at - engine::Vec2{0, CountDrop});
    }
    // A second row of attackers makes the heading taller than it was placed: it is placed again, that it stays clear.
    if (fitRows(rowsOf(shown)) && _closeLayout.visible() && _callbacks.resized) _callbacks.resized();
    int defending = 0, attacking = 0;
    bool ownAttacks = false;
    for (const auto& row : defenders)
        defending += row.count;
    for (const auto& row : attackers) {
        attacking += row.count;
        ownAttacks = ownAttacks || int(row.side) == session().g_CountryID;
    }
    _attackCount = ownAttacks ? attacking : defending;
    _defkCount = ownAttacks ? defending : attacking;
}

} // namespace velmora
