// Chapter 8: the forged equipment goes on a hero, then the online gift and the first day of the seven-day award are
// claimed.

#include "main/Guide/chapters/CampaignSteps.h"

namespace velmora::guide {
namespace {

constexpr int Number = 8;
/// Where the hero screen's equipment tab stands once it has slid in, at most.
constexpr float EquipTabIn = 905;
/// Where the equipment screen's equip button rests once its panels have.
constexpr float EquipButtonRest = 708;
/// The pop-ups of the city lay out their buttons first.
constexpr int PanelWait = 15;

constexpr std::string_view GiftClaim = "_OnlineGift._okBtn";
constexpr std::string_view FirstDayClaim = "_weekAwardView._items[1].nameSpace._receiveBtn";
constexpr std::string_view FirstDayLabel = "_weekAwardView.Text_1";
constexpr int FirstDayClaimRow = 13;

/// The bar's bottom panel is at rest.
bool barAtRest() {
    if (!focusOn(UIType_BottomList)) return false;
    const auto origin = originOf(UIType_BottomList, "_warriorButton");
    return origin && origin->y == 0;
}

bool equipTabIn() {
    if (!screenOpen(UIType_WarriorUI)) return false;
    const auto origin = originOf(UIType_WarriorUI, "_buttonTab3");
    return origin && origin->x <= EquipTabIn;
}

bool equipButtonAtRest() {
    const auto origin = originOf(UIType_EquipUI, "_equipButton");
    return origin && origin->x == EquipButtonRest;
}

void setFourthTab(bool enabled) {
    if (auto* heroes = guideScreen<WarriorGuide>(UIType_WarriorUI)) heroes->setTab4Enabled(enabled);
}

/// A control of a pop-up of the city, once it has stood there a moment.
std::function<bool()> onCityPanel(std::string_view name) {
    return [name] { return targetOf(UIType_MaincityUI, name) && waitTime(PanelWait); };
}

Step onCity(std::string_view name, std::function<bool()> condition = {}) {
    return {.condition = std::move(condition), .target = std::string(name), .screen = UIType_MaincityUI};
}

class GuideActor8 final : public Chapter {
public:
    GuideActor8() : Chapter(Number, steps(this), guideRows(Number)) {}

    void reset() override {
        Chapter::reset();
        setFourthTab(true);
    }

private:
    static std::vector<Step> steps(GuideActor8* self) {
        return stepsOfRows(
            Number,
            {
                {1, {.condition = barAtRest, .target = "_warriorButton", .screen = UIType_BottomList}},
                {2, {.target = "_warriorButton", .screen = UIType_BottomList}},
                // The fourth tab is out of reach only while the finger is on the third.
                {3,
                 {.condition =
                      [] {
                          setFourthTab(true);
                          return equipTabIn();
                      },
                  .target = "_buttonTab3",
                  .screen = UIType_WarriorUI,
                  .shown = [] { setFourthTab(false); }}},
                // Back on as soon as the third has been taken, so that a chapter that gives up here leaves it working.
                {4,
                 {.condition =
                      [] {
                          setFourthTab(true);
                          return equipButtonAtRest();
                      },
                  .target = "_equipButton",
                  .screen = UIType_EquipUI}},
                {5, {.target = "_closeButton", .screen = UIType_EquipUI}},
                {7, onCity("_onlineGiftBtn", [] { return screenInstance(UIType_MaincityUI) && checkUIType(); })},
                {8, onCity(GiftClaim, onCityPanel(GiftClaim))},
                {9, {.find = receivedItemsButton}},
                // The seven-day button leads straight to the first day's claim.
                {11,
                 {.target = "_serverDayButton",
                  .effect = [self] { self->goToRow(FirstDayClaimRow); },
                  .screen = UIType_MaincityUI}},
                {FirstDayClaimRow, onCity(FirstDayClaim, onCityPanel(FirstDayClaim))},
                {14, {.find = receivedItemsButton}},
                {16, onCity(FirstDayLabel, onCityPanel(FirstDayLabel))},
                {17,
                 {.target = std::string(FirstDayLabel),
                  .effect = [] { closeWeekAward(); },
                  .screen = UIType_MaincityUI}},
            });
    }

    /// Its own close button does nothing during the tutorial's first chapters.
    static void closeWeekAward() {
        Guide::getInstance()._simButton = {};
        if (MainCityGuide* city = mainCity()) city->closeWeekAward();
    }
};

} // namespace

std::unique_ptr<Chapter> makeGuideActor8() {
    return std::make_unique<GuideActor8>();
}

} // namespace velmora::guide
