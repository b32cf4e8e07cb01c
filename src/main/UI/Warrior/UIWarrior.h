#pragma once

#include "main/Guide/GuideScreens.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Navigation/HubArguments.h"
#include "main/UI/Toolkit/GuideTargets.h"
#include "main/UI/Warrior/HeroRoster.h"
#include "main/UI/Warrior/WarriorTabs.h"

namespace velmora {

/// The roster of owned heroes, with the selected one's stats or skill, and the five tabs it shares with the
/// equipment screen. That screen hands the hero back by his position in the list and the list's scroll.
class UIWarrior : public UIBase, public guide::WarriorGuide {
public:
    UIWarrior();

    void Open(const UIWarriorArgs& args);

    // The hand-over from the equipment screen, in the order in which it calls them.
    void refreshWarriorListView();
    void resetPos();
    void reOpenSetPos(engine::Vec2 offset);
    void changeWarriorIndex(int index);
    void changeInfoByTab(int tab);
    void checkUpdate();

    /// The list's scroll, for handing over.
    engine::Vec2 listOffset() const;

    // Read and pressed by the tutorial.
    View* _nameSpace = nullptr; ///< the list item of hero 5624
    engine::Button& _embattleButton;
    engine::Button& _closeBtn;
    engine::Button& _buttonTab3;
    engine::Button& _buttonTab4;
    int _curWarriorIndex = 1;
    int32_t _curWarriorId = -1;

    engine::Handle<engine::Widget> guideTarget(std::string_view name) override { return _guideTargets.find(name); }
    void setTab4Enabled(bool enabled) override { _buttonTab4.setTouchable(enabled); }

private:
    void Close() override;

    void refreshAll();
    void rebuildList();
    void heroMarks(View& cell, int32_t heroId);
    void select(int index, bool animate);
    void refreshWarriorInfo();
    void updateWarriorInfo(const struct WuJiangData& hero);
    void upadteSkillInfo(const struct WuJiangData& hero);
    void updateBtnInfo(const struct WuJiangData& hero);
    void resortKeepingSelection();
    void emBattleSucceedListener();

    void toggleBattle();
    void chooseLeader();
    void dismiss();
    void rebirth();
    void toEquipment(int tab);

    int _curSelectTab = 0;
    int _emBattleState = 1;
    int _maxPveWarriorCount = 3;
    int32_t _warriorRebornId = 0;
    engine::Vec2 _offpos;
    int _shownAttack = 0;
    HeroRoster _roster;
    WarriorTabs _tabs;
    GuideTargets _guideTargets;
};

} // namespace velmora
