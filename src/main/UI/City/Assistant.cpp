/*
 * Lists today's chores as cards and sends the player to the place where each is done. Every update
 * has the data manager rebuild its entries and hands them to the card list, which fills each card
 * through initItemData. A card's button closes the popup and goes through the openers of the city,
 * which apply their own gates. Apart from the popup, assistantWaits condenses the same kind of
 * data into one flag for the city's dot.
 */
#include "main/UI/City/Assistant.h"

#include "main/Game/States.h"
#include "main/UI/City/Destinations.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"

namespace velmora {

// Serves the checks on whether a screen exists; the jump itself goes through onJumpButtonClick, so
// a chore has to lead to the same place in both switches.
UIType destinationOf(Chore chore) {
    switch (chore) {
        using enum Chore;
    case SignIn:
    case MonthCard:
    case WealthDraw: return UIType_UIActivity;
    case VipGift: return UIType_VipUI;
    case WorldBoss:
    case Treasure:
    case CountryWar:
    case Convoy: return UIType_WorldMap;
    case Drill: return UIType_TrainUI;
    case MysteryShop: return UIType_UIMystery;
    case Tavern: return UIType_UIRecruit;
    case Smithy: return UIType_UISmelt;
    case Arena: return UIType_ShaChangDianBing;
    case Palace: return UIType_UIHg;
    }
    // Reached only by a value outside the enum.
    return UIType_UIActivity;
}

bool choreLeadsOn(Chore chore) {
    // A convoy is started from the world map, on the convoy screen.
    return hasUIScreen(destinationOf(chore)) && (chore != Chore::Convoy || hasUIScreen(UIType_RunDart));
}

/// The summary of the assistant's dot, each chore counted only where its way leads on.
bool assistantWaits() {
    using Data = AssistantDataManager;
    using enum Chore;
    // The whole array is built before the search, so each query runs even when the first chore
    // already waits. The VIP gift, the world boss, the treasure and the country war have no entry
    // and cannot light the dot.
    const std::pair<Chore, bool> waiting[] = {
        {SignIn, !Data::GetTodayIsSign()},
        {MonthCard, States::checkStateMonthCard()},
        {WealthDraw, States::checkStateByRecruitWealth()},
        {Convoy, Data::GetRunWagonTimesIsHave()},
        {Drill, Data::GetEmptyTrainCount() > 0},
        {MysteryShop, Data::GetMysteryIsFree()},
        {Tavern, Data::GetJunbeiFreeTimes(Tavern) > 0},
        {Smithy, Data::GetJunbeiFreeTimes(Smithy) > 0},
        // Attempts are left long before the gate opens.
        {Arena, GetPlayer().hasCleared(ArenaStage) && Data::GetShaChangTimesIsHave()},
        {Palace, GetPlayer().hasCleared(PalaceStage) && Data::GetHgTimesIsHave()},
    };
    return std::ranges::any_of(waiting, [](const auto& chore) { return chore.second && choreLeadsOn(chore.first); });
}

// The gift state is handed over before the first UpdateData. The event covers later changes only,
// hence the direct updateView at the end.
Assistant::Assistant(bool vipGiftClaimable) : Popup("Assistant.csb") {
    GetAssistantDataManager().SetVipGiftReciveState(vipGiftClaimable);
    onTap("_closeButton", [this] { close(); });
    addUIAction("_window", UIActionType::Pop);
    addEvent(GameEvent_MyselfInfoChange, [this] { updateView(); });
    updateView();
}

// UpdateData has to precede the read of the entries. The tip is drawn at random each time, so it
// can change while the popup is open.
void Assistant::updateView() {
    GetAssistantDataManager().UpdateData();
    _cards.show(GetAssistantDataManager().GetAssitantData());
    setText("_tipStr", formatText("提示：%s", _T(tables().randomLoadingTip(engine::rng()))));
}

void Assistant::initItemData(View& card, const AssistantEntry& entry) {
    // Relies on the order of Chore: values after MonthCard show their count behind the
    // description, so 3 attempts end the text in "3". Reordering the enum changes which cards do.
    const bool counted = entry.id > Chore::MonthCard;
    card.setText("_titleText", entry.name);
    card.setText("_descText", counted ? _T(entry.desc) + std::to_string(entry.times) : entry.desc);

    auto& jump = card.bind<Button>("_jumpButton");
    jump.setEnabled(entry.state != ChoreState::Done && choreLeadsOn(entry.id));
    jump.setBright(jump.enabled());
    // The chore is captured by value, so the handler does not depend on the entry staying alive.
    card.onTap(jump, [this, chore = entry.id] { onJumpButtonClick(chore); });
}

void Assistant::onJumpButtonClick(Chore chore) {
    // Closes even if the gate then answers with a tip; nothing below uses a member of the popup.
    close();
    switch (chore) {
        using enum Chore;
    case SignIn: return openActivity(ActivityPage::SignIn);
    case VipGift: return openVip();
    case MonthCard: return openActivity(ActivityPage::MonthCard);
    case WealthDraw: return openActivity(ActivityPage::WealthDraw);
    case WorldBoss:
    case Treasure:
    case CountryWar:
    case Convoy:
        return isFeatureOpen(GuideFeature::CityAttack) ? openWorldMap() : CreateTipAction("通过第12关开启国战");
    case Drill: return openDrillGround();
    case MysteryShop: return OpenUI(UIType(UIType_UIMystery));
    case Tavern: return OpenUI(UIType(UIType_UIRecruit));
    case Smithy: return OpenUI(UIType(UIType_UISmelt));
    case Arena: return openArena();
    case Palace: return openPalace();
    }
}

} // namespace velmora
