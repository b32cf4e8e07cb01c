/*
 * Turns touches on the hero and soldier cards into selections in the live stage, and the level's
 * events back into card states. A tap toggles a waiting hero; once GameEvent_OutLeader has
 * deployed his card, a touch on it aims his skill through SkillAim. Each frame refreshes the
 * deployed heroes and holds the fight while a lesson's finger stands. Each tick serves the queue
 * of ready skills in automatic battle, and moves the lesson on a second later.
 */
#include "main/UI/Battle/Deployment.h"

#include "main/Guide/GuideHints.h"
#include "main/Logic/Fight.h"
#include "main/Logic/GameLevel.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Effects.h"
#include "protocol/GuideSteps.h"

namespace velmora {
namespace {

constexpr size_t MostSelectedSoldiers = 3;

/// The soldier line that a stage is meant to teach, or 0.
int keySoldierOf(int stageIndex) {
    switch (stageIndex) {
    case 4: return 10151;
    case 7: return 10001;
    case 9: return 10076;
    default: return 0;
    }
}

/// Darkens the ground, but not the units on it.
Node& addVeil(GameLevel& level) {
    Node& veil = level.GetRootNode().add<Panel>(Size{1920, 820}, Color{0, 0, 0, 180});
    veil.setPosition({-100, -100});
    return veil;
}

} // namespace

Deployment::Deployment(View& screen, GameLevel& level)
    : _level(level), _stage(level.liveStage()),
      _aim(add<SkillAim>(screen.bind<Panel>("_touchPanel"), screen.bind<ScrollView>("_mapScrollview"), addVeil(level),
                         [this](HeroSlot& hero, Vec2 point) { _level.AddLeaderSkill(hero.heroId(), point); })) {
    listHeroes(screen.bind<ListView>("_warriorListView"));
    listSoldiers(screen.bind<ListView>("_soldierListView"));
    listen();
}

void Deployment::listHeroes(ListView& list) {
    std::vector<const WuJiangData*> heroes;
    for (const auto& [id, hero] : GetCharacterServerDataManager()._OwnLeaderList)
        if (hero.inBattleLine()) heroes.push_back(&hero);
    // Highest level first, then the higher _TableID: (30, 5) comes before (30, 2), and both before
    // (29, 9).
    std::ranges::sort(heroes, std::greater(), [](auto* hero) { return std::pair(hero->_Level, hero->_TableID); });

    list.clearItems();
    for (const WuJiangData* hero : heroes) {
        HeroSlot& slot = list.addItem(engine::make<HeroSlot>(*hero->_CharacterData));
        // The card belongs to the screen's list, not to this node, so the callback that captures
        // `this` is tied to this node's lifetime.
        onTouchMove(slot.touchArea(), lifetime().bind([this, &slot](const Touch& touch) { heroTouched(slot, touch); }));
        _warriorItems.push_back(&slot);
        PreloadMusic(hero->_CharacterData->hero);
        preloadSkillCsb(hero->_TableID);
    }
}

void Deployment::listSoldiers(ListView& list) {
    list.clearItems();
    for (const auto& [id, soldier] : GetCharacterServerDataManager()._OwnSolderList) {
        if (!soldier.inBattleLine()) continue;
        SoldierSlot& slot = list.addItem(engine::make<SoldierSlot>(*soldier._CharacterData));
        onTap(slot.touchArea(), lifetime().bind([this, &slot] { soldierTapped(slot); }));
        _items.push_back(&slot);
    }
}

void Deployment::listen() {
    AddEvent(GameEvent_OutLeader, *this, [this](int heroId) {
        if (HeroSlot* hero = slotOf(heroId)) hero->deploy();
    });
    AddEvent(GameEvent_LeaderDie, *this, [this](int heroId) {
        HeroSlot* hero = slotOf(heroId);
        if (!hero) return;
        // Only his own aim is dropped; one that another hero has begun goes on.
        if (_aim.hero() == hero) _aim.cancel();
        hero->die();
    });
    eachFrame([this](float) {
        for (HeroSlot* hero : _warriorItems)
            if (hero->state() == HeroSlot::State::Deployed) UpdateSkillCD(*hero);
        holdForTheFinger();
    });
}

// Null for a hero without a card here, whose events the handlers pass over.
HeroSlot* Deployment::slotOf(int heroId) const {
    const auto found = std::ranges::find(_warriorItems, heroId, &HeroSlot::heroId);
    return found == _warriorItems.end() ? nullptr : *found;
}

// Selecting

void Deployment::heroTouched(HeroSlot& hero, const Touch& touch) {
    // Ends the teaching for good, as no branch of advanceLesson leads out of Done.
    _lesson = Lesson::Done;
    _guidButton.remove();
    if (hero.state() == HeroSlot::State::Waiting && touch.phase == TouchPhase::Ended)
        selectHero(hero, !_stage.isSelected(hero.heroId()));
    if (hero.state() != HeroSlot::State::Deployed) return;

    if (touch.phase != TouchPhase::Began) return _aim.dragged(touch);
    // One aim at a time: a touch refused here leaves _hasAimed as it was.
    if (_aim.hero() || !isReady(hero)) return;
    _hasAimed = true;
    _aim.begin(hero, _stage.GetLeaderSkillInfo(hero.heroId())->GetCanUseSkillTableID(), touch.position);
}

void Deployment::selectHero(HeroSlot& hero, bool selected) {
    _stage.SetSelected(hero.heroId(), selected);
    hero.showSelected(selected);
}

void Deployment::soldierTapped(SoldierSlot& soldier) {
    _soldierTouched = true;
    if (_lesson == Lesson::AwaitingSoldier) _guidButton.remove();
    // At this step a tap never deselects: a line tapped again stays chosen and moves to the back
    // of the order.
    if (session().gGuideStep == guide::HeroScreenChapter) return selectSoldier(soldier, true);
    selectSoldier(soldier, !_stage.isSelected(soldier.soldierId()));
    // Trimmed after the new choice is added: with A, B and C selected, tapping D makes four, and A
    // at the front is deselected.
    if (_selectedSoldiers.size() > MostSelectedSoldiers) selectSoldier(*_selectedSoldiers.front(), false);
}

void Deployment::selectSoldier(SoldierSlot& soldier, bool selected) {
    // Erasing first keeps a card from standing in the list twice.
    std::erase(_selectedSoldiers, &soldier);
    if (selected) _selectedSoldiers.push_back(&soldier);
    _stage.SetSelected(soldier.soldierId(), selected);
    soldier.showSelected(selected);
}

void Deployment::setAutomatic(bool on) {
    _autoBattle = on;
    if (!on) return;
    _guidButton.remove();
    for (HeroSlot* hero : _warriorItems)
        if (hero->state() == HeroSlot::State::Waiting) selectHero(*hero, true);
    // Selected cards are skipped, since a tap would deselect them.
    for (size_t index = 0; index < std::min(_items.size(), MostSelectedSoldiers); ++index)
        if (!_stage.isSelected(_items[index]->soldierId())) soldierTapped(*_items[index]);
}

// Skills

bool Deployment::isReady(const HeroSlot& hero) const {
    return hero.state() == HeroSlot::State::Deployed && !_level._Finished &&
           _stage.GetLeaderSkillInfo(hero.heroId())->chargedStages() >= 1;
}

// Call it for deployed heroes only, since it reads the hero's unit in the stage.
void Deployment::UpdateSkillCD(HeroSlot& hero) {
    // His own unit, for the enemy may field the same hero.
    const auto& unit = _stage.leader(hero.heroId())->values;
    // 450 of 600 hit points show as 75.
    hero.showHp(float(100 * unit.hp / unit.maxHp));
    hero.showCharge(float(_stage.GetLeaderSkillInfo(hero.heroId())->chargePercent()));

    // While his skill is being aimed the card stops offering it, though he still counts as ready
    // and is queued.
    const bool ready = isReady(hero), offered = ready && _aim.hero() != &hero;
    hero.showReady(offered);
    hero.showHint(offered && !_autoBattle);
    // Queued in manual play too, so automatic battle, once switched on, begins with the hero who
    // has waited longest.
    if (ready && std::ranges::count(_autoBattleList, &hero) == 0) _autoBattleList.push_back(&hero);
}

// Handles one entry a call. A hero no longer ready, because he fell or his skill was used by hand,
// is dropped without firing: with A fallen in [A, B], this tick drops A and the next can fire B.
// With no enemy to aim at, the entry stays for the next tick.
void Deployment::fireAutomatically() {
    if (_autoBattleList.empty()) return;
    HeroSlot& hero = *_autoBattleList.front();
    if (isReady(hero)) {
        const auto enemy = _level.actors().getOneUnit();
        if (!enemy) return;
        _aim.fireAt(hero, *enemy);
    }
    _autoBattleList.pop_front();
}

void Deployment::tick() {
    if (_autoBattle) fireAutomatically();
    after(1, [this] { advanceLesson(); });
}

/// The fight waits while a finger stands on a card, whatever takes the finger down: a tap on the card, automatic
/// battle, or a chapter that engages. The level's rules wait too, or the rounds would run on; a story dialog that
/// closes meanwhile leaves them held.
void Deployment::holdForTheFinger() {
    const bool held = _guidButton.get() != nullptr;
    // Set on every frame, not just when the finger appears, so that it holds again if something
    // else clears it.
    if (held) _level._IsPause = true;
    if (held == _heldForFinger) return;
    _heldForFinger = held;
    setPvePause(held, PausedBy::Lesson);
    // The rules run on only if no screen holds the fight: with a screen's pause still set when the
    // finger goes, they stay paused.
    if (!held) _level._IsPause = fightState().g_pause.contains(PausedBy::Screen);
}

// Takes at most one step a call, so the finger for the hero comes at a later tick than the one
// that notices the soldier's tap.
void Deployment::advanceLesson() {
    if (_autoBattle) return;
    if (_lesson == Lesson::Hero && !_warriorItems.empty()) {
        _guidButton = guide::checkBattleWarrior(*_warriorItems.front());
        _lesson = Lesson::Done;
    } else if (_lesson == Lesson::Soldier && !_soldierTouched && !_items.empty()) {
        const auto key = std::ranges::find(_items, keySoldierOf(GetPlayer()._MaxLevel), &SoldierSlot::soldierId);
        _guidButton = guide::checkBattleWarrior(key == _items.end() ? *_items.front() : **key);
        _lesson = Lesson::AwaitingSoldier;
    } else if (_lesson == Lesson::AwaitingSoldier && _soldierTouched) {
        _lesson = Lesson::Hero;
    }
}

} // namespace velmora
