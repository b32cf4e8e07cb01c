#include "main/UI/WorldMap/MapBossPanel.h"

#include "app/config/Edition.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/Text.h"
#include "main/Config/DataConstDefine.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/UI/Framework/Tips.h"
#include "main/UI/Navigation/Navigation.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/War/UIBossEventLayer.h"
#include "main/Utility/Animation.h"

namespace velmora {
namespace {

constexpr int LivingBoss = MapEventRow::LivingBoss, DeadBoss = MapEventRow::DeadBoss;
constexpr double ShownFrom = 20; ///< below this share of its health the boss's figure is not written
/// The boss's name and health, or the count or word that stands in their place, which stand on a plate of their own.
constexpr const char* PlateParts[] = {"_bossStateText", "_boosBarHpBg", "_bossHpBar",
                                      "_bossHpText",    "_bossTime",    "_bossTimeDown"};
/// As dark as the plate of the calls to arms beside them.
constexpr engine::Color Tray{48, 24, 12, 180};
constexpr std::string_view PlateName = "_bossPlate";
/// Between the plate's edge and what it holds, above and below: across it is as wide as the health bar, so that the
/// calls to arms beside it keep their room.
constexpr float PlateMargin = 2;
/// The boss's round button stands on a tray of its own, of the plate's colour, just above the plate: round it the
/// walls of a city under it would show, piled with it.
constexpr const char* TrayParts[] = {"_boosButton"};
constexpr std::string_view TrayName = "_bossButtonTray";
/// In place of the count on the plate of a boss that has come where the lord's fog hides it.
constexpr const char* UnderFog = "尚在迷雾之中";

/// Puts parts of the boss's panel on a plate of the panel's, where they stood, with so much room round them.
engine::Handle<engine::Panel> layPlate(View& screen, std::span<const char* const> names, std::string_view name,
                                       engine::Vec2 margin) {
    engine::Node& panel = screen.bind("_boosHpBg");
    // The screen's layout outlives the map's panels: a plate laid at an earlier opening stays.
    if (auto* laid = dynamic_cast<engine::Panel*>(panel.childByName(name))) return *laid;
    std::vector<engine::Node*> parts;
    engine::Rect area;
    for (const char* part : names) {
        engine::Node& node = screen.bind(part);
        area = joined(area, toLayer(panel, node.worldBounds()));
        parts.push_back(&node);
    }
    auto& plate = panel.add<engine::Panel>(area.grown(margin.x, margin.y).size, Tray);
    plate.setName(std::string(name));
    plate.setPosition(area.origin - margin);
    for (engine::Node* part : parts) {
        // A part held by another part goes with it.
        bool held = false;
        for (const engine::Node* up = part->parent(); up && up != &panel; up = up->parent())
            held = held || std::ranges::find(parts, up) != parts.end();
        if (held) continue;
        const engine::Vec2 at = part->parent()->toWorld(part->position());
        part->reparent(plate);
        part->setPosition(plate.toLocal(at));
    }
    return plate;
}

} // namespace

MapBossPanel::MapBossPanel(MapContext& map, View& screen, bool& promised, Callbacks callbacks)
    : _map(map), _screen(screen), _coming(screen.bind<engine::Text>("_bossTimeDown"), numberToTime),
      _flames(CreateAnimation(screen.bind("_boosHpBg"), "csb/texiao/ui/T_u_heisehuoyan.csb", "animation0",
                              {.position = {0, 35}, .loop = true, .zOrder = -1})),
      _plate(layPlate(screen, PlateParts, PlateName, {0, PlateMargin})),
      _tray(layPlate(screen, TrayParts, TrayName, {PlateMargin, PlateMargin})), _callbacks(std::move(callbacks)),
      _promised(promised) {
    if (_flames) _flames->setName(std::string(BossFlamesName));
    screen.onTap("_boosButton", [this] {
        const MapEvent* fogged = nullptr;
        for (const auto& [guid, event] : GetMapData()._eventList) {
            if (event.typeId != LivingBoss && event.typeId != DeadBoss) continue;
            if (_map.fog.openCitys.contains(event.cityId))
                return void(OpenUI(UIType_UIBossEventLayer, {.event = event}));
            fogged = &event;
        }
        // A boss under the fog is out of reach, as its city is: neither its ranks nor a flight to it before the fog
        // round it clears.
        if (fogged) {
            if (const auto city = _map.cities.find(fogged->cityId); city != _map.cities.end() && _callbacks.refuseFog)
                _callbacks.refuseFog(city->second);
            return;
        }
        CreateTipAction("魔王即将降临");
    });
}

engine::Rect MapBossPanel::buttonArea() const {
    const engine::Node& button = _screen.bind("_boosButton");
    for (const engine::Node* up = &button; up; up = up->parent())
        if (!up->visible()) return {};
    return button.inScene() ? paintedBounds(button) : engine::Rect{};
}

engine::Rect MapBossPanel::flamesArea() const {
    if (!_flames || !_flames->shown()) return {};
    engine::Node& panel = *_flames->parent();
    if (_flamesSpan.empty()) {
        // They rise and fall as they burn: what stands clear of them at one frame lies under them at the next.
        const int burning = _flames->getCurrentFrame();
        for (int frame = _flames->getStartFrame(); frame <= _flames->getEndFrame(); ++frame) {
            _flames->setCurrentFrame(frame);
            _flamesSpan = joined(_flamesSpan, toLayer(panel, paintedBounds(*_flames)));
        }
        _flames->setCurrentFrame(burning);
    }
    return panel.toWorldTransform().apply(_flamesSpan);
}

void MapBossPanel::updateBossState() {
    updateParts();
    // The plate shows while the name, the health or a count does: a fallen boss's plate holds only the time left to
    // take his rewards.
    const auto shown = [this](const char* name) {
        const engine::Node& part = _screen.bind(name);
        const auto* text = dynamic_cast<const engine::Text*>(&part);
        return part.visible() && (!text || !text->string().empty());
    };
    if (!_plate) return;
    _plate->setVisible(shown("_bossStateText") || shown("_boosBarHpBg") || shown("_bossTime"));
    fitPlate();
}

void MapBossPanel::fitPlate() {
    engine::Node& panel = *_plate->parent();
    // What draws on the plate now: a part with its holders up to the plate shown, and a text with something to say.
    const auto drawn = [this](const engine::Node& part) {
        for (const engine::Node* up = &part; up && up != _plate.get(); up = up->parent())
            if (!up->visible()) return false;
        const auto* text = dynamic_cast<const engine::Text*>(&part);
        return !text || !text->string().empty();
    };
    engine::Rect held;
    for (const char* name : PlateParts)
        if (const engine::Node& part = _screen.bind(name); drawn(part))
            held = joined(held, toLayer(panel, part.worldBounds()));
    if (held.empty()) return;
    // Only its height follows what it holds; what it holds stays where it stands.
    const engine::Vec2 at = _plate->position();
    const float shift = held.bottom() - PlateMargin - at.y;
    _plate->setPosition({at.x, at.y + shift});
    _plate->setSize({_plate->size().width, held.size.height + 2 * PlateMargin});
    for (const auto& part : _plate->children())
        part->setPosition(part->position() - engine::Vec2{0, shift});
}

void MapBossPanel::updateParts() {
    const WarBoard& global = GetMapData();
    const MapEvent* boss = nullptr;
    bool fogged = false; ///< a living boss stands in a city the lord's fog still covers
    for (const auto& [guid, event] : global._eventList) {
        if (event.typeId != LivingBoss && event.typeId != DeadBoss) continue;
        if (_map.fog.openCitys.contains(event.cityId))
            boss = &event;
        else
            fogged = fogged || event.typeId == LivingBoss;
    }
    _screen.setShown("_boosHpBg", false);
    const auto health = [this](bool shown) {
        for (const char* name : {"_boosBarHpBg", "_bossHpBar", "_bossHpText"})
            _screen.setShown(name, shown);
    };
    if (global._predictData) {
        _screen.setShown("_boosHpBg", true);
        health(false);
        _screen.setShown("_bossTime", true);
        _coming.start(global._predictData->curTime + global._predictData->time);
        _screen.setText("_bossStateText", "魔王降临");
        _promised = true;
        return;
    }
    if (!boss) {
        if (!fogged || (global._bossState && global._bossState->hp <= 0)) return;
        // The boss lives where the fog hides it: its plate stands, with the word of its coming where its health would
        // be, for as long as it lives there, whenever the map is entered.
        _screen.setShown("_boosHpBg", true);
        health(false);
        _coming.stop();
        _screen.setShown("_bossTime", true);
        _screen.setText("_bossStateText", "魔王降临");
        _screen.setText("_bossTimeDown", _T(UnderFog));
        // Not over a fight drawn in front of the map: the tip waits until the map shows again.
        if (_promised && _screen.shown()) {
            _promised = false;
            CreateTipAction(_T("魔王已降临，其所在城池尚在迷雾之中"));
        }
        return;
    }
    _promised = false;
    _screen.setShown("_boosHpBg", true);
    const auto city = _map.cities.find(BossCity);
    const bool alive = boss->typeId == LivingBoss && (!global._bossState || global._bossState->hp > 0);
    if (alive) {
        health(true);
        _screen.setText("_bossStateText", "魔王降临");
        const double share = global._bossState && global._bossState->maxHp > 0
                                 ? 100.0 * global._bossState->hp / global._bossState->maxHp
                                 : 100;
        _screen.bind<engine::ProgressBar>("_bossHpBar").setPercent(float(share));
        _screen.setText("_bossHpText", share >= ShownFrom ? fmt::format("{:.2f}%", share) : "");
        _screen.setShown("_bossTime", false);
        if (city != _map.cities.end())
            for (Animation* effect : {city->second.stateNode, city->second.stateNode1})
                if (effect) effect->setVisible(true);
        return;
    }
    _screen.bind<engine::Button>("_boosButton").setImages("UI_gzdt_lingjiang_1.png", "UI_gzdt_lingjiang_2.png");
    health(false);
    _screen.setText("_bossStateText", "");
    if (city != _map.cities.end() && city->second.state == 0)
        for (Animation* effect : {city->second.stateNode, city->second.stateNode1})
            if (effect) effect->setVisible(false);
}

} // namespace velmora
