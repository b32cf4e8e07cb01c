/*
 * Runs the bar that stays over the city and the world map: the lord's summary, the feature buttons
 * with their dots, and a short chat ticker. The constructor binds the taps; Open fills everything
 * once and then subscribes to the events that keep it current. Changes to the player's info
 * refresh the summary, which passes on to checkUpdate for the buttons, while red point events go
 * to checkUpdate directly. Chat lines are appended one by one, and a changed block list refills
 * the ticker.
 */
#include "main/UI/City/UIBottomList.h"

#include "main/Game/RedPoints.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/UI/City/Destinations.h"
#include "main/UI/City/Folding.h"
#include "main/UI/City/LordLooks.h"
#include "main/UI/City/UIMaincity.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/MainUI.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Navigation/HubArguments.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/TalkTip.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Units.h"

namespace velmora {

REGISTER_SCREEN(UIType_BottomList);

namespace {

/// A button's position, from 1, is also its `GuideFeature` and its `RedPointType`.
struct FeatureButton {
    std::string_view name;
    UIType screen;
    void (*open)();
};
// The order is binding, as checkUpdate turns the position into a feature, a red point and a dot's
// name. The gates sit in the `open` functions, so a dimmed button still takes taps.
constexpr FeatureButton FeatureButtons[] = {
    {"_warriorButton", UIType_WarriorUI, [] { OpenUI(UIType_WarriorUI, {.selected = 1}); }},
    {"_soliderButton", UIType_SoldierUI, [] { OpenUI(UIType_SoldierUI); }},
    {"_recruitButton", UIType_UIRecruit, [] { OpenUI(UIType_UIRecruit); }},
    {"_equipButton", UIType_UISmelt, [] { OpenUI(UIType_UISmelt); }},
    {"_bagBottom", UIType_BagUI, [] { openAfterStage(5, UIType_BagUI); }},
    {"_technologyBottom", UIType_Technology, [] { openAfterStage(7, UIType_Technology); }},
    {"_fomationButton", UIType_BuZhen, [] { openAfterStage(9, UIType_BuZhen); }}};
constexpr int EquipmentPosition = 4;

constexpr int FriendsLevel = 10;
// Counts chat lines, not list rows; each line takes two rows.
constexpr size_t TickerLines = 2;
constexpr float FoldTravel = 430;

// The table row is the VIP level plus 8, so level 3 reads row 11 and level 12 row 20. An offer
// stands while the purchases at that level differ from the row's `times`: with 1 allowed, 0 bought
// gives true and 1 bought false. The range is tested before `bought` is indexed.
bool hasVipOffer() {
    constexpr int LowestVip = 3, HighestCountedVip = 12, RowOffset = 8;
    const auto& bought = GetPlayer()._vipRechargeTimes;
    const int vip = GetPlayer()._VIPLevel;
    const auto* offer = tables().editionRecharge().find(vip + RowOffset);
    return vip >= LowestVip && vip <= HighestCountedVip && offer && offer->times && *offer->times != bought[vip];
}

} // namespace

UIBottomList::UIBottomList() : UIBase("UIBottomButton.csb") {
    for (const auto& [name, screen, open] : FeatureButtons)
        onTap(name, open);
    for (const auto* name : {"_warriorButton", "_soliderButton", "_bagBottom", "_fomationButton"})
        _guideTargets.add(name, bind<Widget>(name));
    onTap(_spreadButton, [this] { fold(); });
    onTap("_talkButton", [] { OpenUI(UIType_TalkUI, {.tab = int(TalkTab::Combined)}); });
    onTap("_friendBottom", [] { openAtLevel(FriendsLevel, UIType_Friends); });
    for (const auto name : {"_playerInfoButton1", "_playerInfoButton2"})
        onTap(name, [] { OpenUI(UIType_PlayerInfo); });
    for (const auto name : {"_vipButton", "_viptehuiButtoon"})
        onTap(name, openVip);
}

void UIBottomList::Open(const UIBottomListArgs& args) {
    // Over the world map, which goes on into the bars beside the field, the controls stand at the window's edges, and
    // so they do over the main city while its ground fills the window.
    const UIBase* map = uiSystem().find(UIType_WorldMap);
    // The cast gives null when the city is not loaded, and the test below then counts it as not
    // open.
    const auto* city = dynamic_cast<const UIMaincity*>(uiSystem().find(UIType_MaincityUI));
    edgesReachWindowEdges((map && map->isOpen()) || (city && city->isOpen() && city->groundFillsWindow()));
    showQucickBuy(true, -50, 0, &bind("_panelTop"));
    RefreshLeftTopInfo();
    if (args.isopen || _IsShowBottom) after(0, [this] { fold(); });

    addEvent(GameEvent_UIRedPoint, [this] { checkUpdate(); });
    addEvent(GameEvent_MyselfInfoChange, [this] { RefreshLeftTopInfo(); });
    addEvent(GameEvent_TalkChange, [this](const TalkData& line) { refreshTalkMiniListView(line); });
    // Blocked senders are filtered only as a line is added, so lines already in the ticker go away
    // only by refilling it.
    addEvent(GameEvent_BlockListChanged, [this] { refreshChannelListView(_curChannelIndex); });
    showMainUI(true);
    refreshChannelListView(TalkTab::Combined);
}

void UIBottomList::RefreshLeftTopInfo() {
    const PlayerSelfData& player = GetPlayer();
    bind<Text>("_playerNameText").setVerbatim(player._UserName);
    setText("_palyerLevelText", formatText("lv.%d", player._Level));
    setText("_battleValueText", shortAmount(player._BattleValue));
    setImage("_vipImage", fmt::format("UI_vip_{}.png", player._VIPLevel));
    setShown("_viptehuiButtoon", hasVipOffer());
    // The picture's name contains the level, so it is built only for levels that can have an
    // offer.
    if (hasVipOffer()) setImage("_viptehuiSprite", fmt::format("UI_zjm_tehui{}.png", player._VIPLevel));
    showLordCountry(bind<Text>("_countryText"));
    checkUpdate();

    // With no owned hero behind the head, the best hero's is requested, but only at the guide
    // steps that call for it. Without any leader nothing is sent.
    if (showLordHead(bind<Sprite>("_headImage")) || !guide::portraitIsBestHero(session().gGuideStep)) return;
    if (const auto best = GetCharacterServerDataManager().GetLeaderId()) request<msg::Appearnace>({.heroId = *best});
}

// Positions count from 1 and the array from 0: position 4 is `FeatureButtons[3]`, the equipment
// button, with the dot `_dot4`.
void UIBottomList::checkUpdate() {
    for (int position = 1; position <= std::ssize(FeatureButtons); ++position) {
        const auto& button = FeatureButtons[position - 1];
        const bool open = isFeatureOpen(GuideFeature(position)), equipment = position == EquipmentPosition;
        // The equipment button is lit by either of two features, its own or smelting.
        setLit(bind(button.name), open || (equipment && isFeatureOpen(GuideFeature::Smelting)));
        // The equipment dot depends on a free forge refresh alone; the others need their feature
        // open as well.
        const bool waits = equipment ? hasFreeForgeRefresh() : open && checkRedPointTip(RedPointType(position));
        // The hero button's dot is for empty equipment slots, which only the equipment tabs fill.
        const UIType answers = position == int(RedPointType::HeroEquipment) ? UIType_EquipUI : button.screen;
        showDot(fmt::format("_dot{}", position), answers, waits);
    }
}

void UIBottomList::fold() {
    // The city is given the state from before the flip, so this call has to stay ahead of the next
    // line.
    if (const auto city = GetUIInstance(UIType_MaincityUI)) city->MoveCallBack(_IsShowBottom);
    _IsShowBottom = !_IsShowBottom;
    // The slide is relative, so a tap in the middle would start a second one on top of it.
    _spreadButton.setTouchable(false);
    // springBy nets exactly its travel: for 430 it moves -10, then 450, then -10.
    bind("_moveNode").run(act::sequence(springBy({_IsShowBottom ? FoldTravel : -FoldTravel, 0}), act::call([this] {
                                            const std::string_view way = _IsShowBottom ? "left" : "right";
                                            _spreadButton.setImages(fmt::format("#button_{}.png", way),
                                                                    fmt::format("#button_{}_pressed.png", way));
                                            _spreadButton.setTouchable(true);
                                        })));
}

void UIBottomList::refreshChannelListView(TalkTab tab) {
    _curChannelIndex = tab;
    _talkMiniListView.clearItems();
    // The ground stays hidden unless a line is really added, so an empty tab or one with only
    // blocked senders shows none.
    setShown(TickerGroundName, false);
    const auto& lines = linesOf(tab);
    // The minimum keeps the unsigned difference from wrapping: 5 lines start at index 3, 1 line at
    // 0, and none skips the loop. A blocked line among the last two is not replaced by an older
    // one.
    for (size_t i = lines.size() - std::min(lines.size(), TickerLines); i < lines.size(); ++i)
        refreshTalkMiniListView(lines[i]);
}

// Trimming comes before adding: four rows shrink to two and grow back to four, so at most two
// lines stand in the ticker. A blocked sender returns early and pushes nothing out.
void UIBottomList::refreshTalkMiniListView(const TalkData& line) {
    if (GetPlayer().hasBlocked(line.uid)) return;
    // A line is two rows, and one older line stays.
    while (_talkMiniListView.itemCount() > 2)
        _talkMiniListView.removeItem(0);
    createTalkMsgInfo(line, _talkMiniListView);
    _talkMiniListView.scrollToPercent(100, 0.1f);
    setShown(TickerGroundName, true);
}

} // namespace velmora
