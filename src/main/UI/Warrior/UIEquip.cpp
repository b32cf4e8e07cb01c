/*
 * Runs the equipment screen: it keeps the selected hero, slot and tab, draws the hero list and the
 * worn pieces, and passes the rest to one panel for each tab. A choice flows one way:
 * changeInfoByTab stores the tab and calls changeSelectWarrior, which draws the hero and his slots
 * and calls selectCurEquip, which refreshes the panel of that tab. The panels work on the
 * selection through the shared _equip and report back by callbacks that redraw the slots. Tabs of
 * the hero screen are handed over to it, and this screen then hides instead of closing.
 */
#include "main/UI/Warrior/UIEquip.h"

#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"

namespace velmora {

using namespace engine;
using namespace equip;

namespace {

constexpr int EQUIP_WARRIORTAB = HeroTab, EQUIP_SKILLTAB = SkillTab, EQUIP_EQUIPTAB = EquipTab,
              EQUIP_STRENGTAB = StrengthenTab, EQUIP_RECASTTAB = RecastTab;
constexpr auto SlotMark = "#UI_gg_kechuandai.png", HeroTip = "#UI_gg_tishi.png";

} // namespace

// The order of the members matters: _equip takes _grid, and the panels keep a reference to _equip,
// so each has to be declared after what it uses.
UIEquip::UIEquip()
    : UIBase("UIEquip.csb"), _equipButton(bind<Button>("_equipButton")), _closeButton(bind<Button>("_closeButton")),
      _roster(*this, "_warriorNum",
              {.selected = [this] { return _curSelectWarrriorIndex; },
               .marks = [this](View& cell, int32_t heroId) { heroMarks(cell, heroId); },
               .tapped = [this](int position) { warriorListTouchEvent(position); }}),
      _tabs(*this, [this](int tab) { changeInfoByTab(tab); }),
      _grid(*this, [this] { checkUpdate(_curSelectWarrriorId, false); }), _equip{.screen = *this,
                                                                                 .heroId = _curSelectWarrriorId,
                                                                                 .slot = _curSelectEquipIndex,
                                                                                 .grid = _grid},
      _wear(_equip, {.worn =
                         [this] {
                             updateTip();
                             checkUpdate(_curSelectWarrriorId, false);
                             initWarriorEquip();
                         }}),
      _streng(_equip, {.strengthened = [this] { initWarriorEquip(); }}),
      _recast(_equip, {.recast = [this] { initWarriorEquip(); }}) {
    // Tabs 1 to 5 get the tags 10 to 14.
    for (int tab = 1; tab <= 5; ++tab)
        bind(fmt::format("_buttonTab{}", tab)).setTag(tab + 9);
    for (int slot = 1; slot <= EquipSlotCount; ++slot) {
        Button& button = bind<Button>(fmt::format("_equipBtn{}", slot));
        button.setTag(EQUIP_POS(slot));
        // An agreement to strengthen holds for the slot it was given in, so it is dropped before
        // another is selected.
        onTap(button, [this, slot] {
            _streng.forgetCommit();
            selectCurEquip(slot);
        });
    }
    _guideTargets.add("_equipButton", _equipButton).add("_closeButton", _closeButton);
    // The hero screen may be hidden behind this one after a hand-over; it is made visible again
    // before it is closed.
    onTap(_closeButton, [] {
        CloseUI(UIType_EquipUI, Closing::AtOnce);
        SetVisible(UIType_WarriorUI, true);
        CloseUI(UIType_WarriorUI);
    });
}

// Starts from a clean selection. Tab 0 matches no real tab, so changeInfoByTab at the end does not
// return early and draws the hero, the slots and the panel. The index has to be turned into a hero
// id by changeWarriorIndex before that.
void UIEquip::Open(const UIEquipArgs& args) {
    _offpos = args.offset.value_or(Vec2{});
    _streng.stop();
    _curSelectEquipIndex = 1;
    _curSelectWarrriorIndex = std::max(args.selected, 1);
    _curSelectWarrriorId = -1;
    _curSelectTab = 0;
    _recast._selectMaterialCount = 0;
    _streng.forgetCommit();
    // Hidden until selectCurEquip has a slot to put it on.
    _slotShine = CreateAnimation(bind("_equipButtonPanel"), SelectEffect, "animation0", {.loop = true});
    if (_slotShine) _slotShine->setVisible(false);
    refreshWarriorList();
    setShown("_pageListUp", false);
    setShown("_pageListDown", true);
    showQucickBuy(true, 0, 0, &bind("_panelTop"));
    changeWarriorIndex(_curSelectWarrriorIndex);
    // The clamp keeps an opening on this screen: a tab of 1 becomes the first equipment tab, where
    // changeInfoByTab would otherwise hand over to the hero screen.
    changeInfoByTab(std::clamp(args.tab, EQUIP_EQUIPTAB, EQUIP_RECASTTAB));
    if (args.offset) reOpenSetPos(*args.offset);
}

// The hold is stopped first, so that it does not go on sending for a closed screen.
void UIEquip::Close() {
    _streng.stop();
    showQucickBuy(true, -50, 0);
    _grid.clear();
    if (_slotShine) _slotShine->remove();
    _grid.removeShine();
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
    // Drawing the list runs heroMarks for its cells, and the checkUpdate in there wipes the marks
    // on the slots; a frame later they are put back for the selected hero.
    scheduler().nextFrame(whileOpen(), [this] { checkUpdate(_curSelectWarrriorId, false); });
}

/// The lord's own hero carries the badge, and one with a slot that a free piece would fill the tip.
void UIEquip::heroMarks(View& cell, int32_t heroId) {
    cell.setShown("_flag", heroId == GetPlayer()._HeadId);
    cell.setImage("_flag", "#UI_wj_guashuai_jiaobiao.png");
    Node& head = cell.bind("_head");
    if (Node* tip = head.childByName("_heroTip")) tip->remove();
    // Asked with isUpdate true, this returns whether he has such a slot and draws no marks, but it
    // does clear those of the selected hero.
    if (checkUpdate(heroId, true)) createSprite(head, HeroTip, {30, 30}, 5).setName("_heroTip");
}

// The last call restores the slot marks that redrawing the list cells has cleared.
void UIEquip::warriorListTouchEvent(int position) {
    changeSelectWarrior(position);
    _roster.refresh();
    _roster.pulse(position);
    checkUpdate(_curSelectWarrriorId, false);
}

void UIEquip::updateTip() {
    _roster.refresh();
}

// The id is read after the refresh, which sorts the list and may lower the index: 5 becomes 3 when
// three heroes are left. With no heroes the id stays as it was.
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
    // Set before curWarrior is asked, since that looks up the selected hero.
    _curSelectWarrriorId = heroes[size_t(_curSelectWarrriorIndex - 1)];
    const WuJiangData* hero = _equip.curWarrior();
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

// Clears the marks of the eight slots in either mode, then draws new ones unless isUpdate. A
// caller that asks about another hero therefore has to call again for the selected one.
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

void UIEquip::initWarriorEquip() {
    if (!_equip.curWarrior()) return;
    for (int slot = 1; slot <= EquipSlotCount; ++slot) {
        Button& button = bind<Button>(fmt::format("_equipBtn{}", slot));
        Sprite& image = bind<Sprite>(fmt::format("_bodyImage{}", slot));
        Text& level = bind<Text>(fmt::format("_equipLevelText{}", slot));
        const ItemData* worn = _equip.slotItem(slot);
        const PropRow* row = rowOf(worn);
        button.setImages(row ? GetEquipQualityImage(row->quality) : EmptyFrame);
        image.setImage(row ? GetPropPath(row->id) : fmt::format("#UI_zb_zhuangbeilan_{}.png", slot));
        // An empty slot goes back to scale 1, or its picture would keep the scale fitted to the
        // last piece.
        if (row)
            fitInto(image, 72);
        else
            image.setScale(1);
        level.setVisible(row != nullptr);
        if (row) level.setString(fmt::format("lv{}", worn->_ItemEquipLevel));
    }
}

// The slot is clamped, then the panel is chosen by the stored tab; whatever is neither
// strengthening nor recasting goes to the wear panel. The shine is tested because its animation
// may not exist.
void UIEquip::selectCurEquip(int slot) {
    _curSelectEquipIndex = std::clamp(slot, 1, int(EquipSlotCount));
    if (_slotShine) {
        _slotShine->setVisible(true);
        _slotShine->setPosition(bind(fmt::format("_equipBtn{}", _curSelectEquipIndex)).position());
    }
    if (_curSelectTab == EQUIP_STRENGTAB)
        _streng.refreshStrengInfo();
    else if (_curSelectTab == EQUIP_RECASTTAB)
        _recast.refreshRecastInfo();
    else
        _wear.refreshEquipInfo();
}

void UIEquip::changeInfoByTab(int tab) {
    // The hero screen gets the list offset and the index, so that it shows the same hero at the
    // same place. It may have been hidden and not closed, so the values are also passed by hand
    // after OpenUI.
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
    // Stored before changeSelectWarrior, because selectCurEquip at its end picks the panel by it.
    _curSelectTab = tab;
    _tabs.mark(tab);
    changeSelectWarrior(_curSelectWarrriorIndex);
}

REGISTER_SCREEN(UIType_EquipUI);

} // namespace velmora
