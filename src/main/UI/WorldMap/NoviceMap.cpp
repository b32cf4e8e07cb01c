/*
 * Runs the beginner's map, where the lord's figure walks from stronghold to stronghold and takes
 * each by a fight or, at city 3, by a surrender. Taps arrive as tags in touchEvent(): a city's tag
 * sets _curLevel and opens its panel, and the panel's buttons send their own tags back for the
 * march or the fight. _curLevel is what march(), the fight and battleResult() act on, so it must
 * be set before any of them runs. _sideCity records who holds each city, and _curPlayerCity where
 * the army stands. Both ways of taking a city end in battleResult().
 */
#include "main/UI/WorldMap/NoviceMap.h"

#include "engine/Director.h"
#include "engine/scene/Action.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Text.h"
#include "main/Logic/GameLevel.h"
#include "main/Logic/LevelState.h"
#include "main/NetSystem/MapRequests.h"
#include "main/UI/Arena/UIBattlePvp.h"
#include "main/UI/Framework/Labels.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/WorldMap/MapMarchers.h"
#include "main/UI/WorldMap/MapStage.h"
#include "main/UI/WorldMap/UIWorldMap.h"
#include "main/Utility/Utility.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

constexpr auto NoviceLayout = "csb/changjing/NoviceMap1.csb";
constexpr auto Ground = "meishu/ui/guozhanditu/UI_xsdt_bg.jpg";
constexpr auto BattleState = "csb/texiao/ui/T_gz_zhandouzhuangtai.csb";
constexpr auto BattleFires = "csb/texiao/ui/T_gz_zhandouzhuangtai_0.csb";
constexpr auto Music = "bgm_03";
// The march and fight tags double as the numbers of the panel's buttons, _buildButton_3 and
// _buildButton_1, so changing one means changing the other.
constexpr int GroundTag = 0, FightTag = 1, MarchTag = 3, SurrenderTag = 7;
constexpr int SurrenderCity = 3;
constexpr float PlateHeight = 70;
constexpr int FigureZ = 100, OverTheMap = 200; ///< a city that holds a panel or a box draws over the figure
constexpr float FigureScale = 0.8f;
constexpr float GuideDelay = 0.1f;
/// The box's panel stands left of the city, clear of the screen's top bar.
constexpr engine::Vec2 SurrenderPlace{-650, -370};
/// How far apart two boxes stand: 0 where they meet.
float gapBetween(const engine::Rect& a, const engine::Rect& b) {
    // On each axis at most one of the two differences is positive, and neither is when the boxes
    // overlap there. Boxes 3 apart across and 4 apart upwards are 5 apart.
    const float across = std::max({0.f, a.left() - b.right(), b.left() - a.right()});
    const float up = std::max({0.f, a.bottom() - b.top(), b.bottom() - a.top()});
    return std::hypot(across, up);
}

constexpr auto SurrenderWords = "黄巾渠帅管亥率众来降，愿献北海，从此不再为乱。受其降，城池不战而下。";

std::string flagOf(int country) {
    // Slot 0 of the flags is empty and countries count from 0, so country 0 takes slot 1. A number
    // outside the table throws.
    return std::string(MapStage::SideImages.at(size_t(country + 1)));
}

/// The fight that has just ended was the first team's: the client's count keeps what the replay left of it, which the
/// next refill fills again.
void keepFirstTeamSurvivors() {
    // With no level or no replay at hand there is nothing to count, and the team stays as it was.
    GameLevel* level = GetGameLevel();
    if (const fight::RecordFight* replay = level ? level->driver().replay() : nullptr)
        keepSurvivors(0, replay->record(), replay->calc_result());
}

} // namespace

NoviceMap::NoviceMap(engine::Callback taken, UIWorldMap& owner)
    : View(NoviceLayout), _taken(std::move(taken)), _owner(owner) {
    setName("NoviceMap");
    buildWings();
    buildFigure();
    setImage("_side0", flagOf(GetPlayer()._Country));
    _curLevel = 0;
    // The dots of the roads stay hidden until march() shows those of the road it takes.
    for (int road = 0; road < Roads; ++road)
        for (int dot = 1; dot <= DotsPerRoad; ++dot)
            setShown(fmt::format("dian{}_{}", road, dot), false);
    // Every city starts in the enemy's hands; march() and battleResult() change single entries
    // later.
    _sideCity.fill(YellowTurbans);
    for (int city = 1; city <= Cities; ++city) {
        auto& button = bind<engine::Button>(fmt::format("_level200{}", city));
        // The tag is the one the layout gives the button, and touchEvent() expects it to be
        // FirstLevel plus the city's number.
        onTap(button, [this, tag = button.tag()] { touchEvent(tag); });
    }
    onTap("Panel_1", [this] { touchEvent(GroundTag); });
    onTap("_eventButton3", [this] { touchEvent(SurrenderTag); });

    for (int city = 1; city <= Cities; ++city) {
        auto name = fmt::format("_level200{}", city);
        _guideTargets.add(name, bind<engine::Widget>(name));
    }
    // The panel's buttons and the surrender's confirm button exist only while their box is open,
    // so the guide gets functions that look them up when asked, not references taken now.
    _guideTargets.add("_build.nameSpace._buildButton_1", [this] { return widgetBelow(_build.get(), "_buildButton_1"); })
        .add("_build.nameSpace._buildButton_3", [this] { return widgetBelow(_build.get(), "_buildButton_3"); })
        .add("_eventButton3", bind<engine::Widget>("_eventButton3"))
        .add("_eventcommitButton", [this] { return dynamic_cast<engine::Widget*>(_eventcommitButton.get()); });
}

engine::Vec2 NoviceMap::pointOf(std::string_view name) const {
    // Goes through world space, so a marker nested anywhere in the layout yields a point that the
    // figure, a direct child of the layout, can be moved to.
    return layout().toLocal(bind(name).worldPosition());
}

/// The ground's picture goes on mirrored beside it, as far as a window wider than the ground reaches, over the world
/// map beneath and into the bars beside the field; a tap there is a tap on the ground.
void NoviceMap::buildWings() {
    auto& ground = bind<engine::Panel>("Panel_1");
    const float width = ground.size().width;
    for (const float edge : {0.f, 2 * width}) {
        auto& wing = ground.add<engine::Panel>(ground.size());
        wing.setName("_groundWing");
        wing.setImage(Ground);
        wing.setScale({-1, 1});
        // Mirrored about its left edge, a wing covers the ground to the left of its position. For
        // a ground 1000 wide, the wing at 0 covers -1000 to 0 and the one at 2000 covers 1000 to
        // 2000.
        wing.setPosition({edge, 0});
        onTap(wing, [this] { touchEvent(GroundTag); });
    }
    setReachesWindowEdges(true);
}

void NoviceMap::buildFigure() {
    const PlayerSelfData& lord = GetPlayer();
    engine::Node& figure = layout().add<engine::Node>();
    figure.setZOrder(FigureZ);
    figure.setPosition(pointOf("_qishidian0"));
    _playerNode = &figure;
    // A head id without a table row leaves the figure without its animation; the plate is still
    // built, and march() checks _player before turning it.
    if (const CharacterRow* hero = tables()._CharacterDataManager.find(lord._HeadId)) {
        _player = CreateAnimation(figure, GetWarriorCsbPath(hero->resName), "Walk", {.loop = true, .speed = 0.5f});
        if (_player) _player->setScale({-FigureScale, FigureScale});
    }
    auto& plate = figure.add<engine::Sprite>("#UI_gzdt_wanjiaming.png");
    plate.setName(std::string(MarcherPlateName));
    plate.setPosition({0, PlateHeight});
    plate.setZOrder(2);
    _playerInfoNode = &plate;
    auto& name = plate.add<engine::Text>(lord._UserName, 16, GetCityColor(lord._Country));
    name.setFont(FONT_MSYH);
    name.setPosition({65, 18});
    if (lord._VIPLevel > 0)
        plate.add<engine::Sprite>(fmt::format("#UI_gzdt_vip{}.png", lord._VIPLevel)).setPosition({60, 37});
    // The figure marches and the view scrolls under the controls: the plate finds its place in every frame.
    eachFrame([this](float) { placePlate(); });
}

/// Over the figure, unless that covers the strongholds' or the camp's names and flags, the surrender's marker or the
/// screen's controls: then the shortest way off them.
void NoviceMap::placePlate() {
    if (!_playerInfoNode || !_playerInfoNode->visible()) return;
    const engine::Vec2 over{0, PlateHeight};
    // The plate goes back to its usual place before anything is measured. Otherwise each frame's
    // shift would be added to the last, and the plate would not return once the way is clear.
    _playerInfoNode->setPosition(over);
    std::vector<engine::Rect> obstacles = _owner.mapControls();
    // City 0 is the camp, whose flag is set in the constructor. Pieces that the layout lacks or
    // that are hidden are passed over.
    for (int city = 0; city <= Cities; ++city)
        for (const auto& piece : {fmt::format("_cityName{}", city), fmt::format("_side{}", city)})
            if (const engine::Node* found = layout().find(piece); found && found->visible()) {
                obstacles.push_back(found->worldBounds());
                obstacles.push_back(drawnBounds(*found));
            }
    for (const auto* mark : {"_camp", "_event3"})
        if (const engine::Node* found = layout().find(mark); found && found->visible())
            obstacles.push_back(drawnBounds(*found));
    // An empty box covers nothing and must not push the plate about.
    std::erase_if(obstacles, [](const engine::Rect& area) { return area.empty(); });
    const engine::Rect plate = _playerInfoNode->worldBounds();
    const engine::Vec2 shift = clearShift(std::span(&plate, 1), obstacles, wholeWindow());
    if (shift == engine::Vec2{}) return;
    // The shift is in world units while the position is in the figure's own. Converting two points
    // and taking their difference leaves only the shift, with the figure's place cancelled out.
    _playerInfoNode->setPosition(over +
                                 (_playerNode->toLocal(plate.origin + shift) - _playerNode->toLocal(plate.origin)));
}

void NoviceMap::touchEvent(int tag) {
    if (tag > FirstLevel && tag <= FirstLevel + Cities) {
        // The choice outlives the panel: its buttons close it first and then send a tag that works
        // on this city.
        _curLevel = tag - FirstLevel;
        showBuild();
    } else if (tag == MarchTag) {
        march();
    } else if (tag == FightTag) {
        GlobalLevelState(fight::GlobalLevelState_Stage);
        // The fight's end comes back to the map that opened it, and only while the map lasts.
        OpenUI(UIType_BattleUI_PVP, {.levelId = FirstLevel + _curLevel,
                                     .ended =
                                         [self = engine::Handle<NoviceMap>(this)] {
                                             // The survivors are counted even when the map is
                                             // gone, and before battleResult() closes the battle
                                             // screen that the replay belongs to.
                                             keepFirstTeamSurvivors();
                                             if (self) self->battleResult();
                                         },
                                     .record = fightRecord()});
    } else if (tag == SurrenderTag) {
        showSurrender();
    } else if (tag == GroundTag && _isShowBuild) {
        closeBuild();
    }
}

FightInfo NoviceMap::fightRecord() const {
    const PlayerSelfData& lord = GetPlayer();
    // The enemy's general is the first placement of the level, so each level that can be fought
    // needs at least one row here.
    const PVPPlacement& first = tables()._PVPLevelConfigDataManager.at(FirstLevel + _curLevel).front();
    return FightInfo{
        .attacker = {.vip = lord._VIPLevel,
                     .name = lord._UserName,
                     .level = lord._Level,
                     .side = lord._Country,
                     .headid = lord._HeadId},
        .defender = {.vip = 1,
                     .name = tables()._CharacterDataManager.at(first._WuJiangTableID).name,
                     .level = first._Level,
                     .side = YellowTurbans,
                     .headid = first._WuJiangTableID},
    };
}

void NoviceMap::showBuild() {
    if (_isShowBuild) return;
    const bool standsHere = _curPlayerCity == _curLevel;
    // The army stands in a city the lord already holds, so there is nothing left to offer.
    if (standsHere && _sideCity[size_t(_curLevel)] == GetPlayer()._Country) return;

    auto panel = engine::make<View>("UIMapBuildInfo.csb");
    View& build = *panel;
    // The layout's six buttons are hidden first; only those passed to offer() can come back.
    for (int number = 1; number <= 6; ++number)
        build.setShown(fmt::format("_buildButton_{}", number), false);
    const auto offer = [this, &build](int number, bool shown) {
        auto& button = build.bind<engine::Button>(fmt::format("_buildButton_{}", number));
        button.setVisible(shown);
        button.setTag(number);
        // The panel closes before the action runs, so the figure's plate and the screen's controls
        // are back when the march or the fight begins.
        build.onTap(button, [this, number] {
            closeBuild();
            touchEvent(number);
        });
    };
    // march() sets the army's city and MarchedTo together, so the fight takes the march's place as
    // soon as the march is ordered. That is why both buttons can share one spot below.
    const bool besieged = _sideCity[size_t(_curLevel)] == MarchedTo;
    offer(MarchTag, !besieged);
    offer(FightTag, standsHere);
    // Here the first button fights for the stronghold rather than watching a battle.
    build.setText("_buildButton_1", "攻寨");
    // The panel's one button stands beside its city, on open ground that the map's layout keeps for it.
    const engine::Vec2 beside =
        build.layout().size().center() + bind(fmt::format("_buildPlace{}", _curLevel)).position();
    for (const int shown : {MarchTag, FightTag})
        build.bind(fmt::format("_buildButton_{}", shown)).setPosition(beside);
    build.setText("_cityNameText", bind<engine::Text>(fmt::format("_cityName{}", _curLevel)).string());
    build.setText("_buildText4", "");
    // A stronghold that the lord's army stands before is at war.
    build.setImage("_cityStateImage", besieged ? "#UI_gzdt_zhanzheng.png" : "#UI_gzdt_heping.png");
    // Taps on the panel stop here; on the ground beneath they would close it.
    build.bind<engine::Widget>("bg").setSwallowTouches(true);
    build.setShown("_warPanel", false);
    engine::Node& city = bind(fmt::format("UI_sx_cheng{}", _curLevel));
    // A stronghold is its walls with its name under them.
    const auto strongholdAt = [this](int number) {
        return joined(drawnBounds(bind(fmt::format("UI_sx_cheng{}", number))),
                      drawnBounds(*bind(fmt::format("_cityName{}", number)).parent()));
    };
    // The strongholds are measured before the panel becomes a child of the city, so its pictures
    // cannot count as part of the walls.
    const engine::Rect own = strongholdAt(_curLevel);
    std::vector<engine::Rect> others;
    for (int other = 1; other <= Cities; ++other)
        if (other != _curLevel) others.push_back(strongholdAt(other));
    city.setZOrder(OverTheMap);
    // The panel is attached before its heading and buttons are measured, because their place on
    // the screen follows from the city's.
    _build = &city.addChild(std::move(panel), 50);
    // The name and state over the city make way for the screen's controls, the other strongholds and the camp, the
    // surrender offered at city 3, the city's own walls and name and the button.
    auto obstacles = _owner.panelObstacles();
    for (int other = 1; other <= Cities; ++other)
        if (other != _curLevel) obstacles.push_back(drawnBounds(bind(fmt::format("UI_sx_cheng{}", other))));
    for (const auto* mark : {"_camp", "_event3"})
        obstacles.push_back(drawnBounds(bind(mark)));
    obstacles.push_back(own);
    for (const int shown : {MarchTag, FightTag})
        obstacles.push_back(drawnBounds(build.bind(fmt::format("_buildButton_{}", shown))));
    engine::Node& heading = build.bind("_buildInfoPanel");
    std::vector<engine::Rect> parts;
    for (const auto& part : heading.children())
        if (const engine::Rect drawn = drawnBounds(*part); !drawn.empty()) parts.push_back(drawn);
    // Nearer another stronghold than its own, the name would read as that one's: it stands where its own is nearest.
    const engine::Rect plate = drawnBounds(*heading.children().front());
    // The test is strict: a heading 20 from its own stronghold and 35 from the nearest other
    // passes, while equal distances fail.
    const auto nearOwn = [&](engine::Vec2 shift) {
        const engine::Rect at{plate.origin + shift, plate.size};
        return std::ranges::all_of(
            others, [&](const engine::Rect& other) { return gapBetween(at, own) < gapBetween(at, other); });
    };
    const engine::Rect window = wholeWindow();
    const auto near = shiftClear(parts, obstacles, window, window.size, nearOwn);
    // If no clear place is also nearest its own stronghold, the heading settles for the shift that
    // clearShift() finds without that condition.
    heading.setPosition(heading.position() + (near ? *near : clearShift(parts, obstacles, window)));
    _isShowBuild = true;
    _playerInfoNode->setVisible(false);
    _owner.hideUI(true);
}

void NoviceMap::closeBuild() {
    _isShowBuild = false;
    _owner.hideUI(false);
    _playerInfoNode->setVisible(true);
    // The handle is emptied before the node goes, and the parent is read before remove() detaches
    // the panel. Order 0 puts the city back under the figure.
    if (auto build = std::exchange(_build, nullptr)) {
        build->parent()->setZOrder(0);
        build->remove();
    }
}

void NoviceMap::march() {
    const int city = _curLevel;
    // Covers a call before a city was chosen, when _curLevel is still 0, and a march to where the
    // army already stands.
    if (city < 1 || city > Cities || _curPlayerCity == city) return;
    // The figure turns the other way for city 3 only.
    if (_player) _player->setScale({city == SurrenderCity ? FigureScale : -FigureScale, FigureScale});
    // A walk still under way is dropped, and the new one starts from wherever the figure is.
    _playerNode->stopActions();
    // The road to a city bears the city's number less one: for city 2 the figure goes to the bend
    // _guaidian1 and then to _qishidian2.
    _playerNode->run(
        engine::act::sequence(engine::act::moveTo(LegSeconds, pointOf(fmt::format("_guaidian{}", city - 1))),
                              engine::act::moveTo(LegSeconds, pointOf(fmt::format("_qishidian{}", city)))));
    for (int dot = 1; dot <= DotsPerRoad; ++dot) {
        const auto name = fmt::format("dian{}_{}", city - 1, dot);
        setShown(name, true);
        // Dot 1 goes out after one second, dot 2 after two and so on, so the trail shortens from
        // its start.
        after(float(dot), [this, name] { setShown(name, false); });
    }
    // The army counts as arrived at once, while the figure is still walking; a tap on the city
    // already offers the fight.
    _curPlayerCity = city;
    _sideCity[size_t(city)] = MarchedTo;
    // Only one stronghold shows battle effects at a time, so those of the last march go first.
    if (_stateAni) _stateAni->remove();
    if (_stateAni1) _stateAni1->remove();
    _stateAni = &Animation::playAt(bind(fmt::format("_zhuangtai{}", city)), BattleState, "animation0", {.loop = true});
    _stateAni1 = &Animation::playAt(bind(fmt::format("UI_sx_cheng{}", city)), BattleFires, "animation0",
                                    {.loop = true, .zOrder = -1});
}

void NoviceMap::battleResult() {
    CloseUI(UIType_BattleUI_PVP, Closing::AtOnce);
    if (auto ani = std::exchange(_stateAni, nullptr)) ani->remove();
    if (auto ani = std::exchange(_stateAni1, nullptr)) ani->remove();
    const int city = _curLevel;
    // Without a valid city nothing is taken, though the battle screen and the effects are gone by
    // then.
    if (city < 1 || city > Cities) return;
    const int country = GetPlayer()._Country;
    // The outcome is not looked at here: the end of the fight, or the accepted surrender, hands
    // the city to the lord.
    _sideCity[size_t(city)] = country;
    setImage(fmt::format("_side{}", city), flagOf(country));
    if (engine::Node* marker = layout().find(fmt::format("_event{}", city))) marker->setVisible(false);
    if (_taken) _taken();
    if (city < SurrenderCity) {
        // The guide goes on a moment later, not within this call.
        after(GuideDelay, [this] { _owner.guideOnce(); });
        PlayMusic1(Music);
    } else if (city == Cities) {
        PlayMusic1(Music);
        // Taking the last city ends the map. It removes itself as the very last step, since
        // nothing here may be touched afterwards.
        remove();
    }
}

void NoviceMap::showSurrender() {
    if (_surrender) return;
    auto box = engine::make<View>("EventLayer.csb");
    View& shown = *box;
    shown.setText("Text_1", "受降");
    shown.setText("_commitButton1", "受降");
    shown.setImage("_itemImage", "UI_gzdt_huangjin.png");
    shown.setText("_itemNum", "黄巾来降");
    shown.setText("_eventDesText", SurrenderWords);
    shown.setPosition(SurrenderPlace);
    // As the world map's event box: a tap beside it puts it away, and the offer stands.
    shown.onTap("_bgLayer", [this] { closeSurrender(); });
    auto& confirm = shown.bind<engine::Button>("_commitButton1");
    // The guide finds the confirm button through this member, which the constructor's lookup reads
    // anew each time.
    _eventcommitButton = &confirm;
    shown.onTap(confirm, [this] {
        setShown("_event3", false);
        closeSurrender();
        // battleResult() takes the city in _curLevel, and the last one tapped may be another, so
        // city 3 is set first.
        _curLevel = SurrenderCity;
        battleResult();
    });
    engine::Node& city = bind(fmt::format("UI_sx_cheng{}", SurrenderCity));
    city.setZOrder(OverTheMap);
    _surrender = &city.addChild(std::move(box), 60);
}

void NoviceMap::closeSurrender() {
    // As in closeBuild(), the handle is emptied first, so a second call does nothing.
    if (auto box = std::exchange(_surrender, nullptr)) {
        box->parent()->setZOrder(0);
        box->remove();
    }
}

bool NoviceMap::closeOwnBox() {
    // One box goes at each call, the surrender before the panel. The result tells the caller
    // whether there was one to close.
    if (_surrender) {
        closeSurrender();
        return true;
    }
    if (!_build) return false;
    closeBuild();
    return true;
}

} // namespace velmora
