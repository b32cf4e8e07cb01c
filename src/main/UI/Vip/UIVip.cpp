/*
 * Builds a pager page for each VIP level and fills it from the level's table row, the player's
 * data and the claim flag given to Open(). The pages must exist before refreshVipView(), which
 * reaches them through _levelPages at index level - 1. A recharge event runs the same refresh, and
 * _rechargeType then helps decide whether the pager jumps to the player's level or stays put. Two
 * tabs share the frame, and _curSelectTab keeps the page arrows out of the recharge grid.
 * Purchases and gift claims are requests whose success handlers redraw the one page concerned.
 */
#include "engine/widgets/PageView.h"
#include "main/GameEvent/ShopEvents.h"
#include "main/NetSystem/Requests.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Navigation/HubArguments.h"
#include "main/UI/Recharge/Recharge.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

enum VipTab : int { PrivilegesTab = 1, RechargeTab };
constexpr int DescRows = 9;
constexpr int GiftCells = 5;
/// The VIP offer of level L is product L + 8; levels 1, 2 and from 12 show none.
constexpr int VipOfferBase = 8;
constexpr int FirstOfferLevel = 3;
constexpr int LastOfferLevel = 11;

/// The privilege texts of a level, of which a page shows nine at most.
std::vector<std::string_view> privileges(const VipRow& row) {
    // The views point into row.desc, so they may be used only while the row lives. Both an empty
    // text and "0" mean no privilege; the texts after such a gap move up.
    std::vector<std::string_view> texts;
    for (const std::string& text : row.desc)
        if (!text.empty() && text != "0" && texts.size() < size_t(DescRows)) texts.push_back(text);
    return texts;
}

/// The gift's items, without the bundle's header.
std::vector<ItemAmount> giftOf(const VipRow& row) {
    std::vector<ItemAmount> items;
    for (const ItemAmount& item : tables().rewardItems(row.vippack1))
        if (item.id != 0 && item.count != 0) items.push_back(item);
    return items;
}

} // namespace

/// The VIP ladder: a page for each level with its privileges, its offer and its daily gift, and the recharge grid.
class UIVip : public UIBase {
public:
    UIVip() : UIBase("UIVip.csb") {
        onTap("_closeButton", [] { UnloadUI(UIType_VipUI); });
        onTap("_vipButton", [this] { tabTo(PrivilegesTab); });
        onTap("_rechargeButton", [this] { tabTo(RechargeTab); });
        onTap("_forwardButton", [this] { turnBy(-1); });
        onTap("_backButton", [this] { turnBy(1); });
        _pages.onPageChanged([this](size_t page) { _curVipPage = int(page); });
    }

    void Open(const UIVipArgs& args) {
        _isRecive = args.giftClaimable;
        // Set once per opening, before the pages are built. The loops over levels and the page
        // clamps rely on it matching the number of pages, so it must not change while they exist.
        VIPMAXLEVEL = GetPlayer()._VIPLevel < 9 ? 12 : 14;
        // Type 1 makes the refresh below turn the pager to the player's own level.
        _rechargeType = 1;
        // An unknown tab falls back to the recharge grid. The tab is set ahead of the refresh
        // because refreshPageBtnState() tests it.
        _curSelectTab = args.tab == PrivilegesTab ? PrivilegesTab : RechargeTab;
        Node& particles = bind("_vipParticleNode");
        particles.removeChildren();
        CreateAnimation(particles, "csb/texiao/ui/T_u_vip_texiao.csb", "animation0", {.loop = true});
        creatVIPItem();
        createRechargeNode();
        refreshVipView();
        changeFrameTab(_curSelectTab);
        addUIAction("_panelCenter", UIActionType::Pop);
        addUIAction("_bgImage", UIActionType::Fade);
        addEvent(GameEvent_UIVIPRecharge, [this] { refreshVipView(); });
    }

private:
    void Close() override {
        bind("_vipParticleNode").removeChildren();
        bind("_progressTip").removeChildren();
        bind("_rechargeNode").removeChildren();
        _pages.content().removeChildren();
        // _levelPages holds plain pointers to pages that belong to the pager, so it has to be
        // emptied together with the pager's content.
        _levelPages.clear();
    }

    void creatVIPItem() {
        _pages.content().removeChildren();
        _levelPages.clear();
        for (int level = 1; level <= VIPMAXLEVEL; ++level) {
            View& page = _pages.addPage(engine::make<View>("VipItem.csb"));
            // The handlers keep the level by value, so a tap acts on its own page's level whatever
            // page the pager reports.
            page.setTag(level);
            onTap(page.bind<Widget>("_buyButton1"), [this, level] { buyOffer(level); });
            onTap(page.bind<Widget>("_buyButton2"), [this, level] { claimGift(level); });
            _levelPages.push_back(&page);
        }
    }

    void createRechargeNode() {
        Node& holder = bind("_rechargeNode");
        holder.removeChildren();
        holder.addChild(engine::make<Recharge>()).setPosition(holder.size().center());
    }

    void refreshVipView() {
        refreshCurVipData();
        for (int level = 1; level <= VIPMAXLEVEL; ++level)
            refreshVipItem(level);
    }

    void refreshCurVipData() {
        const int level = GetPlayer()._VIPLevel;
        // At the top level there is no next row, so the lookup stays on the last one: with 12
        // levels, level 11 and level 12 both read row 12.
        const int next = std::min(level + 1, VIPMAXLEVEL);
        const int experience = GetPlayer()._VIPExp;
        const int target = tables()._VipDataManager.at(next).vipexp;
        setText("_curVipExp", std::to_string(experience));
        setImage("_vipLevelImage", fmt::format("#UI_tq_{}.png", level));
        const bool top = level >= VIPMAXLEVEL;
        for (const auto name : {"nextVipText", "_subVipExp", "yuanbaoText"})
            setShown(name, !top);
        setText("_subVipExp", std::to_string(std::max(target - experience, 0)));
        // The top level, or a target of 0, counts as full, which also avoids a division by zero.
        // Experience 150 of 600 gives 25, and anything beyond the target stops at 100.
        const float percent = top || target <= 0 ? 100 : std::min(100.0f, float(experience) * 100 / float(target));
        auto& bar = bind<ProgressBar>("_progressbar");
        bar.setPercent(percent);
        Node& tip = bind("_progressTip");
        tip.removeChildren();
        // The marker sits at the end of the filled part, taking the bar's position as its centre:
        // a bar 400 wide at x 300 and 25 percent gives 300 - 200 + 100 = 200.
        tip.setPosition({bar.position().x - bar.size().width / 2 + bar.size().width * percent / 100, bar.position().y});
        CreateAnimation(tip, "csb/texiao/ui/T_u_vip_jindutiao.csb", "animation0", {.loop = true});
        // After an offer of another type the player stays on the page being read, unless the level
        // has risen since the last refresh. Level 0 has no page of its own and lands on page 0.
        if (_rechargeType == 1 || level > _lastVipLevel) {
            // A level beyond the last page keeps the pager there.
            _curVipPage = std::clamp(level - 1, 0, VIPMAXLEVEL - 1);
            _pages.turnToPage(size_t(_curVipPage));
        }
        refreshPageBtnState(_curVipPage);
        _lastVipLevel = level;
    }

    void refreshPageBtnState(int page) {
        // A recharge event can refresh while the grid is shown; without this test the arrows would
        // reappear over it.
        if (_curSelectTab != PrivilegesTab) return;
        page = std::clamp(page, 0, VIPMAXLEVEL - 1);
        setShown("_forwardButton", page > 0);
        setShown("_backButton", page < VIPMAXLEVEL - 1);
    }

    void turnBy(int pages) {
        // Counts from the page the pager reports, and the clamp makes a turn past either end stay
        // on that end.
        _curVipPage = std::clamp(int(_pages.currentPage()) + pages, 0, VIPMAXLEVEL - 1);
        _pages.turnToPage(size_t(_curVipPage));
        refreshPageBtnState(_curVipPage);
    }

    void refreshVipItem(int level) {
        const View& page = *_levelPages.at(size_t(level - 1));
        const VipRow& row = tables()._VipDataManager.at(level);
        const std::string badge = fmt::format("#UI_tq_vip{}.png", level);
        page.setImage("_vipImage", badge);
        page.setImage("_vipImage1", badge);
        initVIPItemDesc(page, row);
        initVIPSpecialItem(page, level);
        initVIPGiftItem(page, row);
    }

    void initVIPItemDesc(const View& page, const VipRow& row) const {
        const auto texts = privileges(row);
        // Rows beyond the last text are hidden explicitly, since the same page is filled again on
        // later refreshes.
        for (int line = 1; line <= DescRows; ++line) {
            const bool shown = line <= int(texts.size());
            page.setShown(fmt::format("_star{}", line), shown);
            page.setShown(fmt::format("_descText{}", line), shown);
            if (shown) page.setText(fmt::format("_descText{}", line), texts[size_t(line - 1)]);
        }
    }

    void initVIPSpecialItem(const View& page, int level) const {
        const RechargeRow* offer = tables().editionRecharge().find(level + VipOfferBase);
        // The product may exist in the table for a level outside 3 to 11; the range still hides
        // the panel. Level 3 looks up product 11, and level 11 product 19.
        const bool shown = offer && level >= FirstOfferLevel && level <= LastOfferLevel;
        page.setShown("_specialItemPanel", shown);
        if (!shown) return;
        page.setText("_specialNum1", std::to_string(offer->yuanbao));
        const auto rewards = offerRewards(*offer);
        // The item icon takes the second reward, so an offer with a single reward hides the icon.
        const bool hasItem = rewards.size() > 1;
        page.setShown("_specialIcon2", hasItem);
        if (hasItem) AwardItem::at(page.bind("_specialIcon2")).show(rewards[1]);
        page.setText("_specialCost", fmt::format("= {:.2f} {}", _V(*offer), _F()));
        // An offer without a limit in its row counts as 0 times and cannot be bought. With a limit
        // of 3 and 1 purchase made, 2 are left.
        const int times = offer->times.value_or(0);
        const int left = std::max(times - GetPlayer()._vipRechargeTimes[level], 0);
        auto& buy = page.bind<Button>("_buyButton1");
        const bool buyable = level <= GetPlayer()._VIPLevel && left != 0;
        setAllowed(buy, buyable);
        page.setText("_specialTimes", formatText("可以购买%d/%d次", left, times));
    }

    void initVIPGiftItem(const View& page, const VipRow& row) const {
        // The button can be pressed only on the page of the player's current level, and only while
        // the gift is unclaimed. Pages of other levels keep the "领取" label but stay disabled.
        const bool own = row.viplv == GetPlayer()._VIPLevel;
        setAllowed(page.bind<Button>("_buyButton2"), own && _isRecive);
        page.setText("_buyButton2Name", own && !_isRecive ? "已领取" : "领取");
        const auto gift = giftOf(row);
        // Items past the fifth get no cell here, yet claimGift() passes the whole list to the
        // popup.
        for (int cell = 1; cell <= GiftCells; ++cell) {
            Node& holder = page.bind(fmt::format("_giftIcon{}", cell));
            holder.setVisible(cell <= int(gift.size()));
            if (cell <= int(gift.size())) AwardItem::at(holder).show(gift[size_t(cell - 1)]);
        }
    }

    void buyOffer(int level) {
        const RechargeRow* offer = tables().editionRecharge().find(level + VipOfferBase);
        if (!offer) return;
        // Stored before the request, so a recharge event that follows already sees the offer's
        // type when it decides about turning the page.
        _rechargeType = offer->type;
        // The ids looked up end at 14 + 8 = 22, so the narrowing to a byte loses nothing. The
        // rewards are copied into the handler and do not depend on the table row when the answer
        // comes.
        request<msg::Recharge>({uint8_t(offer->id)}, onSuccess([this, level, rewards = offerRewards(*offer)] {
                                   refreshVipItem(level);
                                   showGetProps(rewards);
                               }));
    }

    void claimGift(int level) {
        request<msg::VipDailyAward>({}, onSuccess([this, level] {
                                        showGetProps(giftOf(tables()._VipDataManager.at(level)));
                                        // The flag must fall before the page is redrawn, or the
                                        // button would stay enabled and keep its unclaimed label.
                                        _isRecive = false;
                                        refreshVipItem(level);
                                    }));
    }

    void tabTo(int tab) {
        // Going back to type 1 lets the next refresh turn to the player's level again; switching
        // the tab does not itself turn the page.
        _rechargeType = 1;
        changeFrameTab(tab);
    }

    void changeFrameTab(int tab) {
        // Everything belonging to either tab is hidden first, so each branch needs to show only
        // its own part. The button left visible is the one leading to the other tab.
        for (const auto name :
             {"_vipButton", "_rechargeButton", "_forwardButton", "_backButton", "_rechargeNode", "_pageView"})
            setShown(name, false);
        if (tab == PrivilegesTab) {
            _curSelectTab = PrivilegesTab;
            setShown("_rechargeButton", true);
            setShown("_pageView", true);
            setImage("_titleSprite", "#UI_tq_biaoti.png");
            refreshPageBtnState(_curVipPage);
        } else {
            _curSelectTab = RechargeTab;
            setShown("_vipButton", true);
            setShown("_rechargeNode", true);
            setImage("_titleSprite", "#UI_rchd_cz_biaoti.png");
        }
    }

    // Bound before the constructor's body runs, which already hooks the page-change handler to it.
    engine::PageView& _pages = bind<engine::PageView>("_pageView");
    std::vector<View*> _levelPages;
    bool _isRecive = false;
    int VIPMAXLEVEL = 12;
    int _curSelectTab = PrivilegesTab;
    int _curVipPage = 0;
    int _lastVipLevel = 0;
    int _rechargeType = 1;
};

REGISTER_SCREEN(UIType_VipUI);

} // namespace velmora
