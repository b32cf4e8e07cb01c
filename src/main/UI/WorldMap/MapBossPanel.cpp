#include "main/UI/WorldMap/MapBossPanel.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/ProgressBar.h"
#include "main/Config/DataConstDefine.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/UI/Framework/Tips.h"
#include "main/UI/Navigation/Navigation.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/War/UIBossEventLayer.h"
#include "main/Utility/Animation.h"

namespace velmora {
namespace {

constexpr int LivingBoss = MapEventRow::LivingBoss, DeadBoss = MapEventRow::DeadBoss;
constexpr double ShownFrom = 20; ///< below this share of its health the boss's figure is not written

} // namespace

MapBossPanel::MapBossPanel(MapContext& map, View& screen)
    : _map(map), _screen(screen), _coming(screen.bind<engine::Text>("_bossTimeDown"), numberToTime),
      _flames(CreateAnimation(screen.bind("_boosHpBg"), "csb/texiao/ui/T_u_heisehuoyan.csb", "animation0",
                              {.position = {0, 35}, .loop = true, .zOrder = -1})) {
    screen.onTap("_boosButton", [] {
        for (const auto& [guid, event] : GetMapData()._eventList)
            if (event.typeId == LivingBoss || event.typeId == DeadBoss)
                return void(OpenUI(UIType_UIBossEventLayer, {.event = event}));
        CreateTipAction("魔王即将降临");
    });
}

void MapBossPanel::updateBossState() {
    const WarBoard& global = GetMapData();
    const MapEvent* boss = nullptr;
    for (const auto& [guid, event] : global._eventList)
        if ((event.typeId == LivingBoss || event.typeId == DeadBoss) && _map.fog.openCitys.contains(event.cityId))
            boss = &event;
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
        return;
    }
    if (!boss) return;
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
