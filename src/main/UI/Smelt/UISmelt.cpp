/*
 * Draws the forge's offers from global data, prices them from the shop table, and sends the
 * refresh and buy requests. Pressing a button changes no offer locally: the request goes out, and
 * the success event brings redraw, which reads the global data again. _requestReresh links the
 * two, as refresh sets it before sending and showCell reads it to decide whether to play the
 * flashes. Open fills the price map before its first redraw, since a missing price disables the
 * buy button. Slots count from 0 here, but cells and offers are numbered from 1.
 */
#include "main/Config/DataConstDefine.h"
#include "main/GameEvent/ShopEvents.h"
#include "main/Guide/GuideScreens.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Countdown.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Shop/UIBuyItem.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/GuideTargets.h"
#include "main/Utility/ChineseConvert.h"
#include "main/Utility/Utility.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Equipment.h"

namespace velmora {
namespace {

constexpr int KindCount = 3;
// Kinds run from 1 to 3 and this array from 0, so kind 2 uses OrderOfKind[1].
constexpr std::array<int32_t, KindCount> OrderOfKind = SmeltOrders;
constexpr engine::Vec2 ScreenCentre{480, 270};

constexpr std::string_view UI_SMELT_GONGXI1 = "T_u_gongxizhugonglianchumingqi.csb";
constexpr std::string_view UI_SMELT_GONGXI2 = "T_u_gongxizhugonglianchumingqi2.csb";
constexpr std::string_view UI_SMELT_NORMALEFFECT = "T_u_shuazhuangbeiputongguangxiao.csb";
constexpr std::string_view UI_SMELT_RAREEFFECT = "T_u_shuazhuangbeixiyouguangxiao.csb";
constexpr std::string_view UI_SMELT_FRAMEEFFECT = "T_u_zhuangbeichuxianhouxunhuanguang.csb";
constexpr std::string_view Backdrop = "meishu/ui/BackGround/UI_Zhaomu.jpg";

// An item missing from the table counts as quality 0 instead of failing, so refresh can pass the
// id of a record that it has not looked up.
int qualityOf(int32_t itemId) {
    const PropRow* row = tables()._PropDataManager.find(itemId);
    return row ? row->quality : 0;
}

} // namespace

/// The forge's four offers, sold once each for copper, and its three kinds of refresh.
class UISmelt : public UIBase, public guide::GuideScreen {
public:
    UISmelt() : UIBase("UISmelt.csb") {
        // The number is captured by value, so each button keeps its own kind after the loop has
        // ended.
        for (int kind = 1; kind <= KindCount; ++kind)
            onTap(fmt::format("_smeltBtn{}", kind), [this, kind] { refresh(kind); });
        onTap("_recuitButton", [this] {
            closeUI(Closing::AtOnce);
            OpenUI(UIType_UIRecruit);
        });
        onTap("_closeButton", [this] { closeUI(); });
        for (uint8_t slot = 0; slot < ForgeSlotCount; ++slot)
            onTap(cell(slot).get<engine::Button>("_button"), [this, slot] { buy(slot); });
        // The tutorial finds widgets by these strings, whatever the layout calls them: the second
        // one leads to the button of slot 0.
        _guideTargets.add("_smeltBtn1", bind<engine::Widget>("_smeltBtn1"))
            .add("_gridView[0].nameSpace._button", cell(0).get<engine::Widget>("_button"))
            .add("_closeButton", bind<engine::Widget>("_closeButton"));
    }

    engine::Handle<engine::Widget> guideTarget(std::string_view name) override { return _guideTargets.find(name); }

    void Open() {
        _shopItemList.clear();
        // The map is rebuilt on each opening. If two rows name the same item, the later price
        // replaces the earlier one.
        for (const ShopRow* row : tables().GetStoreListByType(ShopKind::Forge))
            _shopItemList[row->id2] = row->price4;
        // Cleared before the first redraw, or offers that were already there would flash as if
        // newly drawn.
        _requestReresh = false;
        redraw();
        addEvent(GameEvent_UIEquipSmelt_Succeed, [this] { redraw(); });
        addEvent(GameEvent_GameEvent_UIEquip_Buy, [] { _PLAY("T_u_ziti_goumai.csb"); });
        // This event updates only the order icons and counts, so the cells keep their running
        // effects.
        addEvent(GameEvent_MyselfInfoChange, [this] { showOrders(); });
        showQucickBuy(true, 0, 0, &bind("_panelTop"));
        addUIAction("_bgImage1", UIActionType::Fade);
        addUIAction("_pageView", UIActionType::FromLeft);
        addUIAction("_panelRight", UIActionType::FromRight);
        addUIAction("_panelTop", UIActionType::FromAbove);
    }

private:
    void Close() override {
        // The timers stop with the screen; the redraw of the next opening starts those whose kind
        // is not yet free.
        for (auto& countdown : _countdowns)
            countdown.stop();
        for (uint8_t slot = 0; slot < ForgeSlotCount; ++slot)
            cell(slot).get<engine::Node>("_glow").removeChildren();
        showQucickBuy(true, 0, 0, gPreParent());
        engine::images().release(Backdrop);
    }

    engine::Node& cell(uint8_t slot) const { return bind(fmt::format("_cell{}", slot + 1)); }

    std::optional<ForgeOffer> offer(uint8_t slot) const {
        // An item that the tables lack is not drawn.
        const auto& offer = GetGlobalData()._SmeltEquip[slot + 1];
        // Empty in three cases: no record, an id of 0 or below, or an id without a table row. That
        // lets showCell use at() on the item table without another check. The result is a copy, so
        // later changes to the global data do not reach it.
        return offer && offer->itemId > 0 && tables()._PropDataManager.contains(offer->itemId) ? offer : std::nullopt;
    }

    // No value means that the shop has no row for the item: showCell then prints a dash, and buy
    // stops early.
    std::optional<int> price(int32_t itemId) const {
        const auto found = _shopItemList.find(itemId);
        return found == _shopItemList.end() ? std::nullopt : std::optional(found->second);
    }

    void redraw() {
        if (!isOpen()) return;
        for (int kind = 1; kind <= KindCount; ++kind)
            showFreeTime(kind);
        showOrders();
        for (uint8_t slot = 0; slot < ForgeSlotCount; ++slot)
            showCell(slot);
    }

    // The stored value is the moment from which the refresh is free: with 1000 stored, it is free
    // at 1000 and later, but not at 999.
    bool isFree(int kind) const { return GetGlobalData()._SmeltTime[kind] <= engine::wallClock().now(); }

    void showFreeTime(int kind) {
        auto& label = bind<engine::Text>(fmt::format("_time{}", kind));
        Countdown& countdown = _countdowns[size_t(kind - 1)];
        // Used at once for a free kind, and otherwise handed to the countdown to run at its end,
        // after this call has returned. The captured label refers to the bound widget, not to a
        // local object.
        const auto free = [&label] {
            label.setString(ChineseConvert("UITitle_4"));
            label.setColor(engine::Color::rgb(0x6fe3e8));
        };
        if (isFree(kind)) {
            // An earlier redraw may have started this timer, and it would write over the free
            // text.
            countdown.stop();
            free();
        } else {
            label.setColor(engine::Color::rgb(0xff5a4a));
            countdown.start(GetGlobalData()._SmeltTime[kind], free);
        }
        if (kind > 1) setShown(fmt::format("_dot{}", kind), isFree(kind));
    }

    void showOrders() {
        // Checked here as well as in redraw, because the player info event calls this method
        // directly.
        if (!isOpen()) return;
        for (int kind = 1; kind <= KindCount; ++kind) {
            const int32_t order = OrderOfKind[size_t(kind - 1)];
            setImage(fmt::format("_orderIcon{}", kind), GetPropPath(order));
            setText(fmt::format("_num{}", kind), std::to_string(GetItemDataManager().GetItemCount(order)));
        }
    }

    void showCell(uint8_t slot) {
        engine::Node& view = cell(slot);
        engine::Node& glow = view.get<engine::Node>("_glow");
        // Each redraw starts from an empty node; otherwise the looping frames would pile up on top
        // of each other.
        glow.removeChildren();
        const auto shown = offer(slot);
        view.get<engine::Node>("_offer").setVisible(shown.has_value());
        view.get<engine::Node>("_emptyHint").setVisible(!shown);
        auto& button = view.get<engine::Button>("_button");
        button.setVisible(shown.has_value());
        if (!shown) return;

        const int quality = qualityOf(shown->itemId);
        const bool rare = quality >= RareEquipmentQuality;
        // The second animation starts from the callback of the first, so the two play in turn.
        if (_requestReresh && rare)
            playAniAndRemove(*this, ScreenCentre, UI_SMELT_GONGXI1, 12, "animation0",
                             [this] { playAniAndRemove(*this, ScreenCentre, UI_SMELT_GONGXI2, 11); });
        // The looping frame marks a rare offer still for sale. Once it is bought, the next redraw
        // clears the frame and adds no new one.
        if (rare && !shown->bought)
            CreateAnimation(glow, fmt::format("csb/texiao/ui/{}", UI_SMELT_FRAMEEFFECT), "animation0", {.loop = true});
        if (_requestReresh) playAniAndRemove(glow, {}, rare ? UI_SMELT_RAREEFFECT : UI_SMELT_NORMALEFFECT);

        AwardItem& tile = AwardItem::at(view.get<engine::Node>("_equipIcon"));
        tile.setOptions({.notShowInfo = true});
        tile.show(shown->itemId);
        auto& name = view.get<engine::Text>("_equipName");
        name.setString(tables()._PropDataManager.at(shown->itemId).name);
        if (const auto colour = GetQualityColor(quality)) name.setColor(*colour);
        const auto cost = price(shown->itemId);
        view.get<engine::Text>("_price").setString(cost ? std::to_string(*cost) : "-");
        // Both conditions are needed: an item without a price cannot be bought even if it is still
        // on offer.
        const bool buyable = !shown->bought && cost.has_value();
        button.setEnabled(buyable);
        button.setBright(buyable);
        view.get<engine::Text>("_buttonText").setString(shown->bought ? "已购买" : "购买");
    }

    void refresh(int kind) {
        PlaySound("ui_refresh_01");
        // This check comes first, so one unbought rare offer blocks a refresh of any kind,
        // including a free one or the tutorial's.
        for (uint8_t slot = 0; slot < ForgeSlotCount; ++slot) {
            const auto& record = GetGlobalData()._SmeltEquip[slot + 1];
            if (!record) break;
            if (record->itemId > 0 && !record->bought && qualityOf(record->itemId) >= RareEquipmentQuality)
                return CreateTipAction(*this, ChineseConvert("UIBuyEquip"), ScreenCentre);
        }
        // In this chapter the first kind needs neither an order nor an elapsed wait, and it is
        // sent under its own type.
        if (kind == 1 && session().gGuideStep == guide::ForgeChapter) {
            _requestReresh = true;
            request<msg::ForgeRefresh>({msg::ForgeRefresh_Guide});
            return;
        }
        const int32_t order = OrderOfKind[size_t(kind - 1)];
        if (GetItemDataManager().GetItemCount(order) > 0 || isFree(kind)) {
            // Set before the request leaves, so that the redraw on the success event already finds
            // it true.
            _requestReresh = true;
            // The message carries only the kind. It does not say whether an order or the free turn
            // is meant to pay.
            request<msg::ForgeRefresh>({msg::ForgeRefreshType(kind)});
            return;
        }
        // The first kind ends with a tip, while the other two open the purchase dialog for one
        // missing order.
        if (kind == 1) return CreateTipAction(*this, "生铁不足", ScreenCentre);
        OpenUI(UIType_BuyItem)->OpenItemInfoNotifiaction({order, 1});
    }

    void buy(uint8_t slot) {
        // Cleared before any check, so the redraw after a purchase plays no flashes.
        _requestReresh = false;
        const auto shown = offer(slot);
        const auto cost = shown ? price(shown->itemId) : std::nullopt;
        if (!shown || shown->bought || !cost) return;
        // Exactly enough is enough: 500 silver buys an offer at 500, while 499 brings the tip.
        if (GetPlayer()._Silver < *cost) return CreateTipAction(*this, ChineseConvert("UICoinNotEnough"), ScreenCentre);
        // Captures the slot by value because the confirmation may run it after buy has returned.
        // The slot is sent counting from 0, unlike the index into _SmeltEquip.
        const auto send = [this, slot] {
            PlaySound("ui_chenggong_01");
            request<msg::ForgeBuy>({slot});
        };
        // Rare items are bought without a question. For lower qualities the player must first
        // confirm, being told that the item cannot be refined.
        if (qualityOf(shown->itemId) >= RareEquipmentQuality) return send();
        confirm("该装备无法精炼，是否确定购买？", send);
    }

    GuideTargets _guideTargets;
    std::map<int32_t, int> _shopItemList; ///< the forge's copper prices, by item
    bool _requestReresh = false;          ///< from a refresh to the next buy: redraws play the flashes
    // The base class is built before these members, so bind can already find the labels here.
    std::array<Countdown, KindCount> _countdowns{Countdown(bind<engine::Text>("_time1"), freeIn),
                                                 Countdown(bind<engine::Text>("_time2"), freeIn),
                                                 Countdown(bind<engine::Text>("_time3"), freeIn)};

    static std::string freeIn(double secondsLeft) { return formatText("%s后免费", numberToTime2(secondsLeft)); }
};

REGISTER_SCREEN(UIType_UISmelt);

} // namespace velmora
