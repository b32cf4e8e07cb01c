/*
 * Runs the world boss panel and its ranking popup. Open draws a first state from the event it is
 * given, as a preview, a living boss or a dead one, and then asks the server for the numbers. The
 * replies pass through updateData, which stores them and redraws the buttons, and the tap handlers
 * read those stored values. The ranking arrives separately, as a game event that opens the popup.
 * A claim made there closes both the popup and the panel.
 */
#include "main/UI/War/UIBossEventLayer.h"
#include "main/NetSystem/MapRequests.h"

#include "engine/base/Clock.h"
#include "main/Config/DataConstDefine.h"
#include "main/GameEvent/WarEvents.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/MapEvents.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/Toolkit/ItemTip.h"
#include "main/UI/War/BossRewards.h"
#include "main/UI/War/CheckEvent.h"
#include "main/UI/War/WarMap.h"
#include "protocol/messages/War.h"

namespace velmora {
namespace {

// The event type that marks a fallen boss; it decides whether the panel offers the claim or the
// rally and flight.
constexpr int DeadBoss = 20;
constexpr int FullBuff = msg::BossAttackBuff::Full;
// Item ids behind the pictures _rewardItemImage1 to _rewardItemImage4, in that order; a tap on a
// picture shows the tip of its item.
constexpr std::array RewardPictures{2, LastBlowBox, 20026, 20027};
constexpr int RankingRows = 10;
constexpr const char* ComingTitle = "魔王降临";
constexpr const char* FallenTitle = "魔王伏诛";

// Look and touch are set apart, because a button may be dim and still take a tap in order to tell
// why it is barred.
void setBright(Button& button, bool bright, bool touchable) {
    button.setBright(bright);
    button.setEnabled(touchable);
}

/// The ten first places with their rewards, and the lord's own.
class BossRanking : public Popup {
public:
    BossRanking(const BossRankList& ranking, std::optional<MapEvent> event, engine::Callback claimed)
        : Popup("BossTopLayer.csb") {
        auto& list = bind<ListView>("_listView");
        // All ten rows are built even when fewer lords are ranked. With 4 entries, places 5 to 10
        // show an empty name and 0 damage beside their rewards.
        for (int place = 1; place <= RankingRows; ++place) {
            auto& row = list.addItem(engine::make<View>("BossItem.csb"));
            // Places count from 1 and the rows from 0, so place 10 reads rows[9]; the size check
            // comes first and yields null past the end.
            const BossRankRow* entry = place <= int(ranking.rows.size()) ? &ranking.rows[size_t(place - 1)] : nullptr;
            const BossRankReward reward = bossRankReward(place);
            row.setText("_dataText12", entry ? entry->name : "");
            row.setText("_dataText13", std::to_string(entry ? entry->damage : 0));
            row.setText("_dataText11", std::to_string(place));
            row.setText("_dataText5", "X" + std::to_string(reward.itemCount));
            // Integer division drops the remainder: 125000 copper reads as 12万.
            row.setText("_dataText4", formatText("%d万", reward.copper / 10000));
            row.setImage("_itemIcon", formatText("%s.png", std::to_string(reward.itemId)));
            row.setImage("_itemBg_0",
                         place % 2 ? "UI_gx_paihangbanghengtiao_1.png" : "UI_gx_paihangbanghengtiao_2.png");
        }
        // An own rank of 0 means no place: the copper then reads "0" and the item is hidden.
        // bossRankReward is still called with that 0, so it has to accept it.
        const int own = ranking.ownRank;
        const BossRankReward reward = bossRankReward(own);
        setText("_indexText", std::to_string(own));
        setText("_coinText", own > 0 ? rankingCopper(reward.copper) : "0");
        const bool item = own >= 1 && own <= BossItemPlaces;
        setShown("_ownPlace/_itemIcon", item);
        setShown("_ownPlace/_itemText", item);
        if (item) {
            setImage("_ownPlace/_itemIcon", formatText("%s.png", std::to_string(reward.itemId)));
            setText("_ownPlace/_itemText", "X " + std::to_string(reward.itemCount));
        }
        onTap("_close", [this] { close(); });
        onTap("_rewardCommit", [this, event, claimed = std::move(claimed)] {
            // The claim works for a dead boss alone. This test also ensures there was an event
            // when the popup was made, which the callback relies on when it reads the guid.
            if (!event || event->typeId != DeadBoss) return;
            close();
            claimed();
        });
    }
};

} // namespace

/// The world boss's panel: the attack buff and its price, the teleports left, the lord's place and its reward, the
/// ranking, and, once the boss is dead, the claim of that reward.
class UIBossEventLayer : public UIBase {
    // Shared by preloads and Open, so that the picture loaded ahead is the very one that is set.
    static std::string backdrop() { return _TP1("ui/BackGround", "UI_boss_zhubandi"); }

public:
    UIBossEventLayer() : UIBase("BossInfoLayer.csb") {
        onTap("_closeButton", [this] { closeUI(); });
        onTap("_rewardButton", [] { SendMsg<msg::BossDmgRank>(); });
        onTap("_attackAddButton", [this] {
            // Without a value the server has not answered yet, and at FullBuff there is nothing
            // more to buy; both taps end silently.
            if (!_buff || *_buff >= FullBuff) return;
            if (const auto barred = buffBarred()) return CreateTipClearOf(layout(), *barred);
            checkBossAttackBuff(*_buff, [this] {
                // The boss may fall while the lord is asked; the server then says no, and he is told why. The panel
                // keeps the buff it showed: nothing was bought.
                request<msg::BossAttackBuff>({}, [this](const msg::BossAttackBuff::Reply& reply) {
                    if (reply.result != PacketState::Success)
                        return CreateTipClearOf(layout(), buffRefused(reply.result));
                    // Just the buff is passed; the empty arguments leave teleports, rank and claim
                    // state as they were.
                    updateData(reply.buff, {}, {}, {});
                });
            });
        });
        onTap("_flyButton", [this] {
            // A flight needs both the event's city and the number of teleports used, so taps
            // before the server's answer do nothing.
            if (!_times1 || !_event) return;
            if (const auto barred = flightBarred(*_times1)) return CreateTipClearOf(layout(), *barred);
            checkBossTeleport(
                _event->cityId,
                [this](int team) {
                    if (const auto map = warMap()) map->expectJump(team);
                    closeUI();
                },
                *_times1);
        });
        onTap("_getRewardButton", [this] {
            if (_finish == 1 || !_event) return;
            // Greyed and locked before the message goes out, so a second tap can't send the claim
            // twice.
            setBright(bind<Button>("_getRewardButton"), false, false);
            SendMsg<msg::BossRankAward>({.guid = _event->guid});
        });
        for (size_t index = 0; index < RewardPictures.size(); ++index) {
            auto& picture = bind<Widget>(fmt::format("_rewardItemImage{}", index + 1));
            const int item = RewardPictures[index];
            onTap(picture, [&picture, item] { showItemTip(picture, item); });
        }
    }

    /// The edition's backdrop, which `Open` sets over the layout's.
    std::vector<std::string> preloads() const { return {backdrop()}; }

    void Open(const UIBossEventLayerArgs& args) {
        _event = args.event;
        // Forgetting the old numbers keeps the rally and fly buttons from acting on values of an
        // earlier showing until the new reply is in.
        _buff.reset();
        _times1.reset();
        _finish = 0;
        setImage("Image_1", backdrop());
        setShown("_bossTipLabel", false);
        showTitle();
        setText("_topNlabel", "我的排名:未知");
        // The ranking button merely sends a request; the popup opens when this event brings the
        // list.
        addEvent(GameEvent_Boss_Rank, [this](const BossRankList& ranking) { showTopList(ranking); });
        // A boss that falls while the panel is up leaves nothing to rally or fly to: both go dim, and tell why.
        addEvent(GameEvent_Boss_Fallen, [this] { dimWhileFallen(); });
        auto& reward = bind<Button>("_getRewardButton");
        auto& buff = bind<Button>("_attackAddButton");
        auto& fly = bind<Button>("_flyButton");
        // Undoes any dimming left from an earlier showing before the cases below choose what to
        // hide or lock.
        for (Button* button : {&reward, &buff, &fly})
            setBright(*button, true, true);
        _rewardTime.stop();
        // The buff and the flights left read beside their buttons, and go with them once the boss is dead.
        const bool living = !_event || _event->typeId != DeadBoss;
        setShown("_attackBuff", living);
        setShown("_times", living);
        // The preview shows the living boss's buttons but locks them, as there is no event to act
        // on, and it sends no request either.
        if (!_event) {
            reward.setVisible(false);
            buff.setVisible(true);
            fly.setVisible(true);
            setBright(buff, false, false);
            setBright(fly, false, false);
            setText("_rewardTime", "00:00");
        } else if (_event->typeId == DeadBoss) {
            reward.setVisible(true);
            buff.setVisible(false);
            fly.setVisible(false);
            // The countdown's end is the event's own time plus its duration: 1000 and 300 give
            // 1300.
            _rewardTime.start(_event->curtime + _event->time);
        } else {
            reward.setVisible(false);
            buff.setVisible(true);
            fly.setVisible(true);
        }
        addUIAction("_panelRoot", UIActionType::Pop);
        if (_event)
            request<msg::BossShow>({}, [this](const msg::BossShow::Reply& reply) {
                updateData(reply.buff, reply.teleports, reply.rank, reply.rewardTaken);
            });
    }

private:
    // An argument without a value means "unchanged", so one method serves both the full reply and
    // the reply to a bought buff.
    void updateData(std::optional<int> buff, std::optional<int> times, std::optional<int> rank,
                    std::optional<int> finish) {
        if (buff) {
            _buff = *buff;
            setText("_attackBuff", formatText("攻击力+%d", *buff) + "%");
            // Only the brightness changes here; the button still takes taps, and its handler turns
            // them away at full buff.
            bind<Button>("_attackAddButton").setBright(*buff < FullBuff);
        }
        if (times) {
            setText("_times", teleportsLeft(*times));
            _times1 = *times;
            // The count is of teleports used, not left, so the button is bright while it stays
            // below BossTeleports.
            bind<Button>("_flyButton").setBright(*times < BossTeleports);
        }
        // Must follow the two blocks above, since they may brighten the buttons again; a fallen
        // boss has the last word.
        dimWhileFallen();
        if (rank) {
            _rank = *rank;
            setText("_topNlabel", formatText("我的排名:%d", *rank));
            const BossRankReward reward = bossRankReward(*rank);
            setText("_rewardMoneyCount", panelCopper(*rank, reward.copper));
            // Outside places 1 to BossItemPlaces the old picture stays and the count reads "X 0".
            const bool item = *rank >= 1 && *rank <= BossItemPlaces;
            if (item) setImage("_rewardItem", formatText("%s.png", std::to_string(reward.itemId)));
            setText("_rewardItemCount", "X " + std::to_string(item ? reward.itemCount : 0));
        }
        auto& claim = bind<Button>("_getRewardButton");
        claim.setEnabled(true);
        _finish = finish.value_or(_finish);
        // The claim stays locked when the reward was taken (1) or the lord has no place (0).
        if (_finish == 1 || _rank == 0) setBright(claim, false, false);
    }

    /// The boss's coming, or his fall once the lord's panel knows of it.
    void showTitle() {
        // The event held here may still be of the living type after the fall, so buffBarred is
        // asked as well.
        const bool fallen = _event && (_event->typeId == DeadBoss || buffBarred());
        setText("_bossTitle", fallen ? FallenTitle : ComingTitle);
    }

    /// A living boss's rally and flight, greyed once he has fallen; a tap on either still says so.
    void dimWhileFallen() {
        showTitle();
        if (!_event || _event->typeId == DeadBoss || !buffBarred()) return;
        bind<Button>("_attackAddButton").setBright(false);
        bind<Button>("_flyButton").setBright(false);
    }

    void showTopList(const BossRankList& ranking) {
        showPopup<BossRanking>(ranking, _event, [this] {
            // The guid is read before closeUI, so the claim doesn't depend on the panel's state
            // after closing.
            const int32_t guid = _event->guid;
            closeUI();
            claimBossRankAward(guid);
        });
    }

    std::optional<MapEvent> _event;
    std::optional<int> _buff;
    std::optional<int> _times1;
    int _rank = 0;
    int _finish = 0;
    // The base class is built before the members, so bind can already find the label here.
    Countdown _rewardTime{bind<Text>("_rewardTime"), numberToTime};
};

REGISTER_SCREEN(UIType_UIBossEventLayer);

} // namespace velmora
