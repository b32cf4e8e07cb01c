#pragma once

#include "main/UI/Framework/Screen.h"
#include "main/UI/Navigation/HubArguments.h"
#include "main/UI/Warrior/EquipContext.h"
#include "main/UI/Warrior/EquipGrid.h"
#include "main/UI/Warrior/RecastPanel.h"
#include "main/UI/Warrior/StrengthenPanel.h"
#include "main/UI/Warrior/UIWarrior.h"
#include "main/UI/Warrior/WearPanel.h"

namespace velmora {

/// Tabs 3 to 5 of the view that it shares with the hero screen: the hero list, the selected hero's eight slots, and by
/// tab the pieces that fit a slot, the strengthening of the piece in it, or its recasting. The screen owns the
/// selection and the parts: the hero list that the hero screen has too, the grid of pieces, and one panel for each tab,
/// each given the shared `EquipContext`; it wires what one part asks of another. It opens at once, so that its callers
/// may go on with the hand-over right after `OpenUI`.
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

    const RecastPanel& recastPanel() const { return _recast; }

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

    HeroRoster _roster;
    WarriorTabs _tabs;
    engine::Vec2 _offpos;
    engine::Handle<> _slotShine;
    EquipGrid _grid;
    EquipContext _equip;
    WearPanel _wear;
    StrengthenPanel _streng;
    RecastPanel _recast;
    GuideTargets _guideTargets;
};

} // namespace velmora
