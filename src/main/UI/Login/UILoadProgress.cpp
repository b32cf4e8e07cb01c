#include "main/UI/Navigation/LoadingArguments.h"

#include "app/config/Edition.h"
#include "main/Guide/GuideActor.h"
#include "main/NetSystem/MapLink.h"
#include "main/NetSystem/MapRequests.h"
#include "main/NetSystem/NetSystem.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Login/CloudCurtain.h"
#include "main/UI/Login/LoadingBackdrop.h"
#include "main/UI/Toolkit/NetworkDialogs.h"
#include "main/UI/WorldMap/MapStage.h"
#include "main/Utility/SharedSheets.h"
#include "main/worldmap/WorldMap.h"
#include "protocol/GuideSteps.h"

namespace velmora {
namespace {

/// Below "meishu". They stay in memory for the rest of the run.
constexpr std::pair<std::string_view, std::string_view> GameSheets[] = {{"ui", "SkillName"},
                                                                        {"ui", "UI_Wupin"},
                                                                        {"ui", "WujiangTouxiang"},
                                                                        {"ui", "UI_zd_wenzi"},
                                                                        {"ui", "UI_Activity"},
                                                                        {"ui", "UI_Zhandou"},
                                                                        {"ui", "UI_Zhujiemian"},
                                                                        {"ui", "UI_Boss_Mibao"},
                                                                        {"ui", "UI_Guozhan"},
                                                                        {"ui", "UI_Talk"},
                                                                        {"ui", "UI_Tujian"},
                                                                        {"ui", "UI_Wujiang_Keji"},
                                                                        {"texiao/ui", "T_zjm_jianzhutx_"},
                                                                        {"ui", "UI_Chongzhi"},
                                                                        {"ui", "UI_Zhanqi"},
                                                                        {"ui", "fight"},
                                                                        {"texiao/ui", "T_zc_zhandoukaishi"},
                                                                        {"wujiang", "heads"},
                                                                        {"ui", "UI_Daoju"}};

constexpr std::string_view BattlefieldPictures[] = {
    "meishu/changjing/UI_cj_pvp_01_01.png", "meishu/changjing/UI_cj_pvp_01_02.png",
    "meishu/changjing/UI_cj_pvp_01_03.png", "meishu/changjing/UI_cj_pvp_01_04.png",
    "meishu/changjing/UI_cj_pvp_01_06.png"};

/// Sheets that are in memory already are counted at this pace, which leaves time to read the tip.
constexpr float KnownSheetSeconds = 0.1f;
constexpr float LiveStagePause = 0.3f;
constexpr float MapLinkPatience = 10;
constexpr int MapBackgrounds = 20;

struct LoadedSheets {
    std::set<std::string_view> gAllPList;
};

void loadAhead(UIType type, bool reload = false) {
    if (screenCatalog().contains(type)) uiSystem().LoadUI(type, reload);
}

} // namespace

/// Stands between the places that need heavy art. A route is a list of stages, each worth some units of the bar; at
/// most one starts in a frame, and only when all the units before it have been counted.
class UILoadProgress : public UIBase {
public:
    // The backdrop is the edition's from the first frame on.
    UILoadProgress() : UIBase("UILoading.csb") { setImage("_bgImage", _TJ("loading", "login")); }
    void Open(const UILoadProgressArgs& args);

private:
    struct Stage {
        int units = 0;
        /// Sees to it that the units are counted, now or later.
        Callback start;
    };

    void Close() override;
    void createTip();
    void Update();
    void finish();

    void loadWorldMap();
    void loadMainCity();
    void loadPveScene();
    void loadPvpScene();
    void addStage(int units, Callback start);
    /// A stage that is over when `work` returns.
    void addWork(int units, Callback work);
    Callback counter(int units = 1) {
        return [this, units] { _step += units; };
    }
    void loadGameSheets();
    void linkMap();

    ProgressBar& _progressbar = bind<ProgressBar>("_progressbar");
    Node& _loadingBg = bind("_loadingBg");

    UILoadProgressArgs _args;
    std::vector<Stage> _route;
    size_t _progress = 0; ///< stages started
    int _count = 0;       ///< units of the whole route
    int _waitStep = 0;    ///< units of the stages started
    int _step = 0;        ///< units done
    engine::ActionHandle _stepping;
};

REGISTER_SCREEN(UIType_LoadingUI, {.target = LoadingTarget::FormationFight});

void UILoadProgress::Open(const UILoadProgressArgs& args) {
    _args = args;
    _route.clear();
    _progress = 0;
    _count = _waitStep = _step = 0;
    switch (args.target) {
    case LoadingTarget::MainCity:
        // The map was left: a settlement that comes meanwhile waits, and opens no map beside this screen.
        cityOpened();
        loadMainCity();
        break;
    case LoadingTarget::WorldMap: loadWorldMap(); break;
    case LoadingTarget::LiveStage: loadPveScene(); break;
    case LoadingTarget::FormationFight: loadPvpScene(); break;
    }
    _progressbar.setPercent(0);
    _stepping = eachFrame([this](float) { Update(); });
    createTip();
}

void UILoadProgress::Close() {
    _loadingBg.removeChildren();
    for (const auto& picture : {_TJ("loading", "login"), std::string("meishu/loading/jindutiao.png"),
                                std::string("meishu/loading/jindutiaodi.png")})
        engine::images().release(picture);
}

void UILoadProgress::createTip() {
    setImage("_bgImage", _TJ("loading", "login"));
    _loadingBg.addChild(createLoadingBackdrop());
    setText("Text_1", formatText("提示：%s", _T(tables().randomLoadingTip(engine::rng()))));
}

void UILoadProgress::Update() {
    if (_progress < _route.size() && _step == _waitStep) {
        const Stage& stage = _route[_progress++];
        _waitStep += stage.units;
        stage.start();
    }
    _progressbar.setPercent(100.0f * float(_step) / float(_count));
    if (_step < _count) return;
    _stepping.stop();
    engine::director().scene().add<CloudCurtain>(whileOpen().bind([this] { finish(); }));
}

void UILoadProgress::finish() {
    const UILoadProgressArgs args = std::exchange(_args, {});
    closeUI(Closing::AtOnce);
    const int step = session().gGuideStep;
    if (args.target == LoadingTarget::WorldMap) {
        OpenUI(UIType(UIType_WorldMap));
        if (step == guide::OpeningChapter) guide::startGuidePool();
    } else if (args.target == LoadingTarget::MainCity) {
        // The first chapter opens its battle by itself.
        if (step != guide::FirstBattleChapter || GetPlayer()._MaxLevel != 1) OpenUI(UIType(UIType_MaincityUI));
        if (step >= guide::FirstBattleChapter) guide::startGuidePool();
    }
    if (args.callback) args.callback();
}

// Routes

/// Builds what the map screen adopts, a little each frame, then logs the three teams in on the map.
void UILoadProgress::loadWorldMap() {
    addStage(std::ssize(GameSheets), [this] { loadGameSheets(); });
    addStage(MapBackgrounds, [this] {
        for (int number = 1; number <= MapBackgrounds; ++number)
            engine::images().preload(MapStage::background(number), whileOpen(), counter());
    });
    // The model is read on a thread of its own while the sheets load; this frame waits for it only if it is not done.
    readWorldMapAhead();
    addWork(1, [] { worldMap(); });
    addWork(1, [] {
        mapStage().begin();
        mapStage().buildBackground();
    });
    for (int built = 0; built < WorldMap::MaxCities; built += MapStage::CitiesPerStep)
        addWork(1, [] { mapStage().buildCities(MapStage::CitiesPerStep); });
    addStage(1, [this] { linkMap(); });
}

void UILoadProgress::loadMainCity() {
    // Whatever opens the world map from the city finds its model read.
    readWorldMapAhead();
    addStage(std::ssize(GameSheets), [this] { loadGameSheets(); });
    addWork(1, [] { GetCharacterServerDataManager().UpdateLeader(); });
    addWork(2, [] { loadAhead(UIType_MaincityUI); });
}

void UILoadProgress::loadPveScene() {
    addStage(4, [this] { after(LiveStagePause, counter(4)); });
    addStage(2, [this] { loadPlist("T_zc_chengmen", "texiao/ui", whileOpen(), counter(2)); });
    addWork(1, [] { loadAhead(UIType_BattleUI, true); });
    addWork(1, [] { guide::addGuideWarrior(); });
}

void UILoadProgress::loadPvpScene() {
    for (const auto picture : BattlefieldPictures)
        addStage(1, [this, picture] { engine::images().preload(picture, whileOpen(), counter()); });
}

void UILoadProgress::addStage(int units, Callback start) {
    _route.push_back({units, std::move(start)});
    _count += units;
}

void UILoadProgress::addWork(int units, Callback work) {
    addStage(units, [this, units, work = std::move(work)] {
        // Counted first, so that work which fails does not hold the player here.
        _step += units;
        work();
    });
}

void UILoadProgress::loadGameSheets() {
    auto& loaded = engine::service<LoadedSheets>().gAllPList;
    int position = 0;
    for (const auto& [folder, name] : GameSheets) {
        ++position;
        if (loaded.insert(name).second)
            loadPlist(name, folder, whileOpen(), counter());
        else
            after(float(position) * KnownSheetSeconds, counter());
    }
}

void UILoadProgress::linkMap() {
    auto giveUp = after(MapLinkPatience, [this] {
        _stepping.stop();
        GetNetSystem().CloseMapConnect();
        // No loading is left to wait for: the question alone stays, and its answer enters the game again.
        closeUI(Closing::AtOnce);
        RelinkTip();
    });
    createMapLink(whileOpen(), [this, giveUp]() mutable {
        giveUp.stop();
        ++_step;
    });
}

} // namespace velmora
