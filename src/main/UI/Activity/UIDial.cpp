/*
 * Runs two prize wheels with one class: the tag decides whether spins are earned by recharging or
 * by spending, and recharging() then picks panel, nodes, table rows and request. Setup stores the
 * cost per spin, from which updateView works out the spins left. A spin locks its button, waits
 * for the server's prize, plays the landing animation and, after a delay, restores the idle
 * animation, frees the button and shows the prize. A separate event refills the list of recent
 * winners.
 */
#include "app/config/Edition.h"
#include "main/Game/States.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/UI/Activity/ActivityPages.h"
#include "main/UI/City/Destinations.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/ItemTip.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "main/Utility/Animation.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

// Both wheels share one table and one numbering of prizes: 1 to 12 belong to the recharge wheel,
// 13 to 20 to the spending wheel.
constexpr int RechargeSectors = 12, ConsumSectors = 8, NoticesShown = 8;
constexpr engine::Vec2 TipPlace{480, 270};

// Reads the amount back out of the text made by _TRN, so that it can be put into a %d format. For
// display only; the spin count uses the raw amounts.
double shownMoney(double money) {
    return std::strtod(_TRN(money).c_str(), nullptr);
}

// The language edition selects the table. Gives null for an id without a row, which callers have
// to check.
const TurnTableRow* prizeRow(int id) {
    const bool tw = buildSettings().SETUP_LANGUAGE == Edition::Tw;
    return (tw ? tables()._turnTableTWConfig : tables()._turnTableConfig).find(id);
}

} // namespace

UIDial::UIDial(int tag) : View("UIDial.csb"), _tag(tag) {
    addUIAction(layout(), UIActionType::Pop);
    setShown("_rechargeDialPanel", recharging());
    setShown("_consumDialPanel", !recharging());
    onTap("_raffleButton1", [this] { spin(); });
    onTap("_raffleButton2", [this] { spin(); });
    onTap("_rechargeButton", openVip);
    // Must run before updateView, because it sets the _perSpin that updateView divides by.
    initView();
    updateView();
    updateDailAward();
    addEvent(GameEvent_MyselfInfoChange, [this] { updateView(); });
    addEvent(GameEvent_UIDialAward_Updated, [this] { updateDailAward(); });
}

void UIDial::initView() {
    const int wheel = recharging() ? 1 : 2;
    Node& anchor = bind(recharging() ? "_rechargeEffectNode" : "_consumEffectNode");
    _idle =
        CreateAnimation(anchor, fmt::format("csb/texiao/ui/T_cj_zhuanpantx_{}.csb", wheel), "daiji", {.loop = true});
    _landing = &anchor.add<Animation>(fmt::format("csb/texiao/ui/T_cj_zhuanpantx_{}_0.csb", wheel));
    if (recharging()) {
        setShown("_activityTimeSprite", true);
        const auto& windows = GetGlobalData()._actTimes;
        // If the window is not known, the time text keeps what the layout gave it.
        if (const auto found = windows.find(ActivityWindowId::LuckyWheels); found != windows.end())
            setText("_activityTime", _T("活动结束时间:") + localDate(found->second.ended));
        _perSpin = tables().parameter("rechargeturntable");
        setText("_descText", formatText("每累计充值%d%s即可获得一次转盘机会,每日24点清空次数",
                                        int(shownMoney(_perSpin)), _F().c_str()));
    } else {
        setShown("_activityTimeSprite", false);
        setShown("_activityTime", false);
        _perSpin = tables().parameter("consumptionturntable");
        setText("_descText", formatText("每累计消费%d元宝即可获得一次转盘机会,每日24点清空次数", int(_perSpin)));
    }
    const int sectors = recharging() ? RechargeSectors : ConsumSectors;
    for (int n = 1; n <= sectors; ++n) {
        // Sector 3 of the spending wheel reads row 15, but its icon and number nodes are still
        // named with 3. A row that is absent or typed for the other wheel leaves the sector as
        // laid out.
        const TurnTableRow* row = prizeRow(recharging() ? n : RechargeSectors + n);
        if (!row || row->type != wheel) continue;
        const std::string letter = recharging() ? "R" : "C";
        Sprite& icon = bind<Sprite>(fmt::format("_item{}Icon{}", letter, n));
        icon.setImage(GetPropPath(row->itemid));
        onTap(icon, [&icon, item = row->itemid] { showItemTip(icon, item); });
        setText(fmt::format("_item{}Num{}", letter, n), _bigN(row->number));
    }
}

void UIDial::updateView() {
    const PlayerSelfData& player = GetPlayer();
    // From the amounts, not from their texts in the edition's money, which may lose a spin to rounding.
    const double total = recharging() ? player._dialRecharge : player._dialConsum;
    const int used = recharging() ? player._dialRechargeTimes : player._dialConsumTimes;
    // Whole spins earned minus spins used: a total of 250 at 100 per spin gives 2, and with 1 used
    // leaves 1. A cost of 0 yields no spins instead of a division by zero, and the result never
    // drops below 0.
    _left = _perSpin > 0 ? std::max(0, int(std::floor(total / _perSpin)) - used) : 0;
    setText("_retainTimes", formatText("剩余次数：%d", _left));
    setText("_costText", recharging() ? formatText("已充值：%d%s", int(shownMoney(total)), _F().c_str())
                                      : formatText("已消费：%d元宝", int(total)));
}

void UIDial::updateDailAward() {
    ListView& list = bind<ListView>("_luckListView");
    list.clearItems();
    const auto& notices = GetPlayer()._dialAwardList;
    // Keeps the newest end of the list: with 11 notices it starts at index 3 and shows 3 to 10.
    // The size is compared first because an unsigned subtraction would wrap for a short list.
    const size_t first = notices.size() > NoticesShown ? notices.size() - NoticesShown : 0;
    for (size_t i = first; i < notices.size(); ++i) {
        View& row = list.addItem(engine::make<View>("UIDialItem.csb"));
        row.setText("_playerName", notices[i].playerName);
        const TurnTableRow* prize = prizeRow(notices[i].id);
        row.setText("_itemName", prize ? fmt::format("{}x{}", _T(awardName(prize->itemid)), prize->number) : "");
    }
    list.scrollToPercent(100);
}

void UIDial::spin() {
    if (_left <= 0)
        return CreateTipAction(recharging() ? "抽奖次数不足，请充值" : "抽奖次数不足，请消费元宝", TipPlace);
    Button& button = bind<Button>(recharging() ? "_raffleButton1" : "_raffleButton2");
    // Locked from the request until a refusal or the end of the landing, so a second tap cannot
    // start an overlapping spin.
    button.setTouchable(false);
    const auto landed = [this, &button](const msg::DialSpin::Reply& reply) {
        const int prize = int(reply.prize);
        // Accepts just the prizes of this wheel, since the sector is computed from the number and
        // would otherwise name an animation outside its range.
        const bool ours = recharging() ? prize >= 1 && prize <= RechargeSectors
                                       : prize > RechargeSectors && prize <= RechargeSectors + ConsumSectors;
        // A refused spin frees the button again.
        if (reply.result != PacketState::Success || !ours) return button.setTouchable(true);
        showAwardPointEffect(prize);
        updateView();
    };
    if (recharging())
        request<msg::DialRecharge>({}, landed);
    else
        request<msg::DialConsum>({}, landed);
}

void UIDial::showAwardPointEffect(int prize) {
    // Turns the shared prize number into a sector of this wheel: 15 on the spending wheel becomes
    // 3 and plays choujiang_3.
    const int sector = recharging() ? prize : prize - RechargeSectors;
    Button& button = bind<Button>(recharging() ? "_raffleButton1" : "_raffleButton2");
    _landing->play(fmt::format("choujiang_{}", sector));
    _idle->palyAndRemove("jieshu");
    // The old animation removes itself after its closing clip, so the pointer is dropped here and
    // stays null until the timer below creates a new one.
    _idle = nullptr;
    const int wheel = recharging() ? 1 : 2;
    // Tied to this view's lifetime, as the callback uses its nodes and members.
    engine::scheduler().after(2.5, lifetime(), [this, prize, wheel, &button] {
        Node& anchor = bind(recharging() ? "_rechargeEffectNode" : "_consumEffectNode");
        _idle = CreateAnimation(anchor, fmt::format("csb/texiao/ui/T_cj_zhuanpantx_{}.csb", wheel), "daiji",
                                {.loop = true});
        // Freed only after _idle is set again, because the next landing calls through that pointer
        // without checking it.
        button.setTouchable(true);
        if (const TurnTableRow* row = prizeRow(prize)) showGetProps({{row->itemid, row->number}});
    });
}

} // namespace velmora
