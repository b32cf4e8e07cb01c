#pragma once

#include "main/Guide/GuideScreens.h"
#include "main/UI/Formation/FormationBoard.h"
#include "main/UI/Formation/HeroList.h"
#include "main/UI/Framework/Touch.h"

namespace velmora {

/// The formation screen. It edits the lord's formations in place, and puts them back if he leaves without saving.
class UIBuZhen : public UIBase, public guide::FormationGuide {
public:
    UIBuZhen();
    void Open();

    // For the tutorial to point at.
    TableView& heroTable() const { return _heroes.table(); }
    /// The touch area of the block that was last made from the list, while it stands.
    Widget* guideNode() const { return _guideNode.get(); }
    /// The first hero card, the block made last from the list, and the save button.
    engine::Handle<engine::Widget> guideTarget(std::string_view name) override;
    void fillFreePlaces() override;

private:
    void Close() override;

    ZhenXing& formation() const;
    bool isFull() const;
    void startOver();
    void checkAndRepair();
    bool mayShow(int team) const;
    void ShowZhenXing(int team);
    void holdFor(float seconds);
    void showCounts();

    void onWarriorCellClick(int heroId);
    bool deploy(int heroId);
    void OnDeployAuto();
    void OnBuZhenTipEvent(int heroId, const Touch& touch);
    void moveBlock(int heroId, const Touch& touch);
    void releaseBlock(int heroId, bool tapped);
    void ChangeSoldier(int soldierId);
    void playPlacement(Vec2 corner);

    void OnSaveQuitClicked();
    void OnSaveOKClick();
    void OnHuiChengButton();

    Node& _zone = bind("Image_BuZhenZone");
    FormationBoard _board;
    HeroList _heroes;
    Tabs _tabs{*this, "Button_ZhenXing_", TeamCount, [this](int team) { ShowZhenXing(team); }};
    TouchTap _tap;
    Handle<Widget> _guideNode;

    int _CurrentSelectWuJiangTableID = 0;
    Numbered<bool, 1, TeamCount> _ZhenXingChangeIdentify; ///< which formations a save sends
    bool _isBuZhenChange = false;                         ///< whether leaving asks first
    bool _canSwitchFormat = false;                        ///< true while the tabs and the auto button must wait
};

} // namespace velmora
