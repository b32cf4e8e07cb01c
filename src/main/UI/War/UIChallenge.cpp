/*
 * Shows a duel between two armies from its announcement to its result. A begin event fills both
 * sides and raises a counter; an end event puts a win or loss mark on the visible panel and starts
 * a timer. When the timer fires, the counter decides between returning to the world map and
 * resetting the banner for the next duel. The counter outlives Close, while the effect and result
 * nodes are cleared there.
 */
#include "main/UI/War/UIChallenge.h"

#include "main/Logic/LevelState.h"
#include "main/NetSystem/MapRequests.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Arena/LordFigures.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/War/UIBattleMapPvp.h"
#include "main/UI/War/WarKinds.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/War.h"

namespace velmora {

REGISTER_SCREEN(UIType_UIChallenge);

namespace {

enum Tag { Watch = 1, Fold = 2, Unfold = 3 };

constexpr float ResultSeconds = 3;
// Values of the end event's result: 3 leaves the duel running and just hides the watch button, 1
// is a win, and any other value is shown as a loss.
constexpr int WatchGranted = 3, Won = 1;

} // namespace

UIChallenge::UIChallenge() : UIBase("UIChallenge.csb") {
    for (const auto& button : {std::pair{"Button_1", Watch}, std::pair{"Button_2", Fold}, std::pair{"Button_3", Unfold},
                               std::pair{"Panel_LeftBg_2", Unfold}}) {
        const Tag tag = button.second;
        bind(button.first).setTag(tag);
        onTap(button.first, [this, tag] { touchEvent(tag); });
    }
}

void UIChallenge::Open() {
    addEvent(GameEvent_UIChallenge_Began, [this](const DuelSides& duel) { challengeBegin(duel); });
    addEvent(GameEvent_UIChallenge_End, [this](int result) { challengeEnd(result); });
    setShown("Panel_LeftBg_2", false);
    setShown("Panel_LeftBg_1", true);
    setShown("Button_1", true);
    CreateAnimation(bind("_duelMark"), "csb/texiao/ui/T_u_dantiaozhongtexiao.csb", "animation0", {.loop = true});
    startEffects();
}

// The pointers don't own their nodes, so they are nulled along with the removal; a later showing
// must not find a stale one.
void UIChallenge::Close() {
    removeResult();
    bind("_duelMark").removeChildren();
    bind("_vs").removeChildren();
    _lightning = nullptr;
    _burst = nullptr;
}

void UIChallenge::startEffects() {
    Node& vs = bind("_vs");
    vs.removeChildren();
    _lightning = CreateAnimation(vs, "csb/texiao/ui/T_u_VSshandian.csb", "animation0", {.loop = true});
    _burst = nullptr;
    after(0.1f, [this, &vs] {
        // The result may arrive within the 0.1 second delay; the burst is then skipped so that it
        // doesn't play over the result.
        if (_resultMark) return;
        // _burst first points to the animation, and once that ends, to the still picture that
        // takes its place.
        _burst = &playAniAndRemove(vs, {}, "T_u_VSbaodian.csb", 1, "animation0", [this, &vs] {
            _burst = &vs.add<Sprite>("meishu/texiao/ui/T_u_VShuoyan/T_u_VSzi_1.png");
        });
    });
}

void UIChallenge::touchEvent(int tag) {
    switch (tag) {
    case Watch:
        GlobalLevelState(fight::GlobalLevelState_MapWar);
        OpenUI(UIType_UIBattleMapPvp, {.inBattle = true});
        // The banner is reopened after the battle view, so the order of these two calls matters.
        uiSystem().ReOpenUI(UIType_UIChallenge);
        after(0.1f, [this] {
            watchDuel(whileOpen(), [this] {
                // The duel is copied into the timer, so a new announcement during the 0.3 seconds
                // doesn't change what is sent.
                after(0.3f, [duel = _bothData] { DispatchEvent(GameEvent_GuoZhan_DuelSides, duel); });
            });
        });
        break;
    case Fold:
    // Both tags do the same: the panel now visible decides which way to switch, so exactly one of
    // the two is shown afterwards.
    case Unfold: {
        const bool detailed = bind("Panel_LeftBg_1").visible();
        setShown("Panel_LeftBg_1", !detailed);
        setShown("Panel_LeftBg_2", detailed);
        break;
    }
    default: break;
    }
}

// The prefix builds the node names: "_self" and "Name" give "_selfName". A headId of 0 leaves the
// head picture as it was.
void UIChallenge::showSide(std::string_view prefix, const DuelSide& side, std::string_view prefixText) {
    const auto node = [prefix](std::string_view name) { return fmt::format("{}{}", prefix, name); };
    setText(node("Name"), fmt::format("{}{}", prefixText, side.name));
    setText(node("Vip"), formatText("v%d", side.vip));
    setImage(node("VipImage"), GetVipImage(side.vip));
    setText(node("Level"), formatText("lv.%d", side.level));
    if (side.headId > 0) showHead(bind<Sprite>(node("Head")), side.headId);
}

void UIChallenge::challengeBegin(const DuelSides& duel) {
    _bothData = duel;
    // The player's side is found by the uid within the attacker's army id; if that is not the
    // player's, the defender is shown as own.
    const bool ownAttacks = ArmyId{duel.attack.id}.uid() == session().gUid;
    const DuelSide& own = ownAttacks ? duel.attack : duel.defend;
    const DuelSide& other = ownAttacks ? duel.defend : duel.attack;
    showSide("_self", own, duelPrefix(own.type, ArmyId{own.id}));
    showSide("_other", other, duelPrefix(other.type, ArmyId{other.id}));
    ++_tick;
}

void UIChallenge::removeResult() {
    // The pointer is cleared as the node is removed, so calling this twice does no harm.
    if (_resultMark) std::exchange(_resultMark, nullptr)->remove();
}

void UIChallenge::challengeEnd(int result) {
    setShown("Button_1", false);
    if (result == WatchGranted) return;
    bind("_vs").removeChildren();
    _lightning = nullptr;
    _burst = nullptr;
    // A mark already standing is kept, so a second end event doesn't stack another on top.
    if (!_resultMark) {
        Node& panel = bind(bind("Panel_LeftBg_1").visible() ? "Panel_LeftBg_1" : "Panel_LeftBg_2");
        // Half the panel's size: 400 by 200 puts the mark at (200, 100).
        const engine::Vec2 middle{panel.size().width / 2, panel.size().height / 2};
        if (result == Won) {
            _resultMark =
                CreateAnimation(panel, _TC("T_u_shenglitexiao"), "animation0", {.position = middle, .zOrder = 5});
        } else {
            Sprite& lost = panel.add<Sprite>("#UI_gzdt_dantiaoshibai.png");
            lost.setPosition(middle);
            lost.setZOrder(5);
            _resultMark = &lost;
        }
    }
    after(ResultSeconds, [this] {
        // Read when the timer fires, not when the duel ends, so a duel announced during those 3
        // seconds still counts.
        if (_tick == 1) {
            subscribeCity(0);
            OpenUI(UIType(UIType_WorldMap));
            OpenUI(UIType(UIType_BottomList));
            CloseUI(UIType_UIBattleMapPvp);
            _tick = 0;
            closeUI();
            return;
        }
        // Another duel is pending: wait for its end.
        setShown("Button_1", true);
        // The old mark has to go before startEffects, whose delayed burst is skipped while a mark
        // stands.
        removeResult();
        startEffects();
        // With two duels announced the counter is 2: the first end sets it to 1 here, and the
        // second then takes the branch above and leaves.
        _tick = 1;
    });
}

} // namespace velmora
