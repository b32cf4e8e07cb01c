#include "main/UI/WorldMap/UIWorldMap.h"
#include "main/UI/Toolkit/Clearance.h"

#include "engine/Director.h"
#include "engine/base/Clock.h"
#include "engine/widgets/Button.h"
#include "main/Config/UnitStats.h"
#include "main/Game/RedPoints.h"
#include "main/GameEvent/FormationEvents.h"
#include "main/GameEvent/ScreenEvents.h"
#include "main/GameEvent/WarEvents.h"
#include "main/NetSystem/MapRequests.h"
#include "main/NetSystem/NetSystem.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/Session.h"
#include "main/ServerData/Technology.h"
#include "main/UI/City/LordLooks.h"
#include "main/UI/City/UIBottomList.h"
#include "main/UI/Convoy/UIRunDart.h"
#include "main/UI/Formation/FormationLock.h"
#include "main/UI/Framework/BroadcastBar.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Framework/ScreenState.h"
#include "main/UI/Navigation/LoadingArguments.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Teams.h"
#include "main/UI/War/BossView.h"
#include "main/UI/War/CheckEvent.h"
#include "main/UI/War/MapExternal.h"
#include "main/UI/War/UIFog.h"
#include "main/UI/War/UIJyLayer.h"
#include "main/UI/WorldMap/MapPlaces.h"
#include "main/UI/WorldMap/MapStage.h"
#include "main/UI/WorldMap/NoviceMap.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/worldmap/WorldMap.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Formation.h"

#include <cmath>
#include <functional>
#include <tuple>

namespace velmora {

REGISTER_SCREEN(UIType_WorldMap);

namespace {

constexpr float SettleSeconds = 0.5f;
constexpr Vec2 TeamMarker{35, 35};
constexpr Vec2 ScreenMiddle{480, 270};
constexpr auto AwardEffect = "csb/texiao/ui/T_u_jiesuantexiao2.csb";
constexpr auto StateEffect = "csb/texiao/ui/T_gz_zhanzhengshiqitx.csb";
constexpr Vec2 StateEffectPlace{31, 30};
/// A phase announced with this many seconds left gets its banner when it turns.
constexpr int BannerLead = 60;
/// How often the map looks at what lies under the calls to arms, and after how many looks at an unchanged view it looks
/// again all the same.
constexpr float StripWatch = 0.1f;
constexpr int StripLooksAnyway = 10;
/// The words that greet the first opening of the map in a run, at war and at peace.
constexpr std::array<const char*, 2> PeriodBanners{"T_gz_kaiqitx", "T_gz_jieshutx"};

/// The first team stands in its city, or in the country's camp until it has one.
int32_t firstTeamCity() {
    const WarTeams& teams = GetMapData();
    return teams.gThreeCitys[0] ? teams.gThreeCitys[0] : HomeCities.at(size_t(session().g_CountryID));
}

/// Where a team of the lord's, by its index from 0, stands on the map: the second and third in the country's camp
/// until they have a city; 0 for the first while it has none.
int32_t ownTeamCity(int team) {
    const WarTeams& teams = GetMapData();
    if (teams.gThreeCitys[team]) return teams.gThreeCitys[team];
    return team > 0 ? HomeCities.at(size_t(session().g_CountryID)) : 0;
}

/// The lead hero of a team that stands on the map, or 0.
int ownTeamHero(int team) {
    const int hero = GetMapData().g_teamHeadId[team + 1];
    return ownTeamCity(team) != 0 && hero > 0 ? hero : 0;
}

/// The first opening of the map in a run greets a lord past the tutorial with the phase it is in.
bool greetsWithPeriod(int openings = GetMapData().gLoginCount) {
    return openings == 1 && guide::tutorialOver(session().gGuideStep);
}

std::string periodGreeting() {
    return fmt::format("{}.csb", PeriodBanners[GetMapData().gMapState == 1 ? 0 : 1]);
}

int64_t periodEnd() {
    const WarPhase& s = GetMapData();
    return s.gSystemMapTime ? *s.gSystemMapTime + s.gMapTime : 0;
}

} // namespace

UIWorldMap::UIWorldMap() : UIBase("UIWorldMap1.csb") {
    onTap("_backButton", [this] { backToCity(); });
    onTap("_runWagon", [this] {
        OpenUI(UIType_RunDart,
               {.centre = whileOpen().bind([this](int32_t cart, int32_t city) { showCart(cart, city); })});
    });
    for (const auto* name : {"_stateButton", "_helpButton", "_mapStatePanel"})
        onTap(name, [this] { createMapActivity(*this); });
    onTap("_treasureButton", [this] { showUniverseTreasure(*this); });
    onTap("_mieguoButton", [this] { showDestroyCountry(*this); });
    for (int team = 1; team <= TeamCount; ++team) {
        onTap(fmt::format("_teamButton{}", team), [this, team] { pickTeam(team); });
        onTap(fmt::format("_addButton{}", team), [this, team] { refillTeam(team); });
        onTap(fmt::format("_jyButton{}", team), [this, team] { showPrison(team); });
    }
    onTap("_headImage", [this] { centreOnLord(); });
    onTap("_recruitArrowButton", [this] {
        if (guide::tutorialOver(session().gGuideStep)) foldRecruit();
    });
    addGuideTargets();
}

void UIWorldMap::addGuideTargets() {
    _guideTargets.add("_addButton", bind<Widget>("_addButton"))
        .add("_addButton1", bind<Widget>("_addButton1"))
        .add("_smallMapButton", bind<Widget>("_smallMapButton"))
        .add("_teamSpcace._team1", [this] { return widgetBelow(_teamSpcace.get(), "_team1"); })
        .add("guideButton", [this] { return _cityButton.get(); });
}

engine::Handle<engine::Widget> UIWorldMap::guideTarget(std::string_view name) {
    if (auto found = _guideTargets.find(name)) return found;
    // The novice map answers for its own controls while it lies over the world.
    NoviceMap* map = novice();
    return map ? map->guideTarget(name) : engine::Handle<engine::Widget>();
}

NoviceMap* UIWorldMap::novice() const {
    for (const auto& child : _noviceMap.children())
        if (auto* map = dynamic_cast<NoviceMap*>(child.get()); map && map->alive()) return map;
    return nullptr;
}

guide::NoviceMapGuide* UIWorldMap::noviceMap() {
    return novice();
}

guide::NoviceMapGuide* UIWorldMap::showNoviceMap(engine::Callback taken) {
    return isOpen() ? &layNoviceMap(std::move(taken)) : nullptr;
}

void UIWorldMap::hideForOpening() {
    if (Node* fog = _fogLayer()) fog->setVisible(false);
    _leftCenterPanel.setVisible(false);
}

void UIWorldMap::addOpeningMarker(const guide::OpeningMarker& marker) {
    if (!_marchers || !_map->cities.contains(marker.city)) return;
    addPlayer({.heroId = marker.art,
               .city = marker.city,
               .speed = marker.speed,
               .own = true,
               .name = _T(marker.name),
               .vip = marker.vip,
               .side = marker.side,
               .rune = marker.runeLevel});
    moveMapToSelf(_map->cities.at(marker.city), true);
}

engine::Handle<engine::Widget> UIWorldMap::addCityButton(int city, engine::Callback released) {
    const auto found = _map ? _map->cities.find(city) : std::map<int, CityView>::iterator();
    if (!_map || found == _map->cities.end() || !found->second.nameLabel) return {};
    constexpr auto Frame = "UI_gg_touxiangdi.png";
    constexpr Vec2 OnTheLabel{20, 70};
    _cityButton.remove();
    auto& button = found->second.nameLabel->add<Button>(Frame);
    button.setImages(Frame, Frame);
    button.setName("guideButton");
    button.setPosition(OnTheLabel);
    button.setOpacity(0);
    onTap(button, std::move(released));
    _cityButton = button;
    return _cityButton;
}

void UIWorldMap::marchMarker(int city, float seconds, engine::Callback arrived) {
    MapMarcher* marker = _player();
    const auto found = _map ? _map->cities.find(city) : std::map<int, CityView>::iterator();
    if (!marker || !marker->node || found == _map->cities.end()) return;
    const Vec2 base{float(found->second.base->x), float(found->second.base->y)};
    marker->node->run(act::sequence(act::moveTo(seconds, base), act::call(std::move(arrived))));
}

void UIWorldMap::Load() {
    setText("_formationDes", "整点回复2募兵次数");
    _touchPanel.setBounce(false);
    // The world fills the whole window, also where a taller one reaches past the layout's 540; where a wider one leaves
    // bars beside the widest field, the world goes on into them, and at its own edges it stops at the window's edge,
    // the view staying the field's.
    coverWindowBars(_touchPanel, _touchPanel.lifetime());
    followWindow(_touchPanel, [this](Size window) {
        _touchPanel.setSize(window);
        _touchPanel.setPosition(-fieldOrigin());
    });
    _touchPanel.setContentSize({float(WorldMap::Width), float(WorldMap::Height)});
    _leftCenterPanel.setVisible(false);
    // The controls stand at the window's edges, over the world that goes on under them.
    edgesReachWindowEdges();
}

std::vector<std::string> UIWorldMap::preloads() const {
    const auto& cities = worldMap()._cities;
    const auto city = cities.find(firstTeamCity());
    if (city == cities.end()) return {};
    auto pictures = picturesAround({float(city->second.x), float(city->second.y)}, _touchPanel.size());
    std::ranges::copy(picturesOfEveryWindow(), std::back_inserter(pictures));
    pictures.emplace_back(MiniMap::Layout);
    pictures.emplace_back("meishu/wujiang/heads.plist"); // the lord's head
    if (greetsWithPeriod(GetMapData().gLoginCount + 1)) pictures.push_back("csb/texiao/ui/" + periodGreeting());
    for (int team = 0; team < TeamCount; ++team)
        if (const int hero = ownTeamHero(team))
            std::ranges::copy(picturesOfOwnMarcher(hero), std::back_inserter(pictures));
    return pictures;
}

bool UIWorldMap::buildAhead() {
    MapStage& stage = mapStage();
    if (stage.complete()) return true;
    if (!stage.mapLayer) {
        stage.begin();
        stage.buildBackground();
        return false;
    }
    return stage.buildCities(MapStage::CitiesPerStep);
}

void UIWorldMap::Open() {
    PlayMusic1("bgm_03");
    uiSystem().SetManager(*this);
    mapOpened();
    // The HUD bar's controls stand at the window's edges over the map, as the map's own do.
    if (UIBase* hud = uiSystem().find(UIType_BottomList)) hud->edgesReachWindowEdges(true);

    // The loading screen builds the heavy layers ahead; a map opened another way builds them now.
    if (!mapStage().complete()) {
        mapStage().begin();
        mapStage().buildBackground();
        mapStage().buildCities(WorldMap::MaxCities);
    }
    _map.emplace(MapContext{.touchPanel = _touchPanel, .open = whileOpen()});
    wireParts();
    _layers->createMap();
    _layers->createCities();
    _layers->updateCities();
    centreOnFirstTeam();
    _layers->createFog();
    wireMarchesAndPanels();
    addOwnTeams();
    addMiniMap();
    setMapCityBoard(*this, whileOpen());
    setWarMap(*this, whileOpen());

    createMapState();
    wireConvoys();
    checkUpdate();
    _touchPanel.after(SettleSeconds, [this] {
        if (greetsWithPeriod()) playAniAndRemove(layout(), ScreenMiddle, periodGreeting());
        _enterMap = true;
    });

    showLordHead(bind<Sprite>("_headPicture"));
    _leftCenterPanel.setVisible(true);
    _selectTeam = &bind("_teamButton1").add<Sprite>("#teamSelect.png");
    _selectTeam->setName("_selectTeam");
    _selectTeam->setPosition(TeamMarker);
    _moves->changeTeam(1);
    updateTeamEvent();

    addEvent(UITeamEvent, [this] { updateTeamEvent(); });
    addEvent(GameEvent_JyStateUpdate, [this] { updateJyState(); });
    addEvent(GameEvent_UIRedPoint, [this] { checkUpdate(); });
    // The phase push, among others: the state button and its countdown follow at once.
    addEvent(GameEvent_MyselfInfoChange, [this] {
        _merit->initFeatsValueText();
        if (GetMapData().gSystemMapTime) {
            createMapState();
            schedulePhaseBanner();
        }
        updateBoss();
    });
    addEvent(GameEvent_GuoZhan_UpdateMap, [this](const MapSoldierUpdate& update) {
        updateTeamEvent();
        _moves->updateMapDataListener(update);
    });
    addEvent(GameEvent_UIMap_Add_Player, [this](const MapPlayerAdded& added) { _moves->updatePlayerListener(added); });
    addEvent(GameEvent_UIMap_Move, [this](const MapMarch& march) { _moves->handlerMoveListener(march); });
    addEvent(GameEvent_RemovePlayer, [this](const MapPlayerRemoved& gone) { _moves->removePlayerListener(gone); });
    addEvent(GameEvent_UpdateBothInfo, [this] { _panel->updateBothInfo(); });
    addEvent(GameEvent_ConveneID, [this] { _convene->onConveneChangeListener(); });
    addEvent(GameEvent_BroadcastBarShown, [this] { underBroadcast(); });
    addEvent(GameEvent_TalkChange, [this](const TalkData&) { underTicker(); });
    // The calls of the session before the reconnection went with it: what lay under them shows again.
    addEvent(GameEvent_NetMapRelinked, [this] { _convene->initConvene(); });
    addEvent(GameEvent_UIMap_Move_City, [this](const MapArrival& arrival) { _moves->moveToCityListener(arrival); });
    AddEvent(GameEvent_UIMap_Move_City, whileOpen(), openBossFight);
    addEvent(GameEvent_UIMap_City_Event, [this] {
        if (_events) _events->updateCitiesEvent();
        bubblesUnderStrip();
    });
    addEvent(GameEvent_UIMap_City_Presend, [this] {
        if (_miniMap) _miniMap->refreshCitySprites();
        // A flag that changed hands is drawn anew, shown.
        if (_events) _events->placeBubbles();
        if (_convoys) _convoys->placeMarkers();
    });
}

void UIWorldMap::wireMarchesAndPanels() {
    _marchers.emplace(
        *_map, MapMarchers::Callbacks{
                   .ask =
                       [this](std::string_view question, engine::Callback confirmed, engine::Callback cancelled) {
                           confirm(question, std::move(confirmed), std::move(cancelled));
                       },
                   .cartTapped =
                       [this](int32_t cart) {
                           if (_convoys) _convoys->cartTapped(cart);
                       },
                   .controls = [this] { return viewControls(); },
                   .makeWay = [this](const std::vector<int32_t>& cities) { makeWayForCarts(cities); },
                   .markersAway = [this] { return _convoys ? _convoys->homesAway() : std::vector<engine::Rect>{}; },
                   .cameOut = [this] { lordsCameOut(); },
               });
    _panel.emplace(*_map, *this,
                   MapCityPanel::Callbacks{
                       .action = [this](int tag) { _moves->TouchBuildEvent(tag); },
                       .closeTapped = [this] { closeCityPanel(); },
                       .changeTeam = [this](int team) { _moves->changeTeam(team); },
                       .resized =
                           [this] {
                               if (const CityView* city = _camera->curCityClick(); city && _map->closeLayerIsVisible)
                                   keepPanelClear(*city);
                           },
                   });
    _boss.emplace(*_map, *this, _bossPromised,
                  MapBossPanel::Callbacks{.refuseFog = [this](const CityView& city) { _camera->refuseFog(city); }});
    _events.emplace(
        *_map, *this,
        MapEventBoard::Callbacks{
            .sight =
                [this](const CityView& city, std::span<const engine::Rect> parts) {
                    return sighting(_camera->centring(float(city.base->x), float(city.base->y)), parts).sight;
                },
            .show =
                [this](const CityView& city, std::span<const engine::Rect> parts) {
                    bringIntoSight(sighting(_camera->centring(float(city.base->x), float(city.base->y)), parts));
                },
            .moveCheck = [this] { _moves->moveCheck({}); },
            .setCurCityClick = [this](CityView& city) { _camera->setCurCityClick(city); },
            .updateBossState = [this] { updateBoss(); },
            .refuseFog = [this](const CityView& city) { _camera->refuseFog(city); },
            .callsToArms = [this] { return _convene ? _convene->tokenAreas() : std::vector<engine::Rect>{}; },
        });
    _events->updateCitiesEvent();
    _convene.emplace(*_map, *this, MapConveneStrip::Callbacks{.jumpPending = [this](std::optional<int> team) {
        if (team)
            _moves->awaitJump(MapMoves::JumpWait::CallToArms, *team);
        else
            _moves->dropJump(MapMoves::JumpWait::CallToArms);
    }});
    _convene->initConvene();
    watchUnderStrip();
    watchUnderPanels();
    watchWhatComes();
    watchOwnView();
    _merit.emplace(*this);
    _merit->initFeatsValueText();
    _moves.emplace(
        *_map, *this,
        MapMoves::Callbacks{
            .addPlayer = [this](const MarcherInfo& info) -> MapMarcher& { return addPlayer(info); },
            .moveTo = [this](int32_t id, int32_t city) { _marchers->moveTo(id, city); },
            .removePlayer = [this](int32_t id) { _marchers->removePlayer(id); },
            .clearPath = [this](int32_t id) { _marchers->clearPath(id); },
            .standIn = [this](int32_t id, CityView& city) { _marchers->standIn(id, city); },
            .installPathDisplay =
                [this](int32_t target, engine::Callback send) {
                    return _marchers->installPathDisplay(target, std::move(send));
                },
            .marcher = [this](int32_t id) { return _marchers->find(id); },
            .setPlayer = [this](std::optional<int32_t> id) { _marchers->setPlayer(id); },
            .showTeam = [this](engine::Callback then) { showTeam(std::move(then)); },
            .hideUI = [this](bool up) { hideUI(up); },
            .battleTotals =
                [this] {
                    return std::pair{_panel->_attackCount, _panel->_defkCount};
                },
            .curCityClick = [this] { return curCityClick(); },
            .teamPicked = [this](int team) { _selectTeam->reparent(bind(fmt::format("_teamButton{}", team))); },
            .refreshMiniMap =
                [this] {
                    if (_miniMap) _miniMap->refreshCitySprites();
                },
            .updateWagonEvent =
                [this] {
                    if (_convoys) _convoys->updateWagonEvent();
                },
            .wagonMoved =
                [this](const MapMarch& march) {
                    if (_convoys) _convoys->wagonMoved(march);
                },
            .wagonRemoved =
                [this](int32_t id) {
                    if (_convoys) _convoys->wagonRemoved(id);
                },
            .centre = [this](const CityView& city) { moveMapToSelf(city, false); },
        });
}

void UIWorldMap::wireConvoys() {
    _convoys.emplace(*_map, *this, _runWagon,
                     MapConvoys::Callbacks{
                         .marcher = [this](int32_t id) { return _marchers->find(id); },
                         .restingCart = [this](int32_t id) { return _marchers->restingParts(id); },
                         .standingLords = [this] { return _marchers->standingFigures(); },
                         .eventTapped = [this](int32_t guid) { _events->mapEventTouch(guid); },
                         .setCurCityClick = [this](CityView& city) { _camera->setCurCityClick(city); },
                         .moveCheck = [this](engine::Callback then) { return _moves->moveCheck(std::move(then)); },
                         .changeTeam = [this](int team) { _moves->changeTeam(team); },
                         .refill = [this] { showTeam({}); },
                         .hideUI = [this](bool up) { hideUI(up); },
                         .refuseFog = [this](const CityView& city) { _camera->refuseFog(city); },
                         .markersPlaced = [this] { bubblesUnderStrip(); },
                     });
    _convoys->createWagon();
}

CityView* UIWorldMap::curCityClick() {
    const CityView* tapped = _camera->curCityClick();
    return tapped ? &_map->cities.at(tapped->id) : nullptr;
}

/// A tap on a city opens its panel, or ends a pending dash or retreat there.
void UIWorldMap::cityTapped(CityView& city) {
    _panel->updateCityInfo(city);
    if (_moves->nextMove() == MapMoveType::Go) {
        hideUI(true);
        keepPanelClear(city);
        return;
    }
    _moves->moveCheck({});
    _moves->cancelMove();
    _map->layers.showCityLayer->removeChildren();
}

/// The lord's teams that have a city and a lead hero stand on the map from the start.
void UIWorldMap::addOwnTeams() {
    for (int team = 0; team < TeamCount; ++team)
        addOwnTeam(team);
}

/// A team by its index from 0; the second and third stand in the country's camp until they have a city.
void UIWorldMap::addOwnTeam(int team) {
    const Session& s = session();
    const PlayerSelfData& lord = GetPlayer();
    const int hero = ownTeamHero(team);
    const int city = ownTeamCity(team);
    if (!hero) return;
    addPlayer({.id = ArmyId::of(s.gUid, team).value,
               .heroId = hero,
               .city = city,
               .own = team == 0,
               .name = lord._UserName,
               .vip = lord._VIPLevel,
               .side = s.g_CountryID,
               .gz = lord._gz,
               .rune = armyBonuses().runeLevel()});
}

/// The small world in the corner, which opens the larger one.
void UIWorldMap::addMiniMap() {
    MiniMap::Callbacks camera{.innerMapPos = [this] { return getInnerMapPos(); },
                              .moveToPos = [this](Vec2 world) { moveToPos(world.x, world.y); }};
    auto& holder = bind<Button>("_smallMapButton");
    auto mini = engine::make<MiniMap>(*_map, camera);
    mini->setScale(0.23f);
    mini->setPosition({12, 7});
    mini->disableTouch();
    _miniMap = holder.addChild(std::move(mini));
    const auto open = [this, camera] { OpenUI(UIType_MiniMap, {.map = &*_map, .camera = camera}); };
    onTap(holder, open);
    onTap("_pointPos", open);
}

void UIWorldMap::wireParts() {
    _layers.emplace(*_map, MapLayers::Callbacks{
                               .fogTapped =
                                   [this](int zone, int fog) {
                                       if (checkPvpAction()) return;
                                       OpenUI(UIType_UIFog, {.zone = zone, .fogId = fog, .encounter = true});
                                       hideUI(false);
                                       _layers->updateFog(zone, fog);
                                   },
                               .prisonTapped = [](int side) { openPrison(side); },
                           });
    _camera.emplace(*_map, MapCamera::Callbacks{
                               .canPick = [] { return GetMapData().gThreeCitys[GetMapData().g_teamId - 1] != 0; },
                               .cityTapped = [this](CityView& city) { cityTapped(city); },
                               .pickCancelled =
                                   [this] {
                                       _moves->cancelMove();
                                       _map->layers.showCityLayer->removeChildren();
                                   },
                               .ask = [this](std::string_view question,
                                             engine::Callback confirmed) { confirm(question, std::move(confirmed)); },
                               .viewMoved =
                                   [this] {
                                       if (_miniMap) _miniMap->refreshFramePos();
                                   },
                               .covered = [this] { return _events && _events->popupShown(); },
                               .fogShown = [this](int fog) { _layers->pointAtFog(fog); },
                           });
}

void UIWorldMap::centreOnFirstTeam() {
    const int32_t city = firstTeamCity();
    centreOn(city, true);
    // The screen takes the window's shape once it is open: the cities are weighed against the calls' room then, unless
    // the view has gone elsewhere meanwhile, as the tutorial's opening takes it.
    _touchPanel.after(0, [this, city, at = getInnerMapPos()] {
        if (!_map || getInnerMapPos() != at) return;
        if (const auto view = _map->cities.find(city); view != _map->cities.end())
            centreOnOwnCity(view->second, true, LordInSight::Kept);
    });
}

void UIWorldMap::centreOn(int32_t city, bool instant) {
    if (const auto view = _map->cities.find(city); view != _map->cities.end()) moveMapToSelf(view->second, instant);
}

void UIWorldMap::showCart(int32_t cart, int32_t city) {
    const std::vector<engine::Rect> places = _marchers->cartPlaces(cart);
    if (places.empty()) return centreOn(city, false);
    const Sighting sight = sighting(_camera->centringOn(places.front().center()), places);
    bringIntoSight(sight);
    // A cart that stays under a control, where the world's edge stops the view, is never one that the player is led to
    // without seeing it: the carts of the city where the list found it open once the view has come, as its tap would
    // open them.
    if (sight.sight == Sight::Covered)
        _touchPanel.after(MapCamera::MoveSeconds, [this, city] {
            if (_convoys) _convoys->showCityWagon(city);
        });
}

UIWorldMap::Sighting UIWorldMap::sighting(Vec2 centred, std::span<const engine::Rect> parts) {
    // The world shows in the bars beside the field too, to the window's edges, and the controls stand there.
    const engine::Rect window = engine::director().windowArea();
    const auto within = [](const engine::Rect& outer, const engine::Rect& inner) {
        return outer.contains(inner.origin) && outer.contains(inner.origin + Vec2{inner.size.width, inner.size.height});
    };
    // The controls that fold out of the way: the event list while it is down, the team cards and the merit bar while
    // they are in view, each with how far its pieces go as it folds (the list goes out of sight).
    struct Foldable {
        engine::Rect bounds;
        std::optional<Vec2> away;
        std::function<void()> fold;
        std::vector<engine::Rect> pieces;
    };
    std::vector<Foldable> foldables;
    if (_events && _events->listDown())
        foldables.push_back({drawnBounds(bind("_eventList")), std::nullopt, [this] { _events->foldList(); }, {}});
    if (guide::tutorialOver(session().gGuideStep) && !_recruitSlide.outOfView())
        foldables.push_back({drawnBounds(_recruitSlide.panel()), EdgeSlide::Out, [this] { foldRecruit(); }, {}});
    if (_merit && !_merit->slide().outOfView())
        foldables.push_back(
            {drawnBounds(_merit->slide().panel()), EdgeSlide::Out, [this] { _merit->slide().toggle(); }, {}});
    const std::vector<engine::Rect> controls = mapControls();
    // What stays over the map once those have folded.
    std::vector<engine::Rect> staying;
    for (const engine::Rect& control : controls) {
        const auto folds =
            std::ranges::find_if(foldables, [&](const Foldable& f) { return within(f.bounds, control); });
        if (folds == foldables.end()) {
            staying.push_back(control);
            continue;
        }
        folds->pieces.push_back(control);
        if (folds->away) staying.push_back({control.origin + *folds->away, control.size});
    }
    const Vec2 from = getInnerMapPos();
    const auto landing = [&](Vec2 offset) {
        std::vector<engine::Rect> there;
        for (const engine::Rect& part : parts)
            there.push_back({part.origin + (offset - from), part.size});
        return there;
    };
    const auto clear = [&](const std::vector<engine::Rect>& there, std::span<const engine::Rect> obstacles) {
        return !there.empty() && std::ranges::all_of(there, [&](const engine::Rect& part) {
            return within(window, part) &&
                   std::ranges::none_of(obstacles, [&part](const engine::Rect& over) { return overlaps(part, over); });
        });
    };
    const Vec2 plain = _camera->showing(centred, parts, controls);
    if (clear(landing(plain), controls)) return {Sight::Clear, plain, {}};
    const Vec2 folding = _camera->showing(centred, parts, staying);
    const std::vector<engine::Rect> there = landing(folding);
    if (!clear(there, staying)) return {Sight::Covered, plain, {}};
    Sighting result{Sight::Folding, folding, {}};
    for (Foldable& foldable : foldables)
        if (std::ranges::any_of(foldable.pieces, [&](const engine::Rect& piece) {
                return std::ranges::any_of(there, [&piece](const engine::Rect& part) { return overlaps(part, piece); });
            }))
            result.folds.push_back(std::move(foldable.fold));
    return result;
}

void UIWorldMap::bringIntoSight(const Sighting& sighting) {
    _camera->glideTo(sighting.offset);
    for (const auto& fold : sighting.folds)
        fold();
}

void UIWorldMap::Close() {
    _enterMap = false;
    _ownView.reset();
    GetNetSystem().CloseMapConnect();
    _periodCountdown.reset();
    _stateAni.remove();
    _prisonCountdowns.clear();
    _miniMap.remove();
    _convoys.reset();
    _moves.reset();
    _merit.reset();
    _boss.reset();
    _convene.reset();
    _events.reset();
    _panel.reset();
    _marchers.reset();
    _camera.reset();
    _layers.reset();
    _touchPanel.content().removeChildren();
    _map.reset();
    mapStage().release();
    if (_selectTeam) _selectTeam->remove();
    _selectTeam = nullptr;
    mapClosed();
    if (UIBase* hud = uiSystem().find(UIType_BottomList)) hud->edgesReachWindowEdges(false);
    for (const auto* banner : PeriodBanners)
        engine::images().release(fmt::format("meishu/texiao/ui/{}.png", banner));
}

void UIWorldMap::backToCity() {
    hideUI(false);
    closeUI(Closing::AtOnce);
    OpenUI(UIType_LoadingUI, {.target = LoadingTarget::MainCity});
}

void UIWorldMap::hideUI(bool isshow) {
    // Over the novice map the city panel is its own, and the world's stays away.
    const bool novice = !_noviceMap.children().empty();
    _map->closeLayerIsVisible = isshow && !novice;
    _panel->show(isshow && !novice);
    _marchers->showNamePlates(!isshow);
    _leftCenterPanel.setVisible(!isshow);
    _runWagon.setVisible(!isshow);
    _panelBottom.setVisible(!isshow);
    if (!isshow) showUnderHeading();
    SetVisible(UIType_BottomList, !isshow);
    // The bar comes and goes with the map's own panels, but stays with a screen over the map that shows it, such as
    // the prison, while a push changes the map beneath.
    if (!currencyBarOnScreen()) showQucickBuy(!isshow, -50, 0);
}

bool UIWorldMap::closeOwnPanel() {
    // What stands over the map goes first: the tutorial map's boxes over all, then an event's box, then a city's menu
    // of events and carts, then the city panel.
    if (NoviceMap* map = novice(); map && map->closeOwnBox()) return true;
    if (_events && _events->closePopup()) return true;
    if (_convoys && _convoys->closeMenu()) return true;
    return closeCityPanel();
}

bool UIWorldMap::closeCityPanel() {
    if (!_map || !_map->closeLayerIsVisible) return false;
    hideUI(false);
    _camera->forgetCity();
    return true;
}

std::vector<engine::Rect> UIWorldMap::cornerControls() const {
    std::vector<engine::Rect> areas;
    for (const Node* corner : _corners)
        for (const auto& control : corner->children())
            areas.push_back(drawnBounds(*control));
    std::erase_if(areas, [](const engine::Rect& area) { return area.empty(); });
    return areas;
}

std::vector<engine::Rect> UIWorldMap::panelObstacles() const {
    std::vector<engine::Rect> areas = cornerControls();
    for (const auto* control : {"_conveneList", "_smallMapButton"})
        areas.push_back(drawnBounds(bind(control)));
    std::erase_if(areas, [](const engine::Rect& area) { return area.empty(); });
    return areas;
}

std::vector<engine::Rect> UIWorldMap::mapControls() const {
    const UIBase* hud = uiSystem().find(UIType_BottomList);
    return worldMapControls(layout(), hud && hud->layout().inScene() ? &hud->layout() : nullptr);
}

std::vector<engine::Rect> UIWorldMap::viewControls() const {
    // The HUD bar that the map brings with it comes on display some frames after the map has placed its opening view
    // and its plates: they are weighed by where its layout stands it, its chat's line among it. A plate placed
    // meanwhile by the controls on display alone would lie under its buttons till the next placing due, a second on.
    const UIBase* hud = uiSystem().find(UIType_BottomList);
    if (!hud || hud->layout().inScene() || !hud->isOpen()) return mapControls();
    return worldMapControls(layout(), &hud->layout());
}

const engine::Node* eventBox(const engine::Node& screen) {
    // The pop-up is a layout of its own on the map's layer, in the ground's content, beside the map's own layers:
    // looked for there alone, not through the thousands of nodes of the cities and lords.
    const engine::Node* ground = screen.childByName(MapGroundName);
    if (!ground) return nullptr;
    for (const auto& content : ground->children())
        for (const auto& layer : content->children())
            for (const auto& part : layer->children())
                if (auto* popup = dynamic_cast<View*>(part.get()))
                    if (const engine::Node* box = popup->find(EventBoxName)) {
                        for (const engine::Node* up = box; up && up != ground; up = up->parent())
                            if (!up->visible()) return nullptr;
                        return box;
                    }
    return nullptr;
}

std::vector<engine::Rect> worldMapControls(const engine::Node& screen, const engine::Node* hud) {
    const engine::Size window = engine::director().visibleSize();
    std::vector<engine::Rect> areas;
    const auto add = [&](const engine::Node& part) {
        std::ranges::copy(controlParts(part, window), std::back_inserter(areas));
    };
    for (const auto& part : screen.children())
        if (part->name() != MapGroundName && part->name() != NoviceGroundName) add(*part);
    // An event's pop-up stands over the map by its box as a control does while it shows: a plate half under its edge
    // would read cut in two.
    if (const engine::Node* box = eventBox(screen))
        if (const engine::Rect area = drawnBounds(*box).intersection(wholeWindow()); !area.empty())
            areas.push_back(area);
    if (hud) add(*hud);
    // The broadcast bar stands over the map while it shows a line, as a control does.
    if (const engine::Rect bar = broadcastArea(); !bar.empty()) areas.push_back(bar);
    return areas;
}

/// The map moves so that the panel shows whole, clear of the controls that stay; at the world's edge the panel
/// moves the rest of the way itself.
void UIWorldMap::keepPanelClear(const CityView& city) {
    View& panel = _panel->buildLayout();
    // The world shows to the window's edges, the bars beside the field among it, and the controls stand there.
    const engine::Rect window = wholeWindow();
    const auto obstacles = panelObstacles();
    // Weighed as the layout puts it round the city, wherever it stood for the city before.
    _panel->putButtonsBack();
    _panel->putHeadingBack();
    const engine::Vec2 shift = clearShift(panelParts(panel), obstacles, window);
    const engine::Vec2 moved = _camera->moveBy(shift);
    panel.setPosition(panel.position() + (shift - moved));
    // Its buttons stand round the city as the layout puts them, but off the lord's own figures, which they send, and
    // off the city's palace; its heading, wider than the buttons, stays over the city, clear of the controls, of the
    // buttons and of those too. What of the map the heading lies over makes way while the panel is up, as the lords'
    // plates do, so that it reads as the city's own.
    std::vector<engine::Rect> ofMap = ownFigures();
    const Node* picture = _map->layers.cityLayer->find(fmt::format("_cityPicture{}", city.id));
    const engine::Rect own = picture ? paintedBounds(*picture) : engine::Rect{};
    if (!own.empty()) ofMap.push_back(own);
    // The map and all on it glide by so much yet: the window and its controls stand that far the other way of them.
    std::vector<engine::Rect> beside = ofMap;
    for (const engine::Rect& control : obstacles)
        beside.push_back({control.origin - moved, control.size});
    const engine::Rect there{window.origin - moved, window.size};
    // A button that must move keeps off the cities' names and flags too, which stand where the layout's places do not.
    std::vector<engine::Rect> names;
    for (const auto& [id, other] : _map->cities)
        for (const Node* piece : std::array<const Node*, 2>{other.nameLabel, other.sideNode})
            if (const engine::Rect area = piece ? drawnBounds(*piece) : engine::Rect{}; overlaps(area, there))
                names.push_back(area);
    // What of the map a moved button lies over makes way as under the heading.
    std::vector<engine::Rect> over = _panel->placeButtons(beside, names, there);
    // The other cities' walls and palaces near it, which the heading keeps off, and its own name and flag.
    MapCityPanel::Surroundings round{.picture = own};
    for (const Node* piece : std::array<const Node*, 2>{city.nameLabel, city.sideNode})
        if (const engine::Rect area = piece ? drawnBounds(*piece) : engine::Rect{}; !area.empty())
            round.name.push_back(area);
    for (const auto& other : _map->layers.cityLayer->children())
        if (other.get() != picture && other->visible() && other->name().starts_with("_cityPicture"))
            if (const engine::Rect area = paintedBounds(*other); overlaps(area, there)) round.others.push_back(area);
    const MapCityPanel::HeadingPlace heading = _panel->placeHeading(beside, round, there);
    if (heading.buttonsMakeWay) {
        std::ranges::copy(heading.areas, std::back_inserter(beside));
        over = _panel->placeButtons(beside, names, there);
    }
    std::ranges::copy(heading.areas, std::back_inserter(over));
    clearUnderHeading(city, over);
}

std::vector<engine::Rect> UIWorldMap::ownFigures() {
    std::vector<engine::Rect> figures;
    for (int team = 0; team < TeamCount; ++team)
        if (MapMarcher* own = _marchers->find(ArmyId::of(session().gUid, team).value); own && own->node)
            if (Node* figure = own->node->find(MarcherFigureName); figure && figure->visible())
                if (const engine::Rect area = paintedBounds(*figure); !area.empty()) figures.push_back(area);
    return figures;
}

void UIWorldMap::clearUnderHeading(const CityView& city, std::span<const engine::Rect> panel) {
    showUnderHeading();
    giveWay(panel, city.id, _underHeading);
}

void UIWorldMap::showUnderHeading() {
    comeBack(_underHeading);
}

void UIWorldMap::giveWay(std::span<const engine::Rect> areas, int32_t keptCity, std::vector<engine::Handle<>>& gone) {
    // A piece that another keeps away counts as shown: it stays away until neither is over it.
    const auto counts = [&](const engine::Node* piece) {
        return piece && (piece->visible() || keptAway(*piece, gone));
    };
    const auto under = [&](engine::Node* piece) {
        if (!counts(piece)) return false;
        const bool shown = piece->visible();
        piece->setVisible(true);
        const engine::Rect area = drawnBounds(*piece);
        piece->setVisible(shown);
        // One that only meets an edge of them is not under them, as the view's clearance weighs it.
        return std::ranges::any_of(areas, [&area](const engine::Rect& over) { return overlaps(area, over); });
    };
    const auto hide = [&](engine::Node* piece) {
        if (!counts(piece)) return;
        piece->setVisible(false);
        gone.emplace_back(*piece);
    };
    // A city's name and its flag go together: neither stands alone without the other.
    for (auto& [id, other] : _map->cities)
        if (id != keptCity && (under(other.nameLabel) || under(other.sideNode))) {
            hide(other.nameLabel);
            hide(other.sideNode);
        }
    for (int side = 1; side <= int(PrisonSites.size()); ++side)
        if (engine::Node* plate = _map->layers.cityLayer->find(fmt::format("_prison{}/_prisonPlate{}", side, side));
            under(plate))
            hide(plate);
    for (engine::Node* layer : {_map->layers.eventLayer, _map->layers.wagonEventLayer})
        for (const auto& bubble : layer->children())
            if (under(bubble.get())) hide(bubble.get());
}

void UIWorldMap::comeBack(std::vector<engine::Handle<>>& gone) {
    // A piece that went meanwhile (a flag that changed hands, a bubble whose event ended) is left alone, and so is one
    // that something else still keeps away.
    for (const engine::Handle<>& piece : gone)
        if (engine::Node* still = piece.get(); still && !keptAway(*still, gone) && !still->visible()) {
            still->setVisible(true);
            _cameBack.push_back(piece);
        }
    gone.clear();
    // The bubbles were placed clear of what showed then: once what came back still shows, a moment later, when the
    // pieces that make way again have gone again, they are placed anew.
    if (_cameBack.empty() || _placingAgain) return;
    _placingAgain = true;
    _touchPanel.after(0, [this] {
        _placingAgain = false;
        const auto shown = [](const std::vector<engine::Handle<>>& pieces) {
            return std::ranges::any_of(pieces, [](const engine::Handle<>& piece) { return piece && piece->visible(); });
        };
        const bool back = shown(_cameBack);
        _cameBack.clear();
        if (!back) return;
        if (_events) _events->placeBubbles();
        // The markers of carts too, a name that a cart passed over among them: they keep clear of the carts on the
        // road and of the rest of their way.
        if (_convoys) _convoys->placeMarkers();
        bubblesUnderStrip();
    });
}

void UIWorldMap::bubblesUnderStrip() {
    if (_convene && _map->layers.eventLayer && _map->layers.wagonEventLayer) giveWay(standingOnMap(), 0, _underStrip);
}

std::vector<engine::Rect> UIWorldMap::shownBubbles() const {
    std::vector<engine::Rect> bubbles;
    const engine::Rect window = wholeWindow();
    for (const engine::Node* markers : {_map->layers.eventLayer, _map->layers.wagonEventLayer})
        if (markers)
            for (const auto& marker : markers->children())
                if (marker->visible())
                    if (const engine::Rect bubble = paintedBounds(*marker); overlaps(bubble, window))
                        bubbles.push_back(bubble);
    return bubbles;
}

/// An event's bubble that comes, a mark of carts that moves or shows again, a row that the event list gains, a call to
/// arms or the broadcast's bar: each lands in a frame between two of the watches' looks. Left till the next look, a
/// lord would show over a bubble that came onto him, a name under a row that came over it, a plate where it stood off
/// the lord it names, for a frame or two, many ticks long on a slow machine: what lies under it makes way in the frame
/// that it came in, at its end, once it has moved for all the frame's ticks, and the plates are placed again then.
void UIWorldMap::watchWhatComes() {
    struct Seen {
        engine::Vec2 view;
        std::vector<engine::Rect> bubbles, panels, onMap;
        bool operator==(const Seen&) const = default;
    };
    struct Looks {
        std::optional<Seen> last;
        /// The view moved at the last look: what stands over the map is weighed afresh once it stands still.
        bool moving = true;
        /// The panels moved while the HUD and the corners slid in: the plates are placed once they stand.
        bool placeOnceStill = false;
    };
    auto looks = std::make_shared<Looks>();
    _map->layers.moveLayer->eachFrame([this, looks](float) {
        if (_comingLookSoon) return;
        _comingLookSoon = true;
        engine::lateInFrame(*_map->layers.moveLayer, [this, looks] {
            _comingLookSoon = false;
            // A view that moves carries the bubbles and the lords under them alike, past the panels: the watches
            // weigh what it brings under them as it moves, the plates are placed as it moves. What stands over the
            // map is weighed again once it stands still, and what comes after that is looked at.
            const engine::Vec2 view = _map->layers.moveLayer->toWorld({});
            const bool still = looks->last && looks->last->view == view;
            if (!still) {
                looks->last = Seen{.view = view};
                looks->moving = true;
                // Gliding on its own after a resize, the view brings the map under the controls laid out anew at
                // every frame, many ticks long on a slow machine, where no drag of the player's holds it there.
                if (_glidingFromResize) lookUnderControls();
                return;
            }
            // It glides once it sets out, which may be a frame after the resize.
            if (!_camera->moving()) _glidingFromResize = false;
            std::vector<engine::Rect> panels = fixedPanelAreas();
            std::ranges::copy(tickerAreas(), std::back_inserter(panels));
            Seen now{view, shownBubbles(), std::move(panels), standingOnMap()};
            // The HUD's bar slides in from the window's foot as the corners do: a plate placed as they pass would
            // stand clear of where they are on their way, and under them once they stand.
            const bool sliding =
                isUIOpen(UIType_BottomList) && screenState().gMainUIVisible && !screenState().gIsMainActionEnd;
            const bool placeNow = looks->placeOnceStill && !sliding;
            const bool looked = !std::exchange(looks->moving, false);
            if (looked && looks->last == now && !placeNow) return;
            const bool panelsMoved = looked && looks->last->panels != now.panels;
            const bool place = placeNow || (looked && (looks->last->bubbles != now.bubbles ||
                                                       looks->last->onMap != now.onMap || (panelsMoved && !sliding)));
            looks->placeOnceStill = (looks->placeOnceStill || panelsMoved) && sliding;
            looks->last = std::move(now);
            if (!looked && !placeNow) return;
            fadeUnderPanels(fixedPanelAreas(), tickerAreas());
            fadeLordsUnder(standingOnMap(), shownBubbles());
            if (place && _marchers) _marchers->lordsMadeWay();
        });
    });
}

void UIWorldMap::makeWayForCarts(const std::vector<int32_t>& cities) {
    comeBack(_underCarts);
    for (const int32_t id : cities) {
        const auto city = _map->cities.find(id);
        if (city == _map->cities.end()) continue;
        // A city's name and its flag go together, as under the calls to arms.
        for (engine::Node* piece : std::array<engine::Node*, 2>{city->second.nameLabel, city->second.sideNode})
            if (piece && (piece->visible() || keptAway(*piece, _underCarts))) {
                piece->setVisible(false);
                _underCarts.emplace_back(*piece);
            }
    }
}

bool UIWorldMap::keptAway(const engine::Node& piece, const std::vector<engine::Handle<>>& by) const {
    for (const auto* list : {&_underHeading, &_underStrip, &_underCarts})
        if (list != &by &&
            std::ranges::any_of(*list, [&](const engine::Handle<>& other) { return other.get() == &piece; }))
            return true;
    return false;
}

void UIWorldMap::updateBoss() {
    if (!_boss) return;
    _boss->updateBossState();
    // The calls' strip makes way for his button and plate in the same frame as they come, go or change: as he falls,
    // they go for a moment and come back with the time left to take his rewards, and the strip, gone home meanwhile,
    // lay over them till the next look.
    if (_convene) _convene->keepClearOf(cornerControls(), {{}, engine::director().visibleSize()});
}

/// The calls to arms stand on the map itself, on no bar of their own, and so do the boss's name, health and button
/// beside the cities: what of the map lies under them, as the view moves or they come and go, makes way, and comes back
/// once they have left it.
void UIWorldMap::watchUnderStrip() {
    struct Seen {
        /// The view, the tokens and the bubbles that show.
        std::optional<std::tuple<engine::Vec2, std::vector<engine::Rect>, std::vector<engine::Rect>>> last;
        int unchanged = 0;
        /// The window, where its corners stand and which of their controls and the controls' parts show.
        struct Corners {
            engine::Rect window;
            std::vector<engine::Vec2> places;
            std::vector<bool> shown;
            bool operator==(const Corners&) const = default;
        } corners;
    };
    auto seen = std::make_shared<Seen>();
    _map->layers.moveLayer->every(StripWatch, [this, seen] {
        if (!_convene) return;
        // The strip makes way for the controls at its height first, as the boss's button and health come and go, the
        // window changes its shape, or the corners slide back after a full screen: what changed meanwhile, such as the
        // boss's fall, was weighed with the corners away.
        Seen::Corners corners{.window = wholeWindow()};
        // The strip stays on the field, between the corners that stand at the window's edges.
        const engine::Rect field{{}, engine::director().visibleSize()};
        for (const Node* corner : _corners) {
            corners.places.push_back(corner->toWorld({}));
            for (const auto& control : corner->children()) {
                corners.shown.push_back(control->visible());
                for (const auto& part : control->children())
                    corners.shown.push_back(part->visible());
            }
        }
        if (corners != seen->corners) {
            _convene->keepClearOf(cornerControls(), field);
            seen->corners = std::move(corners);
        }
        const engine::Vec2 view = _map->layers.moveLayer->toWorld({});
        std::vector<engine::Rect> tokens = standingOnMap();
        // A bubble that came or moved is weighed at the next look; new flags come too: now and then the map looks
        // anyway.
        std::vector<engine::Rect> bubbles = shownBubbles();
        const bool same = seen->last && std::get<0>(*seen->last) == view &&
                          std::ranges::equal(std::get<1>(*seen->last), tokens) &&
                          std::ranges::equal(std::get<2>(*seen->last), bubbles);
        if (same && ++seen->unchanged < StripLooksAnyway) return;
        seen->unchanged = 0;
        comeBack(_underStrip);
        giveWay(tokens, 0, _underStrip);
        seen->last = std::tuple(view, std::move(tokens), shownBubbles());
    });
    // The lords walk on under them: they are weighed at every look. So are the events' bubbles, each its city's, which
    // lie below the lords' layer: the lords in a city make way for its bubble, as for the boss's button over his name,
    // which stands on the map as the calls do, with no plate behind it.
    _map->layers.moveLayer->every(StripWatch, [this] {
        // Under the bubbles in the window, the cities' markers of carts among them, which stand over their cities as
        // the events' do: the lords out of sight are weighed again as the view comes to them. At the frame's end, where
        // the walkers stand once they have stepped for all its ticks, many on a slow machine.
        lordsCameOut();
    });
}

/// A broadcast's line stands over the map for a few seconds, across the middle of the view, where the lords walk: what
/// of the map lies under it makes way at once, as under the calls to arms, the plates placed clear of it first, and
/// comes back once it has gone.
void UIWorldMap::underBroadcast() {
    if (!_map->layers.moveLayer || !_convene) return;
    if (_marchers) _marchers->lordsMadeWay();
    underStanding();
    engine::lateInFrame(*_map->layers.moveLayer, [this] { fadeLordsUnder(standingOnMap(), shownBubbles()); });
}

void UIWorldMap::underStanding() {
    comeBack(_underStrip);
    giveWay(standingOnMap(), 0, _underStrip);
}

void UIWorldMap::lookUnderControls() {
    underStanding();
    fadeUnderPanels(fixedPanelAreas(), tickerAreas());
    fadeLordsUnder(standingOnMap(), shownBubbles());
    if (_marchers) _marchers->lordsMadeWay();
}

/// The HUD's chat ticker comes up with the first line said and stays over the map's corner: what of the map lies under
/// it makes way as under the team cards, once the HUD has drawn the line, and the lord's own plates are placed clear
/// of it at once, not at the next placing due.
void UIWorldMap::underTicker() {
    if (!_map->layers.moveLayer) return;
    engine::lateInFrame(*_map->layers.moveLayer, [this] {
        fadeUnderPanels(fixedPanelAreas(), tickerAreas());
        if (_marchers) _marchers->lordsMadeWay();
    });
}

/// What comes out on the map between two looks, a lord new there or a flag unfurling behind its lord, is weighed at
/// the frame's end, once for all that came out in it: else it would show under the calls or the boss till the next.
void UIWorldMap::lordsCameOut() {
    if (_lordsLookSoon || !_map->layers.moveLayer) return;
    _lordsLookSoon = true;
    engine::lateInFrame(*_map->layers.moveLayer, [this] {
        _lordsLookSoon = false;
        fadeLordsUnder(standingOnMap(), shownBubbles());
    });
}

std::vector<engine::Rect> UIWorldMap::fixedPanelAreas() const {
    std::vector<engine::Rect> areas;
    const engine::Rect window = wholeWindow();
    const auto add = [&](const engine::Rect& area) {
        if (const engine::Rect seen = area.intersection(window); !seen.empty()) areas.push_back(seen);
    };
    if (_leftCenterPanel.inScene() && _leftCenterPanel.visible())
        for (const engine::Rect& part : controlParts(_leftCenterPanel, engine::director().visibleSize()))
            add(part);
    // What of the map lies under an event's pop-up makes way while it shows, and the plates are placed clear of it.
    if (const Node* box = eventBox(layout())) add(drawnBounds(*box));
    if (!_eventHolder.visible()) return areas;
    // The list by the rows it holds, not by its room below them; its heading, band and all, and the fold button.
    for (const auto& part : _eventHolder.children()) {
        if (!part->visible()) continue;
        if (const auto* list = dynamic_cast<const engine::ScrollView*>(part.get())) {
            const engine::Rect room = drawnBounds(*list);
            for (const auto& row : list->content().children())
                if (row->visible()) add(drawnBounds(*row).intersection(room));
        } else {
            add(drawnBounds(*part));
        }
    }
    return areas;
}

std::vector<engine::Rect> UIWorldMap::hudButtonAreas() const {
    std::vector<engine::Rect> areas;
    const UIBase* hud = uiSystem().find(UIType_BottomList);
    if (!hud || !hud->isOpen() || !hud->layout().inScene()) return areas;
    const engine::Rect window = wholeWindow();
    // A button with its label, as it draws: a name beside its label reads as part of it.
    const std::function<void(const Node&)> add = [&](const Node& node) {
        if (!node.visible()) return;
        if (const auto* button = dynamic_cast<const engine::Button*>(&node); button && button->touchable()) {
            if (const engine::Rect seen = drawnBounds(node).intersection(window); !seen.empty()) areas.push_back(seen);
            return;
        }
        for (const auto& child : node.children())
            add(*child);
    };
    add(hud->layout());
    return areas;
}

std::vector<engine::Rect> UIWorldMap::tickerAreas() const {
    std::vector<engine::Rect> areas;
    const UIBase* hud = uiSystem().find(UIType_BottomList);
    if (!hud || !hud->isOpen() || !hud->layout().inScene()) return areas;
    const Node* ticker = hud->layout().find(TickerGroundName);
    bool shown = ticker && ticker->inScene();
    for (const Node* up = ticker; up && shown; up = up->parent())
        shown = up->visible();
    if (const engine::Rect seen = shown ? drawnBounds(*ticker).intersection(wholeWindow()) : engine::Rect{};
        !seen.empty())
        areas.push_back(seen);
    return areas;
}

void UIWorldMap::watchUnderPanels() {
    _map->layers.moveLayer->every(StripWatch, [this] { fadeUnderPanels(fixedPanelAreas(), tickerAreas()); });
    // A new size lays the HUD and the corners out anew as the window tells of it, some after the map hears, and moves
    // the boss's button and the calls beside the cities: what of the map lies under them makes way late in that frame,
    // once all stand where they will draw, and the plates are placed clear of them then, not at the next look.
    engine::director().resized.connect(_map->layers.moveLayer->lifetime(), [this] {
        if (_comingResizeLook) return;
        _comingResizeLook = true;
        engine::lateInFrame(*_map->layers.moveLayer, [this] {
            _comingResizeLook = false;
            // The view glides from here to keep the lord's own in sight: the map looks at every frame till it stands.
            _glidingFromResize = true;
            lookUnderControls();
        });
    });
}

void UIWorldMap::fadeUnderPanels(std::span<const engine::Rect> panels, std::span<const engine::Rect> glass) {
    // Faded, not hidden: the bubbles and carts still keep clear of a name there, and whatever else keeps it away or
    // brings it back does so as before, while it reads again the moment the view or the panels leave it.
    // One that a panel touches no deeper than an outline still reads.
    constexpr float Sliver = 3;
    std::vector<engine::Handle<>> under;
    const auto liesUnder = [&](engine::Node* piece, std::span<const engine::Rect> over, bool byItsOwnBox = false) {
        if (!piece) return false;
        // One that a cart or a bubble keeps away for now is weighed where it stands, so that it comes back faded there.
        const bool shown = piece->visible();
        piece->setVisible(true);
        const engine::Rect area = byItsOwnBox ? piece->worldBounds() : drawnBounds(*piece);
        piece->setVisible(shown);
        return !area.empty() && std::ranges::any_of(over, [&area](const engine::Rect& panel) {
            const engine::Rect both = area.intersection(panel);
            return !both.empty() && std::min(both.size.width, both.size.height) > Sliver;
        });
    };
    // The map scrolls under the HUD's buttons at its foot, but a name half under one reads beside its label as a piece
    // of it: it goes with its flag, and the plates keep clear of where it stands as of a name that shows (its tag),
    // that none reads there as the button's in its place.
    std::vector<engine::Rect> buttons = hudButtonAreas();
    std::ranges::copy(roundButtonAreas(), std::back_inserter(buttons));
    std::vector<engine::Handle<>> byButtons;
    const auto lies = [&](engine::Node* piece) {
        return liesUnder(piece, panels) || liesUnder(piece, glass) || liesUnder(piece, buttons);
    };
    // A city's name and its flag go together: neither stands alone without the other. A flag's end under the chat's
    // glass reads through it beside its name, which the lines would cross. By a button the flag is weighed by its
    // plate, not the foot of its pole below it: that foot over the top of a button's box, clear of what the button
    // draws, took 江油's name and flag from the opening view at 16:9, where they stand over the buttons' row.
    for (auto& [id, city] : _map->cities) {
        const bool byButton = liesUnder(city.nameLabel, buttons) || liesUnder(city.sideNode, buttons, true);
        if (lies(city.nameLabel) || liesUnder(city.sideNode, panels) || byButton)
            for (engine::Node* piece : std::array<engine::Node*, 2>{city.nameLabel, city.sideNode})
                if (piece) {
                    under.emplace_back(*piece);
                    if (byButton) byButtons.emplace_back(*piece);
                }
    }
    // A prison's name likewise, its flag weighed by the plate: the tip of its pole under the foot of the VIP offer's
    // box, beside the lord's head, took 監獄's name from the view at 4:3 and left the button standing where it read.
    for (int side = 1; side <= int(PrisonSites.size()); ++side)
        if (engine::Node* plate = _map->layers.cityLayer->find(fmt::format("_prison{}/_prisonPlate{}", side, side))) {
            const bool byButton = liesUnder(plate, buttons, true);
            if (liesUnder(plate, panels) || liesUnder(plate, glass) || byButton) {
                under.emplace_back(*plate);
                if (byButton) byButtons.emplace_back(*plate);
            }
        }
    const auto among = [](const std::vector<engine::Handle<>>& pieces, const engine::Node* piece) {
        return std::ranges::any_of(pieces, [piece](const engine::Handle<>& one) { return one.get() == piece; });
    };
    for (const engine::Handle<>& piece : _underPanels)
        if (engine::Node* still = piece.get(); still && !among(under, still)) {
            still->setOpacity(255);
            still->setTag(0);
        }
    for (const engine::Handle<>& piece : under) {
        piece->setOpacity(0);
        piece->setTag(among(byButtons, piece.get()) ? UnderHudTag : 0);
    }
    _underPanels = std::move(under);
}

std::vector<engine::Rect> UIWorldMap::roundButtonAreas() const {
    std::vector<engine::Rect> areas;
    const engine::Rect window = wholeWindow();
    for (const auto* name : {"_headImage", "_runWagon"}) {
        const Node* button = layout().find(name);
        bool shown = button && button->inScene();
        for (const Node* up = button; up && shown; up = up->parent())
            shown = up->visible();
        if (const engine::Rect seen = shown ? drawnBounds(*button).intersection(window) : engine::Rect{}; !seen.empty())
            areas.push_back(seen);
    }
    return areas;
}

std::vector<engine::Rect> UIWorldMap::bossAreas() const {
    std::vector<engine::Rect> areas;
    if (!_boss) return areas;
    if (const Node* plate = _boss->plate()) {
        bool shown = plate->inScene();
        for (const Node* up = plate; up && shown; up = up->parent())
            shown = up->visible();
        if (shown)
            if (const engine::Rect area = drawnBounds(*plate); !area.empty()) areas.push_back(area);
    }
    return areas;
}

std::vector<engine::Rect> UIWorldMap::standingOnMap() const {
    std::vector<engine::Rect> areas = _convene ? _convene->tokenAreas() : std::vector<engine::Rect>{};
    if (const engine::Rect bar = broadcastArea(); !bar.empty()) areas.push_back(bar);
    std::ranges::copy(bossAreas(), std::back_inserter(areas));
    if (_boss)
        for (const engine::Rect& part : {_boss->buttonArea(), _boss->flamesArea()})
            if (!part.empty()) areas.push_back(part);
    return areas;
}

void UIWorldMap::fadeLordsUnder(std::span<const engine::Rect> areas, std::span<const engine::Rect> bubbles) {
    // Those faded before come back as they drew: one gone faint under the controls meanwhile, or before, with no plate
    // to name him, comes back faint, not whole.
    const std::vector<MapMarchers::LordPieces> lords =
        _marchers ? _marchers->lords() : std::vector<MapMarchers::LordPieces>{};
    const std::vector<engine::Handle<>> before = std::move(_lordsUnderStrip);
    for (const engine::Handle<>& piece : before) {
        engine::Node* node = piece.get();
        if (!node) continue;
        const auto lord = std::ranges::find_if(
            lords, [node](const MapMarchers::LordPieces& lord) { return lord.figure == node || lord.flag == node; });
        node->setOpacity(lord != lords.end() ? lord->shown : uint8_t(255));
    }
    _lordsUnderStrip.clear();
    // The marchers hear when the lords faded out whole are others than before: a city's plate counts those who show.
    const auto figures = [](const std::vector<engine::Handle<>>& pieces) {
        std::vector<const Node*> found;
        for (const engine::Handle<>& piece : pieces)
            if (piece.get() && piece->name() == MarcherFigureName) found.push_back(piece.get());
        return found;
    };
    const auto told = [&] {
        if (_marchers && figures(before) != figures(_lordsUnderStrip)) _marchers->lordsMadeWay();
    };
    if (!_marchers || (areas.empty() && bubbles.empty())) return told();
    /// A touch no wider than this is an outline's, which no player sees piled.
    constexpr float Sliver = 3;
    /// How far a walker goes at most between two looks: his figure makes way that much ahead.
    constexpr float Step = 8;
    const auto underAny = [](std::span<const engine::Rect> tokens, const engine::Rect& area, float ahead) {
        return !area.empty() && std::ranges::any_of(tokens, [&](const engine::Rect& over) {
            const engine::Rect overlap = area.intersection(over.grown(ahead, ahead));
            return !overlap.empty() && std::min(overlap.size.width, overlap.size.height) > Sliver;
        });
    };
    const auto under = [&](const engine::Rect& area, float ahead) {
        return underAny(areas, area, ahead) || underAny(bubbles, area, ahead);
    };
    // The lord's own teams stay under the plates that stand on the map, the broadcast's bar and the calls' strip, as
    // under the team cards: they draw through them, their plates placed clear of them, or, where a plate finds no room
    // beside them, faint with none, so that the player keeps sight of his own. What stands there on no plate, letters
    // that would cross their heads, they make way for as the others do.
    std::vector<engine::Rect> onPlates = _convene ? _convene->tokenAreas() : std::vector<engine::Rect>{};
    if (const engine::Rect bar = broadcastArea(); !bar.empty()) onPlates.push_back(bar);
    std::vector<engine::Rect> besideOwn(areas.begin(), areas.end());
    std::erase_if(besideOwn, [&onPlates](const engine::Rect& area) {
        return std::ranges::find(onPlates, area) != onPlates.end();
    });
    std::vector<const Node*> own;
    for (int team = 0; team < TeamCount; ++team)
        if (const MapMarcher* marcher = _marchers->find(ArmyId::of(session().gUid, team).value);
            marcher && marcher->node)
            if (const Node* figure = marcher->node->find(MarcherFigureName)) own.push_back(figure);
    const auto figureUnder = [&](const MapMarchers::LordPieces& lord, const engine::Rect& area, float ahead) {
        const bool isOwn = std::ranges::find(own, lord.figure) != own.end();
        return underAny(isOwn ? std::span<const engine::Rect>(besideOwn) : areas, area, ahead) ||
               underAny(bubbles, area, ahead);
    };
    const auto fade = [this](engine::Node* piece) {
        if (!piece) return;
        piece->setOpacity(0);
        _lordsUnderStrip.emplace_back(*piece);
    };
    // Those far from them are passed over at once: a lord's plates stand no higher over his feet than this.
    constexpr float Reach = 240;
    engine::Rect near;
    for (const std::span<const engine::Rect> tokens : {areas, bubbles})
        for (const engine::Rect& area : tokens)
            near = joined(near, area);
    near = near.grown(Reach, Reach);
    // The plates stand clear of the calls by their own placing, the figures walk under them: one under them takes its
    // lord with it. A lord who made way whole, for the calls or the boss as for a bubble, a picture that hides him,
    // takes his plate with him too: left beside where he would draw, it names no one a player finds. It goes only
    // where no lord it names still shows on his spot: a walker there whom it counts at the gate is not one of those,
    // as its count leaves out the lord who made way, and the plate over him would read as his own.
    struct Fading {
        const MapMarchers::LordPieces* lord;
        bool plate;
    };
    std::vector<Fading> fading;
    std::vector<engine::Vec2> shown;
    for (const MapMarchers::LordPieces& lord : lords) {
        if (!lord.figure->visible()) continue;
        const engine::Vec2 spot = lord.figure->position();
        if (!near.contains(lord.figure->toWorld({}))) {
            if (!lord.countedOn) shown.push_back(spot);
            continue;
        }
        const bool bubbled = underAny(bubbles, paintedBounds(*lord.figure), Step) ||
                             (lord.flag && lord.flag->visible() && underAny(bubbles, paintedBounds(*lord.flag), Step));
        const bool plate = lord.plates && lord.plates->visible() && under(drawnBounds(*lord.plates), 0);
        // So does one whose plate found no room where they take its own place over him: the plate gives way only
        // where he does, and no lord stands in sight with no name; but for the lord's own under the bar or the strip,
        // whom the marchers draw faint there.
        if (!plate && !bubbled && !figureUnder(lord, paintedBounds(*lord.figure), Step) &&
            !(lord.flag && lord.flag->visible() && figureUnder(lord, paintedBounds(*lord.flag), Step)) &&
            !figureUnder(lord, lord.nameless, 0)) {
            if (!lord.countedOn) shown.push_back(spot);
            continue;
        }
        fading.push_back({&lord, plate});
    }
    std::vector<const Node*> gone;
    for (const auto& [lord, plate] : fading) {
        fade(lord->figure);
        fade(lord->flag);
        const engine::Vec2 spot = lord->figure->position();
        if (plate || std::ranges::none_of(shown, [&](engine::Vec2 other) { return (other - spot).length() < 1; })) {
            fade(lord->plates);
            gone.push_back(lord->plates);
        }
    }
    // One counted on a plate that went, as a walker at a city's gate on that of its lords, goes where it goes: he is
    // one of those it names, and left in sight he would stand there with no name; over him it would name those who
    // made way, whom no one sees.
    for (const MapMarchers::LordPieces& lord : lords)
        if (lord.countedOn && lord.figure->visible() && lord.figure->opacity() != 0 &&
            std::ranges::find(gone, lord.countedOn) != gone.end()) {
            fade(lord.figure);
            fade(lord.flag);
        }
    told();
}

NoviceMap& UIWorldMap::layNoviceMap(engine::Callback taken) {
    _noviceMap.removeChildren();
    return _noviceMap.addChild(engine::make<NoviceMap>(std::move(taken), *this));
}

void UIWorldMap::guideOnce() {
    DispatchEvent(GameEvent_NoviceMapGuide);
}

void UIWorldMap::pickTeam(int team) {
    // A card left empty because the lord's level has yet to open its team tells him at which level it opens, and is
    // no team to pick.
    if (getTeamCount(team) == 0 && isFormationLocked(team)) return CreateTipAction(formationUnlockText(team));
    _moves->pickTeam(team);
}

void UIWorldMap::refillTeam(int team) {
    _moves->refillTeam(team);
}

void UIWorldMap::showTeam(engine::Callback fun) {
    _teamSpcace = drawTeamTip(*this, GetMapData()._HuiFuCount, [this, fun = std::move(fun)](bool accepted) mutable {
        if (!accepted) return DispatchEvent(GameEvent_UIFog, 0);
        const int team = GetMapData().g_teamId - 1;
        request<msg::FormationUse>({.kind = FormationUseKind::MapTeam, .teamIndex = uint8_t(team)});
        velmora::refillTeam(team, whileOpen(), std::move(fun));
        hideUI(false);
    });
}

void UIWorldMap::updateTeamEvent() {
    if (!GetNetSystem().isConnected(Connection::Map)) return;
    for (int team = 1; team <= TeamCount; ++team) {
        const int full = getTeamCount(team);
        auto& button = bind<Button>(fmt::format("_teamButton{}", team));
        auto& add = bind<Button>(fmt::format("_addButton{}", team));
        auto& head = bind<Sprite>(fmt::format("_teamHead{}", team));
        auto& count = bind<Text>(fmt::format("_soldierCountLabel{}", team));
        // An empty team takes no touches, but for one whose formation is not open yet: its card says why.
        button.setTouchable(full > 0 || isFormationLocked(team));
        add.setTouchable(full > 0);
        add.setVisible(full > 0);
        if (full == 0) {
            head.setImage("null.png");
            const auto empty = fmt::format("#UI_gzdt_duiwukuang{}.png", team - 1);
            button.setImages(empty, empty);
            count.setString("0/0");
            continue;
        }
        button.setImages("#UI_gzdt_duiwu.png", "#UI_gzdt_duiwu.png");
        // A team that has just been given heroes comes onto the map at the camp.
        if (team > 1 && _marchers && !_marchers->find(ArmyId::of(session().gUid, team - 1).value)) addOwnTeam(team - 1);
        const CharacterRow* hero = tables()._CharacterDataManager.find(GetMapData().g_teamHeadId[team]);
        head.setImage(hero ? GetArmyIconName(*hero) : "null.png");
        const int now = GetMapData()._CurrentSoldierTeam[team - 1].value_or(0);
        count.setString(fmt::format("{}/{}", now, full));
    }
}

void UIWorldMap::createMapState() {
    const bool war = GetMapData().gMapState == 1;
    const int phase = war ? 2 : 1;
    _stateButton.setImages(fmt::format("#UI_gzdt_zhuangtai{}_1.png", phase),
                           fmt::format("#UI_gzdt_zhuangtai{}_2.png", phase),
                           fmt::format("#UI_gzdt_zhuangtai{}_2.png", phase));
    setImage("_stateTextSprite", fmt::format("#UI_gzdt_zhuangtai{}.png", phase));
    showStateAni();
    _periodCountdown.emplace(_mapStateTimeLabel);
    _periodCountdown->start(periodEnd());
    updateJyState();
}

void UIWorldMap::foldRecruit() {
    // The refill hint under the cards would go out past the window's edge, as a bare end of itself beside the add
    // buttons that stay: it leaves as the cards go, and comes back once they are in.
    if (!_recruitSlide.outOfView()) _formationDes.setVisible(false);
    _recruitSlide.toggle();
}

void UIWorldMap::recruitMoveCallBack() {
    const bool out = _recruitSlide.outOfView();
    _formationDes.setVisible(!out);
    bind<Button>("_recruitArrowButton")
        .setImages(out ? "UI_zim_shensuo2_1.png" : "UI_zim_shensuo1_1.png",
                   out ? "UI_zim_shensuo2_2.png" : "UI_zim_shensuo1_2.png");
}

void UIWorldMap::showStateAni() {
    if (!_stateAni)
        _stateAni = CreateAnimation(_stateButton, StateEffect, "animation0",
                                    {.position = StateEffectPlace, .loop = true, .zOrder = -1});
    if (_stateAni) _stateAni->setVisible(GetMapData().gMapState == 1);
}

/// A phase that has a minute left turns with its banner, over whatever screen is up by then. Repeated pushes of the
/// same minute schedule it once.
void UIWorldMap::schedulePhaseBanner() {
    const WarPhase& s = GetMapData();
    if (s.gMapTime != BannerLead) {
        _bannerScheduled = false;
        return;
    }
    if (std::exchange(_bannerScheduled, true)) return;
    const bool war = s.gMapState == 1;
    Node& scene = engine::director().scene();
    scene.after(float(BannerLead), [&scene, war] {
        playAniAndRemove(scene, engine::director().visibleSize().center(),
                         war ? "T_gz_jieshutx.csb" : "T_gz_kaiqitx.csb");
    });
}

void UIWorldMap::updateJyState() {
    _prisonCountdowns.clear();
    for (int team = 1; team <= TeamCount; ++team) {
        auto& mark = bind<Button>(fmt::format("_jyButton{}", team));
        const int64_t release = GetMapData().g_teamPrisonTime[team];
        mark.setVisible(release > 0 && release > engine::wallClock().now());
        if (!mark.visible()) continue;
        auto& countdown =
            *_prisonCountdowns.emplace_back(std::make_unique<Countdown>(bind<Text>(fmt::format("_jyTime{}", team))));
        countdown.start(release, [&mark] { mark.setVisible(false); });
    }
}

void UIWorldMap::showPrison(int team) {
    const int side = GetMapData().g_teamPrisonSide[team];
    if (side < 0 || side >= int(PrisonSites.size())) return;
    _camera->moveTo(PrisonSites[size_t(side)], false);
}

/// A captive lord is shown his captors' prison; a free one the city of his active team.
void UIWorldMap::centreOnLord() {
    const WarTeams& teams = GetMapData();
    if (teams.activePrisonTime() > 0) {
        showPrison(teams.g_teamId);
        return;
    }
    const MapMarcher* own = _marchers->player();
    if (!own || !own->city) return;
    const Vec2 from = getInnerMapPos();
    centreOnOwnCity(*own->city, false);
    foldFromLord(*own, (_ownView ? _ownView->at : from) - from);
}

void UIWorldMap::foldFromLord(const MapMarcher& own, Vec2 by) {
    // A tap on his head asks to see him: where the world's edge holds his city under the team cards, so that his
    // figure or his plate stays under them wherever the view goes, they fold out of his way as their arrow folds them.
    if (!own.nodeAni || !guide::tutorialOver(session().gGuideStep) || _recruitSlide.outOfView()) return;
    const engine::Rect cards = drawnBounds(_recruitSlide.panel());
    std::vector<engine::Rect> seen{drawnBounds(*own.nodeAni), _marchers->ownPlatePlace(own)};
    const bool under = std::ranges::any_of(seen, [&](engine::Rect part) {
        part.origin = part.origin + by;
        return std::ranges::any_of(mapControls(), [&](const engine::Rect& control) {
            return cards.contains(control.center()) && overlaps(part, control);
        });
    });
    if (under) foldRecruit();
}

void UIWorldMap::centreOnOwnCity(const CityView& city, bool instant, LordInSight lord) {
    const Vec2 to = ownViewOn(city, instant, lord);
    if (instant)
        _camera->glideTo(to, true);
    else
        glideOwnView(to);
    _ownView = OwnView{&city, to, _camera->touches(), engine::director().windowArea(), platesOverMap(), lord};
}

Vec2 UIWorldMap::ownViewOn(const CityView& city, bool instant, LordInSight lord) {
    // The way is weighed from the strip's own room, which it keeps clear of the controls beside it.
    if (_convene) {
        _convene->backToRoom();
        _convene->keepClearOf(cornerControls(), {{}, engine::director().visibleSize()});
    }
    const std::optional<OwnLord> own = lord == LordInSight::Kept ? lordIn(city) : std::nullopt;
    const Vec2 way = ownCityView(city, own ? &*own : nullptr), to = _camera->bounded(way);
    // The strip and the map move together, as one piece.
    if (_convene) _convene->standAside(to.x - way.x, instant ? 0 : MapCamera::MoveSeconds);
    return to;
}

std::optional<UIWorldMap::OwnLord> UIWorldMap::lordIn(const CityView& city) {
    const MapMarcher* own = _marchers ? _marchers->player() : nullptr;
    if (!own || own->city != &city || own->marching || !own->node || !own->node->visible()) return std::nullopt;
    // Kept round his figure, so that he reads apart from the controls rather than pressed against one.
    constexpr float Gap = 4;
    OwnLord lord{paintedBounds(*own->node).grown(Gap, Gap), {}};
    if (lord.figure.size.width <= 2 * Gap) return std::nullopt;
    for (const engine::Node* name : std::initializer_list<const engine::Node*>{city.nameLabel, city.sideNode})
        if (name && name->visible()) lord.camp.push_back(drawnBounds(*name));
    return lord;
}

std::vector<engine::Rect> UIWorldMap::platesOverMap() const {
    std::vector<engine::Rect> plates = bossAreas();
    // The calls' plate as far as it reaches for the calls that show: fewer calls take less of the view.
    if (_convene) std::ranges::copy(_convene->tokenAreas(), std::back_inserter(plates));
    return plates;
}

std::vector<engine::Rect> UIWorldMap::mapPictures(Vec2 by, bool inked) const {
    std::vector<engine::Rect> pictures;
    if (!_map->layers.cityLayer) return pictures;
    for (const auto& child : _map->layers.cityLayer->children()) {
        if (!child->visible()) continue;
        // A prison's picture is the button itself: its name plate beside it reads as a name does.
        const engine::Rect area = child->name().starts_with("_cityPicture")
                                      ? inked ? paintedBounds(*child) : drawnBounds(*child)
                                  : child->name().starts_with("_prison") ? child->worldBounds()
                                                                         : engine::Rect{};
        if (!area.empty()) pictures.push_back({area.origin + by, area.size});
    }
    return pictures;
}

Vec2 UIWorldMap::ownCityView(const CityView& city, const OwnLord* lord) const {
    const Vec2 centred = _camera->centring(float(city.base->x), float(city.base->y));
    const std::vector<engine::Rect> plates = platesOverMap();
    if (!_map->layers.cityLayer || !_map->layers.nameLayer || (plates.empty() && !lord)) return centred;
    const auto covered = [](const engine::Rect& area, std::span<const engine::Rect> over) {
        return std::ranges::any_of(over, [&area](const engine::Rect& one) { return overlaps(area, one); });
    };
    // The names that read clear are weighed to the window's edges, the bars beside the field among it, where the world
    // and the controls stand; how far the view may go for them is the field's.
    const engine::Size size = engine::director().visibleSize();
    const engine::Rect window = wholeWindow();
    // What the map draws, where it would stand once the view is centred.
    const Vec2 by = centred - getInnerMapPos();
    const auto there = [&by](const engine::Rect& area) { return engine::Rect{area.origin + by, area.size}; };
    const std::vector<engine::Rect> controls = viewControls();
    // The lord's figure, with his city's name and flag, where his figure would stand under a control there or past the
    // window's edge, as where the world's edge holds his camp under the team cards: the ways that take him into the
    // open are weighed among those that clear the pictures, in the same search.
    std::vector<engine::Rect> figure, camp;
    if (lord) {
        const engine::Rect at = there(lord->figure);
        if (at.intersection(window) != at || covered(at, controls)) {
            figure.push_back(at);
            std::ranges::transform(lord->camp, std::back_inserter(camp), there);
        }
    }
    // The room that the calls' strip keeps for five calls, where it stands now.
    std::vector<engine::Rect> room;
    if (_convene && !figure.empty())
        if (const engine::Rect area = _convene->roomArea(); !area.empty()) room.push_back(area);
    // A palace at the window's edge may go out past it, as one half under the top bar goes wholly under it; the view
    // may go further to take the lord round a team's card.
    const engine::Size near{size.width / 4, size.height / 4};
    const engine::Size reach = figure.empty() ? near : engine::Size{size.width / 2, size.height / 2};
    // Of the pictures only those that a shift within reach may bring under a plate.
    std::vector<engine::Rect> pictures = mapPictures(by), inked = mapPictures(by, true);
    for (std::vector<engine::Rect>* weighed : {&pictures, &inked})
        std::erase_if(*weighed, [&](const engine::Rect& picture) {
            const engine::Rect reached = picture.grown(reach.width, reach.height);
            return !covered(reached, plates) && !covered(reached, room);
        });
    const bool makesWay =
        std::ranges::any_of(pictures, [&](const engine::Rect& picture) { return covered(picture, plates); });
    if (!makesWay && figure.empty()) return centred;
    // The names that read clear there stay clear of every control: the view never takes one under the top bar or a
    // team's card to bring a palace from under a plate. One that stands wholly clear stays wholly clear; one that a
    // control touches no deeper than a sliver, as an outline, is touched no deeper.
    /// A name that a control touches no deeper than this still reads.
    constexpr float Sliver = 3;
    std::vector<engine::Rect> names;
    for (const auto& child : _map->layers.nameLayer->children())
        if (child->visible() && child->name().starts_with("_cityLabel")) names.push_back(drawnBounds(*child));
    for (const auto& child : _map->layers.cityLayer->children())
        if (child->visible() && child->name().starts_with("_prison"))
            for (const auto& part : child->children())
                if (part->visible() && part->name().starts_with("_prisonPlate")) names.push_back(drawnBounds(*part));
    // One under a plate there, which makes way while it lies under it, keeps clear of the other controls.
    std::vector<engine::Rect> others = controls;
    std::erase_if(others, [&plates](const engine::Rect& control) {
        return std::ranges::any_of(
            plates, [&control](const engine::Rect& plate) { return plate.grown(1, 1).contains(control.center()); });
    });
    std::vector<engine::Rect> kept, keptOfOthers, readNow;
    // One wholly clear where the view stands now stays wholly clear too.
    for (const engine::Rect& now : names) {
        const engine::Rect name = there(now);
        if (!overlaps(name, window)) continue;
        if (!covered(now, controls)) readNow.push_back(name);
        const engine::Rect inner = name.grown(-Sliver, -Sliver);
        if (!covered(name, controls) || !covered(now, controls))
            kept.push_back(name);
        else if (!covered(inner, controls))
            kept.push_back(inner);
        else if (!covered(name, others) || !covered(now, others))
            keptOfOthers.push_back(name);
        else if (!covered(inner, others))
            keptOfOthers.push_back(inner);
    }
    const auto far = [&reach](std::span<const engine::Rect> from) {
        return [from, &reach](const engine::Rect& name) {
            return std::ranges::none_of(from, [&](const engine::Rect& control) {
                return overlaps(name.grown(reach.width, reach.height), control);
            });
        };
    };
    std::erase_if(kept, far(controls));
    std::erase_if(keptOfOthers, far(others));
    std::erase_if(readNow, far(controls));
    // The shortest way lies where an edge of a picture comes beside an edge of a plate, or an edge of a name meets an
    // edge of a control, across and up.
    /// Kept between a picture and a plate, so that the two read apart.
    constexpr float Gap = 4;
    std::vector<float> across{0}, up{0};
    const auto meet = [&](const engine::Rect& moving, const engine::Rect& still, float gap) {
        across.push_back(still.left() - gap - moving.right());
        across.push_back(still.right() + gap - moving.left());
        up.push_back(still.bottom() - gap - moving.top());
        up.push_back(still.top() + gap - moving.bottom());
    };
    for (const std::vector<engine::Rect>* weighed : {&pictures, &inked})
        for (const engine::Rect& picture : *weighed)
            for (const std::vector<engine::Rect>* over : {&plates, &std::as_const(room)})
                for (const engine::Rect& plate : *over)
                    meet(picture, plate, Gap);
    using Keeping = std::pair<const std::vector<engine::Rect>*, const std::vector<engine::Rect>*>;
    for (const auto& [keeping, from] : {Keeping{&kept, &controls}, Keeping{&keptOfOthers, &others}})
        for (const engine::Rect& name : *keeping)
            for (const engine::Rect& control : *from)
                if (overlaps(name.grown(reach.width, reach.height), control)) meet(name, control, 0);
    // The lord comes beside a control or inside the window's edge, his city's name and flag with him, or they go on
    // wholly past the edge.
    std::vector<float> lordAcross, lordUp;
    for (const std::vector<engine::Rect>* parts : {&figure, &camp})
        for (const engine::Rect& part : *parts) {
            for (const engine::Rect& control : controls)
                if (overlaps(part.grown(reach.width, reach.height), control)) {
                    lordAcross.insert(lordAcross.end(), {control.left() - part.right(), control.right() - part.left()});
                    lordUp.insert(lordUp.end(), {control.bottom() - part.top(), control.top() - part.bottom()});
                }
            lordAcross.insert(lordAcross.end(), {window.left() - part.left(), window.right() - part.right()});
            lordUp.insert(lordUp.end(), {window.bottom() - part.bottom(), window.top() - part.top()});
        }
    for (const engine::Rect& name : camp) {
        lordAcross.insert(lordAcross.end(), {window.left() - name.right(), window.right() - name.left()});
        lordUp.insert(lordUp.end(), {window.bottom() - name.top(), window.top() - name.bottom()});
    }
    std::ranges::copy(lordAcross, std::back_inserter(across));
    std::ranges::copy(lordUp, std::back_inserter(up));
    for (std::vector<float>* axis : {&across, &up, &lordAcross, &lordUp}) {
        std::ranges::sort(*axis);
        axis->erase(std::unique(axis->begin(), axis->end()), axis->end());
    }
    std::vector<Vec2> shifts;
    for (const float x : across)
        for (const float y : up)
            // Past the pictures' reach, only as far as takes the lord beside a control or an edge.
            if ((std::abs(x) <= near.width ||
                 (std::abs(x) <= reach.width && std::ranges::binary_search(lordAcross, x))) &&
                (std::abs(y) <= near.height || (std::abs(y) <= reach.height && std::ranges::binary_search(lordUp, y))))
                shifts.push_back({x, y});
    const auto nearBy = [&near](Vec2 shift) {
        return std::abs(shift.x) <= near.width && std::abs(shift.y) <= near.height;
    };
    const auto key = [](Vec2 shift) { return std::tuple(shift.x * shift.x + shift.y * shift.y, shift.x, shift.y); };
    std::ranges::sort(shifts, {}, key);
    const auto moved = [](const engine::Rect& area, Vec2 shift) {
        return engine::Rect{area.origin + shift, area.size};
    };
    // Where no way takes every picture wholly from under the plates, as where the world's edge or a name by a card
    // holds the view, one that leaves none under a plate deeper than a sliver still shows them all.
    const auto deeper = [](const engine::Rect& picture, std::span<const engine::Rect> over, float depth) {
        return std::ranges::any_of(over, [&](const engine::Rect& plate) {
            const engine::Rect both = picture.intersection(plate);
            return !both.empty() && std::min(both.size.width, both.size.height) > depth;
        });
    };
    // Where the world's edge holds the view inside the window, the calls' strip goes the rest of the way along its
    // row: what comes beside the strip and its tokens moves by the whole shift, what comes beside the rest by the
    // view's part of it.
    const std::vector<engine::Rect> strip = _convene ? _convene->tokenAreas() : std::vector<engine::Rect>{};
    const auto ofStrip = [&strip](const engine::Rect& area) {
        return std::ranges::any_of(
            strip, [&area](const engine::Rect& plate) { return plate.grown(1, 1).contains(area.center()); });
    };
    std::vector<engine::Rect> stillPlates, stripControls, stillControls;
    std::ranges::copy_if(plates, std::back_inserter(stillPlates), std::not_fn(ofStrip));
    for (const engine::Rect& control : controls)
        (ofStrip(control) ? stripControls : stillControls).push_back(control);
    // What of a shift lies past the window's limit, and so the strip's.
    const auto past = [&](Vec2 shift) { return centred + shift - _camera->bounded(centred + shift); };
    std::erase_if(shifts, [&](Vec2 shift) {
        const Vec2 rest = past(shift);
        return rest.y != 0 || (rest.x != 0 && !(_convene && _convene->mayStandAside(-rest.x)));
    });
    // How many of the names that read clear a shift takes under a control.
    const auto namesLost = [&](Vec2 shift, Vec2 view) {
        return std::ranges::count_if(kept,
                                     [&](const engine::Rect& n) {
                                         return covered(moved(n, shift), stripControls) ||
                                                covered(moved(n, view), stillControls);
                                     }) +
               std::ranges::count_if(keptOfOthers,
                                     [&](const engine::Rect& n) { return covered(moved(n, view), others); });
    };
    // Where the view takes the lord into the open, it scrolls the names by the centred view under the controls as the
    // player's own drag would: it takes none under that reads where the view stands now.
    const auto readingLost = [&](Vec2 shift, Vec2 view) {
        return std::ranges::count_if(readNow, [&](const engine::Rect& n) {
            return covered(moved(n, shift), stripControls) || covered(moved(n, view), stillControls);
        });
    };
    // The nearest way that takes every picture from under the plates, keeping the names that read clear: where none
    // does, as with five calls and the boss beside the world's edge at a wide window, where a line of chat stands where
    // such a name would go, the nearest of those that take the fewest of them under a control, as the map scrolls
    // under them, while a palace under a plate reads as the plate's. Each picture is weighed by its frame first, whose
    // clear room above the roofs keeps the palace a little way off the plate, and then by what it draws: a plate over
    // that room alone hides nothing of the palace, where a name taken under a control no longer reads.
    // Where the lord stands under a control, of the ways that clear the pictures so and keep the names, the nearest
    // that takes him into the open too and keeps the pictures from the room that the calls' strip keeps for five calls
    // as well, so that the calls to come need not send the view back past them with him under the controls again: his
    // city's name and flag with him where they may; where the window is too low for them between the controls, as at
    // 16:9, wholly past the window's edge that would cut them to a sliver; else cut. Where none does, as at 4:3 by his
    // camp at the world's edge, he stays where the pictures send the view.
    const auto inTheOpen = [&](const engine::Rect& part, Vec2 shift, Vec2 view) {
        const engine::Rect at = moved(part, view);
        return at.intersection(window) == at && !covered(moved(part, shift), stripControls) &&
               !covered(at, stillControls);
    };
    enum class Lord { With, Past, Cut, Anywhere };
    const auto standing = [&](Lord kept, Vec2 shift, Vec2 view) {
        return kept == Lord::Anywhere ||
               (inTheOpen(figure.front(), shift, view) && std::ranges::all_of(camp, [&](const engine::Rect& name) {
                    return kept == Lord::Cut || inTheOpen(name, shift, view) ||
                           (kept == Lord::Past && moved(name, view).intersection(window).empty());
                }));
    };
    std::vector<Lord> ways{Lord::Anywhere};
    if (!figure.empty()) ways.insert(ways.begin(), {Lord::With, Lord::Past, Lord::Cut});
    std::optional<std::pair<std::ptrdiff_t, Vec2>> fewest, fewestInTheOpen;
    for (const std::vector<engine::Rect>* weighed : {&pictures, &inked})
        for (const float depth : {0.f, Sliver})
            for (const Lord kept : ways)
                for (const Vec2 shift : shifts) {
                    const Vec2 view = shift - past(shift);
                    const auto under = [&](const engine::Rect& p) {
                        return deeper(moved(p, shift), strip, depth) || deeper(moved(p, view), stillPlates, depth) ||
                               (kept != Lord::Anywhere && deeper(moved(p, shift), room, depth));
                    };
                    if (kept == Lord::Anywhere && !nearBy(shift)) continue;
                    if (!standing(kept, shift, view) || !std::ranges::none_of(*weighed, under)) continue;
                    const std::ptrdiff_t lost = !makesWay                ? 0
                                                : kept == Lord::Anywhere ? namesLost(shift, view)
                                                                         : readingLost(shift, view);
                    if (lost == 0) return centred + shift;
                    auto& least = kept == Lord::Anywhere ? fewest : fewestInTheOpen;
                    if (!least || lost < least->first) least = std::pair(lost, shift);
                }
    // Where none keeps them all, the lord stays in the open where that takes no more of them under a control.
    if (fewestInTheOpen && (!fewest || fewestInTheOpen->first <= fewest->first))
        return centred + fewestInTheOpen->second;
    if (fewest) return centred + fewest->second;
    // Where no way clears them all, as where a palace above or beside the strip comes under it as another leaves it,
    // the view goes where the least of them lies under the plates, and of those ways where the fewest names that read
    // clear go under a control: not back to the centre, which leaves them deepest under.
    const auto coveredArea = [&](Vec2 shift, Vec2 view) {
        float area = 0;
        const auto add = [&area](const engine::Rect& picture, std::span<const engine::Rect> over) {
            for (const engine::Rect& plate : over)
                if (const engine::Rect both = picture.intersection(plate); !both.empty())
                    area += both.size.width * both.size.height;
        };
        for (const engine::Rect& picture : pictures) {
            add(moved(picture, shift), strip);
            add(moved(picture, view), stillPlates);
        }
        return area;
    };
    std::optional<std::pair<std::pair<float, std::ptrdiff_t>, Vec2>> least;
    for (const Vec2 shift : shifts) {
        if (!nearBy(shift)) continue;
        const Vec2 view = shift - past(shift);
        const auto cost = std::pair(coveredArea(shift, view), namesLost(shift, view));
        if (!least || cost < least->first) least = std::pair(cost, shift);
    }
    return least ? centred + least->second : centred;
}

bool UIWorldMap::picturesUnder(std::span<const engine::Rect> plates) const {
    // A plate that comes over a picture by a sliver sends the view to weigh its way too, as the first call's token at
    // a palace's corner: the way takes it wholly clear where one does. Where the world's edge holds the view, the way
    // that it weighs is where it stands, and it holds.
    return std::ranges::any_of(mapPictures({}), [&plates](const engine::Rect& picture) {
        return std::ranges::any_of(plates, [&picture](const engine::Rect& plate) { return overlaps(picture, plate); });
    });
}

void UIWorldMap::glideOwnView(Vec2 to) {
    const Vec2 from = getInnerMapPos();
    to = _camera->bounded(to);
    if (_camera->moving() || to == from) return _camera->glideTo(to);
    // Where the world's edge holds the view, the strip glides the rest of the way aside beside it: the way is weighed
    // with the strip where it draws in each step, which goes with the view.
    const Vec2 aside = _convene ? _convene->wayLeft() : Vec2{};
    constexpr float Sliver = 3;
    const std::vector<engine::Rect> still = bossAreas(), pictures = mapPictures({}, true);
    const std::vector<engine::Rect> strip = _convene ? _convene->tokenAreas() : std::vector<engine::Rect>{};
    const auto under = [&](const engine::Rect& picture, Vec2 by, Vec2 stripBy) {
        const auto deep = [](const engine::Rect& one, const engine::Rect& other) {
            const engine::Rect both = one.intersection(other);
            return !both.empty() && std::min(both.size.width, both.size.height) > Sliver;
        };
        const engine::Rect there{picture.origin + by, picture.size}, besideStrip{there.origin - stripBy, there.size};
        return std::ranges::any_of(still, [&](const engine::Rect& plate) { return deep(there, plate); }) ||
               std::ranges::any_of(strip, [&](const engine::Rect& plate) { return deep(besideStrip, plate); });
    };
    std::vector<engine::Rect> clear;
    std::ranges::copy_if(pictures, std::back_inserter(clear), [&](const engine::Rect& picture) {
        return !under(picture, {}, {}) && !under(picture, to - from, aside);
    });
    /// A stop of the way: the view's offset there, and how much of its way aside the strip has gone by then.
    struct Stop {
        Vec2 view;
        float aside;
    };
    // Whether the way through these stops, in steps of a unit, takes none of them under a plate.
    const auto clearWay = [&](std::initializer_list<Stop> stops) {
        Stop at{from, 0};
        for (const Stop& stop : stops) {
            const float length = std::max((stop.view - at.view).length(), (stop.aside - at.aside) * aside.length());
            const int steps = int(std::ceil(length));
            for (int step = 1; step <= steps; ++step) {
                const float share = float(step) / float(steps);
                const Vec2 by = at.view + (stop.view - at.view) * share - from;
                const Vec2 stripBy = aside * (at.aside + (stop.aside - at.aside) * share);
                if (std::ranges::any_of(clear,
                                        [&](const engine::Rect& picture) { return under(picture, by, stripBy); }))
                    return false;
            }
            at = stop;
        }
        return true;
    };
    if (clearWay({{to, 1}})) return _camera->glideTo(to);
    // Along one axis and then the other; the strip goes along its row with the view's leg across, and where the
    // world's edge holds the view across, the view takes a part of its other leg beside it, so that the two still
    // move in the same frames.
    std::vector<Stop> vias{{{to.x, from.y}, 1}, {{from.x, to.y}, 0}};
    if (aside != Vec2{} && to.x == from.x)
        for (const float share : {0.5f, 0.25f, 0.125f}) {
            vias.push_back({{to.x, from.y + (to.y - from.y) * share}, 1});
            vias.push_back({{from.x, to.y - (to.y - from.y) * share}, 0});
        }
    for (const Stop& via : vias) {
        if (aside != Vec2{} && to.x == from.x && (via.view == from || via.view == to)) continue;
        if (!clearWay({via, {to, 1}})) continue;
        // One pace over the whole way, as the map and the strip draw against each other.
        const float first = (via.view - from - aside * via.aside).length(),
                    second = (to - via.view - aside * (1 - via.aside)).length();
        const float seconds = MapCamera::MoveSeconds * first / std::max(first + second, 1.f);
        _camera->glideTo(to, via.view, seconds);
        if (_convene && aside != Vec2{})
            _convene->paceAside(via.aside > 0 ? 0 : seconds,
                                via.aside > 0 ? seconds : MapCamera::MoveSeconds - seconds);
        return;
    }
    _camera->glideTo(to);
}

/// A view that the player has left where the map put it follows the plates over it and the window's shape; once he
/// has touched the map, or the view has gone elsewhere, it stays where it is.
void UIWorldMap::watchOwnView() {
    _map->layers.moveLayer->every(StripWatch, [this] {
        if (!_ownView || _camera->moving() || (_convene && _convene->moving())) return;
        // A window that changes its shape carries the view with it, as one widened round the same field does at the
        // world's edge: what moved it then is no touch of the player's.
        const engine::Rect window = engine::director().windowArea();
        if (_camera->touches() != _ownView->touches ||
            (_ownView->window == window && getInnerMapPos() != _ownView->at)) {
            _ownView.reset();
            return;
        }
        std::vector<engine::Rect> plates = platesOverMap();
        if (_ownView->window == window && _ownView->plates == plates) return;
        const bool reshaped = _ownView->window != window;
        _ownView->window = window;
        _ownView->plates = std::move(plates);
        // While what the view shows stays clear of the plates, as calls go or come into the room that earlier ones
        // took, it holds where it stands: it goes only where a plate comes over a picture, never back and forth.
        if (!reshaped && !picturesUnder(_ownView->plates)) return;
        // The boss's figure of health rewrites his plate: the view goes only where the plates or the window send it
        // from where it stands.
        const Vec2 to = ownViewOn(*_ownView->city, false, _ownView->lord);
        if (to != getInnerMapPos()) glideOwnView(to);
        _ownView->at = to;
        _ownView->plates = platesOverMap();
    });
}

void UIWorldMap::checkUpdate() {
    Node& point = bind("_pointPos");
    point.removeChildren();
    if (checkRedPointTip(RedPointType::MapAward))
        CreateAnimation(point, AwardEffect, "animation0", {.position = {21, 23}, .loop = true});
}

} // namespace velmora
