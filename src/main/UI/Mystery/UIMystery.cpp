/*
 * Runs a shop screen whose goods are read afresh from discountShop() whenever they are drawn,
 * inspected or bought, so that the screen itself remembers only the selected slot. Open() selects
 * a slot, starts a one-second tick for the countdown and subscribes to two events: a shop push
 * redraws slots and detail, a player change re-evaluates the refresh button. Taps on refresh and
 * buy check limits and gold locally, then send a request. The refresh sends no reply handler, so
 * new goods reach the screen through the push event.
 */
#include "engine/base/Clock.h"
#include "main/Game/States.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/MDiscountShop.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Payment.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "main/UI/Toolkit/UnitCard.h"
#include "main/Utility/Utility.h"
#include "platform/Analytics.h"
#include "platform/Host.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

constexpr int Slots = MDiscountShop::SlotCount;
// Slots 1 and 2 use the large digit pictures and their own selection effect; slots 3 to 8 use the
// small ones.
constexpr int LargeSlots = 2;
constexpr int FirstSelected = 3;
constexpr auto ShortOfGold = "需要消耗%d元宝，您元宝不足，是否充值？";

/// The mystery shop names the currencies its own way.
std::string goodsName(int itemId) {
    // Ids 1 to 6 are currencies and map to index id - 1, so 1 gives 元宝 and 6 gives 军令. From 7 on
    // the prop table supplies the name, and an unknown id gives an empty one.
    static constexpr std::string_view Currencies[] = {"元宝", "铜钱", "经验", "功勋", "招募", "军令"};
    if (itemId >= 1 && itemId <= int(std::size(Currencies))) return std::string(Currencies[itemId - 1]);
    const PropRow* item = tables()._PropDataManager.find(itemId);
    return item ? item->name : std::string();
}

// Null both for an empty slot and for goods whose packid has no config row. A non-null row
// therefore proves that goods is non-null too, which the callers rely on when they test only the
// row.
const MysteryShopRow* rowOf(const DiscountItem* goods) {
    return goods ? tables()._mysteryShopConfig.find(goods->packid) : nullptr;
}

std::string dateOf(int64_t second) {
    const auto local = engine::toLocalTime(second);
    return fmt::format("{:04}年{:02}月{:02}日", local.year, local.month, local.day);
}

} // namespace

/// Eight slots of discounted goods that the server rolls, a free refresh on a cool-down and more for gold.
class UIMystery : public UIBase {
public:
    UIMystery() : UIBase("UIMystery.csb") {
        onTap("_closeBtn", [] { CloseUI(UIType_UIMystery); });
        onTap("_refreshBtn", [this] { refresh(); });
        onTap("_buyBtn", [this] { buy(); });
        onTap("_lookupBtn", [this] { lookUp(); });
        for (int slot = 1; slot <= Slots; ++slot) {
            onTap(fmt::format("_touch{}", slot), [this, slot] { select(slot); });
            AwardItem::at(bind(fmt::format("_icon{}", slot))).setOptions({.notShowInfo = true});
        }
        AwardItem::at(bind("_curIcon")).setOptions({.notShowInfo = true});
    }

    void Open() {
        showQucickBuy(true, 30, 0, &bind("_panelTop"));
        // Forgets the slot of an earlier opening; otherwise select() would return early if slot 3
        // were still recorded, and the effect that Close() removed would not come back.
        _selected = 0;
        select(FirstSelected);
        const bool freeWindow = !States::isOverMysteryFree();
        setShown("_activityTimeSprite", freeWindow);
        if (freeWindow)
            setText("_activityTimeText",
                    formatText("免费刷新结束时间\n%s",
                               dateOf(GetGlobalData()._actTimes.at(ActivityWindowId::MysteryFreeRefresh).ended)));
        every(1, [this] { step(); });
        // Fills the countdown now instead of leaving it to the timer's first tick.
        step();
        drawSlots();
        evaluateRefresh();
        addEvent(GameEvent_DiscountNotify, [this] { pushed(); });
        addEvent(GameEvent_MyselfInfoChange, [this] { evaluateRefresh(); });
        addUIAction("_page", UIActionType::Fade);
        addUIAction("_rightPanel", UIActionType::FromRight);
        addUIAction("_leftPanel", UIActionType::FromLeft);
    }

private:
    void Close() override {
        if (_selected) bind(fmt::format("_node{}", _selected)).removeChildren();
        showQucickBuy(true, -50, 0);
    }

    // Slots count from 1 and shop ids from 0, so slot 3 reads id 2. buy() applies the same shift
    // to the slot it sends.
    static const DiscountItem* goodsIn(int slot) { return discountShop().findItemById(slot - 1); }

    void drawSlots() {
        for (int slot = 1; slot <= Slots; ++slot) {
            const DiscountItem* goods = goodsIn(slot);
            const MysteryShopRow* row = rowOf(goods);
            // A slot without a row is hidden through its touch widget, and its labels keep their
            // old values.
            bind<Widget>(fmt::format("_touch{}", slot)).setVisible(row != nullptr);
            if (!row) continue;
            // Builds the node name for this slot: "oldPrice" in slot 3 becomes "_oldPrice3".
            const auto name = [slot](std::string_view node) { return fmt::format("_{}{}", node, slot); };
            setText(name("oldPrice"), std::to_string(row->original));
            setText(name("newPrice"), std::to_string(row->price));
            // The sale value is part of the picture name: a sale of 5 gives
            // "#UI_smsd_dashuzi5.png" in slot 2 and "#UI_smsd_xiaoshuzi5.png" in slot 3.
            setImage(name("double"),
                     fmt::format("#UI_smsd_{}{}.png", slot <= LargeSlots ? "dashuzi" : "xiaoshuzi", row->sale));
            setShown(name("overPanel"), goods->sold);
            setText(name("name"), goodsName(row->itemid));
            AwardItem::at(bind(name("icon"))).show({row->itemid, row->num});
        }
    }

    void select(int slot) {
        if (slot == _selected) return;
        // The old slot's effect and background go first, while _selected still names it.
        if (_selected) {
            bind(fmt::format("_node{}", _selected)).removeChildren();
            setShown(fmt::format("_bg{}", _selected), false);
        }
        _selected = slot;
        setShown(fmt::format("_bg{}", slot), true);
        CreateAnimation(bind(fmt::format("_node{}", slot)),
                        slot <= LargeSlots ? "csb/texiao/ui/T_zbg_xuanzhongkuang_1.csb"
                                           : "csb/texiao/ui/T_zbg_xuanzhongkuang_2.csb",
                        "animation0", {.loop = true});
        showDetail();
    }

    /// A slot without goods leaves the panel as it was.
    void showDetail() {
        const DiscountItem* goods = goodsIn(_selected);
        const MysteryShopRow* row = rowOf(goods);
        if (!row) return;
        setText("_packNum", std::to_string(row->num));
        setText("_packPrice", std::to_string(row->price));
        setAllowed(bind<Button>("_buyBtn"), !goods->sold);
        // Currencies may have no prop row, so a null item hides the lookup button and empties the
        // description.
        const PropRow* item = tables()._PropDataManager.find(row->itemid);
        setShown("_lookupBtn", item && item->isHeroSoul());
        setText("_curName", goodsName(row->itemid));
        setText("_curDesc", item ? item->desc : std::string());
        AwardItem::at(bind("_curIcon")).show(row->itemid);
    }

    // Time until the free refresh; zero or less means that it is ready.
    int64_t remain() const { return GetGlobalData()._DiscountTime - engine::wallClock().now(); }

    // The VIP level's allowance less the refreshes used: 5 allowed and 2 used leave 3.
    int refreshesLeft() const {
        return tables()._VipDataManager.at(GetPlayer()._VIPLevel).mysteryshop - GetPlayer()._usedDiscount;
    }

    void step() {
        const int64_t left = remain();
        if (left <= 0) {
            setText("_buyText", "免费刷新");
            setText("_timeText", "00:00:00");
            setShown("_refreshNode", false);
            setAllowed(bind<Button>("_refreshBtn"), true);
            return;
        }
        setText("_buyText", "立即刷新");
        setShown("_refreshNode", true);
        setText("_timeText", formatTimeStr(double(left)));
        evaluateRefresh();
    }

    void evaluateRefresh() { setAllowed(bind<Button>("_refreshBtn"), remain() <= 0 || refreshesLeft() > 0); }

    // The checks run from cheapest to dearest for the player: a finished countdown sends at once,
    // then the daily allowance must have something left, then the free window asks without a
    // price, and only after that is gold checked and the price shown.
    void refresh() {
        if (remain() <= 0) return void(request<msg::DiscountRefresh>());
        const int left = refreshesLeft();
        if (left <= 0) return CreateTipAction("今日刷新次数已用完！");
        // Prices are keyed by the number of the coming refresh, so after 2 used ones row 3
        // applies. Without such a row nothing is sent, even in the free window.
        const PriceStepRow* step = tables()._mshoprefreshConfig.find(GetPlayer()._usedDiscount + 1);
        if (!step) return;
        if (!States::isOverMysteryFree())
            return void(confirm(formatText("今日剩余%d次免费刷新", left), [this] { request<msg::DiscountRefresh>(); }));
        if (!checkMoneyByType(BuyKind::Gold, step->price, 0, formatText(ShortOfGold, step->price))) return;
        auto content = engine::make<View>("MysteryRefreshText.csb");
        content->setText("_titleText", formatText("今日剩余%d次立即刷新", left));
        content->setText("_contentText", "立即刷新需要花费");
        content->setText("_amountText", std::to_string(step->price));
        UITip& tip = confirm("", [this] { request<msg::DiscountRefresh>(); });
        tip.setTitleSprite("#UI_gg_tishiz_01.png");
        tip.setContentNode(std::move(content));
    }

    void buy() {
        const DiscountItem* goods = goodsIn(_selected);
        const MysteryShopRow* row = rowOf(goods);
        if (!row) return;
        if (!checkMoneyByType(BuyKind::Gold, row->price, 0, formatText(ShortOfGold, row->price))) return;
        // The item, count and id are copied into the callback because the selection or the goods
        // may have changed by the time the reply arrives.
        request<msg::DiscountBuy>({_selected - 1}, onSuccess([item = row->itemid, count = row->num, id = row->id] {
                                      showGetProps({{item, count}});
                                      platform::host().analytics->itemBought(std::to_string(id), "zhenbao", 1);
                                  }));
    }

    void lookUp() {
        const MysteryShopRow* row = rowOf(goodsIn(_selected));
        const PropRow* item = row ? tables()._PropDataManager.find(row->itemid) : nullptr;
        if (!item || item->linkedId() == 0) return;
        playSyntheticWarriorEffect(item->linkedId(), {.description = item->desc});
    }

    /// The selection stays while its slot holds goods.
    void pushed() {
        // If slot 3 is already selected, select() returns without drawing, and goods can also
        // change within a slot that stays selected. Both cases need the redraws that follow.
        if (!rowOf(goodsIn(_selected))) select(FirstSelected);
        drawSlots();
        // What Buy buys is what the panel shows.
        showDetail();
    }

    // Slot 1 to 8, or 0 while nothing is selected.
    int _selected = 0;
};

REGISTER_SCREEN(UIType_UIMystery);

} // namespace velmora
