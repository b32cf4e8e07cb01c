// Chapter 0: the opening. A commander's marker on the world map, the story of the war, the march on an enemy city,
// a staged duel whose two heroes the chapter moves by hand, a fade to black, and the main city.

#include "engine/Director.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/GameEvent/BattleEvents.h"
#include "main/GameEvent/EventBus.h"
#include "main/Guide/Chapters.h"
#include "main/Logic/ActorEntity.h"
#include "main/Logic/ActorEntityManager.h"
#include "main/Logic/Fight.h"
#include "main/Logic/FightDriver.h"
#include "main/Logic/GameLevel.h"
#include "main/Logic/LevelState.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/fight/Battle.h"
#include "protocol/FightInfo.h"
#include "protocol/messages/Map.h"

namespace velmora::guide {
namespace {

/// The march goes from a city of the Wei country to its capital.
constexpr int StartCity = 1020112, EnemyCity = CapitalCities[CountryType_Wei];
constexpr int CommanderArt = 5642, EnemyHead = 5666;
constexpr float MarchSeconds = 6;
/// Frames of the held-back line before the enemy's blow falls.
constexpr int StrikeFrames = 40;
constexpr auto Commander = "刘备";
constexpr auto Warlord = "吕布";

fight::Stage* duelStage() {
    GameLevel* level = GetGameLevel();
    const bool fought = level && level->exists() && (level->driver().replay() || level->driver().liveStage());
    return fought ? &level->driver().battle().stage() : nullptr;
}

class GuideActor0 final : public Chapter {
public:
    GuideActor0() : Chapter(0, steps(this), guideRows(0)) {
        _listener = AddEvent(GameEvent_GuidUnit, engine::Lifetime::forever(), [this](int id) { setGuidUnit(id); });
    }

    void reset() override {
        Chapter::reset();
        _started = _battleBegun = _struck = _faded = _cityShown = false;
        _cityButton = {};
        _units.clear();
    }

private:
    static std::vector<Step> steps(GuideActor0* self) {
        StepsByRow byRow;
        byRow[1].condition = [self] { return self->startFight(); };
        byRow[7] = {.find = [self] { return self->_cityButton; }};
        byRow[8].condition = [self] { return self->_battleBegun; };
        byRow[9].condition = [self] { return self->holdOurHero(); };
        byRow[10].condition = [self] { return self->strike(); };
        // Played again in the same run of the game, the line shows at once, its pre-delay spent: the blow falls then.
        byRow[10].shown = [self] { self->fall(); };
        byRow[11].effect = [self] { self->resumeDuel(); };
        byRow[12].condition = [self] { return self->fadeOut(); };
        return stepsOfRows(0, std::move(byRow));
    }

    /// The battle driver hands over each of the two heroes as it draws them, before the fight is stepped.
    void setGuidUnit(int id) { _units.push_back(id); }

    fight::Unit* unit(int armyId) {
        fight::Stage* stage = duelStage();
        if (!stage) return nullptr;
        for (const int id : _units)
            if (id >= 1 && size_t(id) <= stage->units().size() &&
                stage->units()[size_t(id - 1)].values.tableId == armyId)
                return &stage->units()[size_t(id - 1)];
        return nullptr;
    }

    /// Sets the scene on the world map once it has entered.
    bool startFight() {
        auto* map = guideScreen<WorldMapGuide>(UIType_WorldMap);
        if (!map || !focusOn(UIType_WorldMap) || !map->enterMap()) return false;
        if (std::exchange(_started, true)) return true;
        map->hideForOpening();
        map->addOpeningMarker({.art = CommanderArt,
                               .city = StartCity,
                               .speed = msg::MoveNotify::MarchSpeed,
                               .name = Commander,
                               .side = 1,
                               .runeLevel = 1});
        _cityButton = map->addCityButton(EnemyCity, [this] { march(); });
        return true;
    }

    void march() {
        auto* map = guideScreen<WorldMapGuide>(UIType_WorldMap);
        if (!map) return;
        map->marchMarker(EnemyCity, MarchSeconds, [this] {
            if (engine::Widget* button = _cityButton.get()) button->remove();
            GlobalLevelState(fight::GlobalLevelState_Pvp);
            guideOpeners().pvpBattle(GameLevel::ServerFight, duelRecord(),
                                     [this] { engine::director().scene().after(0, [this] { _battleBegun = true; }); });
        });
    }

    /// The duel's fight record: nobody deals damage, and the chapter moves the two heroes.
    static FightInfo duelRecord() {
        FightInfo info;
        const auto& groups = tables()._GuideFightDataManager;
        const auto sideOf = [&](int group, FightSide& side, std::string name, int number, int level, int head) {
            side = {};
            side.name = std::move(name);
            side.side = number;
            side.level = level;
            side.vip = 1;
            side.headid = head;
            const auto* rows = groups.find(group);
            if (!rows) return;
            for (size_t row = 1; row < rows->size(); ++row) {
                const GuideFightRow& unit = (*rows)[row];
                side.teams.push_back({.hero_id = unit.heroid,
                                      .hero_attack = 0,
                                      .hero_attack_speed = 1,
                                      .hero_hp_max = 1000,
                                      .hero_hp = 1000,
                                      .soldier_id = unit.soldierid,
                                      .soldier_attack = 0,
                                      .soldier_attack_speed = 1,
                                      .soldier_hp = 1000,
                                      .soldier_num = unit.soldiernum,
                                      .x = unit.x,
                                      .y = unit.y});
            }
        };
        sideOf(2, info.attacker, Commander, 0, 10, CommanderArt);
        sideOf(3, info.defender, Warlord, 11, 99, EnemyHead);
        info.frames = FightInfo::Scripted;
        return info;
    }

    bool holdOurHero() {
        fight::Unit* ours = unit(DuelHero);
        fight::Stage* stage = duelStage();
        if (!ours || !stage) return false;
        stage->unit_body_info(*ours, 3, 3, 0.1);
        return true;
    }

    /// While the enemy's line is held back, his blow falls on our hero.
    bool strike() {
        fight::Unit* theirs = unit(DuelEnemyHero);
        fight::Stage* stage = duelStage();
        GameLevel* level = GetGameLevel();
        if (!theirs || !stage || !level) return false;
        if (!_struck) {
            level->driver().battle().setSpeed(*theirs, 0.3);
            if (waitTime(StrikeFrames)) fall();
        }
        return true;
    }

    /// The enemy's blow, once: he stops where he stands and our hero falls.
    void fall() {
        fight::Unit* theirs = unit(DuelEnemyHero);
        fight::Stage* stage = duelStage();
        GameLevel* level = GetGameLevel();
        if (_struck || !theirs || !stage || !level) return;
        _struck = true;
        if (ActorEntity* actor = level->actors().find(theirs->id)) actor->swing();
        level->driver().battle().setSpeed(*theirs, 0);
        stage->unit_state(*theirs, fight::FIGHT_STATE_STAY);
        if (fight::Unit* ours = unit(DuelHero)) stage->unit_state(*ours, fight::FIGHT_STATE_DEATH);
    }

    void resumeDuel() {
        setBattlePause(false);
        GameLevel* level = GetGameLevel();
        fight::Unit* theirs = unit(DuelEnemyHero);
        if (!level || !theirs) return;
        if (ActorEntity* actor = level->actors().find(theirs->id)) actor->keepStrikingLeft();
    }

    /// Once: the duel fades to black, and the main city opens with its opening effect.
    bool fadeOut() {
        if (!std::exchange(_faded, true)) {
            auto* duel = guideScreen<PvpBattleGuide>(UIType_BattleUI_PVP);
            engine::Node* root = duel ? duel->rootPanel() : nullptr;
            if (!root) {
                enterCity();
            } else {
                const engine::Color colour = root->tint();
                root->run(engine::act::sequence(engine::act::delay(2), engine::act::tintTo(1, engine::color::Black),
                                                engine::act::call([this, root, colour] {
                                                    root->setTint(colour);
                                                    enterCity();
                                                })));
            }
        }
        return _cityShown;
    }

    void enterCity() {
        uiSystem().CloseUI(UIType_BattleUI_PVP, Closing::AtOnce, {});
        guideOpeners().mainCity([this] {
            engine::Node& scene = engine::director().scene();
            const engine::Size window = engine::director().visibleSize();
            auto& opening = scene.addChild(engine::make<Animation>("csb/texiao/ui/T_zjm_zhengyantx.csb"), 1000);
            opening.setPosition(window.center());
            opening.setTimeSpeed(0.5f);
            opening.palyAndRemove("animation0", [this] { _cityShown = true; });
        });
    }

    bool _started = false;
    bool _battleBegun = false;
    bool _struck = false;
    bool _faded = false;
    bool _cityShown = false;
    engine::Handle<engine::Widget> _cityButton;
    std::vector<int> _units; ///< the battle's ids of the two heroes
    EventHandle _listener;
};

} // namespace

std::unique_ptr<Chapter> makeGuideActor0() {
    return std::make_unique<GuideActor0>();
}

} // namespace velmora::guide
