/*
 * Lists recharge tiers with their rewards, marks each as unreached, claimable or received, and
 * sends the claim. One panel class serves three screens, which differ just in the TierKind they
 * pass to it. The constructor builds a row for each tier and fills in what stays fixed; updateView
 * then sets the total and the state of the rows, on opening and again whenever the player's data
 * changes. Both walk the same tier table, which is what ties a row to its tier.
 */
#include "app/config/Edition.h"
#include "main/Game/States.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/UI/Activity/ActivityPages.h"
#include "main/UI/City/Destinations.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

// Both match nodes of the layouts: _node1 to _node5 in a row, and _z0 to _z4 in the holiday
// counter.
constexpr int RewardCells = 5, CounterGlyphs = 5;

// Returns a pointer into the global data, or null when no window is listed under the id, so
// callers must test it and shouldn't keep it.
const ActivityWindow* windowOf(ActivityWindowId id) {
    const auto& windows = GetGlobalData()._actTimes;
    const auto found = windows.find(id);
    return found == windows.end() ? nullptr : &found->second;
}

// Describes one variant of the panel. The holiday flag also decides which node names are looked
// up, so it has to agree with the layout. No screen sets both holiday and older: tiers() tests
// older first while the other choices test holiday first, so a kind with both would mix the two.
struct TierKind {
    std::string_view layout;
    std::string_view item;
    ActivityWindowId window;
    bool holiday;
    bool older = false; ///< the first cumulative panel: the default edition's tiers, no way to recharge
};

} // namespace

std::string currencyFrame() {
    return "#" + _TF("UI_ljcz_huobi");
}

/// Tiers of the money recharged inside a window, each claimed once its threshold is reached.
class RechargeTierPanel : public UIBase {
public:
    explicit RechargeTierPanel(TierKind kind) : UIBase(kind.layout), _kind(kind) {
        onTap(_kind.holiday ? "_closeBtn" : "_closeButton", [this] { closeUI(); });
        if (!_kind.older)
            onTap(_kind.holiday ? "_rechargeBtn" : "_rechargeButton", [this] {
                closeUI();
                openVip();
            });
        ListView& list = bind<ListView>("_listView");
        // Rows are added and remembered in table order, and updateView relies on that order to
        // find them again.
        for (const RechargeTierRow& tier : tiers()) {
            View& row = list.addItem(engine::make<View>(_kind.item));
            const auto items = tier.items();
            for (int cell = 1; cell <= RewardCells; ++cell) {
                Node& holder = row.bind(fmt::format("_node{}", cell));
                holder.setVisible(cell <= int(items.size()));
                // Cells past the end of the rewards are hidden and left without a tile. Two
                // rewards fill _node1 and _node2 and hide the other three; a sixth reward would
                // have no cell.
                if (cell > int(items.size())) continue;
                AwardItem& tile = AwardItem::at(holder);
                tile.setOptions({.swallowTouch = false});
                tile.show(items[size_t(cell - 1)]);
            }
            if (_kind.holiday)
                row.setImage("_moneySprite", fmt::format("#UI_rchd_jrcz_{}.png", tier.id));
            else if (_kind.older)
                row.setText("_moneyText", formatText("满%d元", int(tier.rmb)));
            else {
                row.setText("_moneyText", _TRN(tier.rmb));
                row.setImage("_huobiSprite", currencyFrame());
            }
            // The id is copied into the handler because the tier reference belongs to the loop.
            onTap(row.bind<Widget>("_receiveBtn"), [this, id = tier.id] { claim(id); });
            _rows.push_back(&row);
        }
        if (!_kind.holiday) setImage("_huobiSprite", currencyFrame());
        // The dates are written once, when the panel is built. Without a window the text stays as
        // the layout has it; the newer cumulative panel gives just the end date, the other two
        // give begin and end.
        if (const ActivityWindow* window = windowOf(_kind.window))
            setText("_timeText", _kind.holiday || _kind.older
                                     ? localDate(window->begin) + "-" + localDate(window->ended)
                                     : localDate(window->ended));
    }

    void Open() {
        addUIAction("_bgImage", UIActionType::Fade);
        addUIAction("_panelRoot", UIActionType::Pop);
        addEvent(GameEvent_MyselfInfoChange, [this] { updateView(); });
        updateView();
    }

private:
    // Picks the table by variant. The constructor, updateView and claim all go through here, so
    // the rows, their states and the rewards shown come from the same set of tiers.
    const Table<RechargeTierRow>& tiers() const {
        if (_kind.older) return tables()._cumulativechargeConfig;
        return _kind.holiday ? tables().editionHolidayTopUp() : tables().editionCumulativeCharge();
    }

    // The holiday total is counted apart from the ordinary one, in its own player field.
    int money() const { return _kind.holiday ? GetPlayer()._rmbNumH : GetPlayer()._rmbNum; }

    void updateView() {
        const int total = money();
        if (_kind.holiday) {
            // Five zeros stand for an empty counter; the digits of the amount cover as many of them.
            const int digits = total == 0 ? 0 : int(std::to_string(total).size());
            // A total of 250 has three digits, so _z0 to _z2 are hidden while _z3 and _z4 stay. A
            // total of 0 shows all five zeros, and one of five digits or more shows none.
            for (int glyph = 0; glyph < CounterGlyphs; ++glyph)
                setShown(fmt::format("_z{}", glyph), glyph >= digits);
        } else {
            setShown("_z0", total == 0);
        }
        // At zero the amount gives way to the zero glyphs handled above.
        setShown("_moneyText", total != 0);
        // The holiday counter stands in glyphs of digits; the cumulative one reads in the edition's currency.
        setText("_moneyText", _kind.holiday ? std::to_string(total) : _TRN(total));
        size_t position = 0;
        for (const RechargeTierRow& tier : tiers()) {
            // Steps through the remembered rows in parallel with the tiers; a filter or a
            // different order in one of the two loops would put states on the wrong rows.
            const View& row = *_rows[position++];
            const ClaimState state =
                _kind.holiday ? States::getHolidayRechargeState(tier.id) : States::getCumuRechargeState(tier.id);
            row.setShown("_receivedSprite", state == ClaimState::RECEIVED);
            if (_kind.holiday || _kind.older) {
                row.setShown("_receiveBtn", state != ClaimState::RECEIVED);
                // Here the button stays visible for an unreached tier but is allowed just for a
                // claimable one; once received, the sprite replaces it.
                setAllowed(row.bind<Button>("_receiveBtn"), state == ClaimState::RECEIVE);
            } else {
                // A tier not reached shows its threshold where the button of a reached one stands.
                row.setShown("_receiveBtn", state == ClaimState::RECEIVE);
                row.setShown("_moneyText", state == ClaimState::UNRECEIVED);
                row.setShown("_huobiSprite", state == ClaimState::UNRECEIVED);
            }
        }
    }

    void claim(int id) {
        const auto items = tiers().at(id).items();
        // The items are copied into the callback, so it needs nothing from the panel when the
        // answer comes. The rows aren't redrawn here: they change when GameEvent_MyselfInfoChange
        // reaches updateView.
        const auto shown = [items] { showGetProps(items); };
        if (_kind.holiday)
            request<msg::HolidayReceive>({id}, onSuccess(shown));
        else
            request<msg::CalRechargeReceive>({id}, onSuccess(shown));
    }

    TierKind _kind;
    // One entry for each tier, in table order. The list view holds the rows; these pointers just
    // refer to them.
    std::vector<const View*> _rows;
};

class HolidayActivity : public RechargeTierPanel {
public:
    HolidayActivity()
        : RechargeTierPanel({"HolidayActivity.csb", "HolidayActivityItem.csb", ActivityWindowId::HolidayTopUp, true}) {}
};

class UICumuRecharge : public RechargeTierPanel {
public:
    UICumuRecharge()
        : RechargeTierPanel(
              {"UICumuRecharge.csb", "UICumuRechargeItem.csb", ActivityWindowId::CumulativeRecharge, false}) {}
};

/// The cumulative recharge as it first was; nothing opens it.
class CalRecharge : public RechargeTierPanel {
public:
    CalRecharge()
        : RechargeTierPanel(
              {"CalRecharge.csb", "CalRechargeItem.csb", ActivityWindowId::CumulativeRecharge, false, true}) {}
};

REGISTER_SCREEN(UIType_HolidayActivity);
REGISTER_SCREEN(UIType_CalRecharge);
REGISTER_SCREEN(UIType_UICumuRecharge);

} // namespace velmora
