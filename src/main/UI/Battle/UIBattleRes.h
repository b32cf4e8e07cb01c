#pragma once

#include "main/Config/rows/ItemAmount.h"
#include "main/Guide/GuideScreens.h"
#include "main/UI/Battle/PvpOrigin.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Toolkit/GuideTargets.h"

namespace velmora {

/// The lord's arena rank before and after a challenge.
struct RankChange {
    int before = 0, after = 0;
};

struct UIBattleResArgs {
    bool won = false;
    std::vector<ItemAmount> rewards = {};
    /// Absent for a campaign stage.
    std::optional<PvpOriginTag> origin = {};
    /// The campaign stage that was fought.
    int stageIndex = 0;
    /// The lord's new level, when the win brought one.
    std::optional<int> tolevel = {};
    /// For an arena challenge.
    std::optional<RankChange> ranks = {};
};

/// Victory or defeat with its spoils, and the ways on. Each of them unloads the screen.
class UIBattleRes : public UIBase, public guide::BattleResultGuide {
public:
    UIBattleRes();

    void Open(const UIBattleResArgs& args);
    std::vector<std::string> preloads() const;

    bool won() const { return _result.won; }

    /// The ways back to the city: `_homeButton` after a victory, `Button_3` after a defeat. Nothing while closed.
    engine::Handle<engine::Widget> guideTarget(std::string_view name) override { return _guideTargets.find(name); }
    std::optional<int> result() const override {
        if (!isOpen()) return std::nullopt;
        return won() ? 1 : 0;
    }

private:
    void Close() override;

    void showStageWin();
    void showHonour();
    void showDefeat();
    void adviseAfterDefeat();
    void next();
    void again();
    void leave();

    UIBattleResArgs _result;
    Handle<Layout> _resultAni;
    Handle<> _defeatFinger;
    Handle<Text> _defeatAdvice;
    GuideTargets _guideTargets;
};

} // namespace velmora
