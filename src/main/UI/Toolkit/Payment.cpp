/*
 * Decides whether the lord can afford a purchase and leads him to recharging if not.
 * checkMoneyByType compares the price with fundsFor, and tells the player the reason whenever it
 * returns false. A shortage of gold goes on through OpenRechargeTip, whose confirmation runs
 * OnQuickConfirm.
 */
#include "main/UI/Toolkit/Payment.h"

#include "main/Config/UITipConst.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Navigation/HubArguments.h"
#include "main/Utility/ChineseConvert.h"
#include "protocol/messages/Shop.h"

namespace velmora {

namespace {

// A hero already owned is refused before the count is looked at. With a VIP limit of 10, a lord
// with 9 heroes has room and one with 10 has none.
bool hasRoomFor(int heroId) {
    auto& army = GetCharacterServerDataManager();
    if (army.GetLeader(heroId))
        showMessage("已有重复武将，无法购买");
    else if (army.GetLeaderCount() >= tables()._VipDataManager.at(GetPlayer()._VIPLevel).heromax)
        showMessage("武将数量已达上限！");
    else
        return true;
    return false;
}

} // namespace

int fundsFor(BuyKind kind) {
    if (kind == BuyKind::Honour) return GetPlayer()._RongYuZhi;
    // Gold and Energy both end up here at the gold balance.
    return kind == BuyKind::RecruitPoints ? GetPlayer()._ZhaoMuValue : GetPlayer()._Gold;
}

bool checkMoneyByType(BuyKind kind, int64_t price, int heroId, std::string_view text) {
    // Funds equal to the price are enough. Room for the hero is checked after the points, so a
    // player short of points hears of that first.
    if (fundsFor(kind) >= price) return kind != BuyKind::RecruitPoints || hasRoomFor(heroId);
    if (kind == BuyKind::Honour)
        CreateTipAction(ChineseConvert("UIHonorNotEnough"));
    else if (kind == BuyKind::RecruitPoints)
        CreateTipAction(ChineseConvert("UIWarriorZMValueM"));
    else
        OpenRechargeTip(text.empty() ? formatText("元宝不足，需要%d元宝，是否立即充值", price) : std::string(text));
    // False even when a recharge is offered: the purchase is not resumed, and the player has to
    // try again.
    return false;
}

void OpenRechargeTip(std::string_view text) {
    showConfirm(text.empty() ? _T(tables().GetTipDataManager(UI_sc_01)) + _T(",是否立即充值") : std::string(text),
                OnQuickConfirm);
}

void OnQuickConfirm() {
    constexpr int RechargePage = 2;
    if (!checkUIAvailable(UIType_VipUI)) return;
    // The screen needs giftClaimable from the reply, so it opens after the answer and not at once.
    SendMsg<msg::VipRecharge>({}, engine::director().scene(), onSuccess([](const msg::VipRecharge::Reply& reply) {
                                  OpenUI(UIType_VipUI,
                                         {.giftClaimable = reply.giftClaimable != 0, .tab = RechargePage});
                              }));
}

} // namespace velmora
