#include "engine/base/Scheduler.h"
#include "main/GameEvent/BattleEvents.h"
#include "main/GameEvent/WarEvents.h"
#include "main/Logic/Fight.h"
#include "main/Logic/GameLevel.h"
#include "main/ServerData/FightEvents.h"
#include "main/UI/Arena/LordFigures.h"
#include "main/UI/Battle/SideBars.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/Utility/Utility.h"
#include "main/fight/RecordCheck.h"
#include "protocol/messages/Map.h"

namespace velmora {

namespace {

/// A robbery's record comes within moments of the request; without one the view ends as a finished fight does.
constexpr float RecordWaitSeconds = 10;

/// The driver reports a record that it rejects; here it only ends the view.
bool playable(const FightInfo& record) {
    try {
        fight::checkRecord(tables(), record);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

struct UIBattleRobWagonArgs {
    int levelId = GameLevel::ServerFight;
};

/// The fight of a robbery over the world map: both lords as the record names them, their hit points and the clock.
/// It leaves when the replay ends, or by its button; the rewards of a won robbery follow on the map.
class UIBattleRobWagon : public UIBase {
public:
    UIBattleRobWagon() : UIBase("UIBattleRobWagon.csb") {
        onTap("_returnPvpButton", [this] {
            leave();
            SendMsg<msg::MapCitySubscribe>({0});
        });
    }

    std::vector<std::string> preloads(const UIBattleRobWagonArgs& args) const {
        return GameLevel::scenePictures(args.levelId);
    }

    void Open(const UIBattleRobWagonArgs& args) {
        auto& field = bind<ScrollView>("_sceneScrollView");
        // The battle's ground goes on into the bars of a wide window.
        coverWindowBars(field, whileOpen());
        _currentLevel = GameLevel::Create(args.levelId, field);
        _currentLevel->drawOnlyHandedFights();
        setText("_attackHpLabel", "");
        setText("_defenderHpLabel", "");
        showQucickBuy(false, -50, 0);
        followReplay(*this);
        addEvent(GameEvent_GuoZhan_NextBattle, [this] { showNextBattle(); });
        _recordCame = false;
        // Only the robbery's own record is replayed, and its sides shown a frame after its replay starts.
        addEvent(GameEvent_RobFightPushed, [this](const FightInfo& record) {
            _recordCame = true;
            if (!playable(record) || !CalculateFightInfo(record)) return leave();
            engine::scheduler().nextFrame(whileOpen(), [this, record] { showBothPlayerInfo(record); });
        });
        engine::scheduler().after(RecordWaitSeconds, whileOpen(), [this] {
            if (!_recordCame) leave();
        });
        addUIAction("Panel_TopCenter", UIActionType::FromAbove);
        addUIAction("Panel_LeftTop", UIActionType::FromLeft);
        addUIAction("Panel_RightTop", UIActionType::FromRight);
        addUIAction("_panelBottom", UIActionType::FromBelow);
    }

private:
    void Close() override {
        if (_currentLevel) std::exchange(_currentLevel, nullptr)->Destroy();
        showQucickBuy(true, -50, 0);
    }

    /// Both lords come from the record alone: no team tags, as a robbery is no city battle.
    void showBothPlayerInfo(const FightInfo& record) {
        showSide("_attack", record.attacker);
        showSide("_defender", record.defender);
    }

    void showSide(std::string_view prefix, const FightSide& side) {
        const auto node = [prefix](std::string_view name) { return fmt::format("{}{}", prefix, name); };
        setText(node("NameLabel"), side.name);
        setText(node("LevelLabel"), formatText("lv.%d", side.level));
        setImage(node("CityImage"), GetMapBelongImage(side.side));
        setImage(node("VipImage"), GetVipImage(side.vip));
        if (side.headid != 0) showHead(bind<Sprite>(node("HeadImage")), side.headid);
    }

    /// The replay has ended.
    void showNextBattle() { leave(); }

    void leave() {
        if (!isOpen()) return;
        // A close that plays out gives the map its controls back.
        closeUI();
        OpenUI(UIType_WorldMap);
        uiSystem().ReOpenUI(UIType_BottomList);
        DispatchEvent(GameEvent_RobWagon);
    }

    std::shared_ptr<GameLevel> _currentLevel;
    bool _recordCame = false;
};

REGISTER_SCREEN(UIType_UIBattleRobWagon);

} // namespace velmora
