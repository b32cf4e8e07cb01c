/*
 * One bar is moved between parents instead of each screen having its own. A shared state record
 * remembers the bar by handle, the last two parents given, and the bar itself while nothing holds
 * it. Each move takes the bar out of where it is, or makes a new one, then hangs it on the new
 * host or parks it. The bar rewrites its three numbers when the player's data changes, wherever it
 * hangs at the time.
 */
#include "main/UI/Toolkit/CurrencyBar.h"

#include "main/UI/Framework/Prelude.h"
#include "main/UI/Navigation/HubArguments.h"
#include "main/UI/Toolkit/EnergyDialog.h"
#include "main/UI/Toolkit/InfoPopups.h"
#include "main/UI/Toolkit/Payment.h"

namespace velmora {

namespace {

class CurrencyBar : public View {
public:
    CurrencyBar() : View("CurrencyBar.csb") {
        constexpr int CopperPage = 5;
        setAnchor(engine::anchor::Left);
        onTap("_goldField", [this] { explain("_goldField", InfoTip::Gold, GetPlayer()._Gold); });
        onTap("_silverField", [this] { explain("_silverField", InfoTip::Copper, GetPlayer()._Silver); });
        onTap("_energyField", [this] { explain("_energyField", InfoTip::Energy, GetPlayer()._Energy); });
        onTap("_goldAdd", OnQuickConfirm);
        onTap("_silverAdd", [] { OpenUI(UIType_UIActivity, {.tab = CopperPage}); });
        onTap("_energyAdd", createEnergyInfo);
        // The event only covers later changes, so the constructor also fills the texts once
        // itself.
        addEvent(GameEvent_MyselfInfoChange, [this] { refresh(); });
        refresh();
    }

private:
    void refresh() {
        const PlayerSelfData& player = GetPlayer();
        setText("_goldText", shortAmount(player._Gold));
        setText("_silverText", shortAmount(player._Silver));
        setText("_energyText", fmt::format("{}/{}", player._Energy, energyLimit()));
    }

    void explain(std::string_view field, InfoTip kind, int value) {
        OpenTipsInfo(bind(field).toWorld({0, -4}), kind, value, energyLimit());
    }
};

// The parents are handles, not pointers, because a screen may be destroyed between two moves; a
// lost one then reads as null.
struct BarState {
    Handle<> gQuickPanel;
    /// Owns the bar while it has no parent.
    Owned<Node> parked;
    Handle<> gCurParent;
    Handle<> gPreParent;
};

Node* hudPanel() {
    UIBase* hud = uiSystem().find(UIType_BottomList);
    return hud ? hud->find("_panelTop") : nullptr;
}

/// The bar goes with a parent that is unloaded, and is then made again.
Owned<Node> takeBar(BarState& state) {
    // A parked bar has no parent to be detached from, so it is handed over first. An empty handle
    // means that the bar was destroyed along with its parent.
    if (state.parked) return std::move(state.parked);
    if (state.gQuickPanel) return state.gQuickPanel->detach();
    return engine::make<CurrencyBar>();
}

} // namespace

int energyLimit() {
    return tables()._VipDataManager.at(GetPlayer()._VIPLevel).tilimax;
}

std::string shortAmount(int amount) {
    constexpr int ShortFrom = 100'000, TenThousand = 10'000;
    // Whole division drops the rest instead of rounding: 129,999 gives 129,999 / 10,000 = 12,
    // shown as 12万.
    return amount < ShortFrom ? std::to_string(amount) : formatText("%d万", amount / TenThousand);
}

Node* showQucickBuy(bool show, float x, float y, Node* parent) {
    constexpr float HudLeft = 270, ScreenLeft = 360, BelowTop = 26;
    auto& state = engine::service<BarState>();
    if (!state.gQuickPanel && !show) return nullptr;
    // A screen that has closed keeps its nodes for its next opening: the bar goes back to the HUD instead of with it.
    if (parent && !parent->inScene()) parent = nullptr;
    // Only a move to a given parent shifts the pair; a return to the HUD leaves both as they are.
    // After A and then B, the previous parent is A; going back to A makes it B.
    if (parent) state.gPreParent = std::exchange(state.gCurParent, parent);

    Owned<Node> bar = takeBar(state);
    // The handle is set before the bar is moved on, since the local owner is empty afterwards and
    // the return value is read from the handle.
    state.gQuickPanel = bar.get();
    bar->setVisible(show);
    Node* const hud = hudPanel();
    if (Node* const host = parent ? parent : hud) {
        // On the HUD, or for any negative `x`, the left edge is 270 and the size of `x` does not
        // count: -50 gives 270, while 10 on a screen gives 370. `y` is added in every case.
        bar->setPosition({x < 0 || host == hud ? HudLeft : ScreenLeft + x, host->size().height - BelowTop + y});
        host->addChild(std::move(bar), 2);
    } else {
        // With neither a parent nor a HUD panel, the bar would be destroyed with the local owner
        // at the end of this call.
        state.parked = std::move(bar);
    }
    return state.gQuickPanel.get();
}

bool currencyBarOnScreen() {
    const Node* const bar = engine::service<BarState>().gQuickPanel.get();
    const Node* const host = bar ? bar->parent() : nullptr;
    return host && host != hudPanel() && host->shown();
}

Node* gPreParent() {
    return engine::service<BarState>().gPreParent.get();
}

} // namespace velmora
