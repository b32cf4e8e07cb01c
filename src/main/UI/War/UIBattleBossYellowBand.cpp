#include "main/GameEvent/BattleEvents.h"
#include "main/Logic/LevelState.h"
#include "main/ServerData/FightRecord.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/ModelResets.h"
#include "main/UI/Battle/BattleStart.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "main/UI/War/EventFightView.h"
#include "main/UI/War/MapBattleView.h"
#include "protocol/messages/War.h"

namespace velmora {

EventAward eventFightAward(int kind) {
    constexpr int UprisingRow = 16, DemonStarRow = 21;
    const EventRow* event = tables()._eventDataManager.find(kind == DemonStarEvent ? DemonStarRow : UprisingRow);
    if (!event) return {};
    const EventAwardRow* award = tables()._EventawardDataManager.find(event->awardid);
    if (!award) return {};
    return {award->itemid[0], award->quantity[0]};
}

/// A team's fight against the army of an uprising or a demon star. It cannot be left: it plays the start, replays the
/// record and goes back to the map, with the award of a won fight.
class UIBattleBossYellowBand : public MapBattleView {
public:
    void Open(const UIBattleBossYellowBandArgs& args) {
        forgetWatchedBattle();
        _inBattle = args.kind;
        _isWin = args.win;
        openFrame();
        showPanels(false, false);
        setShown("_returnPvpButton", false);
        addEvent(GameEvent_GuoZhan_NextBattle, [this] { exitBattle(); });
        addUIAction("_sceneScrollView", UIActionType::Fade);
        enterMotions();
        showBothPlayerInfo();
        playBattleStart(*this, [this] {
            if (!replay(G_FightInfo())) exitBattle();
        });
    }

private:
    void showBothPlayerInfo() {
        const FightInfo& record = G_FightInfo();
        showAttacker(record.attacker);
        if (_inBattle == UprisingEvent)
            showDefender(record.defender, "黄巾作乱", "UI_ts_tx_huangjin.png", int(MapSide::YellowTurbans));
        else
            showDefender(record.defender, "魔星降世", "UI_ts_tx_moxing.png", int(MapSide::Demons));
    }

    void exitBattle() {
        if (!isOpen()) return;
        const bool won = _isWin == 1;
        const EventAward award = eventFightAward(_inBattle);
        backToMap();
        if (won && award.itemId) showGetProps({{award.itemId, award.count}});
    }

    int _inBattle = UprisingEvent;
    int _isWin = 0;
};

REGISTER_SCREEN(UIType_UIBattleBossYellowBand);

} // namespace velmora
