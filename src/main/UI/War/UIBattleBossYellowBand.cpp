#include "main/GameEvent/BattleEvents.h"
#include "main/Logic/LevelState.h"
#include "main/ServerData/FightEvents.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/UI/Battle/BattleStart.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "main/UI/War/EventFightView.h"
#include "main/UI/War/MapBattleView.h"
#include "protocol/messages/War.h"

namespace velmora {

EventAward eventFightAward(int kind) {
    const EventRow* event =
        tables()._eventDataManager.find(kind == DemonStarEvent ? MapEventRow::DemonStarRow : MapEventRow::UprisingRow);
    if (!event) return {};
    const EventAwardRow* award = tables()._EventawardDataManager.find(event->awardid);
    if (!award) return {};
    return {award->itemid[0], award->quantity[0]};
}

/// A team's fight against the army of an uprising or a demon star. It cannot be left: it plays the start, replays the
/// record and goes back to the map, with the award of a won fight.
class UIBattleBossYellowBand : public MapBattleView {
public:
    /// The record comes on the team's connection, before the answer that opened the view or after it, while the view
    /// may still be loading.
    void init(const UIBattleBossYellowBandArgs& args) {
        _record = args.record;
        _replaying = false;
        _listening.reset();
        AddEvent(GameEvent_EventFightPushed, _listening.lifetime(), [this](const FightInfo& record) {
            if (_replaying) return;
            _record = record;
            showBothPlayerInfo(_record);
        });
    }

    void Open(const UIBattleBossYellowBandArgs& args) {
        _inBattle = args.kind;
        _isWin = args.win;
        openFrame();
        showPanels(false, false);
        setShown("_returnPvpButton", false);
        addEvent(GameEvent_GuoZhan_NextBattle, [this] { exitBattle(); });
        addUIAction("_sceneScrollView", UIActionType::Fade);
        enterMotions();
        showBothPlayerInfo(_record);
        playBattleStart(*this, [this] {
            _replaying = true;
            if (!replay(_record)) exitBattle();
        });
    }

private:
    void Close() override {
        _listening.reset();
        MapBattleView::Close();
    }

    void showBothPlayerInfo(const FightInfo& record) {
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
    FightInfo _record;
    bool _replaying = false;
    engine::Scope _listening;
};

REGISTER_SCREEN(UIType_UIBattleBossYellowBand);

} // namespace velmora
