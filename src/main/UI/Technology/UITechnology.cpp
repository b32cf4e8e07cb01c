/*
 * Draws the technology screen: tabs of tiles, a panel with the details of the chosen one, and
 * buttons to start or speed up research. Open builds the tiles of every tab, onSwitchHandler shows
 * those of one tab and selects the first, and a selection goes through onItemTouch to
 * refreshTechInfo. Levels, states and end times are read from the Technology model at each
 * refresh. A timer renews the times and an event redraws the view after changes. Close removes
 * tiles and effects, so the next Open starts afresh.
 */
#include "main/UI/Technology/UITechnology.h"

#include "engine/base/Clock.h"
#include "engine/widgets/ProgressBar.h"
#include "main/Config/UITipConst.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Payment.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Equipment.h"

#include <charconv>

namespace velmora {

using namespace engine;

namespace {

constexpr int TabCount = 4;
constexpr float ItemSide = 128;
constexpr float HeadScale = 1.38f;
constexpr float TitleHeight = 40;

constexpr std::string_view SelectedFrame = "T_u_tubiaoxuanzhong.csb";
constexpr std::string_view ResearchRing = "T_u_yanjiuzhonghuanraoguang.csb";
constexpr std::string_view ResearchCircle = "T_u_yanjiufazhenguangxiao.csb";
constexpr std::string_view BarGlow = "T_u_yanjiuzhongjindutiao3.csb";
constexpr std::string_view BarHead = "T_u_yanjiuzhongjindutiao.csb";
constexpr std::string_view BarFlash = "T_u_yanjiuzhongjindutiao_2.csb";
constexpr std::string_view Finished = "T_u_yanjiuwancheng.csb";

constexpr std::array<std::string_view, TabCount> TabNames{"武将", "士兵", "内政", "军务"};
/// The heads of the grid's columns; the third tab has none, and the fourth one across all.
constexpr std::array<std::array<std::string_view, 4>, TabCount> ColumnTitles{{
    {"盾系武将", "枪系武将", "弓系武将", "统帅"},
    {"盾系士兵", "枪系士兵", "弓系士兵", "进阶"},
    {"", "", "", ""},
    {"", "", "", ""},
}};
constexpr std::string_view LinesTitle = "研究新兵种与操练之法";

// Gives null for a valtype that has no tile in the map, such as one on another tab; callers test
// for it.
TechItem* itemOf(const std::map<int, TechItem*>& items, int valtype) {
    const auto found = items.find(valtype);
    return found == items.end() ? nullptr : found->second;
}

std::string effectPath(std::string_view name) {
    return fmt::format("csb/texiao/ui/{}", name);
}

Technology& model() {
    return GetServerTechnologyDataManager();
}

// The stored time is the moment at which research ends, so the result turns negative once that has
// passed. A stored time of 0 means that nothing is running, which callers check for themselves.
int64_t secondsLeft(int valtype) {
    return model().getTechData(valtype).time - wallClock().now();
}

/// Column and row of a "column;row" cell.
std::pair<int, int> cellOf(std::string_view list) {
    // "2;3" gives column 2 and row 3. Without a semicolon the cell is {1, 1}, and a part that atoi
    // reads as 0 or less is raised to 1, so positions derived from it don't become negative.
    const size_t split = list.find(';');
    if (split == std::string_view::npos) return {1, 1};
    return {std::max(1, std::atoi(std::string(list.substr(0, split)).c_str())),
            std::max(1, std::atoi(std::string(list.substr(split + 1)).c_str()))};
}

} // namespace

TechItem::TechItem(int valtype) : View(Layout), valtype(valtype) {
    // The tile leaves the touch to what lies beneath it as well; createItem then tells a tap from
    // other touches.
    _touchPanel.setSwallowTouches(false);
    _headImage.setScale(HeadScale);
    // Made once and hidden; refreshItems only switches its visibility. Creation may give nothing,
    // hence the checks before each use.
    _researchingEffect = CreateAnimation(*this, effectPath(ResearchRing), "animation0",
                                         {.position = size().center() + Vec2{0, 10}, .loop = true, .zOrder = -1});
    if (_researchingEffect) _researchingEffect->setVisible(false);
}

UITechnology::UITechnology() : UIBase("UITech.csb") {
    onTap(_closeBtn, [this] { closeUI(); });
    onTap(_researchBtn, [this] { onResearchBtnClick(); });
    onTap(_speedupBtn, [this] { onSpeedupBtnClick(); });
    for (int tab = 1; tab <= TabCount; ++tab)
        setText(fmt::format("_checkText{}", tab), TabNames[size_t(tab - 1)]);
    _guideTargets.add("_checkBox2", _checkBox2)
        .add("_checkBox4", _checkBox4)
        .add("_items[_curTechType]._ns._touchPanel",
             [this]() -> engine::Widget* {
                 // Looked up at each request, because the selected tile changes while the guide
                 // runs. With no selection the result is null.
                 const auto tile = _curTechType ? _items.find(*_curTechType) : _items.end();
                 return tile != _items.end() ? &tile->second->_touchPanel : nullptr;
             })
        .add("_researchBtn", _researchBtn)
        .add("_speedupBtn", _speedupBtn)
        .add("_closeBtn", _closeBtn);
}

engine::Handle<engine::Widget> UITechnology::guideTarget(std::string_view name) {
    if (auto found = _guideTargets.find(name)) return found;
    constexpr std::string_view Head = "_items[", Tail = "]._ns._touchPanel";
    if (!name.starts_with(Head) || !name.ends_with(Tail)) return {};
    // What is left between head and tail: "_items[12]._ns._touchPanel" gives "12". The whole of it
    // must be a number, so "12a" and an empty pair of brackets find no target.
    const std::string_view number = name.substr(Head.size(), name.size() - Head.size() - Tail.size());
    int type = 0;
    const auto [end, failed] = std::from_chars(number.data(), number.data() + number.size(), type);
    if (failed != std::errc() || end != number.data() + number.size()) return {};
    // Searches the shown tab only, so a tile of another tab is not found by its number.
    const auto tile = _items.find(type);
    return tile != _items.end() ? &tile->second->_touchPanel : nullptr;
}

// Lists the icons of tab 1 only, as that is the tab Open starts with.
std::vector<std::string> UITechnology::preloads() const {
    std::vector<std::string> files{std::string(TechItem::Layout)};
    for (const auto name : {SelectedFrame, ResearchRing, ResearchCircle, BarGlow, BarHead})
        files.push_back(effectPath(name));
    // The icons of those not yet open show in grey.
    for (const TechGroup* group : getTechListByType(1)) {
        files.push_back(fmt::format("#{}.png", group->icon));
        files.push_back(engine::Images::grayOf(files.back()));
    }
    return files;
}

void UITechnology::Open() {
    // The tiles must exist before onSwitchHandler, which takes its tab's tiles from _allTechItems.
    createAllItems();
    _tabs.mark(1);
    onSwitchHandler(1);
    _timerHandler = every(1, [this] {
        refreshTime();
        refreshItemTime();
    });
    showQucickBuy(true, 0, 0, &bind("_panelTop"));
    addUIAction("_bgImage1", UIActionType::Fade);
    addUIAction(_rightBg, UIActionType::FromRight);
    addUIAction("_panelRight", UIActionType::FromRight);
    addUIAction("_leftBgImage", UIActionType::FromLeft);
    addUIAction("_panelTop", UIActionType::FromAbove);
    addEvent(GameEvent_UITechnology_Open, [this] { updateView(); });
}

void UITechnology::Close() {
    // The timer stops first, since its callback walks the tiles that are removed next.
    _timerHandler.stop();
    for (auto& [tab, items] : _allTechItems)
        for (auto& [valtype, item] : items)
            item->remove();
    _allTechItems.clear();
    // _items holds the same pointers as _allTechItems, so both maps are emptied once the tiles are
    // gone.
    _items.clear();
    _listView.removeChildren();
    removeEffect(_imageEffect);
    removeEffect(_shineEffect);
    removeEffect(_barGlowEffect);
    // With no selection, refreshTime returns early and a late research reply does not redraw the
    // panel.
    _curTechType.reset();
    showQucickBuy(true, -50, 0);
}

// The handle is emptied as well, because refreshTechInfo creates an effect only where its handle
// is empty.
void UITechnology::removeEffect(Handle<Animation>& effect) {
    effect.remove();
    effect = {};
}

// Groups without level data are left out, so they get neither a tile nor a share in the tab's dot.
std::vector<const TechGroup*> UITechnology::getTechListByType(int tab) {
    std::vector<const TechGroup*> groups;
    for (const auto& [valtype, group] : model().getAllTechs())
        if (group.type == tab && !group.data.empty()) groups.push_back(&group);
    return groups; // a map: ascending by valtype
}

void UITechnology::createAllItems() {
    for (int tab = 1; tab <= TabCount; ++tab)
        for (const TechGroup* group : getTechListByType(tab))
            _allTechItems[tab][group->valtype] = createItem(group->valtype);
}

TechItem* UITechnology::createItem(int valtype) {
    // The list view owns the tile; the maps keep plain pointers that are valid until Close removes
    // it.
    TechItem& item = _listView.addChild(make<TechItem>(valtype));
    item.setVisible(false);
    // The handler below keeps a reference to this entry, so it has to stay in place for as long as
    // the tile can be touched.
    TouchTap& tap = _taps[valtype];
    onTouch(item._touchPanel, [this, valtype, &tap](const Touch& touch) {
        tap.touch(touch);
        if (touch.phase == TouchPhase::Ended && tap.isTap()) onItemTouch(valtype);
    });
    return &item;
}

void UITechnology::onSwitchHandler(int tab) {
    _curTabIndex = tab;
    // A copy of the map, not of the tiles: both maps point to the same ones.
    _items = _allTechItems[tab];

    const bool titled = tab != 3;
    _titleNode.setVisible(titled);
    for (int column = 1; column <= 4; ++column)
        setText(fmt::format("_titleText{}", column), ColumnTitles[size_t(tab - 1)][size_t(column - 1)]);
    setText("_titleWide", tab == 4 ? LinesTitle : "");
    // Without column heads the list moves up by TitleHeight to take their place.
    _listView.setPosition({_listBase.x, _listBase.y + (titled ? 0 : TitleHeight)});

    for (auto& [shownTab, items] : _allTechItems)
        for (auto& [valtype, item] : items)
            item->setVisible(false);
    // Rows stand in the order in which their numbers first come up along the valtypes.
    std::vector<int> rows;
    for (auto& [valtype, item] : _items) {
        const auto [column, row] = cellOf(model().getTechCfg(valtype).list);
        auto at = std::ranges::find(rows, row);
        if (at == rows.end()) at = rows.insert(rows.end(), row);
        const auto line = float(at - rows.begin());
        // Clears marks left from the last time this tab was shown. _curTabIndex is already set, so
        // the lookup finds the tiles of the new tab.
        dettachSelected(valtype);
        if (item->_completeEffect) removeEffect(item->_completeEffect);
        item->setPosition({float(column - 1) * ItemSide + 2, _listView.size().height - (line + 1) * ItemSide + 2});
        item->setVisible(true);
    }
    refreshItems();
    // The old selection belongs to the tab just left. It is dropped before onItemTouch, which
    // would otherwise try to unmark it on the new tab.
    _curTechType.reset();
    if (!_items.empty()) onItemTouch(_items.begin()->first);
    refreshItemTime();
}

void UITechnology::refreshItems() {
    for (auto& [valtype, item] : _items) {
        const TechGroup& group = model().getTechCfg(valtype);
        item->_headImage.setImage(fmt::format("#{}.png", group.icon));
        // Each tile is first put back to a neutral look, so the state branches below only switch
        // on what they need and nothing from an earlier state remains.
        item->_headImage.setGray(false);
        item->_nameText.setString(fmt::format("{}{}", _T(group.techname), model().getTechLevel(valtype)));
        item->_researchingImage.setVisible(false);
        item->_timeText.setVisible(false);
        item->_limitText.setVisible(false);
        item->_completeImage.setVisible(false);
        if (item->_researchingEffect) item->_researchingEffect->setVisible(false);

        const Technology::State state = model().getState(valtype);
        if (state == Technology::NORMAL) {
            // The sprite is kept over repeated refreshes and made only when missing; any state
            // other than NORMAL removes it.
            if (!item->_tipSprite)
                item->_tipSprite = &createSprite(*item, "#UI_gg_tishi.png",
                                                 Vec2{item->size().width - 18, item->size().height - 18}, 2);
        } else if (item->_tipSprite) {
            item->_tipSprite->remove();
            item->_tipSprite = nullptr;
        }
        if (state == Technology::UNOPEN) {
            // The unlock level comes from the row of the next level, the one that is still closed.
            item->_limitText.setString(
                formatText("%s级解锁", std::to_string(model().getNextLevelCfg(valtype)->unval1)));
            item->_limitText.setVisible(true);
            item->_headImage.setGray(true);
        } else if (state == Technology::RESEARCHING) {
            item->_timeText.setVisible(true);
            if (item->_researchingEffect) item->_researchingEffect->setVisible(true);
        } else if (state == Technology::MAX) {
            item->_completeImage.setVisible(true);
        }
    }
    // The dots on the tabs depend on the same states, so they are renewed along with the tiles.
    updateTip();
}

// True as soon as one group of the tab is in the NORMAL state, the same state that gives a tile
// its own sprite.
bool UITechnology::checkByType(int tab) const {
    for (const TechGroup* group : getTechListByType(tab))
        if (model().getState(group->valtype) == Technology::NORMAL) return true;
    return false;
}

void UITechnology::updateTip() {
    for (int tab = 1; tab <= TabCount; ++tab) {
        Node& box = _tabs[tab];
        // The old dot is found by name and removed before a new one may be added, so repeated
        // calls don't pile them up.
        if (Node* dot = box.find("_tabDot")) dot->remove();
        if (checkByType(tab))
            createSprite(box, "#UI_gg_tishi.png", Vec2{box.size().width - 12, box.size().height - 10}, 3)
                .setName("_tabDot");
    }
}

void UITechnology::onItemTouch(int valtype) {
    attachSelected(valtype);
    refreshTechInfo(valtype);
}

void UITechnology::attachSelected(int valtype) {
    // The old mark goes before _curTechType is overwritten, as the old value is needed to find its
    // tile.
    if (_curTechType) dettachSelected(*_curTechType);
    _curTechType = valtype;
    TechItem* item = itemOf(_items, valtype);
    if (!item) return;
    if (item->_selected) item->_selected->remove();
    item->_selected = CreateAnimation(item->_frameImage, effectPath(SelectedFrame), "animation0", {.loop = true});
    if (item->_selected) item->_selected->setScale(HeadScale);
}

void UITechnology::dettachSelected(int valtype) {
    TechItem* item = itemOf(_allTechItems[_curTabIndex], valtype);
    if (item && item->_selected) {
        item->_selected->remove();
        item->_selected = {};
    }
}

void UITechnology::refreshTechInfo(int valtype) {
    const TechGroup& group = model().getTechCfg(valtype);
    const TechnologyRow* current = model().getCurLevelCfg(valtype);
    const TechnologyRow* next = model().getNextLevelCfg(valtype);

    // No current row means level 0: the text of the next row then tells what the first level will
    // bring.
    if (!current) {
        _curDesText.setString("未研究");
        _nextDesText.setString(next ? next->desc : "");
        _nameText.setString(fmt::format("{} lv.{}", _T(group.techname), 0));
    } else {
        _curDesText.setString(current->desc);
        // A desc1 of "0" marks a level with nothing after it, and the finished text is shown in
        // its place.
        _nextDesText.setString(current->desc1 == "0" ? "已完成" : current->desc1);
        _nameText.setString(fmt::format("{} lv.{}", _T(group.techname), current->lv));
    }

    // The panel is set to the look of NORMAL here; the switch below changes only what another
    // state needs, which is why its NORMAL case is empty.
    _speedupBtn.setVisible(false);
    _researchBtn.setVisible(true);
    _researchBtn.setEnabled(true);
    _researchBtn.setBright(true);
    _tipText.setVisible(false);
    _costPanel.setVisible(true);
    _needTime.setVisible(true);
    _nextDesText.setVisible(true);
    _timeBar.setPercent(0);
    _timeBarPanel.setVisible(false);
    _shinePanel.setVisible(false);
    _techImage.setImage(fmt::format("#{}.png", group.icon));

    if (next) {
        _needTime.setString(formatText("时间需要 %s", formatTimeStr(next->time)));
        _costText.setString(std::to_string(next->silver));
    } else {
        _needTime.setVisible(false);
        _costPanel.setVisible(false);
    }

    switch (model().getState(valtype)) {
    case Technology::UNOPEN:
    case Technology::MAX:
        _researchBtn.setEnabled(false);
        _researchBtn.setBright(false);
        break;
    case Technology::RESEARCHING:
        _costPanel.setVisible(false);
        _needTime.setVisible(false);
        _researchBtn.setVisible(false);
        _speedupBtn.setVisible(true);
        _tipText.setVisible(true);
        _timeBarPanel.setVisible(true);
        _shinePanel.setVisible(true);
        // The three effects are created at the first view of a running research and then reused.
        // Their handles stay filled until Close, so changing between tiles adds no second copy.
        if (!_imageEffect)
            _imageEffect = CreateAnimation(_shinePanel, effectPath(ResearchCircle), "animation0", {.loop = true});
        if (!_barGlowEffect)
            _barGlowEffect = CreateAnimation(bind("_barGlow"), effectPath(BarGlow), "animation0", {.loop = true});
        if (!_shineEffect)
            _shineEffect = CreateAnimation(bind("_barHead"), effectPath(BarHead), "animation0", {.loop = true});
        break;
    case Technology::NORMAL: break;
    }
    refreshTime();
}

void UITechnology::refreshTime() {
    if (!_curTechType) return;
    const int valtype = *_curTechType;
    // Nothing is running, so the bar stays at the 0 that refreshTechInfo has set.
    if (model().getTechData(valtype).time == 0) return;
    const int64_t left = secondsLeft(valtype);
    const TechnologyRow* next = model().getNextLevelCfg(valtype);
    // At least 1, so that the division below can't be by zero, also when there is no next row.
    const double duration = next ? std::max(next->time, 1) : 1;
    // With a duration of 600 and 150 left, the bar stands at 100 - 25 = 75. An overdue research
    // has a negative rest, and the clamp holds it at 100.
    const float percent = std::clamp(100.f - float(std::floor(double(left) / duration * 100)), 0.f, 100.f);
    _timeBar.setPercent(percent);
    Node& head = bind("_barHead");
    // The glow follows the end of the bar: at 75 percent of a panel 300 wide its x is 225.
    head.setPosition({_timeBarPanel.size().width * percent / 100, head.position().y});
    _tipText.setString(formatText("剩余时间 %s", formatTimeStr(double(left))));
    if (left == 1) showShineBar();
}

void UITechnology::showShineBar() {
    Animation& flash = playAniAndRemove(_timeBarPanel, _timeBarPanel.size().center(), BarFlash);
    flash.setTimeSpeed(0.5f);
}

void UITechnology::refreshItemTime() {
    // A tile with no running research keeps its text as it is; one that is overdue shows zero
    // until the model changes.
    for (auto& [valtype, item] : _items)
        if (model().getTechData(valtype).time != 0 && secondsLeft(valtype) >= 1)
            item->_timeText.setString(formatTimeStr(double(secondsLeft(valtype))));
        else if (model().getTechData(valtype).time != 0)
            item->_timeText.setString(formatTimeStr(0));
}

void UITechnology::updateView() {
    // Refreshed before the completion effects, so the tiles already show the new state when those
    // play.
    refreshItems();
    if (_curTechType) refreshTechInfo(*_curTechType);
    for (const int valtype : model().getCompleteTechs())
        showCompleteEffect(valtype);
}

void UITechnology::showCompleteEffect(int valtype) {
    TechItem* item = itemOf(_items, valtype);
    if (!item) return; // on another tab
    if (item->_completeEffect) removeEffect(item->_completeEffect);
    // Close may remove the tile during the delay; the handle lets the callback notice that and
    // stop.
    Handle<TechItem> alive(item);
    item->after(1, [alive] {
        if (!alive) return;
        Animation& effect = playAniAndRemove(*alive.get(), alive->size().center(), Finished, 4);
        effect.setTimeSpeed(0.5f);
        // Kept so that a tab switch or a further completion can take away an effect that is still
        // playing.
        alive->_completeEffect = &effect;
    });
}

void UITechnology::onResearchBtnClick() {
    if (!_curTechType) return;
    const TechnologyRow* next = model().getNextLevelCfg(*_curTechType);
    // Without a next level there is no row id to send.
    if (!next) return;
    if (!isSilverFull(next->silver)) return CreateTipAction("金币不足");
    // Disabled while the request is under way, so a second tap does not send it again.
    _researchBtn.setEnabled(false);
    // Any reply gives the button back: a refusal must not leave it dead.
    request<msg::TechResearch>({next->id}, [this](const msg::TechResearch::Reply&) {
        _researchBtn.setEnabled(true);
        _researchBtn.setBright(true);
        // Comes after the button is enabled, because refreshTechInfo may disable or hide it again
        // to suit the new state.
        if (_curTechType) refreshTechInfo(*_curTechType);
    });
}

void UITechnology::onSpeedupBtnClick() {
    if (!_curTechType) return;
    const int valtype = *_curTechType;
    const TechProgress progress = model().getTechData(valtype);
    if (progress.time == 0) return;
    // An overdue research counts as 0 seconds left and so costs nothing.
    const int64_t left = std::max<int64_t>(secondsLeft(valtype), 0);
    // Rounds up to whole gold. If one gold buys 600 seconds, 600 left cost 1 and 601 left cost
    // (601 + 599) / 600 = 2.
    const int64_t cost = (left + msg::TechResearch::SecondsPerGold - 1) / msg::TechResearch::SecondsPerGold;
    if (GetPlayer()._Gold < cost) return OpenRechargeTip();
    std::string text = _T(tables().GetTipDataManager(UI_kj_01)) + _T("。每10分钟1元宝");
    if (const size_t at = text.find("@number"); at != std::string::npos)
        text.replace(at, std::string_view("@number").size(), std::to_string(cost));
    // The row named by the running research has priority; the next level's row serves when the
    // progress names none.
    const int32_t rowId = progress.research != 0 ? progress.research : model().getNextLevelCfg(valtype)->id;
    // The id is captured by value, so the answer still applies to this research if the selection
    // has changed by then. Speeding up sends the same message as starting.
    confirm(text, [this, rowId] { request<msg::TechResearch>({rowId}); });
}

bool UITechnology::isSilverFull(int64_t amount) {
    return GetPlayer()._Silver >= amount;
}

REGISTER_SCREEN(UIType_Technology);

} // namespace velmora
