#pragma once

#include "main/UI/Battle/SkillAim.h"
#include "main/UI/Battle/SoldierSlot.h"

#include <deque>

namespace velmora {

class GameLevel;
namespace fight {
class LiveStage;
}

/// The player's hand in one live stage: it fills the screen's lists with his heroes and soldiers, tells the level which
/// of them to send out, and has their skills aimed and fired. It must not outlive the level.
class Deployment : public Node {
public:
    /// Of the battle screen's nodes it uses the two lists, the field and the aim layer.
    Deployment(View& screen, GameLevel& level);

    bool automatic() const { return _autoBattle; }
    /// Switching it on selects every hero and the first soldiers.
    void setAutomatic(bool on);
    /// Call it at each second of the round's countdown.
    void tick();
    /// Whether the player has taken a skill in hand during this battle.
    bool hasAimed() const { return _hasAimed; }
    bool aiming() const { return _aim.hero() != nullptr; }
    void cancelAim() { _aim.cancel(); }

    /// The hero cards in the order of their list, and the soldier lines in the order of theirs.
    const std::vector<HeroSlot*>& heroSlots() const { return _warriorItems; }
    const std::vector<SoldierSlot*>& soldierSlots() const { return _items; }

private:
    /// How far a young lord has been led: first to a soldier, then to a hero.
    enum class Lesson { Soldier, AwaitingSoldier, Hero, Done };

    void listHeroes(ListView& list);
    void listSoldiers(ListView& list);
    void listen();
    HeroSlot* slotOf(int heroId) const;

    void heroTouched(HeroSlot& hero, const Touch& touch);
    void selectHero(HeroSlot& hero, bool selected);
    void soldierTapped(SoldierSlot& soldier);
    void selectSoldier(SoldierSlot& soldier, bool selected);

    bool isReady(const HeroSlot& hero) const;
    void UpdateSkillCD(HeroSlot& hero);
    void fireAutomatically();
    void advanceLesson();
    void holdForTheFinger();

    GameLevel& _level;
    fight::LiveStage& _stage;
    SkillAim& _aim;
    std::vector<HeroSlot*> _warriorItems;
    std::vector<SoldierSlot*> _items;
    /// The one selected longest ago comes first.
    std::vector<SoldierSlot*> _selectedSoldiers;
    /// In the order in which their skills became ready.
    std::deque<HeroSlot*> _autoBattleList;
    bool _autoBattle = false;
    bool _hasAimed = false;
    bool _soldierTouched = false;
    Lesson _lesson = Lesson::Soldier;
    bool _heldForFinger = false;
    Handle<> _guidButton;
};

} // namespace velmora
