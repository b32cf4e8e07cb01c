/*
 * Lets the player choose how many times to sweep a cleared stage and sends that batch to the
 * server. Open() resets the count, draws the cost and subscribes to two events: one delivers the
 * stage and enables the sweep button, the other redraws the numbers after energy changes. Until a
 * stage has arrived, sweep() does nothing. The plus and minus buttons share _sweepNum, _startTime
 * and the _nextStep timer, which keeps stepping while a button is held.
 */
#include "main/UI/Campaign/CampaignEvents.h"
#include "main/UI/Campaign/Chapters.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/EnergyDialog.h"
#include "protocol/messages/Stages.h"

namespace velmora {
namespace {

constexpr int SWEEPCONSUMNUM = msg::StageBatch::OrdersPerSweep;
constexpr int MostSweepsOffered = 10;

/// The time to the next step of a button that has been held for so long.
float repeatInterval(double heldSeconds) {
    return heldSeconds < 2 ? 0.1f : heldSeconds < 3 ? 0.03f : 0.02f;
}

} // namespace

/// Clears a stage that was cleared before, up to thirty times at once and without its battle.
class UICustomSweep : public UIBase {
public:
    UICustomSweep() : UIBase("UICustomSweep.csb") {
        onTap("_closeBtn", [this] { closeUI(); });
        onTap(_sweetBtn, [this] { sweep(); });
        stepWhileHeld(bind<Button>("_delBtn"), -1);
        stepWhileHeld(bind<Button>("_addBtn"), +1);
    }

    void Open() {
        _level.reset();
        // Offers as many sweeps as the energy pays for, between 1 and 10: energy for 25 gives 10,
        // and energy for none still gives 1, which leaves ordersLeft() negative.
        _sweepNum = std::clamp(GetPlayer()._Energy / SWEEPCONSUMNUM, 1, MostSweepsOffered);
        // Only here does the player see by how much he falls short.
        showOrdersLeft(ordersLeft(), ordersLeft() <= 0);
        addUIAction("_panelCenter", UIActionType::Pop);

        addEvent(GameEvent_UICustomSweep_Succeed, [this](int stage) {
            _level = stage;
            _sweetBtn.setEnabled(true);
        });
        addEvent(GameEvent_SweepEnergy_Succeed, [this] {
            _sweetBtn.setEnabled(true);
            updateRemainNumInfo();
        });
    }

private:
    int ordersLeft() const { return GetPlayer()._Energy - SWEEPCONSUMNUM * _sweepNum; }

    void stepWhileHeld(Button& button, int step) {
        onTouchMove(button, [this, &button, step](const Touch& touch) {
            if (touch.phase == TouchPhase::Began) {
                // Has to be set before the first step, which recognises itself by a held time of
                // exactly 0.
                _startTime = engine::scheduler().time();
                updateSweepNum(button, step);
            }
        });
    }

    // Makes one step and schedules the next, so a hold is a chain of single timers: 0.2 s after
    // the first step, then 0.1 s, 0.03 s from two seconds on and 0.02 s from three.
    void updateSweepNum(Button& button, int step) {
        _sweepNum = std::clamp(_sweepNum + step, 1, msg::StageBatch::MaxSweeps);
        updateRemainNumInfo();

        constexpr float FirstRepeat = 0.2f;
        const double held = engine::scheduler().time() - _startTime;
        // Drops the wait of an earlier press, so that two chains never step the count together.
        _nextStep.stop();
        _nextStep = after(held == 0 ? FirstRepeat : repeatInterval(held), [this, &button, step] {
            // The chain ends here once the button is released.
            if (button.pressed()) updateSweepNum(button, step);
        });
    }

    void updateRemainNumInfo() { showOrdersLeft(std::max(ordersLeft(), 0), ordersLeft() < 0); }

    void showOrdersLeft(int left, bool red) {
        setText("_sweepNumText", std::to_string(_sweepNum));
        setText("_myOwnJunLing", std::to_string(GetPlayer()._Energy));
        _remainJunLing.setString(std::to_string(left));
        _remainJunLing.setColor(red ? CampaignRed : CampaignLight);
    }

    void sweep() {
        if (!_level) return;
        if (ordersLeft() < 0) return createEnergyInfo();
        _sweetBtn.setEnabled(false);
        // A refusal pushes no values, so the reply has to bring the button back.
        request<msg::StageBatch>({.stageId = tables()._LevelDataManager.at(*_level).id, .sweeps = _sweepNum},
                                 [this](const auto&) { _sweetBtn.setEnabled(true); });
    }

    Button& _sweetBtn = bind<Button>("_sweetBtn");
    Text& _remainJunLing = bind<Text>("_remainJunLing");
    std::optional<int> _level;
    int _sweepNum = 1;
    double _startTime = 0;
    engine::ActionHandle _nextStep;
};

REGISTER_SCREEN(UIType_CustomSweep);

} // namespace velmora
