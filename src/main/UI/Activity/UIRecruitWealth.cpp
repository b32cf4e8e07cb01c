/*
 * Lets the player draw copper, first free and then for gold, within a daily limit set by the VIP
 * level. refreshCostData caches draws used, limit and price, and buy decides from these cached
 * values. The reply is not handled at the request: a draw returns through events, one refreshing
 * the costs, the other showing the amount and then refreshing too.
 */
#include "app/config/Edition.h"
#include "engine/base/Scheduler.h"
#include "main/Game/States.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/Technology.h"
#include "main/UI/Activity/ActivityPages.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Payment.h"
#include "main/Utility/Animation.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

constexpr int FreeDraws = 3, TopCopperLevel = 120, CopperValType = 28;
constexpr engine::Vec2 CritPlace{335, 255};

// Falls back to a factor of 1, so copper is unchanged when there is no technology row.
double copperFactor() {
    const TechnologyRow* level = GetServerTechnologyDataManager().getCurLevelCfg(CopperValType);
    return level ? level->val : 1;
}

} // namespace

UIRecruitWealth::UIRecruitWealth() : UIBase("UIRecruitWealth.csb") {
    onTap("_wealthButton", [this] { buy(); });
}

void UIRecruitWealth::Open() {
    _idleNode = CreateAnimation(bind("_wealthImage"), "csb/texiao/ui/T_u_rchd_zhaocaijinbao2.csb", "animation0",
                                {.position = bind("_wealthImage").size().center(), .loop = true, .zOrder = 2});
    // Remembers whether the animation still exists, so that Close does not call through _idleNode
    // after the node is gone.
    _idle = _idleNode ? _idleNode->lifetime() : engine::Lifetime();
    const bool doubled = !States::isOverRecruitWealthDouble();
    setImage("_doubleSprite", doubled ? "#UI_rchd_zc_hengfuzi2.png" : "#UI_rchd_zc_hengfuzi1.png");
    setShown("_activityTimeSprite", doubled);
    setShown("_simpleSprite", doubled);
    setShown("_activityTime", doubled);
    if (doubled) {
        // Looked up only while the double period runs, as at() needs the window to be present.
        const auto& window = GetGlobalData()._actTimes.at(ActivityWindowId::WealthDouble);
        setText("_activityTime", _T("铜币双倍结束时间:") + localDate(window.ended));
    }
    setShown("_getGoldImage", false);
    refreshCostData();
    addEvent(GameEvent_UIRecruitWealth_Succeed, [this] { refreshCostData(); });
    addEvent(GameEvent_UIRecruitWealth_Drawn, [this](const WealthDraw& draw) { updateGetGoldSuccess(draw); });
}

void UIRecruitWealth::Close() {
    if (_idle.alive()) _idleNode->remove();
}

void UIRecruitWealth::refreshCostData() {
    const PlayerSelfData& player = GetPlayer();
    _used = player._BuyGoldTimes;
    _max = tables()._VipDataManager.at(player._VIPLevel).goldtimes;
    setText("_yuanbaoValue", _bigN(player._Gold));
    setText("_goldValue", _bigN(player._Silver));
    // Without any draws the price and counters below stay untouched, and buy stops on the same
    // condition.
    if (_max <= 0) return;
    const bool free = _used < FreeDraws;
    // Once the free draws are spent, their counter has nothing more to say.
    setShown("_wealthFreeTimes", free);
    setShown("_wealthRemainTimes", !free);
    setShown("_costPanel", !free);
    if (free) {
        // A price of 0 lets free draws pass the gold check in buy.
        _price = 0;
        setText("_wealthFreeTimes", formatText("今日免费次数：%d/%d", FreeDraws - _used, FreeDraws));
    } else {
        setText("_wealthRemainTimes", formatText("今日剩余次数：%d/%d", _max - _used, _max - FreeDraws));
        // The price belongs to the next draw, capped at the last allowed one. With 4 used of 10,
        // the counter reads 6/7 and the price comes from row 5; with all 10 used it stays on row
        // 10.
        const PriceStepRow* step = tables()._RecruitWealthCostDataManager.find(std::min(_used + 1, _max));
        _price = step ? step->price : 0;
    }
    setText("_wealthCost", std::to_string(_price));
    // Levels above 120 use row 120. The product with the factor is cut to a whole number, so 1005
    // at 1.5 shows 1507.
    const RecruitGoldRow* base = tables()._RecruitGoldDataManager.find(std::min(player._Level, TopCopperLevel));
    setText("_wealthMinGold", _bigN(int64_t((base ? base->goldnum : 0) * copperFactor())));
}

void UIRecruitWealth::buy() {
    if (_max <= 0) return;
    // The limit is tested before the gold, so a player with no draws left is not sent to recharge.
    if (_used >= _max) return CreateTipAction(bind("_panelRoot"), "今日招财次数已满", engine::Vec2{580, 270});
    if (GetPlayer()._Gold < _price) return OpenRechargeTip();
    request<msg::BuyGold>();
}

void UIRecruitWealth::updateGetGoldSuccess(const WealthDraw& draw) {
    PlaySound1("ui_gold_01");
    Node& got = bind("_getGoldImage");
    // Cancels the pending hide of an earlier draw, which would otherwise make the new result
    // vanish too soon.
    got.stopActions();
    got.setVisible(true);
    // Only these multiples have a node in the animation; the loop shows the matching one and hides
    // the other three. Other values play no critical effect.
    if (draw.crit == 2 || draw.crit == 3 || draw.crit == 4 || draw.crit == 10) {
        Animation& crit = playAniAndRemove(bind("_panelRoot"), CritPlace, "T_zjm_zhaocaijinbaoBJ.csb", 5);
        for (const int multiple : {2, 3, 4, 10})
            crit.get<Node>(fmt::format("_m{}", multiple)).setVisible(multiple == draw.crit);
    }
    setText("_wealthMaxGold", _bigN(draw.copper));
    playAniAndRemove(bind("_wealthNode"), {}, "T_u_rchd_zhaocaijinbao.csb");
    playAniAndRemove(bind("_wealthNode"), {}, "T_u_rchd_zhaocaijinbao1.csb");
    // The result hides itself after three seconds unless another draw restarts the wait.
    got.run(act::sequence(act::delay(3), act::hide()));
    refreshCostData();
}

REGISTER_SCREEN(UIType_UIRecruitWealth);

} // namespace velmora
