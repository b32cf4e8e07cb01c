#pragma once

#include "main/UI/Battle/UIBattleRes.h"
#include "protocol/FightInfo.h"

namespace velmora {

class GameLevel;
struct FightSide;

struct UIBattlePvpArgs {
    /// `GameLevel::ServerFight`, or a stage of the novice map.
    int levelId = -2;
    PvpOriginTag origin = PvpOriginTag::ArenaChallenge;
    /// Runs when the fight starts.
    Callback started = {};
    /// Runs when a stage's fight ends, in place of the stage-end message; it is this fight's alone.
    Callback ended = {};
    /// The lord's arena rank when he challenged, 0 for any other fight.
    int rankBefore = 0;
    /// The fight to show: a record decided elsewhere, or the two lords of a stage, whose fight is the level's own.
    FightInfo record = {};
};

/// Shows a fight that was decided elsewhere, and then its result.
class UIBattlePvp : public UIBase, public guide::PvpBattleGuide {
public:
    UIBattlePvp();
    void Open(const UIBattlePvpArgs& args);
    std::vector<std::string> preloads(const UIBattlePvpArgs& args) const;
    /// The whole of the duel's picture, which the tutorial tints to black at the opening duel's end.
    engine::Node* rootPanel() override { return &layout(); }

private:
    void Close() override;

    void showPanels(bool shown);
    void showSide(std::string_view prefix, const FightSide& side);
    void startFight(const UIBattlePvpArgs& args);
    void showResult(bool won);
    void goBack();

    std::shared_ptr<GameLevel> _currentLevel;
    PvpOriginTag _pvpType = PvpOriginTag::ArenaChallenge;
    int _rankBefore = 0;
};

} // namespace velmora
