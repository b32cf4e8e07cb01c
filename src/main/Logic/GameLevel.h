#pragma once

#include "main/GameEvent/BattleEvents.h"
#include "main/Logic/ActorEntityManager.h"
#include "main/Logic/CharacterManager.h"
#include "main/Logic/Fight.h"
#include "main/Logic/FightDriver.h"
#include "main/Logic/LevelState.h"
#include "main/Logic/SkillManager.h"
#include "main/Utility/Animation.h"

namespace velmora {

namespace engine {
class ScrollView;
}
struct LevelRow;

enum LevelLogicType : int {
    LevelLogicType_PVE = 1,        ///< a live stage
    LevelLogicType_PVE_PVP = 2,    ///< a formation stage, or a fight of the novice map
    LevelLogicType_PVP = 3,        ///< the skill-effect editor's test field
    LevelLogicType_GuoZhanPVP = 4, ///< a fight that the server describes
};

/// The battle scene. A battle screen creates one when it opens, and destroys it when it closes.
class GameLevel : public std::enable_shared_from_this<GameLevel> {
public:
    /// The level ids that are no stages.
    static constexpr int TestField = -1;
    static constexpr int ServerFight = -2;

    /// Builds the scene behind the other content of `view`, centred on its height, makes the view scroll over it, and
    /// publishes the level as `GetGameLevel()`. Throws for an id of no kind.
    static std::shared_ptr<GameLevel> Create(int levelId, engine::ScrollView& view);
    /// What the scene of the level shows, for a screen to preload: its layout and the pictures set into it.
    static std::vector<std::string> scenePictures(int levelId);
    /// Ends the fight and removes the scene. Safe from inside any event of the level, and a second time.
    void Destroy();
    GameLevel(const GameLevel&) = delete;
    GameLevel& operator=(const GameLevel&) = delete;

    /// Sets `_IsPause`, and holds every action that is running anywhere on the screen.
    void Pause(bool isPause);
    /// How far a shake lifts the scene. The pictures of every field reach so far below the window's foot, so that no
    /// shake bares it.
    static constexpr float ShakeLift = 6;
    /// Lifts the scene and lets it down again, `seconds` each way. Shakes that overlap lift it as far as one alone.
    void Shake(float seconds, engine::Callback done);

    /// Its coordinates are the stage's pixels. Throws once the level is destroyed.
    engine::Node& GetRootNode() const { return *_LevelNode; }
    bool exists() const { return bool(_LevelNode); }
    /// A point of the window in the scene's coordinates.
    std::optional<engine::Vec2> GetLevelSkillPosition(engine::Vec2 world) const;
    /// Puts a projectile into the layer of its path type.
    engine::Node& AddSkillNode(engine::Owned<engine::Node> node, int pathType, int skillId);

    FightDriver& driver() { return _driver; }
    ActorEntityManager& actors() { return _actors; }
    SkillManager& skills() { return _skills; }

    // Live stages

    /// The rules: selection, population, speed, heroes and their skill charges. Throws for a level of another kind.
    fight::LiveStage& liveStage() const;
    /// The battle speed; 1 outside a live stage.
    int gSpeedAdd() const;
    /// Has a hero cast his highest charged skill at a point of the window, and starts his charge again. False when he
    /// is dead, not deployed or not charged.
    bool AddLeaderSkill(int heroId, engine::Vec2 world);
    /// A hit that is still playing gives way only to "animation3", the base's fall.
    void playHomeBeAttacked(std::string_view clip, bool isEnemy);

    // Replays
    /// Starts drawing a fight record; a fight that the server describes is framed so that both sides' back ranks show.
    /// False for a record that cannot be drawn.
    bool startReplay(const FightInfo& record);
    /// A fight that the server describes draws each fight pushed for the open scene, unless its screen replays only
    /// the record of its own fight, which it hands to `startReplay`.
    void drawOnlyHandedFights() { _drawsPushedFights = false; }

    /// Shows a hero skill that has dealt `damage` around a point of the scene.
    void AddLeaderPvpSkill(int skillId, engine::Vec2 point, fight::Side casterSide, int64_t damage);
    /// A formation stage's record, the chosen formation against the stage's, built on the level's first frame and
    /// at each change of its state; empty for any other level.
    const FightInfo& formationRecord() const { return _formationRecord; }

    // The test field

    /// The figure stands in the units layer, at its origin until it is placed.
    Character& AddSoldier(int tableId);
    Character& AddEnemySoldier(int tableId);
    void RemoveFromSoldiers(int clientId) { _characters.DestroySoldier(clientId); }
    /// A test shot from one troop object to another.
    void AddSkill(int skillId, int senderId, int targetId);

    const int _LevelTableID;
    const LevelRow* const _LevelTableData; ///< null for a level that is no stage
    const LevelLogicType _LevelLogicType;
    /// Either stops the level's rules and skill effects. The stepping of the fight has `setPvePause` and `EndFight`;
    /// the stage screen's entrance holds both.
    bool _IsPause = false;
    bool _Finished = false;
    engine::Handle<> _LevelSoldierNode;
    engine::Handle<Animation> _homeCsb;
    engine::Handle<Animation> _enemyCsb;

private:
    explicit GameLevel(int levelId);

    void Init(engine::ScrollView& view);
    engine::Owned<engine::Node> loadScene() const;
    void raiseBases();
    void frameRanks(bool opening = true);
    void InitPVELogic();
    void Update();
    void SetLevelState(LevelState state);

    LevelState _CurrentLevelState = LevelState_Invalid;
    bool _destroyed = false;
    bool _drawsPushedFights = true;
    engine::Handle<> _LevelNode;
    engine::Handle<engine::ScrollView> _view;
    /// The scale that the scene gives the pictures of a drawn fight's ground.
    std::optional<engine::Vec2> _groundScale;
    /// The window that a drawn fight was last framed for: a window dragged to another size frames it again.
    std::optional<engine::Size> _framedWindow;
    /// The scale and place that the scene gives itself.
    std::optional<std::pair<engine::Vec2, engine::Vec2>> _scenePlace;
    /// Room beside the outermost figures' feet for their bodies and weapons.
    static constexpr float RankMargin = 70;
    /// The lifts of the shakes under way, by their number, and the one that the scene stands at: the greatest.
    struct Shakes {
        std::map<int, float> lifts;
        float applied = 0;
        int next = 0;
    };
    std::shared_ptr<Shakes> _shakes = std::make_shared<Shakes>();
    std::vector<engine::Handle<>> _CurrentPauseTargets;
    fight::BySide<engine::ActionHandle> _baseHits;
    FightInfo _formationRecord;
    FightDriver _driver{*this};
    ActorEntityManager _actors{*this};
    SkillManager _skills;
    CharacterManager _characters{*this};
};

/// The level of the battle screen opened last, or null.
GameLevel* GetGameLevel();

} // namespace velmora
