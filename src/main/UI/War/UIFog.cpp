/*
 * Shows a fog camp either as an encounter to accept or as the result of a fight. Open() picks the
 * mode and sets _lost and _percent, which the texts and both buttons then read. In an encounter
 * the strength starts at 100 and is corrected once showFogCamp() calls back. battle() starts the
 * fight at once when soldiers are left; otherwise it closes the box and leaves a listener behind
 * that starts the fight after a refill.
 */
#include "main/UI/War/UIFog.h"

#include "main/GameEvent/BattleEvents.h"
#include "main/GameEvent/FormationEvents.h"
#include "main/Logic/LevelState.h"
#include "main/NetSystem/MapRequests.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/MapEvents.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/RewardRow.h"
#include "main/UI/War/CheckEvent.h"
#include "main/UI/War/WarMap.h"
#include "protocol/messages/War.h"

namespace velmora {

namespace {

constexpr float PairedX = 380, AloneX = 280;

} // namespace

/// A fog zone's camp: its level, the strength left to its army and its rewards, and the fight against it. After a
/// lost fight it comes back as the result box, which leads to the defeat advice.
class UIFog : public UIBase {
public:
    // The layout's own description is copied before an opening can overwrite "_des", so that
    // showEncounter() can put it back after a lost fight was shown.
    UIFog() : UIBase("UIFog.csb"), _layoutText(bind<Text>("_des").string()) {
        onTap("_cancelButton", [this] { cancel(); });
        onTap("_close", [this] { cancel(); });
        onTap("_battleButton", [this] { battle(); });
    }

    void Open(const UIFogArgs& args) {
        addUIAction("_window", UIActionType::Pop);
        GlobalLevelState(fight::GlobalLevelState_MapWar);
        auto& button = bind<Button>("_battleButton");
        _lost = false;
        if (args.encounter) {
            setShown("_cancelButton", true);
            button.setX(PairedX);
            setText("_battleText1", "出战");
            // Holds until the callback below brings the encounter's real percentage; whileOpen()
            // ties that callback to this opening.
            _percent = 100;
            showFogCamp(args.zone, args.fogId, whileOpen(), [this] {
                _percent = GetMapData()._fogEncounter.percent;
                showPercent();
            });
        } else {
            setShown("_cancelButton", false);
            button.setX(AloneX);
            setText("_battleText1", "确定");
            // An empty optional doesn't equal false, so a refused start counts as no loss, just as
            // a win does.
            _lost = args.won == false;
            _percent = args.percent;
        }
        showEncounter(args.fogId);
    }

private:
    void showEncounter(int fogId) {
        if (_lost) {
            // The text tells the damage done, not what is left: with _percent at 35 it reads 65%,
            // while "_curPeople" shows 35%.
            setText("_des",
                    formatText("主公此次没有清除亡灵，但敌人也受到了%s的重创", std::to_string(100 - _percent) + "%") +
                        _T("\n请主公再接再励，定能解决这些亡灵！"));
        } else {
            setText("_des", _layoutText);
        }
        showPercent();
        const auto* rows = tables()._fogDataManager.find(fogId);
        auto& rewards = bind("_rewardNode");
        if (!rows || rows->empty()) {
            // Level and rewards are cleared here, or a zone without rows would keep those of the
            // zone shown before.
            setText("_level", "");
            showRewardRow(rewards, {});
            return;
        }
        setText("_level", formatText("lv.%d", rows->front().lv));
        showRewardRow(rewards, sortedRewards(tables().rewardItems(rows->front().rewardid)), {.scale = 0.8f});
    }

    void showPercent() { setText("_curPeople", std::to_string(_percent) + "%"); }

    void cancel() {
        const bool lost = _lost;
        closeUI();
        RemoveEventByName(GameEvent_MapFog);
        if (lost) OpenUI(UIType_BattleLoseUI);
    }

    void battle() {
        if (_lost) return cancel();
        if (GetMapData()._CurrentSoldierCount > 0) {
            closeUI(Closing::AtOnce);
            return startFogFight();
        }
        checkMapMove2([this] {
            closeUI(Closing::AtOnce);
            if (const auto map = warMap()) map->showTeam({});
        });
        // The next refill starts the fight; a refill dialog closed without one starts nothing.
        auto waiting = std::make_shared<EventHandle>();
        *waiting = AddEvent(GameEvent_UIFog, engine::Lifetime::forever(), [waiting](const std::optional<int>& payload) {
            // The listener removes itself through the shared handle, since AddEvent() returns the
            // handle after the lambda is made. It fires once, whatever the payload.
            RemoveEvent(*waiting);
            if (!payload) startFogFight();
        });
    }

    // Static because the refill's listener calls it after this box has closed.
    static void startFogFight() {
        SetVisible(UIType_WorldMap, false);
        OpenUI(UIType_UIBattleMapFog);
    }

    const std::string _layoutText;
    bool _lost = false;
    int _percent = 100; ///< left to the fog army
};

REGISTER_SCREEN(UIType_UIFog);

} // namespace velmora
