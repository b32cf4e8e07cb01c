#pragma once

#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/UI/Framework/Screen.h"

namespace velmora {

class GameLevel;
class Animation;
struct DuelSides;
struct FightSide;

struct UIBattleMapPvpArgs {
    int levelId = -2;
    /// The active team stands in the followed city, and may act there.
    bool inBattle = false;
};

/// The battle of the followed city while it runs: both queues, the fight now, its two sides and a clock; and for a team
/// in the city, its duel, dash, retreat, borrow and convene. It always leaves for the world map.
class UIBattleMapPvp : public UIBase {
public:
    UIBattleMapPvp();
    void Open(const UIBattleMapPvpArgs& args);
    std::vector<std::string> preloads(const UIBattleMapPvpArgs& args) const;

    /// Stops following the city and goes back to the world map.
    void exitBattle();

private:
    enum Tag { Return = -1, Challenge = 1, Dart, Retreat, Shadow, Convene, AttackTeam, DefenderTeam };

    void Close() override;

    void onToucnEvent(int tag);
    void PanelMoveTo(bool attacker);
    void collapsePanels();
    void pointArrows();
    void onRefreshPVPPlayerList();
    void showBothPlayerInfo();
    void showDuel(const DuelSides& duel);
    void showHeader(std::string_view prefix, const FightSide& side);
    void showNextBattle(bool recordArrived);
    void OnBattleHPChange(bool isEnemy, double hpChange);
    void OnBattleStart();
    void initCell(View& cell, const BattlePlayerData& entry, size_t position);

    struct QueueRow {
        BattlePlayerData entry;
        size_t position = 0;
    };

    bool _inBattle = false;
    bool _duelShown = false;
    bool _leaving = false;
    bool _attackShown = false, _defenderShown = false;
    int _tickOpen = 0;
    int _seconds = 0;
    double _CurrentPVPSelfTotalHP = -1;
    double _CurrentPVPEnemyTotalHP = -1;
    std::shared_ptr<GameLevel> _currentLevel;
    Animation* _showNextBattleAni = nullptr;
    engine::ActionHandle _clock;
    engine::ActionHandle _attackSlide, _defenderSlide;

    List<QueueRow> _attackerList{bind<TableView>("_attackerList"), "PvpItem.csb",
                                 [this](View& cell, const QueueRow& row) { initCell(cell, row.entry, row.position); }};
    List<QueueRow> _defenderList{bind<TableView>("_defenderList"), "PvpItem.csb",
                                 [this](View& cell, const QueueRow& row) { initCell(cell, row.entry, row.position); }};
};

} // namespace velmora
