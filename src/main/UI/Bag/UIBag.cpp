/*
 * Shows the lord's items in three tabs and runs the one command that fits the selected item: open,
 * go to a screen, sell or compose. buildLists sorts item ids into a list per tab, the grid draws
 * the current list, and select fills the info panel and sets up the button. The selected item is
 * held by its id and looked up again for each action, as the item table can change in between.
 * Successful actions come back through GameEvent_UIBag_Succeed, which rebuilds the lists and
 * selects again.
 */
#include "main/UI/Bag/UIBag.h"

#include "main/Game/RedPoints.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Framework/Sound.h"
#include "main/UI/Framework/Tips.h"
#include "main/UI/Framework/UITip.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/UI/Toolkit/UnitCard.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/ChineseConvert.h"
#include "main/Utility/Utility.h"
#include "protocol/GuideSteps.h"
#include "protocol/PacketState.h"
#include "protocol/messages/Equipment.h"

namespace velmora {

using namespace engine;

namespace {

constexpr int CELL_COL_ROW = 5, LeastRows = 4;
constexpr int B_STATE_COMMAND = 7, B_STATE_LOOKUP = 8;
// Both the number that must be owned and the number sent with a compose request.
constexpr int PiecesToCompose = 10;
// The item table id that buildLists puts at the head of the fragments tab.
constexpr int LeadingFragment = 15201;
constexpr int ThreeStarQuality = 4;
constexpr Vec2 ScreenCentre{480, 270};
constexpr Color ChosenCaption{248, 222, 154}, OtherCaption{112, 86, 52};
constexpr Color LightGrey{200, 200, 200};
// The command button's x when it stands alone, and when it makes room for the lookup button.
constexpr float CommandMiddle = 190, CommandAside = 284;
constexpr auto EmptyFrame = "#UI_zb_zhuangbeilandi.png", EmptyCell = "#UI_zb_cangku.png", EmptyIcon = "#null.png";
constexpr auto SelectEffect = "csb/texiao/ui/T_u_tubiaoxuanzhong.csb";

// Items whose command leads to another screen; goTo has a target for each of these kinds.
bool isGoTo(int subtype) {
    return subtype == ItemSubtype::GoToRecruit || subtype == ItemSubtype::GoToForge ||
           subtype == ItemSubtype::GoToDrill || subtype == ItemSubtype::GoToSoldiers;
}

// Decides the tab before anything else does, so these kinds never reach the other two lists.
bool isFragmentTab(int subtype) {
    return subtype == ItemSubtype::Currency || subtype == ItemSubtype::HeroSoul ||
           subtype == ItemSubtype::BadgedFragment || subtype == ItemSubtype::Fragment;
}

/// What a free piece sells for: its base price, and for a strengthened one the copper put into it.
int salePrice(const ItemData& item) {
    const PropRow& row = *item._PropData;
    // The cost row looked up is the one below the present level: a piece at level 3 that sells for
    // 100 and whose level 2 row costs 50 gives 150. Levels 0 and 1, and a missing cost row, leave
    // the base price.
    int price = row.sell;
    if (row.isEquipment() && item._ItemEquipLevel >= 2)
        if (const EquipCostRow* cost = tables().equipCost(row.subtype, item._ItemEquipLevel - 1)) price += cost->price;
    return price;
}

} // namespace

UIBag::UIBag()
    : UIBase("UIBag.csb"), _gridView(bind<TableView>("_gridView")), _commandBtn(bind<Button>("_commandBtn")),
      _closeButton(bind<Button>("_closeButton")),
      _rows(_gridView, "BagItem.csb", [this](View& cell, int row) { initCell(cell, row); }) {
    constexpr std::string_view Captions[] = {"道具", "装备", "碎片"};
    // Tabs count from 1 and the captions from 0, hence tab - 1 there, while _tabButtons is indexed
    // by the tab number itself.
    for (int tab = B_STATE_ITEM; tab <= B_STATE_WARRIOR_FRAME; ++tab) {
        Button& button = bind<Button>(fmt::format("_tabButton{}", tab));
        button.setTag(tab);
        _tabButtons[size_t(tab)] = &button;
        setText(fmt::format("_tabName{}", tab), Captions[tab - 1]);
        onTap(button, [this, tab] { switchTab(tab); });
    }
    _closeButton.setTag(6);
    onTap(_closeButton, [this] { closeUI(); });
    // The first item of the grid, the fragments tab, and the card of a hero made from fragments.
    _guideTargets.add("_gridView[0].nameSpace._btn1", [this] { return cellWidget(_gridView, 0, "_btn1"); })
        .add("_commandBtn", _commandBtn)
        .add("_tabButtons[3]", *_tabButtons[B_STATE_WARRIOR_FRAME])
        .add("_nameSpace._confirmButton", [this] { return widgetBelow(_nameSpace.get(), "_confirmButton"); })
        .add("_closeButton", _closeButton);
    _commandBtn.setTag(B_STATE_COMMAND);
    onTap(_commandBtn, [this] { command(); });
    bind("_lookupBtn").setTag(B_STATE_LOOKUP);
    onTap("_lookupBtn", [this] { lookup(); });
    // A press steps once straight away; holding repeats after 0.1 seconds and then every 0.01.
    const HoldRepeat::Pace pace{.after = 0.1, .every = 0.01, .stepOnPress = true};
    // Ten more a step once the button has been held for a second.
    _plus.emplace(*this, bind<Button>("_addButton"), pace, [this](double held) { stepCount(held > 1 ? 11 : 1); });
    _minus.emplace(*this, bind<Button>("_subButton"), pace, [this](double held) { stepCount(held > 1 ? -11 : -1); });
    _gridView.onScrolled([this] { showArrows(); });
}

void UIBag::Open() {
    // 0 is no tab, so the switchTab call below is not dropped as a switch to the tab already
    // shown.
    _tabBtnIndex = 0;
    // Left set from an earlier opening, this would keep the command button dead.
    _sendStart = false;
    _curItemUseNum = 1;
    _itemIndex = 1;
    setShown("_pageListUp", false);
    setShown("_pageListDown", true);
    // Has to come before switchTab, which draws its rows from these lists.
    buildLists();
    showRedPoint();
    switchTab(B_STATE_ITEM);
    showQucickBuy(true, 0, 0, &bind("_panelTop"));
    addUIAction("_bgImage1", UIActionType::Fade);
    addUIAction("_panelLeft", UIActionType::FromLeft);
    addUIAction("_panelRight", UIActionType::FromRight);
    // The event carries the id of a newly made hero, or 0 when there is none to show.
    addEvent(GameEvent_UIBag_Succeed, [this](int32_t unitId) { refresh(unitId); });
}

void UIBag::Close() {
    // A button still held down must not go on stepping the count after the bag has closed.
    _plus->stop();
    _minus->stop();
    showQucickBuy(true, -50, 0);
}

// The lists

void UIBag::buildLists() {
    _propIndex.clear();
    _equipIndex.clear();
    _warriorFrameIndex.clear();
    // Gifts are kept apart from the sorting and put in front of the other items at the end.
    std::vector<uint32_t> gifts;
    for (const auto& [id, item] : GetItemDataManager()._AllItemTable) {
        const PropRow* row = item._PropData;
        if (!row) continue;
        // The order of these tests matters. Fragments are listed whether free or not, while the
        // kinds below must be free. An item that meets none of the tests appears in no tab.
        if (isFragmentTab(row->subtype))
            _warriorFrameIndex.push_back(id);
        else if (!item.isFree())
            continue;
        else if (row->isEquipment())
            _equipIndex.push_back(id);
        else if (row->subtype == ItemSubtype::Gift)
            gifts.push_back(id);
        else if (row->subtype < ItemSubtype::FirstRune || row->subtype == 44)
            _propIndex.push_back(id);
    }
    // Only for ids just taken from the item table, as the result is dereferenced without a test.
    const auto item = [](uint32_t id) -> const ItemData& { return *GetItemDataManager().GetItem(id); };
    std::ranges::stable_sort(_warriorFrameIndex, {}, [&](uint32_t id) { return item(id)._ItemTableID; });
    const auto leading =
        std::ranges::find_if(_warriorFrameIndex, [&](uint32_t id) { return item(id)._ItemTableID == LeadingFragment; });
    // Moves one entry to the front and keeps the order of the rest: 15100, 15201, 15300 becomes
    // 15201, 15100, 15300.
    if (leading != _warriorFrameIndex.end()) std::rotate(_warriorFrameIndex.begin(), leading, leading + 1);
    // Highest table id first and, among pieces of the same id, the highest level first.
    std::ranges::stable_sort(_equipIndex, std::greater{},
                             [&](uint32_t id) { return std::pair(item(id)._ItemTableID, item(id)._ItemEquipLevel); });
    // Ids compared as text, as the catalogue holds them.
    std::ranges::stable_sort(_propIndex, {}, [&](uint32_t id) {
        // Lower quality comes first. Within one quality the text order puts 1000 before 999.
        return std::pair(item(id)._PropData->quality, std::to_string(item(id)._PropData->id));
    });
    _propIndex.insert(_propIndex.begin(), gifts.begin(), gifts.end());
}

const std::vector<uint32_t>& UIBag::currentList() const {
    // Anything but the equipment and fragments tabs, the initial 0 included, reads the item list.
    return _tabBtnIndex == B_STATE_EQUIP           ? _equipIndex
           : _tabBtnIndex == B_STATE_WARRIOR_FRAME ? _warriorFrameIndex
                                                   : _propIndex;
}

/// At least four rows, also for an empty tab.
std::vector<int> UIBag::rowIndexes() const {
    // Rounds up to whole rows: 21 entries give (21 + 4) / 5 = 5 rows, 20 give 4, and an empty list
    // is raised to 4.
    const int rows = std::max(LeastRows, (int(currentList().size()) + CELL_COL_ROW - 1) / CELL_COL_ROW);
    std::vector<int> indexes;
    for (int row = 0; row < rows; ++row)
        indexes.push_back(row);
    return indexes;
}

// Positions count from 1 across the whole tab. Null means an empty cell or an item that has left
// the table, so callers have to test for it.
ItemData* UIBag::entry(int position) const {
    const auto& list = currentList();
    if (position < 1 || position > int(list.size())) return nullptr;
    return GetItemDataManager().GetItem(list[size_t(position - 1)]);
}

void UIBag::initCell(View& cell, int row) {
    for (int slot = 1; slot <= CELL_COL_ROW; ++slot) {
        // Row 2, slot 3 is position 13; rows count from 0 and slots from 1.
        const int position = row * CELL_COL_ROW + slot;
        Button& button = cell.bind<Button>(fmt::format("_btn{}", slot));
        Sprite& icon = cell.bind<Sprite>(fmt::format("_image{}", slot));
        Sprite& frame = cell.bind<Sprite>(fmt::format("_imageBg{}", slot));
        Text& label = cell.bind<Text>(fmt::format("_num{}", slot));
        Node& shine = cell.bind(fmt::format("_shine{}", slot));
        // Cells are drawn again on every refresh, so an effect from the last drawing is removed
        // first.
        shine.removeChildren();
        button.setTag(position);
        const ItemData* item = entry(position);
        // An item without a catalogue row is drawn like an empty cell.
        const PropRow* prop = item ? item->_PropData : nullptr;
        icon.setVisible(prop != nullptr);
        frame.setVisible(prop != nullptr);
        label.setVisible(prop != nullptr);
        button.setImages(EmptyCell);
        if (!prop) {
            // An empty cell takes the touch and does nothing, so it cannot become the selection.
            onTouch(button, [](const Touch&) {});
            continue;
        }
        icon.setImage(GetPropPath(prop->id));
        addWarriorSprite(icon, prop);
        frame.setImage(GetEquipQualityImage(prop->quality));
        label.setString(_tabBtnIndex == B_STATE_EQUIP ? fmt::format("lv{}", item->_ItemEquipLevel)
                                                      : std::to_string(item->_CurrentItemCount));
        if (position == _itemIndex) CreateAnimation(shine, SelectEffect, "animation0", {.loop = true});
        cell.onTap(button, [this, position] { select(position); });
    }
}

void UIBag::select(int position) {
    // Set before the refresh, because initCell compares each position with it to place the
    // selection effect.
    _itemIndex = position;
    _rows.refresh();
    showInfo();
}

void UIBag::showArrows() {
    // The height that does not fit in the view: content of 500 in a view of 200 hides 300. An
    // offset of -300 then gives p = 1, the top, and 0 gives p = 0, the bottom.
    const float hidden = _gridView.content().size().height - _gridView.size().height;
    const float p = hidden > 0 ? -_gridView.offset().y / hidden : 1;
    // Nothing to scroll to, nothing to point at.
    setShown("_pageListUp", hidden > 0 && p < 1);
    setShown("_pageListDown", hidden > 0 && p > 0);
}

void UIBag::switchTab(int tab) {
    if (tab == _tabBtnIndex) return;
    _tabBtnIndex = tab;
    for (int each = B_STATE_ITEM; each <= B_STATE_WARRIOR_FRAME; ++each) {
        _tabButtons[size_t(each)]->setImages(each == tab ? "#UI_gg_yeqian_1.png" : "#UI_gg_yeqian_2.png");
        bind<Text>(fmt::format("_tabName{}", each)).setColor(each == tab ? ChosenCaption : OtherCaption);
    }
    setShown("_itemDesc", tab != B_STATE_EQUIP);
    setShown("_itemPropertyData", tab == B_STATE_EQUIP);
    // A position belongs to one tab's list, so the selection starts over at the first cell.
    _itemIndex = 1;
    // Needs _tabBtnIndex set already, because rowIndexes measures the current tab's list.
    _rows.showFromTop(rowIndexes());
    showArrows();
    // The selection waits for the next frame and is dropped if the bag closes before then.
    scheduler().nextFrame(whileOpen(), [this] { select(_itemIndex); });
}

void UIBag::refresh(int32_t unitId) {
    buildLists();
    _rows.show(rowIndexes());
    // When the last item of a tab has been used up, the selection steps back: position 6 of 6
    // becomes 5. It never goes below 1.
    if (!entry(_itemIndex)) _itemIndex = std::max(1, _itemIndex - 1);
    scheduler().nextFrame(whileOpen(), [this] { select(_itemIndex); });
    if (unitId > 0) {
        // Kept so that the guide can find the confirm button inside the hero's card.
        _nameSpace = playSyntheticWarriorEffect(unitId, {.title = true});
    }
    _sendStart = false;
    showRedPoint();
}

void UIBag::showRedPoint() {
    Node& label = bind("_tabName3");
    // The mark is a child of the caption, so the old one goes first; otherwise each refresh would
    // add another.
    label.removeChildren();
    if (checkRedPointTip(RedPointType::SoulsToMerge))
        createSprite(label, "#UI_gg_tishi.png", {label.size().width + 10, label.size().height});
}

// The info panel

void UIBag::clearInfo() {
    // Blanks the whole panel, because showInfo writes only the parts that the selected item has.
    setText("_itemName", "");
    setImage("_itemIcon", EmptyIcon);
    bind("_itemIcon").removeChildren();
    setText("_itemDesc", "");
    setImage("_itemFrame", EmptyFrame);
    setShown("_priceInfoPanel", false);
    for (int line = 1; line <= 6; ++line)
        setText(fmt::format("_property{}", line), "");
}

void UIBag::showInfo() {
    clearInfo();
    const ItemData* item = entry(_itemIndex);
    if (!item || !item->_PropData) {
        // 0 stands for no selection. Every control that would act on an item is hidden along with
        // it.
        _curItem = 0;
        _commandBtn.setVisible(false);
        setShown("_lookupBtn", false);
        setShown("_changeNumPanel", false);
        _IsMoenyGift = false;
        return;
    }
    // The id is kept rather than the pointer, so that command, lookup and stepCount find the item
    // as it is when they run.
    _curItem = item->_ItemServerID;
    const PropRow& row = *item->_PropData;
    setText("_itemName", row.name);
    setText("_itemDesc", row.desc);
    Sprite& icon = bind<Sprite>("_itemIcon");
    icon.setImage(GetPropPath(row.id));
    addWarriorSprite(icon, &row);
    if (!row.name.empty()) setImage("_itemFrame", GetEquipQualityImage(row.quality));
    bind<Text>("_itemName")
        .setColor(_tabBtnIndex == B_STATE_EQUIP && !row.name.empty() ? qualityColor(row.quality) : LightGrey);
    // An item with no selling price shows no price panel.
    if (row.sell > 0) {
        setShown("_priceInfoPanel", true);
        setText("_itemPrice", std::to_string(salePrice(*item)));
    }
    setupCommand(*item);
    // The six property lines are for equipment alone; the other tabs show the description in their
    // place.
    if (_tabBtnIndex != B_STATE_EQUIP) return;
    // Each word through the text map, as the edition writes it.
    const auto word = [](int entry) { return _T(ChineseEquip(entry)) + " "; };
    const std::array<std::string, 6> values{
        word(5) + _T(ChineseConvert(fmt::format("UIEquip_{}", row.subtype))),
        word(1) + std::to_string(item->_EquipHp),
        word(4) + fmt::format("lv{}", item->_ItemEquipLevel),
        std::to_string(row.star) + _T(ChineseEquip(8)),
        word(2) + std::to_string(item->_EquipAtk),
        word(3) + std::to_string(item->_EquipSpeed),
    };
    for (size_t line = 0; line < values.size(); ++line)
        setText(fmt::format("_property{}", line + 1), values[line]);
}

void UIBag::setupCommand(const ItemData& item) {
    const PropRow& row = *item._PropData;
    _commandBtn.setVisible(true);
    // The button is shared by all items, so its place and state are reset before the item's own
    // changes.
    _commandBtn.setPosition({CommandMiddle, _commandBtn.position().y});
    setShown("_lookupBtn", false);
    _IsMoenyGift = false;
    _commandBtn.setEnabled(true);
    _commandBtn.setBright(true);
    setShown("_changeNumPanel", row.isOpenable());
    // The item's kind is tested before the tab, so openable and go-to items are settled first. A
    // plain item that matches no branch has no command.
    if (row.isOpenable()) {
        setText("_commandBtnText", ChineseConvert("UITitle_11"));
        // Every selection starts again at one, also the reselection after a refresh.
        _curItemUseNum = 1;
        setText("_useCount", "1");
        _IsMoenyGift = true;
    } else if (isGoTo(row.subtype)) {
        setText("_commandBtnText", ChineseConvert("UITitle_17"));
        // Go-to items stay greyed out until the guide has reached the last novice battle.
        const bool ready = guide::lastNoviceBattleReached(session().gGuideStep);
        _commandBtn.setEnabled(ready);
        _commandBtn.setBright(ready);
    } else if (_tabBtnIndex == B_STATE_EQUIP) {
        setText("_commandBtnText", ChineseConvert("UITitle_12"));
        // Equipment that sells for nothing gets no sell button.
        _commandBtn.setVisible(row.sell > 0);
    } else if (_tabBtnIndex == B_STATE_WARRIOR_FRAME) {
        setText("_commandBtnText", ChineseConvert("UITitle_13"));
        if (row.isHeroSoul()) {
            _commandBtn.setPosition({CommandAside, _commandBtn.position().y});
            setShown("_lookupBtn", true);
        }
    } else {
        _commandBtn.setVisible(false);
    }
}

// The command

void UIBag::command() {
    // Set while a use request is under way, so a second tap cannot send the same item again.
    if (_sendStart) return;
    const ItemData* item = GetItemDataManager().GetItem(_curItem);
    if (!item || !item->_PropData) return;
    const PropRow& row = *item->_PropData;
    // These tests must stay in step with setupCommand, which writes the button's text for the same
    // cases.
    if (_tabBtnIndex == B_STATE_ITEM && row.isOpenable()) return openItem(*item);
    if (_tabBtnIndex == B_STATE_ITEM && isGoTo(row.subtype)) return goTo(row.subtype);
    if (_tabBtnIndex == B_STATE_EQUIP) return sell(*item);
    if (_tabBtnIndex != B_STATE_WARRIOR_FRAME) return;
    // Plain fragments become a piece of equipment; whatever else the fragments tab holds is
    // treated as a hero's soul.
    if (row.isFragment()) return compose(*item);
    composeHero(*item);
}

void UIBag::openItem(const ItemData& item) {
    const PropRow& row = *item._PropData;
    if (GetPlayer()._Level < row.lv) {
        showMessage("等级不足，无法开启！");
        return;
    }
    if (row.subtype == 14 || row.subtype == 30) PlaySound(sound::Item);
    if (row.subtype == 19) PlaySound(sound::Gold);
    useItem(item, _curItemUseNum);
}

/// Any reply frees the command again; the refresh that a success brings comes first.
void UIBag::useItem(const ItemData& item, int count) {
    _sendStart = true;
    const int quality = item._PropData->quality;
    // The quality is captured instead of the item, which may be used up by the time the reply
    // comes. It only picks the wording when the hero limit is reached.
    request<msg::UseItem>({int32_t(item._ItemServerID), count}, [this, quality](const msg::UseItem::Reply& reply) {
        _sendStart = false;
        if (reply.result == PacketState::GX_EMORE)
            showMessage(quality == ThreeStarQuality ? "三星武将数量已达上限!" : "四星武将数量已达上限!");
    });
}

void UIBag::goTo(int subtype) {
    closeUI(Closing::AtOnce);
    const auto target = [subtype]() -> std::pair<UIType, double> {
        switch (subtype) {
        case ItemSubtype::GoToRecruit: return {UIType_UIRecruit, 1};
        case ItemSubtype::GoToForge: return {UIType_UISmelt, 0.5};
        case ItemSubtype::GoToDrill: return {UIType_TrainUI, 1};
        default: return {UIType_SoldierUI, 1};
        }
    }();
    // The bag has just been closed, so a timer bound to it would never open the target; this one
    // is bound to no screen.
    scheduler().after(target.second, Lifetime::forever(), [screen = target.first] { OpenUI(screen); });
}

void UIBag::sell(const ItemData& item) {
    // Copied out because the player may answer the question after the item reference has become
    // stale.
    const uint32_t serverId = item._ItemServerID;
    confirm("是否出售该道具", [this, serverId] { request<msg::SellItem>({int32_t(serverId)}); });
}

void UIBag::compose(const ItemData& item) {
    const PropRow& row = *item._PropData;
    // The count is taken by catalogue id, while the request names the item by its server id.
    if (GetItemDataManager().GetItemCount(row.id) < PiecesToCompose) {
        showMessage("所需道具不足");
        return;
    }
    const int target = row.linkedId();
    request<msg::EquipItemMerge>({int32_t(item._ItemServerID), PiecesToCompose}, onSuccess([target] {
                                     // Refreshes the bag with 0, as no hero was made, before the
                                     // popup shows the new piece.
                                     DispatchEvent(GameEvent_UIBag_Succeed, 0);
                                     showGetProps({{target, 1}});
                                 }));
}

void UIBag::composeHero(const ItemData& item) {
    const PropRow& row = *item._PropData;
    auto& heroes = GetCharacterServerDataManager();
    // The refusals run from hero already owned, through the hero limit of the VIP level, to too
    // few pieces. Only the first that applies is shown, and nothing is sent.
    if (heroes.GetLeader(row.linkedId())) return CreateTipAction(*this, ChineseConvert("UITitle_6"), Vec2{480, 320});
    if (heroes.GetLeaderCount() >= tables()._VipDataManager.at(GetPlayer()._VIPLevel).heromax) {
        _useFail = true;
        return CreateTipAction("武将已达上限", ScreenCentre);
    }
    if (GetItemDataManager().GetItemCount(row.id) < PiecesToCompose) {
        _useFail = true;
        showMessage("所需道具不足");
        return;
    }
    PlaySound(sound::Recruit);
    // A hero is made with the same request as opening an item, so the hero limit in useItem's
    // reply applies here too.
    useItem(item, PiecesToCompose);
}

void UIBag::lookup() {
    const ItemData* item = GetItemDataManager().GetItem(_curItem);
    if (!item || !item->_PropData) return;
    // An item linked to no hero has nothing to show.
    if (const int hero = item->_PropData->linkedId(); hero != 0)
        playSyntheticWarriorEffect(hero, {.description = item->_PropData->desc});
}

void UIBag::stepCount(int step) {
    const ItemData* item = GetItemDataManager().GetItem(_curItem);
    if (!item) return;
    // The upper bound is the owned amount, capped by what one request may carry and never below 1,
    // so the range for the count is never empty.
    const int most = std::clamp(int(item->_CurrentItemCount), 1, msg::UseItem::MostAtOnce);
    // A step past either end stops there: 5 with a step of -11 becomes 1.
    _curItemUseNum = std::clamp(_curItemUseNum + step, 1, most);
    setText("_useCount", std::to_string(_curItemUseNum));
}

REGISTER_SCREEN(UIType_BagUI);

} // namespace velmora
