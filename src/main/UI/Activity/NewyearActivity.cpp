/*
 * Runs the festival screen: a shop that sells goods for a festival item or gold, and a tab with a
 * gift of the day. The theme and the sorted goods are chosen once and shared through
 * `FestivalRun`; `Open` fills the page from them and selects the first good. Selecting a good
 * resets the amount, the step buttons change it, and `buy` sends both to the server. A timer
 * checks the activity windows each second, hiding the gift tab or closing the screen when they
 * end.
 */
#include "app/config/Edition.h"
#include "engine/base/Scheduler.h"
#include "main/Config/DataConstDefine.h"
#include "main/Game/States.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/Payment.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Activities.h"
#include "protocol/messages/Shop.h"

namespace velmora {
namespace {

// `MostAtOnce` caps the pieces in one purchase. `FestivalShop` both picks the goods from the store
// table and names the shop in the buy request, so the two must match.
constexpr int MostAtOnce = 99, FestivalShop = 4;
// The interval at which a held plus or minus button repeats, about ten steps a second.
constexpr double StepSeconds = 0.1;
constexpr engine::Color SelectedTab{248, 222, 154}, SelectedOutline{8, 66, 80};
constexpr engine::Color PlainTab{92, 129, 157}, PlainOutline{20, 31, 42};

// What differs between festivals: layouts, pictures, the two item ids and the tip for too little
// currency. The views don't own their text; `themeOf` points them at string literals, which live
// as long as the program.
struct Theme {
    std::string_view layout;
    std::string_view goodsLayout;
    // The festival currency, which pays for goods and is also part of the daily gift.
    int SpetialItemId;
    // The second item of the daily gift.
    int SpetialItemId2;
    std::string_view icon;
    std::string_view BgImage;
    std::string_view Tipstr;
};

Theme themeOf(FestivalTheme tag) {
    switch (tag) {
    case FestivalTheme::MidAutumn:
        return {"MidFestivalActivity.csb",
                "MidFestivalActivityItem.csb",
                festivalCurrencyItem(tag),
                festivalSecondItem(tag),
                "#UI_jrhd_zq_huobi.png",
                "UI_jrhd_zq_bg",
                "月饼不足！"};
    case FestivalTheme::Halloween:
        return {"HallowmasActivity.csb",
                "HallowmasActivityItem.csb",
                festivalCurrencyItem(tag),
                festivalSecondItem(tag),
                "#UI_jrhd_ws_huobi.png",
                "UI_jrhd_ws_bg",
                "糖果不足！"};
    // Leaves the switch for the return below, which also serves any tag without a case.
    case FestivalTheme::SpringFestival: break;
    }
    return {"NewyearActivity.csb",
            "NewyearActivityItem.csb",
            festivalCurrencyItem(tag),
            festivalSecondItem(tag),
            "#UI_jrhd_cj_huobi.png",
            "UI_jrhd_bg",
            "鞭炮不足！"};
}

/// Fixed at the first opening in a run, as the goods are.
struct FestivalRun {
    FestivalTheme theme = FestivalTheme::SpringFestival;
    std::vector<const ShopRow*> goods;
    // Set by the first call of `festivalRun`; later calls return the stored theme and goods.
    bool chosen = false;
};

FestivalRun& festivalRun() {
    FestivalRun& run = engine::service<FestivalRun>();
    if (!run.chosen) {
        run.chosen = true;
        run.theme = States::getFestivalActivityTag();
        run.goods = tables().GetStoreListByType(FestivalShop);
        // Ascending by `star`; the stable sort keeps goods of equal `star` in the order the table
        // gave them.
        std::ranges::stable_sort(run.goods, {}, &ShopRow::star);
    }
    return run;
}

int64_t windowEnd(ActivityWindowId id) {
    const auto& windows = GetGlobalData()._actTimes;
    const auto found = windows.find(id);
    // A window that the server did not send ends at 0, so comparing it with the clock reads as
    // already over.
    return found == windows.end() ? 0 : found->second.ended;
}

} // namespace

/// The festival's exchange of goods for its currency or gold, and its gift of the day.
class NewyearActivity : public UIBase {
public:
    /// The layout is the theme's, which the first opening in a run fixes.
    NewyearActivity() : UIBase(themeOf(festivalRun().theme).layout) {
        onTap("_closeBtn", [this] { closeUI(); });
        onTap("_buyBtn", [this] { buy(); });
        onTap("_receiveBtn", [this] { receive(); });
        onTap("_checkBox1", [this] { switchGroup(1); });
        onTap("_checkBox2", [this] { switchGroup(2); });
        holdToStep("_plusBtn", +1);
        holdToStep("_minBtn", -1);
    }

    void Open() {
        const FestivalRun& run = festivalRun();
        // Must precede `buildGoods`, `select` and `refreshItemAmount`, which take the cell layout,
        // the currency icon and the item id from it.
        _theme = themeOf(run.theme);
        addUIAction("_bgImage", UIActionType::Fade);
        addUIAction("_panelCenter", UIActionType::Pop);
        setImage("Image_1", _TP("ui/BackGround", _theme.BgImage));
        buildGoods(run.goods);
        // Needs the goods and cells from the line above; with no goods it does nothing.
        select(0);
        // A purchase changes the currency held, so the amount shown is read again.
        addEvent(GameEvent_UIStore_Succeed, [this] { refreshItemAmount(); });
        addEvent(GameEvent_MyselfInfoChange, [this] { refreshReceived(); });
        _windowTimer = engine::scheduler().every(1, whileOpen(), [this] { refreshTabShow(); });
        refreshItemAmount();
        refreshReceived();
        setText("_activityText", _T("活动结束时间:") + localDate(windowEnd(ActivityWindowId::Festival)));
        setText("_activityTimeText", _T("活动结束时间:") + localDate(windowEnd(ActivityWindowId::Festival)));
        setText("_chargeText", _T("兑换结束时间:") + localDate(windowEnd(ActivityWindowId::FestivalExchange)));
        // Without its own window the festival has only its shop to show.
        const bool giftDay = GetGlobalData()._actTimes.contains(ActivityWindowId::Festival);
        // Opens on the gift tab (2) while today's gift is waiting and the festival runs, else on
        // the shop (1). `refreshTabShow` comes next, so that an ended window takes effect at once
        // instead of after the timer's first second.
        switchGroup(giftDay && claimable() && now() < windowEnd(ActivityWindowId::Festival) ? 2 : 1);
        refreshTabShow();
    }

private:
    static int64_t now() { return engine::wallClock().now(); }
    // True when the current day is later than the day of the last gift: last taken on day 40, it
    // can be taken again from day 41.
    static bool claimable() { return GetPlayer()._curDayTime > GetPlayer()._newyearDay; }

    void buildGoods(const std::vector<const ShopRow*>& goods) {
        ListView& list = bind<ListView>("_listView");
        // The old views go together with the pointers to them, so `_cells` never outlasts the
        // list's items.
        list.clearItems();
        _cells.clear();
        _goods = goods;
        // Two goods share a row: five goods make the rows 0-1, 2-3 and 4, the last with its right
        // half empty.
        for (size_t index = 0; index < goods.size(); index += 2) {
            View& row = list.addItem(engine::make<View>("NewyearActivityRow.csb"));
            for (size_t half = 0; half < 2 && index + half < goods.size(); ++half) {
                View& cell = row.bind(half == 0 ? "_left" : "_right").add<View>(_theme.goodsLayout);
                const ShopRow& good = *goods[index + half];
                AwardItem& tile = AwardItem::at(cell.bind("_itemNode"));
                tile.setOptions({.notShowInfo = true, .swallowTouch = false});
                tile.show(good.id2);
                cell.setText("_itemName", awardName(good.id2));
                // A nonzero `itemid` means a price in the festival currency, from `price5`; zero
                // means gold, from `price1`. `select`, `piecePrice` and `buy` follow the same rule
                // and must change with it.
                cell.setImage("_moneyIcon", good.itemid != 0 ? _theme.icon : "#UI_gg_yuanbao_01.png");
                cell.setText("_itemPrice", std::to_string(good.itemid != 0 ? good.price5 : good.price1));
                cell.setShown("_itemMark", good.mark != 0);
                // The index is shared by `_goods` and `_cells`, so both must keep the same order.
                onTap(cell.bind<Widget>("_touchPanel"), [this, at = index + half] { select(at); });
                _cells.push_back(&cell);
            }
        }
    }

    void select(size_t index) {
        // Keeps the old selection on a bad index, and covers an empty shop.
        if (index >= _goods.size()) return;
        _selected = index;
        for (size_t at = 0; at < _cells.size(); ++at)
            _cells[at]->setShown("_selectedSprite", at == index);
        const ShopRow& good = *_goods[index];
        AwardItem& tile = AwardItem::at(bind("_awardItem"));
        tile.setOptions({.notShowInfo = true, .swallowTouch = false});
        tile.show(good.id2);
        Text& name = bind<Text>("_itemNameText");
        name.setString(awardName(good.id2));
        if (const auto colour = GetQualityColor(awardQuality(good.id2))) name.setColor(*colour);
        const PropRow* item = tables()._PropDataManager.find(good.id2);
        // A good that is not in the prop table gets an empty description.
        setText("_desText", item ? item->desc : "");
        setImage("_moneySprite", good.itemid != 0 ? _theme.icon : "#UI_gg_yuanbao_01.png");
        // The amount belongs to the good in view, so it starts again at 1.
        _amount = 1;
        refreshAmountPrice();
    }

    int piecePrice() const {
        // The checked access throws if there are no goods, since `_selected` is then 0 with
        // nothing behind it.
        const ShopRow& good = *_goods.at(_selected);
        return good.itemid != 0 ? good.price5 : good.price1;
    }

    void refreshAmountPrice() {
        setText("_costText", std::to_string(piecePrice() * _amount));
        setText("_countText", std::to_string(_amount));
    }

    void refreshItemAmount() {
        setText("_ownAmountText", std::to_string(GetItemDataManager().GetItemCount(_theme.SpetialItemId)));
    }

    void refreshReceived() {
        Button& button = bind<Button>("_receiveBtn");
        setAllowed(button, claimable());
        setText("_receiveText", claimable() ? "领取福利" : "已领取");
    }

    void switchGroup(int tab) {
        // Sets both tabs on each call, so content, label colours and button picture can't
        // disagree, and repeating the call is harmless.
        for (const int each : {1, 2}) {
            const bool on = each == tab;
            setShown(fmt::format("_content{}", each), on);
            Text& label = bind<Text>(fmt::format("_checkText{}", each));
            label.setColor(on ? SelectedTab : PlainTab);
            label.setOutline(on ? SelectedOutline : PlainOutline, 2);
            bind<Button>(fmt::format("_checkBox{}", each))
                .setImages(on ? "#UI_gg_yeqian_1.png" : "#UI_gg_yeqian_2.png");
        }
    }

    void refreshTabShow() {
        // Both a missing and an ended festival window take away the gift tab; the shop remains
        // until the exchange window ends.
        const bool festivalOver = !GetGlobalData()._actTimes.contains(ActivityWindowId::Festival) ||
                                  now() >= windowEnd(ActivityWindowId::Festival);
        if (festivalOver) {
            setShown("_checkBox2", false);
            switchGroup(1);
        }
        // The exchange window decides how long the screen stays. It may outlast the festival,
        // which leaves a time for spending the currency.
        if (now() >= windowEnd(ActivityWindowId::FestivalExchange)) closeUI();
    }

    void step(int by) {
        // Stays from 1 to 99: a step up from 99 or down from 1 changes nothing.
        _amount = std::clamp(_amount + by, 1, MostAtOnce);
        refreshAmountPrice();
    }

    void holdToStep(std::string_view name, int by) {
        // Pressing starts the repeating timer; releasing cancels it and takes one step itself, so
        // a tap too short for the timer still counts. Both buttons share the `_holding` handle.
        onTouch(bind<Widget>(name), [this, by](const engine::Touch& touch) {
            if (touch.phase == engine::TouchPhase::Began)
                _holding = engine::scheduler().every(StepSeconds, whileOpen(), [this, by] { step(by); });
            else if (touch.released()) {
                _holding.cancel();
                step(by);
            }
        });
    }

    void buy() {
        const ShopRow& good = *_goods.at(_selected);
        // Widened before multiplying, so a high price times 99 can't overflow an int.
        const int64_t cost = int64_t{piecePrice()} * _amount;
        if (good.itemid != 0) {
            // Too little festival currency gives a tip and leaves the screen open.
            if (cost > GetItemDataManager().GetItemCount(_theme.SpetialItemId))
                return CreateTipAction(_theme.Tipstr, engine::director().scene().size().center());
        } else if (GetPlayer()._Gold < cost) {
            // For gold the screen closes first and the common money check takes over. `cost` is a
            // local, so nothing of the screen is read after closing.
            closeUI();
            checkMoneyByType(BuyKind::Gold, cost);
            return;
        }
        // Copied, so the popup shows what was ordered even if the amount is changed before the
        // reply.
        const int amount = _amount;
        request<msg::ShopBuy>({.itemId = good.id2, .shop = FestivalShop, .count = amount},
                              onSuccess([id = good.id2, amount] {
                                  showGetProps({{id, amount}});
                              }));
    }

    void receive() {
        request<msg::Newyear>({}, onSuccess([this] {
                                  // The button is set again from the lord's claim day before the
                                  // popup with both gift items appears.
                                  refreshReceived();
                                  showGetProps({{_theme.SpetialItemId, msg::Newyear::CurrencyGranted},
                                                {_theme.SpetialItemId2, msg::Newyear::SecondItemGranted}});
                              }));
    }

    // A placeholder until `Open` puts in the run's theme; the constructor takes its layout from
    // `festivalRun` directly.
    Theme _theme = themeOf(FestivalTheme::SpringFestival);
    // The goods in display order; the rows themselves belong to the store table.
    std::vector<const ShopRow*> _goods;
    std::vector<View*> _cells;
    size_t _selected = 0;
    int _amount = 1;
    engine::TimerHandle _windowTimer;
    engine::TimerHandle _holding;
};

REGISTER_SCREEN(UIType_NewyearActivity);

} // namespace velmora
