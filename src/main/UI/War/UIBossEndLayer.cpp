/*
 * Fills the popup that follows a boss fight, then lets the player fly back to the boss or close
 * it. Open picks the fight result, chooses one of two backgrounds by whether the team struck the
 * last blow, and stores the teleports used. That stored count drives the label, the dimming of the
 * next-fight button and the check made when it is tapped, so all three agree.
 */
#include "main/Config/DataConstDefine.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/War/BossRewards.h"
#include "main/UI/War/CheckEvent.h"
#include "main/UI/War/UIBossEventLayer.h"
#include "main/UI/War/WarMap.h"
#include "main/Utility/Animation.h"

namespace velmora {

/// What one boss fight of a team did and earned, and the way straight back to the boss.
class UIBossEndLayer : public UIBase {
public:
    UIBossEndLayer() : UIBase("BossEndLayer.csb") {
        onTap("_okButton1", [this] { closeUI(); });
        onTap("_okButton2", [this] { closeUI(); });
        onTap("_nextFightButton", [this] { nextFight(); });
    }

    void Open(const UIBossEndLayerArgs& args) {
        // The caller's result wins, then the one kept in the map data. With neither, the fallback
        // counts every teleport as used, so an unknown state offers no spare flight.
        const BossFightResult result =
            args.result.value_or(GetMapData()._bossResult.value_or(BossFightResult{.teleportsUsed = BossTeleports}));
        constexpr int Copper = CurrencyItemId::Copper;
        setText("_hurtDesText", formatText("你对魔王%s造成%d的伤害", _T(BossName), result.damage));
        const bool lastBlow = result.kind != 0;
        setShown("_bossEndBg1", !lastBlow);
        setShown("_bossEndBg2", lastBlow);
        for (const char* label : {"_rewardValueText", "_rewardValueText1", "_rewardValueText2"})
            setText(label, "");
        // Copper goes to the label of the background in use. Other items appear just with the last
        // blow, and a second reward of the same sort overwrites the first.
        for (const ItemAmount& reward : result.rewards) {
            if (!lastBlow && reward.id == Copper) setText("_rewardValueText", std::to_string(reward.count));
            if (lastBlow && reward.id == Copper) setText("_rewardValueText1", std::to_string(reward.count));
            if (lastBlow && reward.id != Copper) setText("_rewardValueText2", "X " + std::to_string(reward.count));
        }
        _bossWinAni.remove();
        if (lastBlow) {
            auto& ground = bind("_bossEndBg2");
            _bossWinAni =
                Animation::playAt(ground, _TC("T_u_mowangzhongjiezhe"), "animation0", {.position = {269, 200}});
            // The opening animation plays once, and its end callback puts the looping one in the
            // same handle, so a single remove() clears whichever is running.
            _bossWinAni->palyAndRemove("animation0", [this, &ground] {
                _bossWinAni = Animation::playAt(ground, _TC("T_u_mowangzhongjiezhezixunhuan"), "animation0",
                                                {.position = {269, 200}, .loop = true});
            });
        }
        _useTimes = result.teleportsUsed;
        setText("_times", teleportsLeft(_useTimes));
        showNextFight();
        // The boss may fall while the popup stands: its state push dims the way back to it.
        addEvent(GameEvent_MyselfInfoChange, [this] { showNextFight(); });
        addUIAction("_panelRoot", UIActionType::Pop);
    }

private:
    void Close() override { _bossWinAni.remove(); }

    // A dim next fight still answers, with the reason, and leaves the result up.
    void showNextFight() { bind<Button>("_nextFightButton").setBright(!flightBarred(_useTimes)); }

    void nextFight() {
        // Checked again at the tap, because the boss's state may have changed since the button was
        // last drawn.
        if (const auto barred = flightBarred(_useTimes)) return CreateTipAction(*barred);
        closeUI();
        // The loop doesn't stop at the first match: each event of type 14 or 20 gets its own
        // teleport check.
        for (const auto& [guid, event] : GetMapData()._eventList)
            if (event.typeId == 14 || event.typeId == 20)
                checkBossTeleport(
                    event.cityId,
                    [](int team) {
                        if (const auto map = warMap()) map->expectJump(team);
                    },
                    _useTimes);
    }

    int _useTimes = BossTeleports;
    Handle<Animation> _bossWinAni;
};

REGISTER_SCREEN(UIType_UIBossEndLayer);

} // namespace velmora
