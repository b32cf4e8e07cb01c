#pragma once

#include "main/Guide/GuideScreens.h"
#include "main/UI/Battle/Deployment.h"
#include "main/UI/Battle/PopulationBar.h"
#include "main/UI/Battle/StageArguments.h"
#include "main/UI/Battle/StageScreen.h"
#include "main/UI/Toolkit/GuideTargets.h"

namespace velmora {

struct BuildHpChange;
struct LevelRow;

/// A normal campaign stage, fought in real time. The level runs the rules; this screen shows them, tells the stage's
/// story, and reports the end when one side's bases have fallen.
class UIBattlePVE : public StageScreen, public guide::BattleGuide {
public:
    UIBattlePVE();

    void Open(const UIBattlePVEArgs& args);

    /// The soldier lines' heads, the first two hero cards, and the marker and texts that the tutorial's bubbles hang
    /// on.
    engine::Handle<engine::Widget> guideTarget(std::string_view name) override { return _guideTargets.find(name); }
    bool battleStart() const override { return _battleStart; }
    bool storyTold() const override { return _storyTold; }
    void setHeroCardShown(int entry, bool shown) override;
    bool heroCardShown(int entry) const override;
    void setTouchPanelShown(bool shown) override { _touchPanel.setVisible(shown); }
    void setMapScrollEnabled(bool enabled) override { _mapScrollview.setTouchable(enabled); }
    /// From the end of the start animation until the screen closes.
    bool _battleStart = false;
    bool _storyTold = false;
    /// Shows only while a skill is aimed; a release on it fires or cancels the skill.
    Panel& _touchPanel = bind<Panel>("_touchPanel");
    ScrollView& _mapScrollview = field();

private:
    void Close() override;

    void decorateField();
    void playEntrance();
    void lookAround();
    void followFront();
    void resetHud();
    void listen();

    void setSpeedTick(int tick);
    void nextSpeed();
    void toggleAutoBattle();
    void showAutoBattle();
    void quit();

    void showRound(int round);
    void showPeople(int amount);
    void introduceRound(int round);
    void baseHurt(const BuildHpChange& change);
    void endBattle(bool won);
    /// Holds the battle for the dialog of a moment, if the stage has one, and then goes on with `followUp`.
    void offerDialog(int moment, Callback followUp = {});

    Node& _panelTop = bind("_panelTop");
    Node& _panelBottom = bind("_panelBottom");
    Button& _autoButton = bind<Button>("_autoButton");
    Node& _autoFlag;

    void addGuideTargets();

    const LevelRow* _stage = nullptr;
    Handle<Deployment> _deployment;
    Handle<PopulationBar> _populationBar;
    Handle<> _newSoldierSlider;
    int _speedTick = 0; ///< the speed factor plus one
    int _round = 1;
    bool _moveStop = false;
    /// How long the view stays where the player has last dragged it.
    float _lookingAround = 0;
    GuideTargets _guideTargets;
};

} // namespace velmora
