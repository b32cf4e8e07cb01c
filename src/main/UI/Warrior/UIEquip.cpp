#include "main/UI/Warrior/UIEquip.h"

#include "main/Config/UITipConst.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Framework/UITip.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Formatting.h"
#include "main/UI/Toolkit/Sound.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/UI/Toolkit/Tips.h"
#include "main/UI/Toolkit/Touch.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/ChineseConvert.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Equipment.h"

namespace velmora {

using namespace engine;

namespace {

constexpr int EQUIP_WARRIORTAB = HeroTab, EQUIP_SKILLTAB = SkillTab, EQUIP_EQUIPTAB = EquipTab,
              EQUIP_STRENGTAB = StrengthenTab, EQUIP_RECASTTAB = RecastTab;
constexpr int Columns = 5, LeastRows = 3;
constexpr float RowHeight = 78, GridWidth = 420;
constexpr int RecastQuality = 4;
constexpr double GuardSeconds = 0.5, StrengPace = 0.25;
constexpr int UnrecastableSeries = 16; ///< item ids 1600 to 1699
constexpr Vec2 ScreenCentre{480, 270};
constexpr auto Sound_26 = "Sound_26"; // a strengthening goes out: a hammer on the anvil
constexpr auto Sound_28 = "Sound_28"; // a recast goes out: the piece back into the fire
constexpr auto EmptyFrame = "#UI_zb_zhuangbeilandi.png", EmptyCell = "#UI_zb_cangku.png", EmptyIcon = "#null.png";
constexpr auto SlotMark = "#UI_gg_kechuandai.png", HeroTip = "#UI_gg_tishi.png";
constexpr auto SelectEffect = "csb/texiao/ui/T_u_tubiaoxuanzhong.csb";
constexpr Color ChosenCaption{248, 222, 154}, ChosenOutline{73, 46, 48};
constexpr Color OtherCaption{112, 86, 52}, OtherOutline{50, 33, 24};

/// The subtype of the items that fit slot 1 to 8.
constexpr int EQUIP_POS(int slot) {
    return slot + 1;
}

std::string EQUIP_NAMES(int subtype) {
    return ChineseConvert(fmt::format("UIEquip_{}", subtype));
}

const PropRow* rowOf(const ItemData* item) {
    return item ? item->_PropData : nullptr;
}

int qualityOf(const ItemData* item) {
    const PropRow* row = rowOf(item);
    return row ? row->quality : 0;
}

void enable(Widget& button, bool enabled) {
    button.setEnabled(enabled);
    button.setBright(enabled);
}

/// A piece's picture and frame, or the empty ones.
void showPiece(Sprite& frame, Sprite& icon, const PropRow* row) {
    frame.setImage(row ? GetEquipQualityImage(row->quality) : EmptyFrame);
    icon.setImage(row ? GetPropPath(row->id) : EmptyIcon);
}

/// The best first: the piece worn in the slot, then quality, then level.
void sortCandidates(std::vector<uint32_t>& ids) {
    const auto keys = [](uint32_t id) {
        const ItemData* item = GetItemDataManager().GetItem(id);
        return std::tuple(item ? item->_ItemUsed : 0, qualityOf(item), item ? item->_ItemEquipLevel : 0);
    };
    std::ranges::stable_sort(ids, std::greater{}, keys);
}

} // namespace

UIEquip::UIEquip()
    : UIBase("UIEquip.csb"), _equipButton(bind<Button>("_equipButton")), _closeButton(bind<Button>("_closeButton")),
      _roster(*this, "_warriorNum",
              {.selected = [this] { return _curSelectWarrriorIndex; },
               .marks = [this](View& cell, int32_t heroId) { heroMarks(cell, heroId); },
               .tapped = [this](int position) { warriorListTouchEvent(position); }}),
      _tabs(*this, "_buttonTab", 5, [this](int tab) { changeInfoByTab(tab); }) {
    constexpr std::string_view Captions[] = {"武将", "技能", "装备", "强化", "重铸"};
    for (int tab = 1; tab <= 5; ++tab) {
        setText(fmt::format("_tabNameText{}", tab), Captions[tab - 1]);
        bind(fmt::format("_buttonTab{}", tab)).setTag(tab + 9);
    }
    for (int slot = 1; slot <= EquipSlotCount; ++slot) {
        Button& button = bind<Button>(fmt::format("_equipBtn{}", slot));
        button.setTag(EQUIP_POS(slot));
        onTap(button, [this, slot] {
            _hasCommit = false;
            selectCurEquip(slot);
        });
    }
    onTap(_equipButton, [this] { clickEquipBtnCallBack(); });
    _guideTargets.add("_equipButton", _equipButton).add("_closeButton", _closeButton);
    onTap("_equipAllButton", [this] { takeEquipAllBtnCallBack(); });
    onTap("_unloadAllButton", [this] { unloadEquipAllBtnCallBack(); });
    onTap("_recastButton", [this] { clickRecastBtnCallBack(); });
    onTap(_closeButton, [] {
        CloseUI(UIType_EquipUI, Closing::AtOnce);
        SetVisible(UIType_WarriorUI, true);
        CloseUI(UIType_WarriorUI);
    });
    const HoldRepeat::Pace pace{.after = StrengPace, .every = StrengPace, .stepOnPress = false};
    _strengHold.emplace(*this, bind<Button>("_strengButton"), pace, [this](double) { sendStrengMessage(1); });
    _strengHold->mayRepeat = [this] { return strengPressed(1); };
    _strengHold->released = [this](bool) {
        if (_hasCommit) clickStrengBtnCallBack(1);
    };
    _strengAllHold.emplace(*this, bind<Button>("_strengAllButton"), pace, [this](double) { sendStrengMessage(2); });
    _strengAllHold->mayRepeat = [this] { return strengPressed(2); };
    _strengAllHold->released = [this](bool tap) {
        if (tap && _hasCommit) clickStrengBtnCallBack(2);
    };
    auto& grid = bind<ScrollView>("_equipListView");
    grid.setBounce(false);
}

void UIEquip::Open(const UIEquipArgs& args) {
    _offpos = args.offset.value_or(Vec2{});
    _strengHold->stop();
    _strengAllHold->stop();
    _curSelectEquipIndex = 1;
    _curSelectWarrriorIndex = std::max(args.selected, 1);
    _curSelectWarrriorId = -1;
    _curSelectTab = 0;
    _selectMaterialCount = 0;
    _takeType = -1;
    _hasCommit = false;
    _slotShine = CreateAnimation(bind("_equipButtonPanel"), SelectEffect, "animation0", {.loop = true});
    if (_slotShine) _slotShine->setVisible(false);
    refreshWarriorList();
    setShown("_pageListUp", false);
    setShown("_pageListDown", true);
    showQucickBuy(true, 0, 0, &bind("_panelTop"));
    changeWarriorIndex(_curSelectWarrriorIndex);
    changeInfoByTab(std::clamp(args.tab, EQUIP_EQUIPTAB, EQUIP_RECASTTAB));
    if (args.offset) reOpenSetPos(*args.offset);
}

void UIEquip::Close() {
    _strengHold->stop();
    _strengAllHold->stop();
    showQucickBuy(true, -50, 0);
    _equipList.clear();
    if (_slotShine) _slotShine->remove();
    if (_candidateShine) _candidateShine->remove();
    bind("_figureNode").removeChildren();
}

// The hero list

void UIEquip::refreshWarriorList() {
    _roster.resortWarriorList();
    // Several heroes may have left at once.
    _curSelectWarrriorIndex = std::clamp(_curSelectWarrriorIndex, 1, std::max(int(_roster.ids().size()), 1));
    _roster.refreshWarriorListView();
    _roster.scrollTo(_offpos);
    _roster.showCount();
    _roster.showArrows();
    scheduler().nextFrame(whileOpen(), [this] { checkUpdate(_curSelectWarrriorId, false); });
}

/// The lord's own hero carries the badge, and one with a slot that a free piece would fill the tip.
void UIEquip::heroMarks(View& cell, int32_t heroId) {
    cell.setShown("_flag", heroId == GetPlayer()._HeadId);
    cell.setImage("_flag", "#UI_wj_guashuai_jiaobiao.png");
    Node& head = cell.bind("_head");
    if (Node* tip = head.childByName("_heroTip")) tip->remove();
    if (checkUpdate(heroId, true)) createSprite(head, HeroTip, {30, 30}, 5).setName("_heroTip");
}

void UIEquip::warriorListTouchEvent(int position) {
    changeSelectWarrior(position);
    _roster.refresh();
    _roster.pulse(position);
    checkUpdate(_curSelectWarrriorId, false);
}

void UIEquip::updateTip() {
    _roster.refresh();
}

void UIEquip::changeWarriorIndex(int index) {
    _curSelectWarrriorIndex = index;
    refreshWarriorList();
    if (_roster.ids().empty()) return;
    _curSelectWarrriorId = _roster.ids()[size_t(_curSelectWarrriorIndex - 1)];
    _roster.refresh();
}

void UIEquip::changeSelectWarrior(int position) {
    const auto& heroes = _roster.ids();
    if (heroes.empty()) return;
    _curSelectWarrriorIndex = std::clamp(position, 1, int(heroes.size()));
    _curSelectWarrriorId = heroes[size_t(_curSelectWarrriorIndex - 1)];
    const WuJiangData* hero = curWarrior();
    if (!hero) return;
    setText("_warriorName", hero->_CharacterData->name);
    bind<Text>("_warriorName").setColor(qualityColor(hero->_CharacterData->quality));
    Node& figure = bind("_figureNode");
    figure.removeChildren();
    CreateAnimation(figure, fmt::format("csb/quanshenxiang/{}.csb", hero->_CharacterData->bodyImage), "animation0",
                    {.loop = true});
    initWarriorEquip();
    selectCurEquip(_curSelectEquipIndex);
}

void UIEquip::reOpenSetPos(Vec2 offset) {
    _offpos = offset;
    _roster.scrollTo(offset);
    showQucickBuy(true, 0, 0, &bind("_panelTop"));
}

bool UIEquip::checkUpdate(int32_t heroId, bool isUpdate) {
    for (int slot = 1; slot <= EquipSlotCount; ++slot)
        bind(fmt::format("_bodyImage{}", slot)).removeChildren();
    const auto slots = GetCharacterServerDataManager().GetWarriorEquipPos(heroId);
    if (!isUpdate)
        for (const int slot : slots) {
            Node& image = bind(fmt::format("_bodyImage{}", slot));
            createSprite(image, SlotMark, image.size().center() + Vec2{22, 22});
        }
    return !slots.empty();
}

// The slots

WuJiangData* UIEquip::curWarrior() const {
    return GetCharacterServerDataManager().GetLeader(_curSelectWarrriorId);
}

ItemData* UIEquip::slotItem(int slot) const {
    const WuJiangData* hero = curWarrior();
    if (!hero || slot < 1 || slot > EquipSlotCount || hero->_Equip[slot] == 0) return nullptr;
    return GetItemDataManager().GetItem(hero->_Equip[slot]);
}

void UIEquip::initWarriorEquip() {
    if (!curWarrior()) return;
    for (int slot = 1; slot <= EquipSlotCount; ++slot) {
        Button& button = bind<Button>(fmt::format("_equipBtn{}", slot));
        Sprite& image = bind<Sprite>(fmt::format("_bodyImage{}", slot));
        Text& level = bind<Text>(fmt::format("_equipLevelText{}", slot));
        const ItemData* worn = slotItem(slot);
        const PropRow* row = rowOf(worn);
        button.setImages(row ? GetEquipQualityImage(row->quality) : EmptyFrame);
        image.setImage(row ? GetPropPath(row->id) : fmt::format("#UI_zb_zhuangbeilan_{}.png", slot));
        if (row)
            fitInto(image, 72);
        else
            image.setScale(1);
        level.setVisible(row != nullptr);
        if (row) level.setString(fmt::format("lv{}", worn->_ItemEquipLevel));
    }
}

void UIEquip::selectCurEquip(int slot) {
    _curSelectEquipIndex = std::clamp(slot, 1, int(EquipSlotCount));
    if (_slotShine) {
        _slotShine->setVisible(true);
        _slotShine->setPosition(bind(fmt::format("_equipBtn{}", _curSelectEquipIndex)).position());
    }
    if (_curSelectTab == EQUIP_STRENGTAB)
        refreshStrengInfo();
    else if (_curSelectTab == EQUIP_RECASTTAB)
        refreshRecastInfo();
    else
        refreshEquipInfo();
}

void UIEquip::changeInfoByTab(int tab) {
    if (tab == EQUIP_WARRIORTAB || tab == EQUIP_SKILLTAB) {
        const Vec2 offset = _roster.offset();
        const auto warrior = OpenUI(UIType_WarriorUI, {.selected = _curSelectWarrriorIndex, .offset = offset});
        SetVisible(UIType_WarriorUI, true);
        if (warrior) {
            warrior->refreshWarriorListView();
            warrior->resetPos();
            warrior->reOpenSetPos(offset);
            warrior->changeWarriorIndex(_curSelectWarrriorIndex);
            warrior->changeInfoByTab(tab);
            warrior->checkUpdate();
        }
        SetVisible(UIType_EquipUI, false);
        return;
    }
    setVisible(true);
    if (tab == _curSelectTab) return;
    _curSelectTab = tab;
    _tabs.mark(tab);
    for (int each = 1; each <= 5; ++each) {
        Text& caption = bind<Text>(fmt::format("_tabNameText{}", each));
        caption.setColor(each == tab ? ChosenCaption : OtherCaption);
        caption.setOutline(each == tab ? ChosenOutline : OtherOutline, 1);
    }
    changeSelectWarrior(_curSelectWarrriorIndex);
}

void UIEquip::showPanels(bool candidates, bool detail, bool streng, bool recast) {
    setShown("_equipListPanel", candidates);
    setShown("_equipInfoPanel", detail);
    setShown("_strengFramePanel", streng);
    setShown("_recastFramePanel", recast);
    _equipButton.setVisible(detail);
    if (!detail && _candidateShine) _candidateShine->remove();
    if (!detail) {
        setShown("_equipAllButton", false);
        setShown("_unloadAllButton", false);
    }
}

// Tab 3: wearing

void UIEquip::refreshEquipInfo() {
    if (!curWarrior()) return;
    const ItemData* worn = slotItem(_curSelectEquipIndex);
    _curEquipGuid = worn ? worn->_ItemServerID : 0;
    showPanels(true, true, false, false);
    cleanEquipData();
    refreshEquipList();
    showEquipAllBtnState();
}

void UIEquip::cleanEquipData() {
    setImage("_equipIconFrame", EmptyFrame);
    setImage("_equipIcon", EmptyIcon);
    setText("_equipName", "");
    setText("_equipPos", EQUIP_NAMES(EQUIP_POS(_curSelectEquipIndex)));
    for (const auto name : {"_equipHP", "_equipLevel", "_equipStarLevel", "_equipAttack", "_equipAttackSpeed"})
        setText(name, "0");
}

/// Every piece of a subtype that is free or sits in the selected slot, best first.
std::vector<uint32_t> UIEquip::getEquipList(int subtype) const {
    std::vector<uint32_t> ids;
    for (const auto& [id, item] : GetItemDataManager()._AllItemTable) {
        const PropRow* row = item._PropData;
        if (!row || row->subtype != subtype) continue;
        if (!item.isFree() && id != _curEquipGuid) continue;
        ids.push_back(id);
    }
    sortCandidates(ids);
    return ids;
}

void UIEquip::refreshEquipList() {
    if (_curSelectTab == EQUIP_RECASTTAB) {
        _equipList.clear();
        const ItemData* piece = slotItem(_curSelectEquipIndex);
        if (!piece || qualityOf(piece) < RecastQuality) return initEquipListView();
        const RecastRow* recast = recastRow();
        if (!recast) return;
        for (const auto& [id, item] : GetItemDataManager()._AllItemTable)
            if (item.isFree() && id != piece->_ItemServerID && item._ItemTableID == recast->recastcost &&
                qualityOf(&item) == qualityOf(piece))
                _equipList.push_back(id);
        sortCandidates(_equipList);
        initEquipListView();
        return;
    }
    _equipList = getEquipList(EQUIP_POS(_curSelectEquipIndex));
    initEquipListView();
    if (_equipList.empty()) {
        if (_candidateShine) _candidateShine->remove();
        enable(_equipButton, false);
        setText("_equipButtonName", tables().GetTipDataManager(UI_BUTTON_NAME_4));
        return;
    }
    _curSelectEquipID = _equipList.front();
    enable(_equipButton, true);
}

void UIEquip::initEquipListView() {
    auto& view = bind<ScrollView>("_equipListView");
    _cellCount = std::max(LeastRows, int(_equipList.size() + Columns - 1) / Columns);
    Node& content = view.content();
    while (int(_listRows.size()) < _cellCount) {
        Owned<View> row = make<View>("EquipList.csb");
        row->setTag(int(_listRows.size()));
        _listRows.emplace_back(*row);
        content.addChild(std::move(row));
    }
    view.setContentSize({GridWidth, float(_cellCount) * RowHeight});
    for (int index = 0; index < int(_listRows.size()); ++index) {
        Node& row = *_listRows[size_t(index)];
        row.setVisible(index < _cellCount);
        if (index >= _cellCount) continue;
        row.setPosition({0, float(_cellCount - index - 1) * RowHeight});
        initEquipCell(row, index);
    }
    view.scrollToPercent(0);
    checkUpdate(_curSelectWarrriorId, false);
    if (_equipList.empty()) return;
    Button& first = static_cast<View&>(*_listRows.front()).bind<Button>("_button1");
    SimulateClickButton(first, [this, &first] { equipListTouchEvent(first, first.tag()); });
}

void UIEquip::initEquipCell(Node& rowNode, int rowIndex) {
    View& row = static_cast<View&>(rowNode);
    for (int column = 1; column <= Columns; ++column) {
        const size_t position = size_t(rowIndex * Columns + column);
        Button& button = row.bind<Button>(fmt::format("_button{}", column));
        Sprite& icon = row.bind<Sprite>(fmt::format("_icon{}", column));
        row.setShown(fmt::format("_select{}", column), false);
        row.setShown(fmt::format("_nameText{}", column), false);
        const ItemData* item =
            position <= _equipList.size() ? GetItemDataManager().GetItem(_equipList[position - 1]) : nullptr;
        const PropRow* prop = rowOf(item);
        icon.setVisible(prop != nullptr);
        row.setShown(fmt::format("_flag{}", column), item && !item->isFree());
        row.setShown(fmt::format("_levelText{}", column), prop != nullptr);
        button.setTouchable(prop != nullptr);
        if (!prop) {
            button.setImages(EmptyCell);
            continue;
        }
        const int tag = _curSelectTab == EQUIP_RECASTTAB ? int(position) : int(item->_ItemServerID);
        button.setTag(tag);
        button.setImages(GetEquipQualityImage(prop->quality));
        icon.setImage(GetPropPath(prop->id));
        row.setText(fmt::format("_levelText{}", column), fmt::format("lv{}", item->_ItemEquipLevel));
        row.onTap(button, [this, &button, tag] { equipListTouchEvent(button, tag); });
    }
}

void UIEquip::equipListTouchEvent(Node& button, int tag) {
    if (_curSelectTab == EQUIP_RECASTTAB) return checkSelectState(tag);
    _curSelectEquipID = uint32_t(tag);
    initEquipData();
    if (_candidateShine) _candidateShine->remove();
    _candidateShine =
        CreateAnimation(button, SelectEffect, "animation0", {.position = button.size().center(), .loop = true});
}

void UIEquip::initEquipData() {
    const ItemData* item = GetItemDataManager().GetItem(_curSelectEquipID);
    const PropRow* row = rowOf(item);
    if (!row) return;
    _takeType = item->_ItemServerID == _curEquipGuid ? 2 : item->isFree() ? 1 : -1;
    showPiece(bind<Sprite>("_equipIconFrame"), bind<Sprite>("_equipIcon"), row);
    setText("_equipName", row->name);
    bind<Text>("_equipName").setColor(qualityColor(row->quality));
    setText("_equipPos", EQUIP_NAMES(row->subtype));
    setText("_equipHP", std::to_string(item->_EquipHp));
    setText("_equipLevel", std::to_string(item->_ItemEquipLevel));
    setText("_equipStarLevel", std::to_string(row->star) + _T(ChineseEquip(8)));
    setText("_equipAttack", std::to_string(item->_EquipAtk));
    setText("_equipAttackSpeed", std::to_string(item->_EquipSpeed));
    enable(_equipButton, _takeType != -1);
    setText("_equipButtonName", tables().GetTipDataManager(_takeType == 2 ? UI_BUTTON_NAME_5 : UI_BUTTON_NAME_4));
}

void UIEquip::showEquipAllBtnState() {
    const WuJiangData* hero = curWarrior();
    if (!hero) return;
    bool fillable = false, worn = false;
    for (int slot = 1; slot <= EquipSlotCount; ++slot) {
        if (hero->_Equip[slot] != 0)
            worn = true;
        else if (GetItemDataManager().GetEquipByPos(EQUIP_POS(slot)) > 0)
            fillable = true;
    }
    setShown("_equipAllButton", fillable || !worn);
    enable(bind<Button>("_equipAllButton"), fillable);
    setShown("_unloadAllButton", !fillable && worn);
}

void UIEquip::clickEquipBtnCallBack() {
    if (_canEquipStart || _curSelectEquipID == 0) return;
    _canEquipStart = true;
    // A guard outlasts a close, so it must end by its own clock as well.
    scheduler().after(GuardSeconds, lifetime(), [this] { _canEquipStart = false; });
    request<msg::EquipUse>({_curSelectWarrriorId, int32_t(_curSelectEquipID)}, onSuccess([this] {
                               _canEquipStart = false;
                               refreshEquipUI();
                           }));
}

void UIEquip::takeEquipAllBtnCallBack() {
    const WuJiangData* hero = curWarrior();
    if (!hero) return;
    std::vector<uint32_t> picks;
    for (int slot = 1; slot <= EquipSlotCount; ++slot) {
        if (hero->_Equip[slot] != 0) continue;
        for (const uint32_t id : getEquipList(EQUIP_POS(slot)))
            if (const ItemData* item = GetItemDataManager().GetItem(id); item && item->isFree()) {
                picks.push_back(id);
                break;
            }
    }
    sendWear(std::move(picks));
}

void UIEquip::unloadEquipAllBtnCallBack() {
    const WuJiangData* hero = curWarrior();
    if (!hero) return;
    std::vector<uint32_t> worn;
    for (int slot = 1; slot <= EquipSlotCount; ++slot)
        if (hero->_Equip[slot] != 0) worn.push_back(hero->_Equip[slot]);
    sendWear(std::move(worn));
}

void UIEquip::sendWear(std::vector<uint32_t> itemIds) {
    if (itemIds.empty() || _takeAllEquip) return;
    _takeAllEquip = true;
    scheduler().after(GuardSeconds, lifetime(), [this] { _takeAllEquip = false; });
    request<msg::FullEquip>({_curSelectWarrriorId, std::vector<int32_t>(itemIds.begin(), itemIds.end())},
                            onSuccess([this] {
                                _takeAllEquip = false;
                                refreshEquipUI();
                            }));
}

void UIEquip::refreshEquipUI() {
    updateTip();
    checkUpdate(_curSelectWarrriorId, false);
    initWarriorEquip();
    refreshEquipInfo();
}

// Tab 4: strengthening

void UIEquip::refreshStrengInfo() {
    if (!curWarrior()) return;
    const ItemData* worn = slotItem(_curSelectEquipIndex);
    _curEquipGuid = worn ? worn->_ItemServerID : 0;
    showPanels(false, false, true, false);
    initStrengData();
    showStrengAllBtnState();
}

void UIEquip::initStrengData() {
    const ItemData* worn = slotItem(_curSelectEquipIndex);
    const PropRow* row = rowOf(worn);
    Button& button = bind<Button>("_strengButton");
    showPiece(bind<Sprite>("_strengIconFrame"), bind<Sprite>("_strengEquipIcon"), row);
    setShown("_strengEquipLevel", row != nullptr);
    setShown("_strengEquipName", row != nullptr);
    _strengSliver = 0;
    if (!row) {
        for (int line = 1; line <= 4; ++line) {
            setText(fmt::format("_strengFrontData{}", line), "+0");
            setText(fmt::format("_strengBackData{}", line), "0");
        }
        setText("_costValue", "0");
        enable(button, false);
        return;
    }
    enable(button, true);
    const int level = worn->_ItemEquipLevel;
    _curEquipLevel = level;
    setText("_strengEquipName", row->name);
    bind<Text>("_strengEquipName").setColor(qualityColor(row->quality));
    setText("_strengEquipLevel", fmt::format("lv{}", level));
    const EquipRow* now = tables().equipStats(row->id, level);
    const EquipRow* next = tables().equipStats(row->id, level + 1);
    setText("_strengFrontData1", std::to_string(level));
    setText("_strengFrontData2", std::to_string(now ? now->hp : 0));
    setText("_strengFrontData3", std::to_string(now ? now->ap : 0));
    setText("_strengFrontData4", std::to_string(now ? now->as : 0));
    setText("_strengBackData1", "+1");
    if (now && next) {
        setText("_strengBackData2", fmt::format("+{}", next->hp - now->hp));
        setText("_strengBackData3", fmt::format("+{}", next->ap - now->ap));
        setText("_strengBackData4", fmt::format("+{}", next->as - now->as));
    }
    if (const EquipCostRow* cost = tables().equipCost(row->subtype, level)) {
        _strengSliver = cost->cost;
        setText("_costValue", _bigN(cost->cost));
    }
}

/// The worn pieces below the lord's level, in slot order.
std::vector<uint32_t> UIEquip::strengthenable() const {
    std::vector<uint32_t> ids;
    for (int slot = 1; slot <= EquipSlotCount; ++slot)
        if (const ItemData* worn = slotItem(slot); worn && worn->_ItemEquipLevel < GetPlayer()._Level)
            ids.push_back(worn->_ItemServerID);
    return ids;
}

void UIEquip::showStrengAllBtnState() {
    bool wearsAny = false;
    for (int slot = 1; slot <= EquipSlotCount; ++slot)
        wearsAny = wearsAny || slotItem(slot) != nullptr;
    enable(bind<Button>("_strengAllButton"), wearsAny);
    _strengAllSliver = 0;
    for (const uint32_t id : strengthenable()) {
        const ItemData* worn = GetItemDataManager().GetItem(id);
        if (const EquipCostRow* cost = tables().equipCost(worn->_PropData->subtype, worn->_ItemEquipLevel))
            _strengAllSliver += cost->cost;
    }
    setText("_costAllValue", _bigN(_strengAllSliver));
}

/// A press: a piece that cannot be recast asks once before it is strengthened; otherwise the repeat starts.
bool UIEquip::strengPressed(int kind) {
    std::string lowNames;
    bool wearsAny = false;
    for (int slot = 1; slot <= EquipSlotCount; ++slot) {
        const ItemData* worn = slotItem(slot);
        if (!worn || (kind == 1 && slot != _curSelectEquipIndex)) continue;
        wearsAny = true;
        if (qualityOf(worn) < RecastQuality) lowNames += worn->_PropData->name + ",";
    }
    if (!wearsAny) return false;
    if (!lowNames.empty() && !_hasCommit) {
        std::string question = kind == 1 ? "该装备无法精炼，是否确定强化？" : "装备@name无法精炼，是否确定强化？";
        if (kind == 2) question.replace(question.find("@name"), 5, lowNames);
        confirm(question, [this, kind] {
            _hasCommit = true;
            clickStrengBtnCallBack(kind);
        });
        return false;
    }
    _hasCommit = true;
    return true;
}

void UIEquip::clickStrengBtnCallBack(int kind) {
    const int cost = kind == 1 ? _strengSliver : _strengAllSliver;
    if (GetPlayer()._Silver >= cost) return equipLevelIsHighTip(kind);
    CreateTipAction(*this, ChineseConvert("UICoinNotEnough"), ScreenCentre);
}

void UIEquip::equipLevelIsHighTip(int kind) {
    if (kind == 1) {
        if (GetPlayer()._Level <= _curEquipLevel || _curEquipGuid == 0)
            return CreateTipAction(tables().GetTipDataManager(UI_zb_03));
        PlaySound(Sound_26);
        request<msg::WarriorStreng>({int32_t(_curEquipGuid), 1}, onSuccess([this] {
                                        refreshStrengUI();
                                        playEquipStrengEffect(false);
                                    }));
        return;
    }
    const auto pieces = strengthenable();
    if (pieces.empty()) return CreateTipAction(tables().GetTipDataManager(UI_zb_03));
    if (_strengAllEquip) return;
    _strengAllEquip = true;
    scheduler().after(GuardSeconds, lifetime(), [this] { _strengAllEquip = false; });
    request<msg::EquipBatchUp>({std::vector<int32_t>(pieces.begin(), pieces.end())}, onSuccess([this] {
                                   _strengAllEquip = false;
                                   refreshStrengUI();
                                   playEquipStrengEffect(true);
                               }));
}

void UIEquip::sendStrengMessage(int kind) {
    if (!_hasCommit) return;
    const int cost = kind == 1 ? _strengSliver : _strengAllSliver;
    if (GetPlayer()._Silver >= cost) return equipLevelIsHighTip(kind);
    CreateTipAction(tables().GetTipDataManager(UI_zb_02));
    (kind == 1 ? _strengHold : _strengAllHold)->stop();
}

void UIEquip::refreshStrengUI() {
    initWarriorEquip();
    refreshStrengInfo();
    PlaySound(sound::Success);
    if (WuJiangData* hero = curWarrior()) hero->update();
    _PLAY("T_u_ziti_qianghua.csb");
}

void UIEquip::playEquipStrengEffect(bool all) {
    for (int slot = 1; slot <= EquipSlotCount; ++slot) {
        if (!slotItem(slot) || (!all && slot != _curSelectEquipIndex)) continue;
        Node& button = bind(fmt::format("_equipBtn{}", slot));
        playAniAndRemove(bind("_equipButtonPanel"), button.position(), "T_wq_qianghuatx.csb", 10);
    }
}

// Tab 5: recasting

const RecastRow* UIEquip::recastRow() const {
    const PropRow* row = rowOf(slotItem(_curSelectEquipIndex));
    return row ? tables()._RecastDataManager.find(row->id) : nullptr;
}

void UIEquip::refreshRecastInfo() {
    if (!curWarrior()) return;
    const ItemData* worn = slotItem(_curSelectEquipIndex);
    _curEquipGuid = worn ? worn->_ItemServerID : 0;
    showPanels(true, false, false, true);
    _selectMaterialCount = 0;
    refreshEquipList();
    initRecastData();
}

void UIEquip::initRecastData() {
    const ItemData* piece = slotItem(_curSelectEquipIndex);
    const PropRow* row = rowOf(piece);
    Button& button = bind<Button>("_recastButton");
    const auto emptyTarget = [this] {
        showPiece(bind<Sprite>("_recastEquipFrame2"), bind<Sprite>("_recastEquipIcon2"), nullptr);
        setShown("_recastEquipLevel2", false);
        setShown("_recastEquipName2", false);
        setText("_recastCostText", "0");
    };
    if (!row || row->quality < RecastQuality) {
        showPiece(bind<Sprite>("_recastEquipFrame1"), bind<Sprite>("_recastEquipIcon1"), nullptr);
        setShown("_recastEquipLevel1", false);
        setShown("_recastEquipName1", false);
        emptyTarget();
        setShown("_notRecastFlag", false);
        setShown("_costEquipNum", false);
        enable(button, false);
        return;
    }
    enable(button, true);
    showPiece(bind<Sprite>("_recastEquipFrame1"), bind<Sprite>("_recastEquipIcon1"), row);
    setShown("_recastEquipLevel1", true);
    setShown("_recastEquipName1", true);
    setText("_recastEquipLevel1", fmt::format("lv{}", piece->_ItemEquipLevel));
    setText("_recastEquipName1", row->name);
    bind<Text>("_recastEquipName1").setColor(qualityColor(row->quality));
    const RecastRow* recast = recastRow();
    setShown("_notRecastFlag", recast == nullptr);
    setShown("_costEquipNum", recast != nullptr);
    if (!recast) {
        emptyTarget();
        enable(button, false);
        setShown("_equipListPanel", false);
        return;
    }
    setText("_costEquipNum", formatText("消耗%d个相同品质的装备", recast->costnumber));
    const PropRow* target = tables()._PropDataManager.find(recast->recasttarget);
    if (!target || !tables().equipStats(recast->recasttarget, piece->_ItemEquipLevel)) return;
    showPiece(bind<Sprite>("_recastEquipFrame2"), bind<Sprite>("_recastEquipIcon2"), target);
    setShown("_recastEquipLevel2", true);
    setShown("_recastEquipName2", true);
    setText("_recastEquipLevel2", fmt::format("lv{}", piece->_ItemEquipLevel));
    setText("_recastEquipName2", target->name);
    bind<Text>("_recastEquipName2").setColor(qualityColor(target->quality));
    setText("_recastCostText", _bigN(recast->moneycost));
}

void UIEquip::checkSelectState(int position) {
    const RecastRow* recast = recastRow();
    if (!recast || position < 1 || _listRows.empty()) return;
    const int rowIndex = (position - 1) / Columns;
    if (rowIndex >= int(_listRows.size())) return;
    View& row = static_cast<View&>(*_listRows[size_t(rowIndex)]);
    Node& mark = row.bind(fmt::format("_select{}", (position - 1) % Columns + 1));
    if (mark.visible()) {
        mark.setVisible(false);
        --_selectMaterialCount;
    } else if (_selectMaterialCount + 1 <= recast->costnumber) {
        mark.setVisible(true);
        ++_selectMaterialCount;
    } else {
        CreateTipAction(*this, "材料选择已满", ScreenCentre);
    }
    setText("_costEquipNum", formatText("消耗%d个相同品质的装备", recast->costnumber));
}

void UIEquip::clickRecastBtnCallBack() {
    const RecastRow* recast = recastRow();
    if (!recast) return;
    if (recast->itemid / 100 == UnrecastableSeries) return;
    if (_selectMaterialCount < recast->costnumber) return CreateTipAction(*this, "选中材料不足", ScreenCentre);
    if (GetItemDataManager().GetEquipCount(recast->recastcost) < recast->costnumber)
        return CreateTipAction(*this, tables().GetTipDataManager(UI_zb_07), ScreenCentre);
    if (GetPlayer()._Silver < recast->moneycost)
        return CreateTipAction(*this, ChineseConvert("UICoinNotEnough"), ScreenCentre);
    confirm(formatText("重铸后%d件材料装备将消失，您是否确认重铸？", recast->costnumber),
            [this] { sendRecastMessage(); });
}

void UIEquip::sendRecastMessage() {
    const RecastRow* recast = recastRow();
    if (!recast) return;
    PlaySound(Sound_28);
    std::vector<uint32_t> materials = GetItemDataManager().GetEquipListByLevel(_curEquipGuid, recast->recastcost);
    materials.resize(std::min(materials.size(), size_t(recast->costnumber)));
    request<msg::WarriorRecast>({int32_t(_curEquipGuid), std::vector<int32_t>(materials.begin(), materials.end())},
                                onSuccess([this] { refreshRecastUI(); }));
}

void UIEquip::refreshRecastUI() {
    initWarriorEquip();
    refreshRecastInfo();
    PlaySound(sound::Success);
    _PLAY("T_u_ziti_jinglian.csb");
    Node& frame = bind("_recastEquipFrame1");
    playAniAndRemove(*frame.parent(), frame.position(), "T_wq_jingliantx.csb", 10);
}

REGISTER_SCREEN(UIType_EquipUI);

} // namespace velmora
