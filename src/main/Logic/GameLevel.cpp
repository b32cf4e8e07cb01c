#include "main/Logic/GameLevel.h"

#include "engine/Engine.h"
#include "engine/scene/Parallax.h"
#include "main/Config/TableDataManager.h"
#include "main/Logic/ActorSkillEntity.h"
#include "main/Logic/OwnArmy.h"
#include "main/ServerData/BattleServerDataManager.h"
#include "main/ServerData/FightEvents.h"
#include "main/UI/Framework/Caches.h"

namespace velmora {
namespace {

using namespace engine;

constexpr int FirstNoviceMapId = 5000;
constexpr int UnitsLayerOrder = 2000;
constexpr float FrameSeconds = 1.f / fight::FTPS;
constexpr float BaseClipSpeed = 0.5f;
constexpr std::string_view BaseFallClip = "animation3";

constexpr std::string_view SelfHomeLayout = "csb/changjing/SelfHome.csb";
constexpr std::string_view EnemyHomeLayout = "csb/changjing/EnemyHome.csb";

/// How fast the far layer of a formation stage scrolls, against the ground.
constexpr float FarLayerRatio = 0.8f;

struct CurrentLevel {
    std::shared_ptr<GameLevel> gGameLevel;
};

LevelLogicType kindOf(int levelId, const LevelRow* row) {
    if (levelId == GameLevel::TestField) return LevelLogicType_PVP;
    if (levelId == GameLevel::ServerFight) return LevelLogicType_GuoZhanPVP;
    if (row) return row->pvp == 0 ? LevelLogicType_PVE : LevelLogicType_PVE_PVP;
    if (levelId >= FirstNoviceMapId) return LevelLogicType_PVE_PVP;
    throw Error("there is no level {}", levelId);
}

std::string_view sceneLayoutOf(LevelLogicType kind, const LevelRow* row) {
    if (!row) return "csb/changjing/BattleScene_PVP.csb";
    return kind == LevelLogicType_PVE ? "csb/changjing/BattleScene0.csb" : "csb/changjing/BattleScene_Boss.csb";
}

/// The near and the far ground of a campaign stage.
std::pair<std::string, std::string> groundOf(const LevelRow& row) {
    const auto ground = fmt::format("meishu/changjing/UI_cj_dimian{}", row.img);
    return {ground + "_1.jpg", ground + "_2.jpg"};
}

} // namespace

GameLevel* GetGameLevel() {
    return service<CurrentLevel>().gGameLevel.get();
}

GameLevel::GameLevel(int levelId)
    : _LevelTableID(levelId), _LevelTableData(tables()._LevelDataManager.find(levelId)),
      _LevelLogicType(kindOf(levelId, _LevelTableData)) {}

std::shared_ptr<GameLevel> GameLevel::Create(int levelId, ScrollView& view) {
    const std::shared_ptr<GameLevel> level(new GameLevel(levelId));
    level->Init(view);
    return service<CurrentLevel>().gGameLevel = level;
}

void GameLevel::Init(ScrollView& view) {
    _view = view;
    Node& root = view.content().addChild(loadScene(), -1);
    view.setContentSize({root.size().width, view.size().height});
    root.setY(root.y() + view.size().height / 2);
    _LevelNode = root;
    _LevelSoldierNode = root.addChild(make<Node>(), UnitsLayerOrder);
    if (_LevelLogicType == LevelLogicType_PVE) InitPVELogic();

    // Holding the level lets any listener destroy it in mid-frame.
    scheduler().eachFrame(root, [weak = weak_from_this()](float) {
        const auto level = weak.lock();
        if (!level) return;
        if (level->_framedWindow && *level->_framedWindow != director().windowArea().size) level->frameRanks(false);
        level->Update();
        level->_driver.UpdateFight();
    });
    AddEvent(GameEvent_FightPushed, root, [this](const FightInfo& record) {
        if (GetGameLevel() == this && _LevelLogicType == LevelLogicType_GuoZhanPVP && _drawsPushedFights)
            startReplay(record);
    });
}

bool GameLevel::startReplay(const FightInfo& record) {
    if (!_driver.startReplay(record)) return false;
    if (_LevelLogicType == LevelLogicType_GuoZhanPVP) frameRanks();
    return true;
}

namespace {

/// What the pictures under `node` cover, in the coordinates of `frame`.
void addDrawn(const Node& node, const Node& frame, std::optional<Rect>& drawn) {
    for (const auto& child : node.children()) {
        if (!child->visible()) continue;
        if (!child->localBounds().empty()) {
            const Rect world = child->worldBounds();
            const Vec2 low = frame.toLocal(world.origin),
                       high = frame.toLocal(world.origin + Vec2{world.size.width, world.size.height});
            const Rect local = Rect::between({std::min(low.x, high.x), std::min(low.y, high.y)},
                                             {std::max(low.x, high.x), std::max(low.y, high.y)});
            drawn =
                drawn
                    ? Rect::between({std::min(drawn->left(), local.left()), std::min(drawn->bottom(), local.bottom())},
                                    {std::max(drawn->right(), local.right()), std::max(drawn->top(), local.top())})
                    : local;
        }
        addDrawn(*child, frame, drawn);
    }
}

} // namespace

/// A record's formations may stand further apart than the view is wide: the scene is then drawn smaller, so that both
/// sides' back ranks stand in what the window shows of the view, and the camera starts on the middle between them.
/// Its pictures keep filling that part of the view; where they would fall short, the ground is drawn larger.
void GameLevel::frameRanks(bool opening) {
    if (!_view || !_LevelNode || !_driver.replay()) return;
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (const fight::Unit& unit : _driver.battle().stage().units()) {
        left = std::min(left, float(unit.position.x));
        right = std::max(right, float(unit.position.x));
    }
    if (left > right) return;
    Node& root = *_LevelNode;
    // The scene where and as large as it stands of itself, before an earlier framing moved it.
    if (!_scenePlace) _scenePlace = {root.scale(), root.position()};
    root.setScale(_scenePlace->first);
    root.setPosition(_scenePlace->second);
    // The ground's pictures as the scene gives them, before an earlier fight drew them larger.
    Node* ground = root.find("BG") ? root.find("BG")->parent() : nullptr;
    if (ground && !_groundScale) _groundScale = ground->scale();
    if (ground) ground->setScale(*_groundScale);
    std::optional<Rect> drawn;
    addDrawn(root, root, drawn);
    if (!drawn || drawn->empty()) return;

    // The view stands taller than a 16:9 window, which shows only a band across its middle: the pictures need to fill
    // that band only, and the ranks to fit its width.
    const Size view = _view->size();
    const Rect window = director().scene().worldBounds();
    _framedWindow = director().windowArea().size;
    const Vec2 low = _view->toLocal(window.origin),
               high = _view->toLocal(window.origin + Vec2{window.size.width, window.size.height});
    const Rect shown = _view->localBounds().intersection(Rect::between(
        {std::min(low.x, high.x), std::min(low.y, high.y)}, {std::max(low.x, high.x), std::max(low.y, high.y)}));
    if (shown.empty()) return;
    // The pictures cover the band, and as much again below it as a shake lifts the scene.
    const Rect covered{{shown.left(), shown.bottom() - ShakeLift}, {shown.size.width, shown.size.height + ShakeLift}};
    const float sceneWidth = root.size().width;
    // A view that reaches the window's edges keeps its ground over the bars beside the field too.
    const float wide =
        _view->reachesWindowEdges() ? std::max(view.width, director().windowArea().size.width) : view.width;
    const float across = std::max(wide / sceneWidth, wide / drawn->size.width);
    const float tall = covered.size.height / drawn->size.height;
    const float fits = shown.size.width / (right - left + 2 * RankMargin);
    // A window taller than 16:9 would leave the ground short of the band's top or bottom once the scene is as small as
    // the ranks need: its pictures are then drawn larger, about the ground's foot, and the figures keep their size.
    const float scale = std::min(1.0f, std::max(fits, ground ? across : std::max(across, tall)));
    if (ground && scale < tall) {
        ground->setScale(*_groundScale * (tall / scale));
        drawn.reset();
        addDrawn(root, root, drawn);
    }
    // The scene shrinks about the line at the shown band's middle, and keeps covering the band from top to bottom.
    const float band = (shown.bottom() + shown.top()) / 2;
    const float middle = band - root.y();
    const float lowest = covered.top() - scale * drawn->top(), highest = covered.bottom() - scale * drawn->bottom();
    const float centred = band - scale * middle;
    // A ground drawn as tall as the band fits it exactly, up to the rounding of its scale: in the middle between the
    // two, as where it cannot reach both edges, where the shrunken middle would lift it off the band's foot.
    const float y = lowest <= highest ? std::clamp(centred, lowest, highest) : (lowest + highest) / 2;
    // The journeys wait for this line to weigh a fight as it opens; a window dragged to another size frames it quietly.
    if (opening) engine::logInfo("a map battle is framed at {:.2f} of its size", scale);
    root.setScale(scale);
    // A shake under way goes on from its lift.
    root.setPosition({root.anchor().x * sceneWidth * scale, y + _shakes->applied});
    _view->setContentSize({sceneWidth * scale, view.height});
    _view->scrollTo({(shown.left() + shown.right()) / 2 - scale * (left + right) / 2, 0});
}

std::vector<std::string> GameLevel::scenePictures(int levelId) {
    const LevelRow* row = tables()._LevelDataManager.find(levelId);
    const LevelLogicType kind = kindOf(levelId, row);
    std::string layout(sceneLayoutOf(kind, row));
    if (kind != LevelLogicType_PVE) return {std::move(layout)};
    auto [near, far] = groundOf(*row);
    return {std::move(layout), std::move(near), std::move(far), std::string(SelfHomeLayout),
            std::string(EnemyHomeLayout)};
}

/// A scene's layout is placed for a view whose middle is at height 0.
Owned<Node> GameLevel::loadScene() const {
    auto scene = layouts().load(sceneLayoutOf(_LevelLogicType, _LevelTableData));
    if (!_LevelTableData) return scene;
    if (_LevelLogicType == LevelLogicType_PVE) {
        const auto [near, far] = groundOf(*_LevelTableData);
        scene->get<Sprite>("BG").setImage(near);
        scene->get<Sprite>("BG_0").setImage(far);
        return scene;
    }
    Node& far = scene->get("far");
    scene->addChild(make<Parallax>(), far.zOrder()).follow(far, {FarLayerRatio, 1}, far.position());
    return scene;
}

void GameLevel::raiseBases() {
    _homeCsb =
        Animation::playAt(_LevelNode->get("Sprite_SelfHome"), SelfHomeLayout, "animation1", {.position = {-80, 0}});
    _enemyCsb =
        Animation::playAt(_LevelNode->get("Sprite_EnemyHome"), EnemyHomeLayout, "animation1", {.position = {-74, 0}});
    _enemyCsb->get("Image_1").setScale({-1, 1});
}

void GameLevel::InitPVELogic() {
    raiseBases();
    _driver.startLiveStage({.stageIndex = _LevelTableID,
                            .army = ownLiveArmy(),
                            .seed = int32_t(wallClock().now()),
                            .selfStartX = int(_LevelNode->get("Sprite_SelfHome").x())});
    DispatchEvent(GameEvent_UIBattle_PeopleChange, liveStage().people());
    DispatchEvent(GameEvent_UIBattle_RefreshRoundTimer, 3);
}

void GameLevel::Destroy() {
    if (std::exchange(_destroyed, true)) return;
    const auto self = shared_from_this();
    _driver.EndFight();
    Pause(false);
    _Finished = true;
    _LevelNode.remove();
    if (GetGameLevel() == this) {
        service<CurrentLevel>().gGameLevel.reset();
        fightState().g_pause.clear();
        GlobalLevelState(fight::GlobalLevelState_None);
    }
    clearTexture();
}

void GameLevel::Update() {
    if (_Finished || _IsPause) return;
    if (_CurrentLevelState == LevelState_Invalid) return SetLevelState(LevelState_WillStart);
    // The rounds wait for the stage screen's controls with the fight: at a fast speed their clock would otherwise run
    // down and the first wave come out under the banner and the opening lines, before the player can act.
    if (fightState().g_pause.contains(PausedBy::Entrance)) return;
    _skills.Update(FrameSeconds * float(gSpeedAdd()));
    if (fight::LiveStage* stage = _driver.liveStage()) stage->UpdatePVE();
}

void GameLevel::SetLevelState(LevelState state) {
    DispatchEvent(GameEvent_LevelStateChange, state);
    _CurrentLevelState = state;
    if (_LevelLogicType != LevelLogicType_PVE_PVP) return;
    _formationRecord =
        fight::formationStageRecord(tables(), _LevelTableID, ownFormation(GetBattleData()._CurrentPVEPVPZhenXing));
    fightState().gFightAttackHp = _formationRecord.attacker.totalHp();
    fightState().gFightDefenderHp = _formationRecord.defender.totalHp();
}

void GameLevel::Pause(bool isPause) {
    _IsPause = isPause;
    if (isPause)
        std::ranges::copy(pauseAllActions(), std::back_inserter(_CurrentPauseTargets));
    else
        resumeActions(std::exchange(_CurrentPauseTargets, {}));
}

void GameLevel::Shake(float seconds, Callback done) {
    // The journeys wait for this line to weigh the field while it shakes.
    engine::logInfo("the field shakes");
    // Each shake moves the scene only by the change of the greatest lift, so that overlapping shakes neither add up nor
    // leave the scene anywhere but where it was.
    const auto lift = [root = _LevelNode.get(), shakes = _shakes, id = _shakes->next++](std::optional<float> share) {
        if (share)
            shakes->lifts[id] = *share * ShakeLift;
        else
            shakes->lifts.erase(id);
        float greatest = 0;
        for (const auto& entry : shakes->lifts)
            greatest = std::max(greatest, entry.second);
        root->setY(root->y() + greatest - std::exchange(shakes->applied, greatest));
    };
    _LevelNode->run(
        act::sequence(act::tween(2 * seconds, [lift](float progress) { lift(1 - std::abs(2 * progress - 1)); }),
                      act::call([lift] { lift(std::nullopt); }), act::call(std::move(done))));
}

std::optional<Vec2> GameLevel::GetLevelSkillPosition(Vec2 world) const {
    if (!exists()) return std::nullopt;
    return _LevelNode->toLocal(world);
}

Node& GameLevel::AddSkillNode(Owned<Node> node, int pathType, int skillId) {
    if (pathType > SkillPathType_Bezier) return _LevelNode->addChild(std::move(node));
    return _LevelSoldierNode->addChild(std::move(node), skillId);
}

// Live stages

fight::LiveStage& GameLevel::liveStage() const {
    if (!_driver.liveStage()) throw Error("level {} is no live stage", _LevelTableID);
    return *_driver.liveStage();
}

int GameLevel::gSpeedAdd() const {
    return _driver.liveStage() ? _driver.battle().speedFactor() : 1;
}

bool GameLevel::AddLeaderSkill(int heroId, Vec2 world) {
    const auto point = GetLevelSkillPosition(world);
    const auto cast = point ? liveStage().castLeaderSkill(heroId) : std::nullopt;
    if (!cast) return false;
    _skills.add(std::make_unique<HeroSkill>(*this, cast->skillId, *point, false, [this, cast, point] {
        return liveStage().landLeaderSkill(*cast, {point->x, point->y - fight::LiveStage::gOffBottomY});
    }));
    return true;
}

void GameLevel::playHomeBeAttacked(std::string_view clip, bool isEnemy) {
    Animation* base = (isEnemy ? _enemyCsb : _homeCsb).get();
    ActionHandle& hit = isEnemy ? _baseHits.defender : _baseHits.attacker;
    if (!base || (hit.running() && clip != BaseFallClip)) return;
    base->setTimeSpeed(BaseClipSpeed);
    base->play(clip);
    hit = base->run(act::delay(base->getAnimationInfo(clip).value_or(Clip{}).seconds() / BaseClipSpeed));
}

// Replays

void GameLevel::AddLeaderPvpSkill(int skillId, Vec2 point, fight::Side casterSide, int64_t damage) {
    if (!exists()) return;
    // A picture that is missing must not stop the step that the rules are in.
    guarded([&] {
        _skills.add(std::make_unique<HeroSkill>(*this, skillId, point, casterSide == fight::Side::Defender,
                                                [damage] { return damage; }));
    });
}

// The test field

Character& GameLevel::AddSoldier(int tableId) {
    return _characters.CreateSoldier(tableId);
}

Character& GameLevel::AddEnemySoldier(int tableId) {
    constexpr int EnemyStartX = fight::LiveStage::EnemyStartX;
    const float lowest = _LevelNode->get("Node_LeftBottom").y();
    const float highest = _LevelNode->get("Node_RightTop").y();
    Character& enemy = _characters.CreateSoldier(tableId);
    enemy.SetPosition({rng().between(EnemyStartX - 20, EnemyStartX), rng().between(int(lowest), int(highest))});
    return enemy;
}

void GameLevel::AddSkill(int skillId, int senderId, int targetId) {
    const Character* sender = _characters.GetCharacterByClientID(senderId);
    const Character* target = _characters.GetCharacterByClientID(targetId);
    if (sender && target) _skills.add(std::make_unique<TestShot>(*this, skillId, *sender, *target));
}

} // namespace velmora
