#pragma once

#include "main/UI/Framework/Screen.h"
#include "main/UI/Navigation/HubArguments.h"
#include "main/UI/Toolkit/HoldRepeat.h"
#include "main/UI/Warrior/UIWarrior.h"

namespace velmora {

struct ItemData;
struct WuJiangData;
struct RecastRow;

/// Tabs 3 to 5 of the view that it shares with the hero screen: the selected hero's eight slots, and by tab the
/// pieces that fit a slot, the strengthening of the piece in it, or its recasting. It opens at once, so that its
/// callers may go on with the hand-over right after `OpenUI`.
class UIEquip : public UIBase, public guide::GuideScreen {
public:
    UIEquip();

    void Open(const UIEquipArgs& args);

    // The hand-over from the hero screen, in the order in which it calls them.
    void changeWarriorIndex(int index);
    void changeInfoByTab(int tab);
    void reOpenSetPos(engine::Vec2 offset);
    /// Marks the slots of the hero that a free piece would fill, unless `isUpdate`; whether he has any.
    bool checkUpdate(int32_t heroId, bool isUpdate);

    // Read and pressed by the tutorial.
    engine::Button& _equipButton;
    engine::Button& _closeButton;

    engine::Handle<engine::Widget> guideTarget(std::string_view name) override { return _guideTargets.find(name); }

    int _curSelectTab = 0;
    int _curSelectWarrriorIndex = 1;
    int32_t _curSelectWarrriorId = -1;
    int _curSelectEquipIndex = 1;
    int _selectMaterialCount = 0;
    bool _hasCommit = false;

private:
    void Close() override;

    // The hero list
    void refreshWarriorList();
    void heroMarks(View& cell, int32_t heroId);
    void warriorListTouchEvent(int position);
    void updateTip();
    void changeSelectWarrior(int position);

    // The slots
    void initWarriorEquip();
    void selectCurEquip(int slot);
    WuJiangData* curWarrior() const;
    ItemData* slotItem(int slot) const;

    // Tab 3
    void refreshEquipInfo();
    void cleanEquipData();
    void refreshEquipList();
    std::vector<uint32_t> getEquipList(int subtype) const;
    void initEquipListView();
    void initEquipCell(engine::Node& row, int rowIndex);
    void equipListTouchEvent(engine::Node& button, int tag);
    void initEquipData();
    void showEquipAllBtnState();
    void clickEquipBtnCallBack();
    void takeEquipAllBtnCallBack();
    void unloadEquipAllBtnCallBack();
    void sendWear(std::vector<uint32_t> itemIds);
    void refreshEquipUI();

    // Tab 4
    void refreshStrengInfo();
    void initStrengData();
    void showStrengAllBtnState();
    bool strengPressed(int kind);
    void clickStrengBtnCallBack(int kind);
    void equipLevelIsHighTip(int kind);
    void sendStrengMessage(int kind);
    void refreshStrengUI();
    void playEquipStrengEffect(bool all);
    std::vector<uint32_t> strengthenable() const;

    // Tab 5
    void refreshRecastInfo();
    void initRecastData();
    void checkSelectState(int position);
    void clickRecastBtnCallBack();
    void sendRecastMessage();
    void refreshRecastUI();
    const RecastRow* recastRow() const;

    void showPanels(bool candidates, bool detail, bool streng, bool recast);

    HeroRoster _roster;
    Tabs _tabs;
    engine::Vec2 _offpos;
    uint32_t _curEquipGuid = 0;
    std::vector<uint32_t> _equipList; ///< server ids: the candidates of tab 3, the materials of tab 5
    int _cellCount = 0;
    uint32_t _curSelectEquipID = 0;
    int _takeType = -1;
    bool _canEquipStart = false;
    bool _takeAllEquip = false;
    bool _strengAllEquip = false;
    int _curEquipLevel = 0;
    int _strengSliver = 0;
    int _strengAllSliver = 0;
    std::vector<engine::Handle<>> _listRows;
    engine::Handle<> _slotShine;
    engine::Handle<> _candidateShine;
    std::optional<HoldRepeat> _strengHold;
    std::optional<HoldRepeat> _strengAllHold;
    GuideTargets _guideTargets;
};

} // namespace velmora
