/*
 * Runs the home city: the constructor wires taps, effects and tutorial targets once, while Open
 * starts what a visit needs, namely music, timers, event listeners, walking troops and a short
 * look at the world map. Dots and locks are worked out by RefreshLeftTopInfo, on opening and on
 * two game events; the corner's countdowns also tick each second. The look at the map lives in its
 * own scope, _warCheck, and an answer, the timeout or Close ends it through endWarCheck. Close
 * also stops the ambience loop, closes the HUD bar and empties the streets.
 */
#include "main/UI/City/UIMaincity.h"

#include "app/config/Edition.h"
#include "main/Game/RedPoints.h"
#include "main/Game/States.h"
#include "main/NetSystem/MapLink.h"
#include "main/NetSystem/MapRequests.h"
#include "main/NetSystem/NetSystem.h"
#include "main/ServerData/AssistantDataManager.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/UI/City/Assistant.h"
#include "main/UI/City/Destinations.h"
#include "main/UI/City/DeveloperKeys.h"
#include "main/UI/City/Folding.h"
#include "main/UI/City/Walkers.h"
#include "main/UI/City/WarNotice.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/Utility/Utility.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Shop.h"

namespace velmora {

REGISTER_SCREEN(UIType_MaincityUI);

namespace {

// Clearing this stage raises _exitBattle for the tutorial and hides the lock text of the country
// war.
constexpr int CountryWarStage = 12;
constexpr Vec2 BigButtonCentre{45, 42};
/// The panels slide in first.
constexpr float UntouchableSeconds = 1.2f;
/// A look at the map that takes longer has failed.
constexpr double WarCheckSeconds = 10;

} // namespace

UIMaincity::UIMaincity() : UIBase("UIMaincity.csb") {
    pveExit();
    onTap("_enterBattleButton", [] { onTouchLeftButtons(); });
    onTap(_customMapButton,
          [] { isFeatureOpen(GuideFeature::CityAttack) ? openWorldMap() : CreateTipAction("第12关后开启"); });
    onTap("_taskButton", [] { OpenUI(UIType_Task); });
    onTap("_assistButton", [this] { openAssistant(); });
    onTap("_taskScaleButton", [this] { slideTaskPanel(); });

    // Where a window wider than the widest field leaves bars beside it, the city's ground goes on into them, the city
    // scrolling no farther than its buildings' ends; while the ground fills the whole window, the corner buttons and
    // the HUD bar's stand at its edges over it. The bars above and below a taller window stay black, with the
    // controls on the field.
    coverWindowBars(_scrollView, lifetime());
    followWindow(_scrollView, [this](Size window) {
        _scrollView.setPosition(-fieldOrigin());
        _scrollView.setSize(window);
        const bool fills = groundFillsWindow();
        edgesReachWindowEdges(fills);
        // The HUD bar also serves the world map, so the city moves its edges only while both of
        // them are open.
        if (UIBase* hud = uiSystem().find(UIType_BottomList); hud && hud->isOpen() && isOpen())
            hud->edgesReachWindowEdges(fills);
    });
    CreateAnimation(bind("_panelRoot"), "csb/texiao/ui/T_zjm_JZguangyuntx.csb", "animation0",
                    {.position = {50, 640}, .loop = true, .zOrder = 1, .speed = 0.5f});
    _customMapAni = CreateAnimation(_customMapButton, "csb/texiao/ui/T_zjm_guozhankaishitx.csb", "animation0",
                                    {.position = BigButtonCentre, .loop = true});
    // Stays hidden until showWarNotices finds gMapState at 1.
    _customMapAni->setVisible(false);
    for (const auto& [button, shine] :
         {std::pair("_enterBattleButton", "T_zjm_chuangguananniu"), {"_customMapButton", "T_zjm_guozhananniu"}})
        _shines.push_back(
            &Animation::playAt(bind(button), _TC(shine), "animation0", {.position = BigButtonCentre, .zOrder = 10}));

    listenToDeveloperKeys(lifetime());
    PreloadMusic(sound::Reward);
    addGuideTargets();
}

// Compares the ground as drawn, scale included: 1000 wide at scale 1.5 covers a window up to 1500
// wide. Width and height must both suffice, or the edge controls stay on the field.
bool UIMaincity::groundFillsWindow() const {
    const Size ground = _ground.size(), window = wholeWindow().size;
    return ground.width * _ground.scale().x >= window.width && ground.height * _ground.scale().y >= window.height;
}

void UIMaincity::onTouchLeftButtons() {
    OpenUI(UIType_CustomMap);
}

void UIMaincity::swallowTouches(std::string_view name) {
    // A name that finds no widget, such as one on a closed screen, changes nothing.
    if (auto control = _guideTargets.find(name)) control->setSwallowTouches(true);
}

void UIMaincity::addGuideTargets() {
    for (const auto* name : {"_enterBattleButton", "_customMapButton", "_recruitButton", "_trainButton", "_teachButton",
                             "_smeltButton", "_onlineGiftBtn", "_serverDayButton"})
        _guideTargets.add(name, bind<Widget>(name));
    _guideTargets.add("_ShaChangButton", _ShaChangButton);
    // The online gift and the seven-day award open over the city as screens of their own.
    const auto onScreen = [](UIType type, std::string path) {
        // Gives a function, not a widget, because the screen may not exist yet when the targets
        // are added. It yields null while the screen is absent or closed.
        return [type, path = std::move(path)]() -> Widget* {
            UIBase* screen = uiSystem().find(type);
            return screen && screen->isOpen() ? widgetBelow(screen, path) : nullptr;
        };
    };
    _guideTargets.add("_OnlineGift._okBtn", onScreen(UIType_OnlineGift, "_okBtn"))
        .add("_weekAwardView._items[1].nameSpace._receiveBtn", onScreen(UIType_WeekAward, "_item1/_receiveBtn"))
        .add("_weekAwardView.Text_1", onScreen(UIType_WeekAward, "Text_1"));
}

void UIMaincity::Open() {
    PlayMusic1("bgm_01");
    startAmbience();
    // From here on GetManager returns this screen, which is how the settings reach the city's
    // ambience.
    uiSystem().SetManager(*this);
    cityOpened();
    _customMapButton.setImages(GetCountryWarImage(GetPlayer()._Country));
    setLit(_customMapButton, isFeatureOpen(GuideFeature::CityAttack));
    _scrollView.scrollToPercent(50);

    RefreshLeftTopInfo();
    every(1, [this] { _corner.refreshTime(); });
    addEvent(GameEvent_MyselfInfoChange, [this] { RefreshLeftTopInfo(); });
    addEvent(GameEvent_UIRedPoint, [this] { RefreshLeftTopInfo(); });
    addEvent(GameEvent_UIOnlineGift_Updated, [this] { _corner.refreshTime(); });
    addEvent(GameEvent_UIHolidayGift_Updated, [this] { _corner.refreshTime(); });

    // The added node removes itself after 1.2 seconds, so no other code has to take it away.
    addToCurScene(nullptr, 0).run(act::sequence(act::delay(UntouchableSeconds), act::remove()));
    for (Animation* shine : _shines)
        replayAtRandom(*shine);
    sendTroopsWalking();
    createGuozhanAcitiveView();
}

void UIMaincity::Close() {
    engine::audio().stop(_mainSoundHandler);
    CloseUI(UIType_BottomList, Closing::AtOnce);
    // The troops are children of these two nodes. Emptying them keeps leftovers from joining the
    // five that the next Open sends out.
    for (const auto street : {"_panelCity", "_npcNode"})
        bind(street).removeChildren();
    endWarCheck();
    engine::images().release("meishu/ui/BackGround/UI_zjm_zy_bg.jpg");
}

void UIMaincity::pveExit() {
    // Only ever raised here, since |= keeps an earlier true. The constructor calls this too, so a
    // lord who cleared stage 12 long ago has the flag from the start.
    _exitBattle |= GetPlayer().hasCleared(CountryWarStage);
    PlayMusic1("bgm_01");
}

void UIMaincity::startAmbience() {
    // The settings call this as well as Open, so the loop behind the old handle is stopped first;
    // otherwise a second one would play over it and its handle would be lost.
    engine::audio().stop(_mainSoundHandler);
    _mainSoundHandler = PlaySound1("bgm_02", true);
}

void UIMaincity::setAmbienceVolume(float volume) const {
    engine::audio().setVolume(_mainSoundHandler, volume);
}

void UIMaincity::RefreshLeftTopInfo() {
    _corner.checkUpdate();
    _buildings.updateLock();
    _buildings.refreshDots();
    setShown("_warLockText", !GetPlayer().hasCleared(CountryWarStage));
    showDot("_taskRed", UIType_Task, States::checkStateDailyTask() || checkRedPointTip(RedPointType::FinishedTask));
    setShown("_assistRed", assistantWaits());
}

void UIMaincity::MoveCallBack(bool isShown) {
    // The move is relative, so calls must alternate: passing false twice would leave the node 180
    // below its place instead of 90.
    bind("_MoveNode_2").run(springBy({0, isShown ? 90 : -90}));
}

void UIMaincity::slideTaskPanel() {
    constexpr float Width = 132, Seconds = 0.1f;
    Node& panel = bind("_taskPanel");
    auto& toggle = bind<Button>("_taskScaleButton");
    // Read before the panel is made visible below, as its visibility is the only record of which
    // way to slide.
    const bool folding = panel.visible();
    const Vec2 travel{folding ? -Width : Width, 0};

    panel.setVisible(true);
    // Both moves are relative, so a second tap during the slide would start from a half-way place.
    // The toggle comes back once the panel has arrived.
    toggle.setTouchable(false);
    bind("_taskPanelEnd").run(act::moveBy(Seconds, travel));
    panel.run(act::sequence(act::moveBy(Seconds, travel), act::call([&panel, &toggle, folding] {
                                // A folding panel is hidden only after its slide; one coming back
                                // was shown before it.
                                panel.setVisible(!folding);
                                toggle.setTouchable(true);
                                showFoldArrow(toggle, folding ? Pointing::Right : Pointing::Left);
                            })));
}

void UIMaincity::openAssistant() {
    request<msg::VipRecharge>({}, onSuccess([this](const msg::VipRecharge::Reply& reply) {
                                  showPopup<Assistant>(reply.giftClaimable != 0);
                              }));
}

void UIMaincity::replayAtRandom(Animation& shine) {
    // One draw serves twice: with 4, the shine plays after 4 seconds and the next draw follows
    // after 8. Each button thus keeps its own irregular rhythm.
    const auto pause = float(engine::rng().between(1, 10));
    after(pause, [&shine] { shine.gotoPlay(false); });
    after(2 * pause, [this, &shine] { replayAtRandom(shine); });
}

void UIMaincity::sendTroopsWalking() {
    // Starts lie between 200 and 800, inside the street, so the first troops appear along the way
    // and not at its ends.
    const auto walk = [this](std::string_view street, float y, Heading heading) {
        addNpc(bind(street), {engine::rng().between(200, 800), y}, heading, whileOpen());
    };
    for (const Heading heading : {Heading::Right, Heading::Right, Heading::Left})
        walk("_panelCity", 170, heading);
    for (const Heading heading : {Heading::Right, Heading::Left})
        walk("_npcNode", 20, heading);
}

void UIMaincity::createGuozhanAcitiveView() {
    // A map connection that already exists belongs to someone else. Leaving here keeps _warCheck
    // empty, so endWarCheck will not close that connection.
    if (!guide::tutorialOver(session().gGuideStep) || GetNetSystem().isConnected(Connection::Map)) return;
    _warCheck.emplace();
    // Timer and link are both tied to the scope, so the one that finishes first calls off the
    // other by ending it.
    engine::scheduler().after(WarCheckSeconds, *_warCheck, [this] { endWarCheck(); });
    linkMapTeam(0, *_warCheck, [this] {
        showWarNotices();
        endWarCheck();
    });
}

void UIMaincity::endWarCheck() {
    // Close calls this whether or not a look is under way; without one, the map connection must be
    // left alone.
    if (!_warCheck) return;
    _warCheck.reset();
    GetNetSystem().CloseMapConnect();
}

void UIMaincity::showWarNotices() {
    _customMapAni->setVisible(GetMapData().gMapState == 1);
    for (const auto& [id, event] : GetMapData()._eventList) {
        const auto kind = warNoticeFor(event);
        // Events without a notice kind open no popup.
        if (kind) showPopup<WarNotice>(*kind);
        GetAssistantDataManager().SetBossExistState(kind == WarNoticeKind::WorldBoss);
    }
}

} // namespace velmora
