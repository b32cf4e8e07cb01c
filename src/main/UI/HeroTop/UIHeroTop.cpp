/*
 * Shows two rankings of lords and, next to them, the units of the chosen lord. A change of ranking
 * empties the rows and sends a request; the reply fills them, redraws the list and the player's
 * own line, and asks for the first lord's units. A tap on a row asks for that lord's units
 * instead. Units arrive in one list, are split into heroes and soldiers, sorted, and shown for the
 * current arm tab. Cells draw from the fields of the screen, so those are set before a list is
 * shown or refreshed.
 */
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/InfoPopups.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/UI/Toolkit/UnitHead.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Rankings.h"

#include <numeric>

namespace velmora {

using namespace engine;

namespace {

// Counts from 1, so that 0 in _curRankTabIndex can mean that no tab is chosen yet.
enum RankTab { COMPOSITESTATETAB = 1, FIGHTINGSTATETAB };
enum ArmTab { WARRIORTABINDEX = 3, SOLDIERTABINDEX };
// The composite ranking is requested as {1, 10} and later {11, 100}, the power ranking as {1, 100}
// in one go.
constexpr int16_t FirstPage = 10, RankedLords = 100;
constexpr Color ChosenCaption{248, 222, 154}, ChosenOutline{73, 46, 48}, OtherCaption{112, 86, 52},
    OtherOutline{50, 33, 24};
constexpr std::string_view Medals[] = {"UI_yxb_jin.png", "UI_yxb_yin.png", "UI_yxb_tong.png"};

/// A row of either ranking.
struct RankedRow {
    msg::RankedLord lord;
    // Left empty in rows of the power ranking, so read it through valueAt.
    std::vector<int16_t> values; ///< of the composite ranking
    int32_t power = 0;
};

// A value that the row does not carry reads as 0: index 2 of a row with two values gives 0.
int16_t valueAt(const RankedRow& row, size_t index) {
    return index < row.values.size() ? row.values[index] : 0;
}

} // namespace

/// The strongest lords of the server by their best heroes or by power, and the heroes and soldiers of the chosen one.
class UIHeroTop : public UIBase {
public:
    UIHeroTop() : UIBase("UIHeroTop.csb") {
        onTap("_closeBtn", [this] { closeUI(); });
        onTap("_tabCompositeBtn", [this] { changeState(COMPOSITESTATETAB); });
        onTap("_tabFightingBtn", [this] { changeState(FIGHTINGSTATETAB); });
        onTap("_tabWarriorBtn", [this] { changeArms(WARRIORTABINDEX); });
        onTap("_tabSoldierBtn", [this] { changeArms(SOLDIERTABINDEX); });
        _rankView.onTap([this](const size_t& index) { touchRow(index); });
        _armsView.table().onScrolled([this] { showArrows(); });
        setShown("_pageListUp", false);
    }

    void Open() {
        _heroList.clear();
        _selectRow = 0;
        _selectIndex = 0;
        _curArmTabIndex = WARRIORTABINDEX;
        markArms();
        // changeState returns early for the tab already shown, so without this reset a reopened
        // screen would request nothing and keep its list empty.
        _curRankTabIndex = 0;
        changeState(COMPOSITESTATETAB);
        addUIAction("_panelCenter", UIActionType::Pop);
        PlaySound("Sound_30");
        showQucickBuy(false, 0, 0);
    }

private:
    void Close() override {
        // Undoes the hiding in Open.
        showQucickBuy(true, -50, 0);
        _rankView.show({});
        _armsView.show({});
    }

    // The chosen tab is disabled as well as highlighted, so only the other one can be tapped.
    static void styleTab(Button& tab, Text& caption, bool chosen) {
        tab.setHighlighted(chosen);
        tab.setEnabled(!chosen);
        caption.setColor(chosen ? ChosenCaption : OtherCaption);
        caption.setOutline(chosen ? ChosenOutline : OtherOutline, 1);
    }

    // Old rows go at once, while the new ones come with the reply. A reply that arrives after the
    // player has left its tab is dropped by the tab check in compositePage or powerPage.
    void changeState(int tab) {
        if (tab == _curRankTabIndex) return;
        _curRankTabIndex = tab;
        _heroList.clear();
        const bool composite = tab == COMPOSITESTATETAB;
        styleTab(bind<Button>("_tabCompositeBtn"), bind<Text>("_tabCompositeText"), composite);
        styleTab(bind<Button>("_tabFightingBtn"), bind<Text>("_tabFightingText"), !composite);
        setShown("_compositeNode", composite);
        setShown("_fightingNode", !composite);
        // Nodes with an underscore before the number belong to the composite ranking, those
        // without it to the power ranking. The same naming holds in openUISucceedListener.
        for (int each = 1; each <= 6; ++each)
            setShown(fmt::format("_myTopValue_{}", each), composite);
        for (int each = 1; each <= 4; ++each)
            setShown(fmt::format("_myTopValue{}", each), !composite);
        _selectRow = 0;
        _selectIndex = 0;
        _followUpSent = false;
        // Runs after the page has been taken in, since it reads the front row. An empty ranking
        // sends no request.
        const auto firstLordsUnits = [this] {
            if (!_heroList.empty()) request<msg::PlayerSoldierInfo>({_heroList.front().lord.uid}, unitsArrived());
        };
        if (composite)
            request<msg::SoldierRankingList>({1, FirstPage}, onSuccess([this, firstLordsUnits](const auto& reply) {
                                                 compositePage(reply, true);
                                                 firstLordsUnits();
                                             }));
        else
            request<msg::ScoreRankingList>({1, RankedLords}, onSuccess([this, firstLordsUnits](const auto& reply) {
                                               powerPage(reply);
                                               firstLordsUnits();
                                           }));
    }

    // Takes both parts of the composite ranking. Rows are appended in the order of arrival, so
    // that a row's index stays its rank less one: the second part's first row gets index 10, which
    // is rank 11.
    void compositePage(const msg::SoldierRankingList::Reply& reply, bool first) {
        if (_curRankTabIndex != COMPOSITESTATETAB) return;
        for (const auto& row : reply.rows)
            _heroList.push_back({row, row.values, 0});
        // Only a full first part asks for more: 10 rows lead to a second request half a second
        // later, 7 rows are taken as the whole ranking. The second part comes with `first` false
        // and so cannot ask again.
        if (first && reply.rows.size() == size_t(FirstPage) && !_followUpSent) {
            _followUpSent = true;
            scheduler().after(0.5, whileOpen(), [this] {
                request<msg::SoldierRankingList>({FirstPage + 1, RankedLords},
                                                 onSuccess([this](const auto& more) { compositePage(more, false); }));
            });
        }
        openUISucceedListener(reply.ownRank);
    }

    void powerPage(const msg::ScoreRankingList::Reply& reply) {
        if (_curRankTabIndex != FIGHTINGSTATETAB) return;
        for (const auto& row : reply.rows)
            _heroList.push_back({row, {}, row.power});
        openUISucceedListener(reply.ownRank);
    }

    void openUISucceedListener(int32_t ownRank) {
        // Set before the list is shown, because initRankCell compares it with each row's rank.
        _randIndex = ownRank;
        // Rank 0 means unranked, so the line is filled from the player's own data. Both rankings'
        // nodes are set, as only one set of them is visible.
        if (ownRank == 0) {
            for (const auto name : {"_myTopValue1", "_myTopValue_1"})
                setText(name, "未上榜");
            for (const auto name : {"_myTopValue4", "_myTopValue_6"})
                setImage(name, GetMapBelongImage(session().g_CountryID));
            for (const auto name : {"_myTopValue_2", "_myTopValue_3", "_myTopValue_4", "_myTopValue2"})
                setText(name, "");
            for (const auto name : {"_myTopValue_5", "_myTopValue3"})
                setText(name, GetPlayer()._UserName);
        }
        _rankView.show(indices(_heroList.size()));
        // The rank may lie beyond the rows received so far. At rank 57 with 10 rows the line is
        // left as it is, and the second part, once it brings enough rows, fills it from index 56.
        if (ownRank <= 0 || size_t(ownRank) > _heroList.size()) return;
        const RankedRow& own = _heroList[size_t(ownRank - 1)];
        if (_curRankTabIndex == COMPOSITESTATETAB) {
            setText("_myTopValue_1", std::to_string(ownRank));
            setText("_myTopValue_2", std::to_string(valueAt(own, 2)));
            setText("_myTopValue_3", std::to_string(valueAt(own, 1)));
            setText("_myTopValue_4", std::to_string(valueAt(own, 0)));
            setText("_myTopValue_5", own.lord.name);
            setImage("_myTopValue_6", GetMapBelongImage(own.lord.country));
        } else {
            setText("_myTopValue1", std::to_string(ownRank));
            setText("_myTopValue2", std::to_string(own.power));
            setText("_myTopValue3", own.lord.name);
            setImage("_myTopValue4", GetMapBelongImage(own.lord.country));
        }
    }

    // The ranking list is given row numbers only, 0 to count - 1; initRankCell looks up the row
    // itself in _heroList.
    static std::vector<size_t> indices(size_t count) {
        std::vector<size_t> all(count);
        std::iota(all.begin(), all.end(), size_t{0});
        return all;
    }

    // Builds the row afresh on every draw: the two rankings have different row layouts, and
    // without the clearing a refresh would stack a new row on the old one.
    void initRankCell(View& cell, size_t index) {
        const int rank = int(index) + 1;
        const bool composite = _curRankTabIndex == COMPOSITESTATETAB;
        cell.layout().removeChildren();
        View& row = cell.layout().add<View>(composite ? "HeroItem1.csb" : "HeroItem2.csb");
        const RankedRow& ranked = _heroList.at(index);
        // The player's own row takes precedence over the stripes. With _randIndex 4, rank 4 gets
        // the third picture, while ranks 3 and 5 get the odd one and rank 6 the even one.
        row.setImage("_imageBg", rank == _randIndex ? "UI_yxb_tiao3.png"
                                 : rank % 2 == 1    ? "UI_yxb_tiao1.png"
                                                    : "UI_yxb_tiao2.png");
        // Ranks 1 to 3 show a medal, taken from index rank - 1, and later ranks show their number.
        row.setShown("_icon", rank <= 3);
        if (rank <= 3) row.setImage("_icon", Medals[size_t(rank - 1)]);
        row.setShown("_rankIndex", rank > 3);
        row.setText("_rankIndex", std::to_string(rank));
        row.setText("_titleName", ranked.lord.name);
        if (const auto mark = GetBelongSprite(ranked.lord.country)) row.setImage("_country", *mark);
        if (composite)
            for (size_t value = 0; value < 3; ++value)
                row.setText(fmt::format("_quality{}", value + 1), std::to_string(valueAt(ranked, value)));
        else
            row.setText("_fighting", std::to_string(ranked.power));
        if (index == _selectRow)
            CreateAnimation(row, "csb/texiao/ui/T_yxb_xuanzhong.csb", "animation0",
                            {.position = {260, 22}, .loop = true, .zOrder = 5});
    }

    void touchRow(size_t index) {
        // After a change of tab the table can still show the former rows while _heroList is
        // already empty, so the index must be checked.
        if (index >= _heroList.size()) return;
        // When the request is not sent, the mark stays on the former row, whose units are still on
        // show.
        if (!request<msg::PlayerSoldierInfo>({_heroList[index].lord.uid}, unitsArrived())) return;
        _selectRow = index;
        _rankView.refresh();
    }

    ReplyCallback<msg::PlayerSoldierInfo> unitsArrived() {
        return onSuccess([this](const msg::PlayerSoldierInfo::Reply& reply) { getArmsSucceedListener(reply.units); });
    }

    // Replaces the units of the former lord in both lists, whichever arm tab is open, so changing
    // that tab later needs no request.
    void getArmsSucceedListener(const std::vector<msg::PlayerSoldierInfo::Unit>& units) {
        _warriorIndex.clear();
        _soliderIndex.clear();
        for (const auto& unit : units) {
            // The sort key and initArmCell look units up with `at`, so a unit without a table row
            // must not get into either list.
            if (!tables()._CharacterDataManager.contains(unit.armyId)) continue;
            (isHeroId(unit.armyId) ? _warriorIndex : _soliderIndex).push_back(unit);
        }
        // Pairs compare quality first and then level: quality 4 at level 10 comes before quality 3
        // at level 60. Units equal in both keep the order of the reply, as the sort is stable.
        const auto key = [](const msg::PlayerSoldierInfo::Unit& unit) {
            return std::pair(tables()._CharacterDataManager.at(unit.armyId).quality, unit.level);
        };
        std::ranges::stable_sort(_warriorIndex, std::greater{}, key);
        std::ranges::stable_sort(_soliderIndex, std::greater{}, key);
        showArms();
    }

    // Must return a reference: initArmCell subtracts the iterators of two separate calls, which is
    // valid only within one and the same vector.
    const std::vector<msg::PlayerSoldierInfo::Unit>& shownArms() const {
        return _curArmTabIndex == WARRIORTABINDEX ? _warriorIndex : _soliderIndex;
    }

    // Any new content selects its first unit and starts from the top. The arrows are updated here
    // too, because the height of the content may have changed without a scroll.
    void showArms() {
        _selectIndex = 0;
        _armsView.showFromTop(shownArms());
        showArrows();
    }

    void initArmCell(View& cell, const msg::PlayerSoldierInfo::Unit& unit) {
        const CharacterRow& row = tables()._CharacterDataManager.at(unit.armyId);
        UnitHead::at(cell.bind("_head")).show(row);
        cell.setText("_name", row.displayName());
        cell.bind<Text>("_name").setColor(qualityColor(row.quality));
        cell.setText("_level", fmt::format("lv{}", unit.level));
        cell.setShown("_shangzhenImage", false);
        cell.setShown("_flag", false);
        // The list hands over the unit without its position, so the position is found by
        // comparison; equal units get the index of the first.
        const size_t index = size_t(std::ranges::find(shownArms(), unit) - shownArms().begin());
        Node& shine = cell.bind("_selectEffect");
        shine.removeChildren();
        if (index == _selectIndex)
            CreateAnimation(shine, "csb/texiao/ui/T_wj_touxiangxuanzhong.csb", "animation0", {.loop = true});
        cell.onTap("_button", [this, index, unit] {
            // Compared before _selectIndex is overwritten. A tap on another unit only selects it,
            // and a tap on the selected one opens its details. Since index 0 is selected from the
            // start, the first unit opens at the first tap.
            const bool again = index == _selectIndex;
            _selectIndex = index;
            _armsView.refresh();
            if (again) OpenWarriorTips({350, 50}, tables()._CharacterDataManager.at(unit.armyId), unit.level);
        });
    }

    // Unlike styleTab, this leaves both buttons enabled. A tap on the current arm tab therefore
    // goes through changeArms again and returns to the first unit.
    void markArms() {
        bind<Button>("_tabWarriorBtn").setHighlighted(_curArmTabIndex == WARRIORTABINDEX);
        bind<Button>("_tabSoldierBtn").setHighlighted(_curArmTabIndex == SOLDIERTABINDEX);
    }

    void changeArms(int tab) {
        _curArmTabIndex = tab;
        markArms();
        showArms();
    }

    void showArrows() {
        const TableView& table = _armsView.table();
        // The content's height that does not fit, of which `below` lies under the visible part.
        // With 500 of content in a table of 300, `hidden` is 200: an offset of -200 is the top and
        // shows only the down arrow, -50 shows both, and 0 is the bottom and shows only the up
        // arrow. Content that fits shows neither.
        const float hidden = table.content().size().height - table.size().height;
        const float below = -table.offset().y;
        setShown("_pageListUp", hidden > 0 && below < hidden);
        setShown("_pageListDown", hidden > 0 && below > 0);
    }

    std::vector<RankedRow> _heroList;
    // The player's own rank from the last reply taken in, counted from 1; 0 matches no row.
    int32_t _randIndex = 0;
    int _curRankTabIndex = 0, _curArmTabIndex = WARRIORTABINDEX;
    std::vector<msg::PlayerSoldierInfo::Unit> _warriorIndex, _soliderIndex;
    size_t _selectRow = 0, _selectIndex = 0;
    bool _followUpSent = false;
    // The lists can bind their tables here because the base class has built the layout by then,
    // and the constructor's body already uses both.
    List<size_t> _rankView{bind<TableView>("_rankView"), "HeroRankCell.csb",
                           [this](View& cell, size_t index) { initRankCell(cell, index); }};
    List<msg::PlayerSoldierInfo::Unit> _armsView{
        bind<TableView>("_armsView"), "WarriorItem.csb",
        [this](View& cell, const msg::PlayerSoldierInfo::Unit& unit) { initArmCell(cell, unit); }};
};

REGISTER_SCREEN(UIType_HeroTop);

} // namespace velmora
