#include "main/UI/War/CheckEvent.h"

#include "main/UI/War/WarMap.h"

#include "engine/Director.h"
#include "main/Config/TableDataManager.h"
#include "main/GameEvent/WarEvents.h"
#include "main/NetSystem/MapRequests.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Shops/UIBuyItem.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/Toolkit/Payment.h"
#include "main/UI/Toolkit/Teams.h"
#include "main/UI/War/BossRewards.h"
#include "main/UI/War/WarMap.h"
#include "main/Utility/ChineseConvert.h"
#include "main/libs/QSdk.h"
#include "platform/Analytics.h"
#include "platform/Host.h"
#include "protocol/messages/War.h"

namespace velmora {
namespace {

/// Whether a paid borrow asks first. Ticking "不再提示" once lasts until the game restarts.
struct BorrowQuestion {
    bool shadowCheck = true;
};

int parameter(const char* name) {
    return int(tables().parameter(name));
}

int freeConvenes() {
    return msg::MapConvene::freeCalls(GetPlayer()._gz);
}

bool lacksSoldiers() {
    const auto& map = GetMapData();
    return map._CurrentSoldierCount < map._TotalSoldierCount || map._CurrentSoldierCount == 0;
}

bool hasRecruitOrder() {
    return GetItemDataManager().GetItemCount(RecruitOrder) > 0;
}

void offerRecruitOrder() {
    OpenUI(UIType_BuyItem, {.goods = {.id = RecruitOrder, .count = 1}});
}

/// Once the question that led here has closed.
void nextFrame(engine::Callback callback) {
    engine::director().scene().after(0, std::move(callback));
}

void reportSpend(const char* reason, int price) {
    QSdk::onPurchase(QSdk::PurchaseType::Gold, reason, 1, price);
    platform::host().analytics->coinSpent(reason, platform::Analytics::Gold, price, GetPlayer()._Gold - price);
}

/// A price asked in the shared dialog: the question is the dialog's for as long as `token` lives, until it is
/// answered or another question takes its place.
struct PriceAsked {
    UITip& dialog;
    std::weak_ptr<char> token;
};

/// Asks whether to pay `price` gold; with too little, offers to recharge once the question has gone.
PriceAsked payThenRun(const std::string& question, const std::string& shortOfGold, int price, engine::Callback paid) {
    auto asked = std::make_shared<char>();
    std::weak_ptr<char> token = asked;
    UITip& dialog = showConfirm(question, [price, shortOfGold, paid = std::move(paid), asked = std::move(asked)] {
        if (GetPlayer()._Gold >= price)
            paid();
        else
            nextFrame([shortOfGold] { OpenRechargeTip(shortOfGold); });
    });
    return {dialog, std::move(token)};
}

/// A way to the world boss leads nowhere once he has fallen: what asks about it, its price or the team to send, goes
/// the moment he falls, with the word why, before anything is paid. `withdraw` takes it away, and tells whether it was
/// still there to take.
void withdrawWhenBossFalls(const View& asking, std::function<bool()> withdraw) {
    AddEvent(GameEvent_Boss_Fallen, asking.whileOpen(), [withdraw = std::move(withdraw)] {
        if (!withdraw()) return;
        const auto barred = fightBarred();
        if (!barred) return;
        // Over the boss's panel, where the question was asked from, clear of its buttons.
        if (const UIBase* panel = uiSystem().find(UIType_UIBossEventLayer); panel && panel->isOpen())
            return CreateTipClearOf(panel->layout(), *barred);
        CreateTipAction(*barred);
    });
}

/// A price asked about the boss's fight goes with him, while it is still the dialog's question.
void withdrawWhenBossFalls(const PriceAsked& asked) {
    withdrawWhenBossFalls(asked.dialog, [&dialog = asked.dialog, token = asked.token] {
        if (token.expired()) return false;
        dialog.CloseSelf();
        return true;
    });
}

constexpr const char* Captive = "您已被敌方俘虏，无法移动";

} // namespace

void changeTeam(int team) {
    activateTeam(team);
}

bool checkPvpAction(std::optional<int> team) {
    changeTeam(team.value_or(GetMapData().g_teamId));
    const char* refusal = nullptr;
    if (GetMapData().g_battleStates[GetMapData().g_teamId - 1] == TeamBattle_Fighting)
        refusal = "玩家已上阵";
    else if (GetMapData().activePrisonTime() > 0)
        refusal = Captive;
    else if (GetMapData().gchallengeState)
        refusal = "单挑中，请稍候";
    if (refusal) CreateTipAction(refusal);
    return refusal != nullptr;
}

bool refuseCaptive() {
    if (GetMapData().activePrisonTime() <= 0) return false;
    CreateTipAction(Captive);
    return true;
}

bool checkMapMove(const engine::Callback& refill) {
    changeTeam(GetMapData().g_teamId);
    const bool freeRefill = GetMapData()._HuiFuCount > 0;
    if (!freeRefill && lacksSoldiers() && hasRecruitOrder()) {
        showConfirm(ChineseConvert("UISoldierNotEnough"), refill);
        return false;
    }
    if (freeRefill || hasRecruitOrder()) return lacksSoldiers();
    offerRecruitOrder();
    return false;
}

void checkMapMove1(const engine::Callback& refill) {
    changeTeam(GetMapData().g_teamId);
    if (GetMapData()._HuiFuCount > 0)
        refill();
    else if (hasRecruitOrder())
        showConfirm(ChineseConvert("UISoldierNotEnough"), refill);
    else
        offerRecruitOrder();
}

void checkMapMove2(const engine::Callback& refill) {
    changeTeam(GetMapData().g_teamId);
    if (GetMapData()._CurrentSoldierCount != 0) return;
    if (GetMapData()._HuiFuCount > 0 || hasRecruitOrder())
        refill();
    else
        offerRecruitOrder();
}

int conveneCost() {
    return msg::MapConvene::price(GetPlayer()._conventNum, GetPlayer()._gz);
}

std::string getConveneCost() {
    const int used = GetPlayer()._conventNum, free = freeConvenes();
    return used < free ? fmt::format("{}/{}", free - used, free) : std::to_string(conveneCost());
}

void checkConvene() {
    const int price = conveneCost();
    if (price == 0) {
        callConvene();
        return;
    }
    payThenRun(formatText("是否花费%d元宝，使用召集？", price), formatText("召集需要%d元宝，是否立即充值？", price),
               price, [price] {
                   reportSpend("convene", price);
                   callConvene();
               });
}

int getShadowCost() {
    const int used = GetPlayer()._ShadowNum, free = parameter("freeshadow");
    if (used < free) return 0;
    return parameter("shadowdefaultcost") +
           parameter("shadowgrowcost") * ((used - free) / std::max(1, parameter("shadowgrowtimes")));
}

std::string getShadowShow() {
    const int used = GetPlayer()._ShadowNum, free = parameter("freeshadow");
    return used < free ? fmt::format("{}/{}", free - used, free) : std::to_string(getShadowCost());
}

void checkShadow() {
    changeTeam(GetMapData().g_teamId);
    const int price = getShadowCost();
    if (price == 0) {
        borrowShadow();
        return;
    }
    if (GetPlayer()._Gold < price) {
        OpenRechargeTip(formatText("借兵需要%d元宝，是否立即充值？", price));
        return;
    }
    const auto pay = [price] {
        reportSpend("shadow", price);
        borrowShadow();
    };
    auto& asked = engine::service<BorrowQuestion>();
    if (!asked.shadowCheck) {
        pay();
        return;
    }
    showConfirm(formatText("是否花费%d元宝，使用借兵？", price), pay).showCheckBox([](bool checked) {
        engine::service<BorrowQuestion>().shadowCheck = !checked;
    });
}

int bossTeleportCost(int teleportsUsed) {
    return msg::MapTeleport::Prices.at(size_t(teleportsUsed));
}

void checkBossTeleport(int32_t city, std::function<void(int team)> picked, int teleportsUsed) {
    if (checkPvpAction()) return;
    const int price = bossTeleportCost(teleportsUsed);
    auto asked = payThenRun(
        formatText("是否花费%d元宝，使用飞行？", price), formatText("飞行需要%d元宝，是否立即充值？", price), price,
        [city, picked = std::move(picked)] {
            View& picker = drawTeam(TeamPurpose::BossFlight, [city, picked](std::optional<int> team) {
                // The team that flies is the one to test, not the one that was active when the lord asked.
                if (!team || checkPvpAction(*team)) return;
                const auto fly = [city, picked, index = *team - 1] {
                    if (picked) picked(index);
                    // The boss may fall while the lord picks a team; the server then says no, and he is told why.
                    // Nothing flew: the active team's city is again the one it stands in, and the map awaits no jump.
                    teleportTeam(index, city, [](const msg::MapTeleport::Reply& reply) {
                        if (reply.result == PacketState::Success) return;
                        changeTeam(GetMapData().g_teamId);
                        if (const auto map = warMap()) map->cancelJump();
                        CreateTipAction(flightRefused(reply.result));
                    });
                };
                // The server refuses a team without soldiers the flight, as one home from a fight is: it is
                // offered its refill, and flies once refilled.
                if (const auto soldiers = GetMapData()._CurrentSoldierTeam[*team - 1]; soldiers && *soldiers <= 0)
                    return checkMapMove2([fly] {
                        if (const auto map = warMap()) map->showTeam(fly);
                    });
                fly();
            });
            withdrawWhenBossFalls(picker, [&picker] {
                picker.remove();
                return true;
            });
        });
    withdrawWhenBossFalls(asked);
}

int bossAttackBuffCost(int buffPercent) {
    return msg::BossAttackBuff::Prices.at(size_t(buffPercent / msg::BossAttackBuff::Step));
}

void checkBossAttackBuff(int buffPercent, engine::Callback paid) {
    const int price = bossAttackBuffCost(buffPercent);
    withdrawWhenBossFalls(payThenRun(formatText("是否花费%d元宝，使用鼓舞？", price),
                                     formatText("鼓舞需要%d元宝，是否立即充值？", price), price, std::move(paid)));
}

std::optional<std::vector<int32_t>> checkMapCity(int32_t city, int32_t other) {
    const auto* row = tables()._WorldMapDataManager.find(city);
    if (!row) return std::nullopt;
    std::vector<int32_t> neighbours;
    for (const int id : row->neighbours())
        neighbours.push_back(id);
    if (other > 0 && std::ranges::count(neighbours, other) == 0) return std::nullopt;
    return neighbours;
}

} // namespace velmora
