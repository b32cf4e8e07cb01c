/*
 * Keeps the city's corner of activity buttons in step with the player's data and the server's
 * activity windows. The constructor binds taps and glows once; after that checkUpdate sets the
 * visibility and dots that follow from state and ends in refreshTime, which does the same for what
 * depends on the clock. Both paths finish in updatePanel, which gives the visible optional buttons
 * consecutive grid cells, so visibility has to be settled before it runs. Folding is separate: it
 * slides two panels and changes neither visibility nor cells.
 */
#include "main/UI/City/ActivityCorner.h"

#include "main/Game/RedPoints.h"
#include "main/Game/States.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/UI/City/Destinations.h"
#include "main/UI/City/Folding.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Effects.h"

namespace velmora {
namespace {

/// The optional buttons, in the order in which they fill the grid from its first free cell.
constexpr std::string_view OptionalButtons[] = {"_redBagButton",        "_serverDayButton",      "_onlineGiftBtn",
                                                "_firstRechargeButton", "_newYearButton",        "_newYearButton1",
                                                "_cumuRechargeButton",  "_festivalOnlineButton", "_strongButton"};
// Cells count row by row. 0 to 5 are not handed out here, so the first visible optional button
// lands in cell 6, which is column 1 of row 1, both counted from 0.
constexpr int FirstFreeCell = 6, Columns = 5;
constexpr float CellPitch = 70, CellMargin = 40;

// Buttons that open a screen without arguments. This table gives the tap and OptionalButtons gives
// the place, so a button that comes and goes needs an entry in both unless the constructor binds
// its tap by hand.
constexpr std::pair<std::string_view, UIType> PlainButtons[] = {{"_activityButton", UIType_UIActivity},
                                                                {"_storeButton", UIType_StoreUI},
                                                                {"_gemButton", UIType_UIMystery},
                                                                {"_strongButton", UIType_BattleLoseUI},
                                                                {"_newYearButton", UIType_HolidayActivity},
                                                                {"_newYearButton1", UIType_NewyearActivity},
                                                                {"_festivalOnlineButton", UIType_HolidayGift},
                                                                {"_firstRechargeButton", UIType_UIFirstRecharge},
                                                                {"_serverDayButton", UIType_WeekAward},
                                                                {"_cumuRechargeButton", UIType_UICumuRecharge},
                                                                {"_onlineGiftBtn", UIType_OnlineGift}};

// Stem of the picture names, to which the constructor adds _01 and _02. The spring festival shares
// the last return with any value outside the enum.
std::string_view festivalArt() {
    switch (States::getFestivalActivityTag()) {
    case FestivalTheme::MidAutumn: return "UI_zjm_zhongqiu";
    case FestivalTheme::Halloween: return "UI_zjm_wansheng";
    case FestivalTheme::SpringFestival: break;
    }
    return "UI_zjm_zhigou";
}

Node* addGlow(Node& button) {
    return CreateAnimation(button, "csb/texiao/ui/T_zjm_huodongguangquan.csb", "animation0",
                           {.position = {35, 35}, .loop = true, .zOrder = 10, .speed = 0.5f});
}

// `readyAt` is a moment on the wall clock, not a duration: with `readyAt` 1000 and the clock at
// 940 the remaining 60 is formatted, and from 1000 on the text says that the gift can be claimed.
std::string giftCountdown(int64_t readyAt) {
    const int64_t left = readyAt - engine::wallClock().now();
    return left <= 0 ? "可领取" : numberToTime2(double(left));
}

// A festival without a window counts as ended, and so does the exact moment of its end.
bool festivalHasEnded() {
    const auto& windows = GetGlobalData()._actTimes;
    const auto festival = windows.find(ActivityWindowId::Festival);
    return festival == windows.end() || engine::wallClock().now() >= festival->second.ended;
}

} // namespace

ActivityCorner::ActivityCorner(const View& city) : _city(city), _redBagAni(addGlow(city.bind("_redBagButton"))) {
    for (const auto& [name, type] : PlainButtons)
        city.onTap(name, [type = type] { OpenUI(type); });
    city.onTap("_signButton", [] { openActivity(ActivityPage::SignIn); });
    city.onTap("_redBagButton", [] { openActivity(ActivityPage::RedPacket); });
    city.onTap("_vipButton", openVip);
    // The handler holds this object's address, so the corner has to stay in place for as long as
    // the button can be tapped.
    city.onTap("_scalingButton", [this] { fold(); });

    addGlow(city.bind("_firstRechargeButton"));
    addGlow(city.bind("_vipButton"));
    // The theme is read once, so a change of festival shows only after the corner is built again.
    city.bind<Button>("_newYearButton1")
        .setImages(fmt::format("#{}_01.png", festivalArt()), fmt::format("#{}_02.png", festivalArt()));
    city.setShown("_newYearRed1", false);
}

void ActivityCorner::refreshTime() {
    const PlayerSelfData& player = GetPlayer();
    const GlobalData& global = GetGlobalData();
    _city.setShown("_onlineGiftBtn", player._onlineId != 0);
    _city.setText("_onlineGiftTimeText", giftCountdown(player._onlineCd));
    _city.showDot("_onlineGiftRed", UIType_OnlineGift, checkRedPointTip(RedPointType::OnlineGift));

    // Id 0 means that there is no gift; the holiday gift needs its activity window open as well.
    _city.setShown("_festivalOnlineButton",
                   player._onlineIdH != 0 && global.isActivityOpen(ActivityWindowId::HolidayOnlineGift));
    _city.setText("_festivalOnlineTimeText", giftCountdown(player._onlineCdH));
    _city.showDot("_festivalOnlineRed", UIType_HolidayGift, checkRedPointTip(RedPointType::HolidayGift));

    _city.setShown("_newYearButton1", global.isActivityOpen(ActivityWindowId::FestivalExchange));
    // A gift button that has just come or gone shifts the cells of the buttons after it.
    updatePanel();
}

void ActivityCorner::checkUpdate() {
    using namespace States;
    const PlayerSelfData& player = GetPlayer();
    const bool giftWaits = player._curDayTime > player._newyearDay;
    // While a gift waits after the festival's end, the dot is left as it was.
    if (!giftWaits || !festivalHasEnded()) _city.showDot("_newYearRed1", UIType_NewyearActivity, giftWaits);

    _city.setShown("_firstRechargeButton", player._firstReceived != 1);
    _city.setShown("_newYearButton", !isOverHoliday());
    _city.showDot("_newYearRed", UIType_HolidayActivity, checkStateHoliday());
    if (isOverCumuRecharge()) _city.setShown("_cumuRechargeButton", false);
    if (isOverWeekLogin()) _city.setShown("_serverDayButton", false);
    _city.showDot("_serverDayRed", UIType_WeekAward, checkStateWeekLogin());
    _city.showDot("_activityRed", UIType_UIActivity, checkStateByActivityAll());
    _city.setShown("_activitySprite1", !isOverRecruitWealthDouble());
    _city.setShown("_activitySprite2", !isOverMysteryFree());
    // Only the glow goes; the button keeps its cell and its tap.
    if (player._canBuyRedBag == 0) _redBagAni.remove();
    // Has to come last, because it lays out the grid from the visibility set above.
    refreshTime();
}

void ActivityCorner::updatePanel() const {
    int cell = FirstFreeCell;
    for (const auto name : OptionalButtons) {
        Node& button = _city.bind(name);
        if (!button.visible()) continue;
        // Positions run negative on both axes: cell 6 is (1, 1) and lands at (-110, -110), cell 7
        // at (-180, -110), and cell 10 starts the next row at (-40, -180).
        button.setPosition(Vec2{cell % Columns, cell / Columns} * -CellPitch - Vec2{CellMargin, CellMargin});
        ++cell;
    }
}

void ActivityCorner::fold() {
    constexpr float Seconds = 0.2f, ToggleTravel = 80, ButtonsTravel = 420;
    _folded = !_folded;
    auto& toggle = _city.bind<Button>("_scalingButton");
    // No second tap may flip `_folded` while the panels are still moving; the callback below lifts
    // this.
    toggle.setTouchable(false);
    // moveTo takes absolute targets, so repeated folding cannot make the panels drift.
    _city.bind("_movePanel2").run(act::moveTo(Seconds, {_folded ? ButtonsTravel : 0, 0}));
    // Both slides last equally long, so the end of this one also stands for the end of the other.
    _city.bind("_movePanel1")
        .run(act::sequence(act::moveTo(Seconds, {_folded ? ToggleTravel : 0, 0}), act::call([this, &toggle] {
                               toggle.setTouchable(true);
                               showFoldArrow(toggle, _folded ? Pointing::Left : Pointing::Right);
                           })));
}

} // namespace velmora
