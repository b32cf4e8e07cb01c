/*
 * Turns a country's prisoner list into four pages of cells and keeps their countdowns running.
 * openPrison() fetches the list and changes each remaining time into an end time; Open() sorts the
 * entries, builds the pages and starts a timer that redraws the times each second. Hits,
 * jailbreaks and pushed updates just change an entry's end time and then call refreshTimes(),
 * which hides whoever is due. The figures point into _data, so that vector must not grow, shrink
 * or be reordered between calls of fillPages(). Two jailers wander each page on their own,
 * choosing ways through clearColumns().
 */
#include "main/UI/War/UIJyLayer.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Action.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/PageView.h"
#include "main/Config/DataConstDefine.h"
#include "main/GameEvent/WarEvents.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Shops/UIBuyItem.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/ItemTip.h"
#include "main/UI/Toolkit/Payment.h"
#include "main/UI/Toolkit/Teams.h"
#include "main/UI/War/WarKinds.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Login.h"
#include "protocol/messages/War.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace velmora {

/// A country's prison: its captives on four pages, hits with the prison items for the captor's lords, and a
/// jailbreak for the lord's own teams.
class UIJyLayer : public UIBase {
public:
    // Room for 32 captives. Further entries get no figure but stay in _data, where the jailbreak
    // still finds them.
    static constexpr int Pages = 4, Slots = 8;
    static constexpr std::array<int32_t, 3> ITEMS = PrisonItems;

    UIJyLayer();
    void Open(const UIJyLayerArgs& args);

private:
    // What one cell shows. An empty cell has no view and no entry; the body alone is null when the
    // captive's appearance has no row.
    struct Figure {
        View* view = nullptr;
        Animation* body = nullptr;
        PrisonerEntry* entry = nullptr;
    };

    void Load() override;
    void Close() override;

    void refreshPage();
    void refreshTimes();
    void refreshItems();
    void refreshOutButton();
    void followOwnTeam(int team);
    void fillPages();
    static void standInCell(View& figure);
    void walkJailer(Node& jailer, int column);
    /// The columns a jailer may go to from `column` (0 where he stands nowhere yet): those whose way there keeps him
    /// clear of the controls on the floor, as 越狱, the pages' dots and the items, and of the way the other jailer of
    /// his page walks or the spot he stands on; clear of that other alone when none is, all when nothing is.
    std::vector<int> clearColumns(const Node& jailer, int column) const;
    void dragItem(int item, const engine::Touch& touch);
    void hitPos(engine::Vec2 point, int item);
    void jailbreak();
    void showRules();
    size_t currentPage() const;
    Figure* figureAt(size_t page, int slot);

    // Sorted by end time at opening. Afterwards the times change but the order doesn't, so a
    // captive held longer keeps his cell.
    std::vector<PrisonerEntry> _data;
    int _side = 0;
    std::vector<std::vector<Figure>> _figures; ///< by page, then slot
    /// Each jailer's way, the columns he walks between (the same one while he stands): no other comes onto it.
    std::map<const Node*, std::pair<int, int>> _ways;
    engine::ActionHandle _timer;
    // The icon under the finger, a child of the layout; null while nothing is dragged.
    Sprite* _dragged = nullptr;
    // The last point a move reported, in world coordinates, which is where a drop is taken to
    // land.
    engine::Vec2 _dropPoint;
    bool _dragMoved = false;
};

REGISTER_SCREEN(UIType_UIJyLayer);

namespace {

constexpr int32_t BuyableItem = PrisonItems[2];
// Splits the 960 units of the field into steps of 120. Jailers use columns 1 to 7, which keeps
// them off its left edge at 0 and its right edge at 8.
constexpr int JailerColumns = 8;
constexpr int SecondsPerGold = msg::JyOut::SecondsPerGold;

/// Where a column of the floor stands, in the units of the page that holds the jailer: the floor is the layout's
/// field, which stays centred on a page that a wider window widens, as the cells do.
float columnX(const Node& jailer, int column) {
    constexpr float Field = 960;
    // On a page 1200 wide the field starts at (1200 - 960) / 2 = 120, so column 3 stands at 120 +
    // 360 = 480; on one of 960 it stands at 360.
    const float width = jailer.parent() ? jailer.parent()->size().width : Field;
    return (width - Field) / 2 + float(column) * Field / JailerColumns;
}

int64_t now() {
    return int64_t(engine::wallClock().now());
}

// Stores the moment of release instead of the seconds left: 90 seconds received at 1000 become
// 1090. A countdown is then a subtraction and doesn't drift when a tick comes late.
PrisonerEntry entryOf(const msg::Prisoner& row, int64_t at) {
    return {row.army, row.name, row.level, row.vip, row.side, row.appearance, row.offical, at + row.seconds};
}

} // namespace

// Rounds up, so a started unit costs a whole gold piece: if one piece bought 60 seconds, 61
// seconds would cost (61 + 59) / 60 = 2. A time already past costs 0.
int jailbreakPrice(int64_t secondsLeft) {
    return int((std::max<int64_t>(secondsLeft, 0) + SecondsPerGold - 1) / SecondsPerGold);
}

void openPrison(int side) {
    // The request goes out before there is a prison screen to tie it to, hence the unlimited
    // lifetime; the screen opens with the reply.
    SendMsg<msg::PrisonerList>({.side = MapSide(side)}, engine::Lifetime::forever(),
                               onSuccess([side](const msg::PrisonerList::Reply& reply) {
                                   UIJyLayerArgs args{.side = side};
                                   // One moment serves all rows, so captives with equal time left
                                   // get equal end times.
                                   const int64_t at = now();
                                   for (const msg::Prisoner& row : reply.prisoners)
                                       args.data.push_back(entryOf(row, at));
                                   OpenUI(UIType_UIJyLayer, std::move(args));
                               }));
}

UIJyLayer::UIJyLayer() : UIBase("UIJyLayer.csb") {
    onTap("_closeBtn", [this] { closeUI(); });
    onTap("_ruleBtn", [this] { showRules(); });
    onTap("_outBtn", [this] { jailbreak(); });
    auto& pages = bind<PageView>("_pageView");
    // Page 0 is handled apart because the index is unsigned: 0 - 1 would wrap to a huge page
    // number. The right arrow needs no such case, as refreshPage() hides it on the last page.
    onTap("_leftBtn", [&pages, this] { pages.turnToPage(currentPage() == 0 ? 0 : currentPage() - 1); });
    onTap("_rightBtn", [&pages, this] { pages.turnToPage(currentPage() + 1); });
    for (int box = 1; box <= Pages; ++box)
        onCheck(fmt::format("_checkBox{}", box), [&pages, this, box](bool) {
            pages.turnToPage(size_t(box - 1));
            // A tap on the box of the current page unchecks it without a page change to follow, so
            // the boxes are set right here as well.
            refreshPage();
        });
    pages.onPageChanged([this](size_t) { refreshPage(); });
}

// The three items are fixed, so their frames, pictures and touch handlers are set once; the
// amounts come later with refreshItems().
void UIJyLayer::Load() {
    for (int k = 1; k <= int(ITEMS.size()); ++k) {
        const PropRow& item = tables()._PropDataManager.at(ITEMS[size_t(k - 1)]);
        setImage(fmt::format("_itemFrame{}", k), fmt::format("#UI_gg_pingzhikuang_{}.png", item.quality));
        setImage(fmt::format("_itemSprite{}", k), fmt::format("#{}.png", item.icon));
        auto& panel = bind<Widget>(fmt::format("_touchPanel{}", k));
        panel.setTouchHandler([this, k](const engine::Touch& touch) { dragItem(k, touch); });
    }
}

void UIJyLayer::Open(const UIJyLayerArgs& args) {
    showQucickBuy(true, 0, 0, &bind("_panelTop"));
    _data = args.data;
    _side = args.side;
    // The captives due first come first. This has to happen before fillPages(), whose figures take
    // pointers to the entries.
    std::ranges::stable_sort(_data, {}, &PrisonerEntry::time);
    fillPages();
    bind<PageView>("_pageView").turnToPage(0);
    refreshPage();
    // The hitting items are offered just in the prison of the lord's own country.
    setShown("_itemsImage", _side == session().g_CountryID);
    _timer = every(1, [this] { refreshTimes(); });
    // Called once by hand so that the times show at once and don't wait for the timer's tick.
    refreshTimes();
    refreshItems();
    addEvent(GameEvent_UIStore_Succeed, [this] { refreshItems(); });
    addEvent(GameEvent_JyStateUpdate, [this](int team) { followOwnTeam(team); });
    addUIAction("_pageView", UIActionType::Fade);
    addUIAction("_panelBottom", UIActionType::FromBelow);
    addUIAction("_panelTop", UIActionType::FromAbove);
}

void UIJyLayer::Close() {
    showQucickBuy(true, -50, 0);
    _timer.stop();
    // Closing can cut a drag short, and the icon hangs on the layout, so it is taken off here.
    if (_dragged) std::exchange(_dragged, nullptr)->remove();
}

/// The page at rest, or the one that a turn heads for, so that the dots and arrows tell it as the turn begins.
size_t UIJyLayer::currentPage() const {
    return bind<PageView>("_pageView").currentPage();
}

void UIJyLayer::refreshPage() {
    const size_t page = currentPage();
    for (int box = 1; box <= Pages; ++box)
        bind<CheckBox>(fmt::format("_checkBox{}", box)).setChecked(size_t(box - 1) == page);
    setShown("_leftBtn", page > 0);
    setShown("_rightBtn", page + 1 < size_t(Pages));
    setImage("_numSprite", fmt::format("#UI_jy_shuzi{}.png", page + 1));
}

void UIJyLayer::fillPages() {
    auto& pages = bind<PageView>("_pageView");
    pages.content().removeChildren();
    // The keys are the jailers of the pages just removed; left in, they would be followed as
    // dangling pointers by clearColumns().
    _ways.clear();
    _figures.assign(Pages, std::vector<Figure>(Slots));
    for (int page = 0; page < Pages; ++page) {
        View& sheet = pages.addPage(engine::make<View>("UIJyItem.csb"));
        for (int slot = 1; slot <= Slots; ++slot) {
            // Page 2, slot 3 takes entry 2 * 8 + 3 - 1 = 18.
            const size_t index = size_t(page * Slots + slot - 1);
            const std::string time = fmt::format("_timeText{}", slot);
            // The cell's Figure stays empty, which refreshTimes() and figureAt() test for.
            if (index >= _data.size()) {
                sheet.setShown(time, false);
                continue;
            }
            PrisonerEntry& entry = _data[index];
            View& figure = sheet.bind(fmt::format("_node{}", slot)).add<View>("hgInSoldierItem.csb");
            Figure& shown = _figures[size_t(page)][size_t(slot - 1)];
            shown = {&figure, nullptr, &entry};
            if (const CharacterRow* row = tables()._CharacterDataManager.find(entry.appearance))
                shown.body = CreateAnimation(figure.bind("_soldierNode"), GetArmyCSBName(*row), "Stand",
                                             {.loop = true, .speed = 0.5f});
            // Measures the painted body, so it has to follow the creation of the animation.
            standInCell(figure);
            figure.setText("_nameText", armyTeamTag(ArmyId{entry.id}) + entry.name);
            const int post = palacePost(entry.offical);
            figure.setShown("_officalSprite", post > 0);
            if (post > 0) figure.setImage("_officalSprite", fmt::format("#UI_gzdt_guanzhi{}.png", post));
            figure.setShown("_vipSprite", entry.vip > 0);
            if (entry.vip > 0) figure.setImage("_vipSprite", fmt::format("#UI_gzdt_vip{}.png", entry.vip));
            // A side without a badge leaves the layout's picture as it is.
            if (const auto badge = GetBelongSprite(entry.side)) figure.setImage("_countrySprite", *badge);
            sheet.setShown(time, true);
        }
        for (const auto name : {"_soldier1", "_soldier2"}) {
            Node& jailer = sheet.bind(name);
            CreateAnimation(jailer, "csb/texiao/ui/T_jy_yuzu.csb", "stand", {.loop = true});
            // Column 0 says he stands nowhere yet. His animation must exist by now, since
            // clearColumns() measures what he paints; the result holds at least one column, so the
            // random pick below has something to take.
            const std::vector<int> columns = clearColumns(jailer, 0);
            const int column = columns[size_t(engine::rng().between(0, int(columns.size()) - 1))];
            jailer.setX(columnX(jailer, column));
            // Entered before the page's second jailer is placed, so that he is kept off the first
            // one's spot.
            _ways[&jailer] = {column, column};
            walkJailer(jailer, column);
        }
    }
}

/// A captive stands on his cell's floor under his plate, which the cell's top holds: as tall as the room between
/// them at most, as a rider who would stand over his bars is drawn smaller.
void UIJyLayer::standInCell(View& figure) {
    // In the figure's units, from its bottom, which the page sets below the cell for its plate to come inside.
    constexpr float Floor = 22, Room = 74;
    Node& body = figure.bind("_soldierNode");
    body.setY(Floor);
    // The room above the floor is compared with what the body paints: one that rises 148 above it
    // is scaled by 74 / 148 = 0.5. Smaller bodies keep their size.
    const float above = toLayer(figure, paintedBounds(body)).top() - Floor;
    if (above > Room) body.setScale(Room / above);
}

/// Walks to a column now and then, or stands a while.
void UIJyLayer::walkJailer(Node& jailer, int column) {
    // The animation made in fillPages() is the jailer's first child, which the cast below relies
    // on; without it his walk ends.
    if (jailer.children().empty()) return;
    const std::vector<int> columns = clearColumns(jailer, column);
    const int next = columns[size_t(engine::rng().between(0, int(columns.size()) - 1))];
    // Set before he moves, so the other jailer avoids the whole way and not just its end. The
    // smaller column comes first: a walk from 5 to 2 is kept as (2, 5).
    _ways[&jailer] = std::minmax(column, next);
    auto& body = static_cast<Animation&>(*jailer.children().front());
    if (next == column) {
        body.play("stand", true);
        // He stands for 2 to 5 seconds and then chooses again. The wait runs on the jailer
        // himself.
        jailer.after(float(engine::rng().between(2, 5)), [this, &jailer, column] { walkJailer(jailer, column); });
        return;
    }
    body.play("walk", true);
    // A walk to a higher column mirrors the figure; one to a lower column shows it as drawn.
    body.setScale({next > column ? -1.f : 1.f, 1});
    // One second a column, so every walk has the same speed: from 2 to 6 takes 4 seconds.
    const float seconds = float(std::abs(next - column));
    // The next choice hangs on the end of the move, which keeps a jailer to one walk at a time.
    jailer.run(engine::act::sequence(engine::act::moveTo(seconds, {columnX(jailer, next), jailer.y()}),
                                     engine::act::call([this, &jailer, next] { walkJailer(jailer, next); })));
}

std::vector<int> UIJyLayer::clearColumns(const Node& jailer, int column) const {
    // Where the jailer draws, and where the controls do, as his page stands once it is turned to: the floor's
    // controls stay where they are as the pages go by.
    const auto& pages = bind<PageView>("_pageView");
    // Climbs from the jailer to the node that is his page, one or two levels under the page view.
    const Node* page = &jailer;
    while (page->parent() && page->parent()->parent() != &pages && page->parent() != &pages)
        page = page->parent();
    // The shift from his page to the one in view. It is zero for the current page; for the others
    // it moves the test to where they will stand once turned to.
    const engine::Vec2 turned = pages.page(currentPage()).toWorld({}) - page->toWorld({});
    const engine::Rect drawn = paintedBounds(jailer);
    const float x = jailer.parent()->toWorld(jailer.position()).x;
    // He faces either way: as wide to each side of his feet as the wider side, and his stride wider than he stands.
    constexpr float Stride = 12;
    // With his feet at 200 and his drawing from 170 to 215, the wider side is 30, so half is 30 +
    // 12 = 42.
    const float half = std::max(x - drawn.left(), drawn.right() - x) + Stride;
    const auto placeOf = [&](int at) {
        return jailer.parent()->toWorld({columnX(jailer, at), jailer.y()}).x + turned.x;
    };
    const std::vector<engine::Rect> controls = controlParts(bind("_panelBottom"), engine::director().visibleSize());
    // The strip he sweeps between two columns: with half at 42 and places at 240 and 480, it runs
    // from 198 to 522. Equal columns give the strip of a standing jailer.
    const auto wayOf = [&](int from, int to) {
        const float left = std::min(placeOf(from), placeOf(to)) - half,
                    right = std::max(placeOf(from), placeOf(to)) + half;
        return engine::Rect{{left, drawn.bottom() + turned.y}, {right - left, drawn.size.height}};
    };
    const auto clear = [&](int from, int to) {
        const engine::Rect way = wayOf(from, to);
        return std::ranges::none_of(controls, [&way](const engine::Rect& control) { return overlaps(way, control); });
    };
    // The other walks the same floor, as wide as he: neither walks through the other nor stops on him.
    std::optional<engine::Rect> other;
    for (const auto& [walker, way] : _ways)
        if (walker != &jailer && walker->parent() == jailer.parent()) other = wayOf(way.first, way.second);
    const auto apart = [&](int from, int to) { return !other || !overlaps(wayOf(from, to), *other); };
    std::vector<int> columns;
    // If he stands clear, the whole way must be clear of the controls. If he already stands on
    // one, or nowhere, just the target counts; otherwise each way would fail at its start and he
    // could never walk off. The other jailer is checked along the whole way in both cases.
    for (int to = 1; to < JailerColumns; ++to)
        if ((column > 0 && clear(column, column) ? clear(column, to) : clear(to, to)) &&
            apart(column > 0 ? column : to, to))
            columns.push_back(to);
    // Ends at the first column found, so this fallback offers a single column, the lowest that
    // keeps clear of the other jailer.
    for (int to = 1; columns.empty() && to < JailerColumns; ++to)
        if (apart(column > 0 ? column : to, to)) columns.push_back(to);
    if (columns.empty())
        for (int to = 1; to < JailerColumns; ++to)
            columns.push_back(to);
    // Never empty, as the last fallback takes columns 1 to 7; callers index into it without a
    // test.
    return columns;
}

// Hides captives whose time is up instead of removing them, so pointers and cells stay valid and a
// captive whose time is extended shows again.
void UIJyLayer::refreshTimes() {
    const int64_t at = now();
    for (size_t page = 0; page < _figures.size(); ++page) {
        View& sheet = static_cast<View&>(bind<PageView>("_pageView").page(page));
        for (int slot = 1; slot <= Slots; ++slot) {
            const Figure& figure = _figures[page][size_t(slot - 1)];
            if (!figure.view) continue;
            const int64_t left = figure.entry->time - at;
            const std::string time = fmt::format("_timeText{}", slot);
            figure.view->setVisible(left > 0);
            sheet.setShown(time, left > 0);
            if (left > 0) sheet.setText(time, formatTimeStr(double(left)));
        }
    }
    // Goes with the times, since the lord's last held team may just have come free.
    refreshOutButton();
}

void UIJyLayer::refreshItems() {
    for (int k = 1; k <= int(ITEMS.size()); ++k)
        setText(fmt::format("_amountText{}", k),
                std::to_string(GetItemDataManager().GetItemCount(ITEMS[size_t(k - 1)])));
}

void UIJyLayer::refreshOutButton() {
    const int32_t uid = session().gUid;
    const int64_t at = now();
    // Shown while any team of the lord's is still held here. It searches all entries, so a team
    // beyond the four pages counts too.
    setShown("_outBtn", std::ranges::any_of(_data, [&](const PrisonerEntry& entry) {
                 return ArmyId{entry.id}.uid() == uid && entry.time - at > 0;
             }));
}

/// A team of the lord's held here is freed, or held longer, by what its connection pushes.
void UIJyLayer::followOwnTeam(int team) {
    // Teams are pushed counting from 1, while an army id counts them from 0: team 2 is looked up
    // as 1. The prison times below are indexed by the team as pushed.
    const auto entry = std::ranges::find(_data, ArmyId::of(session().gUid, team - 1).value, &PrisonerEntry::id);
    if (entry == _data.end()) return;
    entry->time = GetMapData().g_teamPrisonTime[team];
    refreshTimes();
}

// Hits

void UIJyLayer::dragItem(int item, const engine::Touch& touch) {
    // One handler for the whole touch of an item: the start makes a hidden icon, moves show it and
    // note the point, and the end decides between a hit and the item's tip.
    auto& panel = bind<Widget>(fmt::format("_touchPanel{}", item));
    switch (touch.phase) {
    case engine::TouchPhase::Began: {
        // Keeps the touch with the panel while the finger is down; the end or a cancel gives it
        // back.
        panel.setSwallowTouches(true);
        _dragMoved = false;
        if (_dragged) std::exchange(_dragged, nullptr)->remove();
        const PropRow& row = tables()._PropDataManager.at(ITEMS[size_t(item - 1)]);
        _dragged = &layout().addChild(engine::make<Sprite>(fmt::format("#{}.png", row.icon)), 20);
        _dragged->setPosition(layout().toLocal(touch.position));
        // Hidden until the first move, so a mere tap doesn't flash the icon.
        _dragged->setVisible(false);
        break;
    }
    case engine::TouchPhase::Moved:
        if (!_dragged) break;
        _dragMoved = true;
        _dragged->setVisible(true);
        _dragged->setPosition(layout().toLocal(touch.position));
        _dropPoint = touch.position;
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled: {
        panel.setSwallowTouches(false);
        if (_dragged) std::exchange(_dragged, nullptr)->remove();
        // Only a drag that leaves the item's own panel lands anywhere.
        if (_dragMoved && !panel.hits(touch.position))
            hitPos(_dropPoint, item);
        else if (!_dragMoved && touch.phase == engine::TouchPhase::Ended)
            showItemTip(bind(fmt::format("_itemSprite{}", item)), ITEMS[size_t(item - 1)]);
        break;
    }
    }
}

// Slots count from 1 and must lie within 1 to 8, as just the page is checked. A captive whose time
// is up is still returned, so hitPos() tests for visibility itself.
UIJyLayer::Figure* UIJyLayer::figureAt(size_t page, int slot) {
    if (page >= _figures.size()) return nullptr;
    Figure& figure = _figures[page][size_t(slot - 1)];
    return figure.view && figure.entry ? &figure : nullptr;
}

void UIJyLayer::hitPos(engine::Vec2 point, int item) {
    const size_t page = currentPage();
    View& sheet = static_cast<View&>(bind<PageView>("_pageView").page(page));
    int slot = 0;
    // The first target that holds the point wins, and finding it ends the loop. The point is in
    // world coordinates, as are the bounds.
    for (int target = 1; target <= Slots && slot == 0; ++target)
        if (sheet.bind(fmt::format("_target{}", target)).worldBounds().contains(point)) slot = target;
    if (slot == 0) return;
    Figure* figure = figureAt(page, slot);
    if (!figure || !figure->view->visible()) return;
    const int32_t itemId = ITEMS[size_t(item - 1)];
    if (GetItemDataManager().GetItemCount(itemId) <= 0) {
        // With none left, just the third prison item opens the shop; for the other two the drop
        // does nothing.
        if (itemId == BuyableItem) OpenUI(UIType_BuyItem, {.goods = {.id = itemId}});
        return;
    }
    // The server wants the id of the stack held, not the item's kind, so without one there is
    // nothing to send.
    const auto stack = GetItemDataManager().GetItemGuid(itemId);
    if (!stack) return;

    const engine::Vec2 at = layout().toLocal(point);
    // The effects start at once and don't wait for the reply, which changes the time alone.
    playAniAndRemove(layout(), at, "T_jy_daojutx.csb", 20);
    Sprite& coin = layout().addChild(engine::make<Sprite>("#UI_gg_tongqian_01.png"), 21);
    coin.setPosition(at);
    Text& copper = coin.add<Text>();
    copper.setFont("fonts/msyh.ttf");
    copper.setFontSize(16);
    copper.setColor(engine::Color{80, 230, 80});
    // The item's val2, cut to a whole number, is the amount shown beside the coin.
    copper.setString(std::to_string(int(tables()._PropDataManager.at(itemId).val2)));
    copper.setAnchor(engine::anchor::Left);
    copper.setPosition({coin.size().width + 4, coin.size().height / 2});
    coin.run(engine::act::sequence(engine::act::moveBy(0.8f, {0, 100}), engine::act::remove()));
    View& shown = *figure->view;
    shown.run(engine::act::sequence(engine::act::tintTo(0.3f, engine::Color{255, 60, 60}),
                                    engine::act::tintTo(0.3f, engine::Color{255, 255, 255})));
    if (Animation* body = figure->body)
        shown.after(0.5f, [body, &shown] {
            // The body falls half a second after the hit and stands up again 0.6 seconds later, at
            // 1.1 seconds in all.
            body->play("Dead");
            shown.after(0.6f, [body] { body->play("Stand", true); });
        });

    // The id is kept rather than the figure, because Open() may have replaced the entries before
    // the reply comes.
    const int32_t army = figure->entry->id;
    request<msg::JyHit>({.army = army, .itemServerId = int32_t(*stack)},
                        onSuccess([this, army](const msg::PrisonTime& reply) {
                            for (PrisonerEntry& entry : _data)
                                if (entry.id == army) entry.time = now() + reply.seconds;
                            refreshTimes();
                        }));
}

// The lord's own teams

void UIJyLayer::jailbreak() {
    const int32_t uid = session().gUid;
    // Searches again at each call instead of keeping a pointer, as the list may change while the
    // lord chooses a team.
    const auto entryOfTeam = [this, uid](int team) -> PrisonerEntry* {
        const auto found = std::ranges::find(_data, ArmyId::of(uid, team - 1).value, &PrisonerEntry::id);
        return found == _data.end() ? nullptr : &*found;
    };
    drawTeam(
        *this, TeamPurpose::Convoy,
        [this, entryOfTeam](std::optional<int> team) {
            if (!team) return;
            PrisonerEntry* entry = entryOfTeam(*team);
            if (!entry) return;
            // The choice accepts any team with an entry, due or not, so one that came free in the
            // meantime is stopped here before a price is asked.
            const int64_t left = entry->time - now();
            if (left <= 0) return;
            const int price = jailbreakPrice(left);
            if (!checkMoneyByType(BuyKind::Gold, price)) return;
            const int32_t army = entry->id;
            // The price is fixed when the question is put: the lord pays what he was shown, even
            // if he takes a while to confirm.
            confirm(formatText("是否越狱？越狱需要花费%d元宝", price), [this, team, price, army] {
                // Must go out before JyOut, which carries the money but no team; the team sent
                // here tells whose jailbreak it is.
                _sendMsg<msg::MapTeam>({.team = *team - 1});
                // Takes the reply without onSuccess(), since a refusal has to reach the tip below
                // as well.
                request<msg::JyOut>({.money = price}, [this, army](const msg::PrisonTime& reply) {
                    const auto entry = std::ranges::find(_data, army, &PrisonerEntry::id);
                    if (entry == _data.end()) return;
                    // A refused jailbreak keeps the prisoner's time, whatever the reply carries.
                    if (reply.result == PacketState::Success) entry->time = now() + reply.seconds;
                    refreshTimes();
                    // A successful reply can still bring seconds left. The team then stays held
                    // with that time, and the lord gets the same tip as for a refusal.
                    if (reply.result != PacketState::Success || reply.seconds > 0)
                        CreateTipAction("您正在被鞭笞，越狱失败！");
                });
            });
        },
        [entryOfTeam](int team) { return entryOfTeam(team) != nullptr; });
}

void UIJyLayer::showRules() {
    auto& dialog = showPopup<Popup>("UIJyDialog.csb");
    int line = 1;
    for (const RuleRow& rule : tables()._prisonrulesConfig) {
        const std::string name = fmt::format("_text{}", line++);
        // The layout has a set number of text lines; the first one it lacks ends the list, and
        // further rules aren't shown.
        if (!dialog.layout().find(name)) break;
        dialog.setText(name, rule.desc);
    }
    dialog.onTap("_closeBtn", [&dialog] { dialog.close(); });
}

} // namespace velmora
