/*
 * Gathers the activities behind a column of tabs and shows the page of the selected one in a
 * shared frame. Opening works out which tabs are still running and have a page, fills the list and
 * selects the first page a frame later. A page is either a node the hub creates inside its frame
 * or a separate screen laid over that frame and kept aligned with it. Selecting a tab clears away
 * the previous page before the new one is made, so at most one of the two kinds is tracked at a
 * time.
 */
#include "engine/base/Scheduler.h"
#include "main/Game/States.h"
#include "main/UI/Activity/ActivityPages.h"
#include "main/UI/Framework/List.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Navigation/HubArguments.h"

namespace velmora {
namespace {

// The order here is the order of the tabs, and the first one that is listed is the default. A new
// tag also needs its cases in hasPage and TableCellTouched, plus one in pageScreen if it is a
// screen or in ownPageLayout if the hub builds it.
constexpr int ACTIVITYTAG[] = {SEVENRECHARGETAG, SEVENTARGETTAG, SIGNAWARDTAG,    RECRUITWEALTHTAG,
                               MONTHCARDTAG,     REDPACKETTAG,   RECHARGEDIALTAG, CONSUMDIALTAG,
                               GROWFUNDTAG,      LEVELGIFTTAG,   CDKTAG};
// Counts the cells taken as visible while the list stands at its top; simulateClickButton scrolls
// for indexes from 6 on, so the seventh tab is the first to need it.
constexpr int CellsInView = 6;

// Tags without a case, such as REDPACKETTAG and CDKTAG, never show a dot.
bool hasRedDot(int tag) {
    using namespace States;
    switch (tag) {
    case SEVENRECHARGETAG: return checkStateSevenRecharge();
    case SEVENTARGETTAG: return checkStateBySevenTarget();
    case SIGNAWARDTAG: return checkStateSignMonth();
    case RECRUITWEALTHTAG: return checkStateByRecruitWealth();
    case MONTHCARDTAG: return checkStateMonthCard();
    case RECHARGEDIALTAG: return checkStateDialRecharge();
    case CONSUMDIALTAG: return checkStateDialConsum();
    case GROWFUNDTAG: return checkStateGrowFund();
    case LEVELGIFTTAG: return checkStateLevelGift();
    default: return false;
    }
}

// The badge goes once the activity is over, or for RECRUITWEALTHTAG once its doubling is.
bool hasBadge(int tag) {
    if (tag == RECHARGEDIALTAG) return !States::isOverRechargeDial();
    return tag == RECRUITWEALTHTAG && !States::isOverRecruitWealthDouble();
}

// A tag without a case never counts as over, so its tab depends on hasPage alone.
bool isOver(int tag) {
    using namespace States;
    switch (tag) {
    case LEVELGIFTTAG: return isOverLevelGift();
    case GROWFUNDTAG: return isOverGrowFund();
    case SEVENRECHARGETAG: return isOverSevenRecharge();
    case SEVENTARGETTAG: return isOverSevenTarget();
    case RECHARGEDIALTAG: return isOverRechargeDial();
    default: return false;
    }
}

/// Whether the tab has its page.
bool hasPage(int tag) {
    switch (tag) {
    case RECHARGEDIALTAG:
    case CONSUMDIALTAG:
    case SEVENRECHARGETAG:
    case SIGNAWARDTAG:
    case LEVELGIFTTAG:
    case MONTHCARDTAG:
    case GROWFUNDTAG: return true;
    // Pages that are screens count only if the screen is registered; otherwise their tab is left
    // out of the list.
    case REDPACKETTAG: return hasUIScreen(UIType_UIRedPacket);
    case SEVENTARGETTAG: return hasUIScreen(UIType_UISevenTarget);
    case RECRUITWEALTHTAG: return hasUIScreen(UIType_UIRecruitWealth);
    case CDKTAG: return hasUIScreen(UIType_UITakeCDK);
    default: return false;
    }
}

/// The screens that stand as pages; the other tags are pages that the hub builds.
std::optional<UIType> pageScreen(int tag) {
    // These tags must be the ones hasPage checks by screen, since TableCellTouched consults this
    // before its own branches.
    switch (tag) {
    case SEVENTARGETTAG: return UIType_UISevenTarget;
    case RECRUITWEALTHTAG: return UIType_UIRecruitWealth;
    case REDPACKETTAG: return UIType_UIRedPacket;
    case CDKTAG: return UIType_UITakeCDK;
    default: return std::nullopt;
    }
}

} // namespace

/// The welfare and recharge activities behind one list of tabs.
/// The layout of a page that the hub builds itself; the other pages are screens, which wait for their own pictures.
const char* ownPageLayout(int tag) {
    switch (tag) {
    case RECHARGEDIALTAG:
    case CONSUMDIALTAG: return "UIDial.csb";
    case SEVENRECHARGETAG: return "UISevenRecharge.csb";
    case SIGNAWARDTAG: return "SignAward.csb";
    case LEVELGIFTTAG: return "hdLevelGift.csb";
    case MONTHCARDTAG: return "MonthCard.csb";
    case GROWFUNDTAG: return "GrowFund.csb";
    default: return nullptr;
    }
}

class UIActivity : public UIBase {
public:
    UIActivity() : UIBase("UIActivity.csb") {
        onTap("_closeButton", [this] { closeHub(); });
        _cells.onTap([this](const int& tag) { TableCellTouched(tag); });
    }

    /// The first page is built in the frame after the hub's, so its pictures are made ready with the hub's: its
    /// layout, the sheet of the activities' pictures that pages set for themselves, and that of the rewards' items,
    /// with the twins that an edition brings for them.
    std::vector<std::string> preloads(const UIActivityArgs& args) const {
        int tag = args.tab;
        // Tab 0 means that no tab was asked for. The loop repeats the test and the order of
        // removeOverView, so that the page prepared here is the one Open selects by default; the
        // two have to change together.
        if (tag == 0)
            for (const int listed : ACTIVITYTAG)
                if (!isOver(listed) && hasPage(listed)) {
                    tag = listed;
                    break;
                }
        std::vector<std::string> files{"meishu/ui/UI_Huodong.plist", "meishu/ui/UI_Daoju.plist"};
        // Null for a page that is a screen, and for tag 0 when no tab is left, in which case just
        // the two sheets are loaded.
        if (const char* layout = ownPageLayout(tag))
            files.push_back(fmt::format("{}{}", View::GetResourcePath(), layout));
        return files;
    }

    void Open(const UIActivityArgs& args) {
        addUIAction("_bgImage", UIActionType::Fade);
        addUIAction("_panelCenter", UIActionType::Pop);
        // Clears the earlier selection: TableCellTouched ignores the tag already selected, so a
        // reopened hub would otherwise not build the same page again.
        _selectIndex = 0;
        _onceOpen = false;
        removeOverView();
        _cells.showFromTop(_tags);
        // The tab asked for wins over the default. If it isn't in the list, simulateClickButton
        // returns without selecting any.
        const int wanted = args.tab != 0 ? args.tab : _defaultIndex;
        engine::scheduler().nextFrame(whileOpen(), [this, wanted] { simulateClickButton(wanted); });
        addEvent(GameEvent_UIRedPoint, [this] { checkUpdate(); });
        addEvent(GameEvent_MyselfInfoChange, [this] { checkUpdate(); });
    }

    void Close() override {
        // Page screens are opened separately from the hub, so they have to be unloaded here and
        // don't simply go with its nodes.
        closeAllUI();
        _onceOpen = false;
    }

    /// Selects a listed tab as a tap would, scrolling it into view first.
    void simulateClickButton(int tag) {
        const auto found = std::ranges::find(_tags, tag);
        if (found == _tags.end()) return;
        const auto index = size_t(found - _tags.begin());
        if (index >= CellsInView) _cells.table().scrollToCell(index);
        TableCellTouched(tag);
    }

private:
    // Rebuilds the list from the fixed order. If the first tag is over and the second has a page,
    // the second becomes the default; with nothing left the default is 0.
    void removeOverView() {
        _tags.clear();
        for (const int tag : ACTIVITYTAG)
            if (!isOver(tag) && hasPage(tag)) _tags.push_back(tag);
        _defaultIndex = _tags.empty() ? 0 : _tags.front();
    }

    // Redraws the cells but leaves the list of tags alone. An activity that ends while the hub is
    // open keeps its tab until the next Open.
    void checkUpdate() { _cells.refresh(); }

    // Runs again for each refresh, so the selected look follows _selectIndex without separate
    // bookkeeping.
    void fillCell(View& cell, int tag) const {
        cell.setShown("_huodongSprite", hasBadge(tag));
        cell.setShown("_redDot", hasRedDot(tag));
        cell.setImage("_buttonSprite", fmt::format("#UI_rchd_biaoti{}.png", tag));
        setButtonSprite(cell, tag);
    }

    void setButtonSprite(View& cell, int tag) const {
        cell.bind<Button>("_activityButton")
            .setImages(tag == _selectIndex ? "#UI_rchd_anniu_2.png" : "#UI_rchd_anniu_1.png");
    }

    void TableCellTouched(int tag) {
        if (tag == _selectIndex) return;
        // Comes before the new page is made: closeAllUI drops whatever _page and _curOpenUI refer
        // to, and would take away a page that was already placed.
        closeAllUI();
        _selectIndex = tag;
        Panel& frame = bind<Panel>("_framePanel");
        if (const auto screen = pageScreen(tag)) {
            OpenUI(*screen);
            // The screen is looked up again after opening, and only if it is found is it placed
            // and recorded in _curOpenUI.
            if (UIBase* page = uiSystem().find(*screen)) placePage(*screen, page->bind("_panelRoot"), frame);
        } else if (tag == RECHARGEDIALTAG || tag == CONSUMDIALTAG) {
            addPage<UIDial>(frame, tag);
        } else if (tag == SEVENRECHARGETAG) {
            addPage<UISevenRecharge>(frame);
        } else if (tag == SIGNAWARDTAG) {
            addPage<SignAward>(frame);
        } else if (tag == LEVELGIFTTAG) {
            addPage<LevelGift>(frame);
        } else if (tag == MONTHCARDTAG) {
            addPage<MonthCard>(frame);
        } else if (tag == GROWFUNDTAG) {
            addPage<GrowFund>(frame);
        } else if (tag != WEEKAWARDTAG) {
            CreateTipAction("暂未开放");
        }
        // Neither a live page of the hub's own nor a placed screen means the frame is empty, and
        // the text says so.
        setShown("_emptyText", !_pageAlive.alive() && !_curOpenUI);
        // Moves the highlight from the old tab to the new one, as the button image is chosen in
        // fillCell.
        _cells.refresh();
    }

    template <class Page, class... Args>
    void addPage(Panel& frame, Args... args) {
        // Creates the page as a child of the frame, which owns it. The hub keeps a plain pointer
        // along with the page's lifetime, and the pointer may be used only while that lifetime is
        // alive.
        auto& page = frame.add<Page>(args...);
        page.setPosition(frame.size().center());
        page.setZOrder(10);
        _page = &page;
        _pageAlive = page.lifetime();
    }

    /// Lays a page screen's root panel over the frame.
    /// The page stays over the frame while the hub pops in, and as long as it is shown.
    void placePage(UIType screen, Node& panel, Panel& frame) {
        const auto follow = [&panel, &frame] {
            // The panel and the frame belong to different screens, so the frame's centre is
            // converted through world coordinates into the space of the panel's parent.
            panel.setPosition(panel.parent()->toLocal(frame.toWorld(frame.size().center())));
        };
        follow();
        // Placed once at once and then every frame, since the frame moves while the hub's opening
        // animation runs. The timer is tied to the panel's lifetime and closeAllUI cancels it as
        // well.
        _following = engine::scheduler().eachFrame(panel.lifetime(), [follow](float) { follow(); });
        // The exchange is reached only for this screen, so the pop plays the first time its tab is
        // selected after Open and not on later returns; other screens don't use up the flag.
        if (screen == UIType_UIRecruitWealth && !std::exchange(_onceOpen, true))
            transitions().start(panel, UIActionType::Pop);
        _curOpenUI = screen;
    }

    void closeAllUI() {
        // Stops the following first, so that no later frame moves a panel whose screen is being
        // unloaded.
        _following.cancel();
        // _curOpenUI is emptied before UnloadUI runs, so a call back into the hub during unloading
        // finds no screen to unload twice.
        if (_curOpenUI) UnloadUI(*std::exchange(_curOpenUI, std::nullopt));
        // The lifetime is tested before the pointer is touched, because the page may already have
        // been removed along with its frame.
        if (_pageAlive.alive()) _page->remove();
        _page = nullptr;
    }

    /// A page screen shrinks away while the hub closes; a page of the hub's own goes with it.
    void closeHub() {
        if (_curOpenUI)
            if (UIBase* page = uiSystem().find(*_curOpenUI)) {
                // The panel swells to 1.05 for 0.05 seconds and then shrinks to 0.2 over another
                // 0.2, a quarter of a second in all. closeUI is called straight away and doesn't
                // wait for it.
                constexpr float Swell = 1.05f, Shrunk = 0.2f, SwellSeconds = 0.05f, ShrinkSeconds = 0.2f;
                page->bind("_panelRoot")
                    .run(engine::act::sequence(engine::act::scaleTo(SwellSeconds, Swell),
                                               engine::act::scaleTo(ShrinkSeconds, Shrunk)));
            }
        closeUI();
    }

    // Initialised after the base class, whose layout must already be loaded for the table view to
    // be bound. The callback reads members declared further down, so it mustn't run before
    // construction is complete.
    List<int> _cells{bind<TableView>("_activityView"), "ActivityItem.csb",
                     [this](View& cell, const int& tag) { fillCell(cell, tag); }};
    std::vector<int> _tags;
    // The tag of the selected tab, not its position in the list, with 0 for none.
    int _selectIndex = 0;
    int _defaultIndex = 0;
    bool _onceOpen = false;
    std::optional<UIType> _curOpenUI;
    Node* _page = nullptr;
    engine::Lifetime _pageAlive;
    engine::TimerHandle _following;
};

REGISTER_SCREEN(UIType_UIActivity);

} // namespace velmora
