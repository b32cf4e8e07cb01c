#include "engine/base/Clock.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/ScrollView.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/UI/WorldMap/MapBossPanel.h"
#include "tests/main/UI/Framework/ProbeScreens.h"

namespace velmora {
namespace {

class BossPanel : public test::ProbeScreens {
protected:
    BossPanel() {
        _screen = &show(Plain).addChild(engine::make<View>("UIWorldMap1.csb"));
        _map.fog.openCitys = {MapBossPanel::BossCity};
        _panel.emplace(_map, *_screen);
    }

    static void boss(int row, int hp, int maxHp) {
        auto& global = writeMapData();
        global._eventList[1] = {.guid = 1,
                                .type = 1,
                                .typeId = row,
                                .time = 600,
                                .cityId = MapBossPanel::BossCity,
                                .curtime = engine::wallClock().now()};
        global._bossState = BossState{.id = 1, .hp = hp, .maxHp = maxHp};
    }
    bool shownThere(const char* name) const { return _screen->bind(name).shown(); }
    std::string textThere(const char* name) const { return _screen->bind<engine::Text>(name).string(); }

    View* _screen = nullptr;
    engine::ScrollView _touchPanel;
    engine::Scope _open;
    MapContext _map{.touchPanel = _touchPanel, .open = _open.lifetime()};
    std::optional<MapBossPanel> _panel;
};

TEST_F(BossPanel, ItCountsToTheBossThenShowsItsHealthFromAFifthOn) {
    _panel->updateBossState();
    EXPECT_FALSE(shownThere("_boosHpBg")) << "no boss, no panel";

    boss(14, 195, 1000);
    writeMapData()._predictData = BossPrediction{.time = 90, .curTime = engine::wallClock().now()};
    _panel->updateBossState();
    EXPECT_TRUE(shownThere("_bossTime")) << "the prediction wins over the living boss";
    EXPECT_FALSE(shownThere("_bossHpBar"));
    EXPECT_EQ(textThere("_bossTimeDown"), "01:30");

    writeMapData()._predictData.reset();
    _panel->updateBossState();
    EXPECT_TRUE(shownThere("_bossHpBar"));
    EXPECT_FLOAT_EQ(_screen->bind<engine::ProgressBar>("_bossHpBar").percent(), 19.5f);
    EXPECT_EQ(textThere("_bossHpText"), "");
    boss(14, 200, 1000);
    _panel->updateBossState();
    EXPECT_EQ(textThere("_bossHpText"), "20.00%");

    boss(20, 0, 1000);
    _panel->updateBossState();
    EXPECT_TRUE(shownThere("_boosHpBg"));
    EXPECT_FALSE(shownThere("_bossHpBar"));
    EXPECT_EQ(textThere("_bossStateText"), "");
}

/// The lord who has not cleared the fog round the boss's city sees the count to its coming, and when the boss comes
/// under his fog he is told so once, rather than the panel vanishing without a word; he sees its health once the fog
/// round it clears. A boss under the fog that no count promised is not announced.
TEST_F(BossPanel, TheBossThatComesUnderTheFogIsAnnouncedOnceWhenItsCountEnds) {
    const auto told = [] { return shows("迷雾"); };
    const auto settleTips = [this] { run(2); };
    _map.fog.openCitys.clear();
    boss(14, 1000, 1000);
    _panel->updateBossState();
    EXPECT_FALSE(shownThere("_boosHpBg")) << "a boss under the fog with no count before it shows nothing";
    EXPECT_FALSE(told()) << "nor is it announced: nothing promised it";

    writeMapData()._predictData = BossPrediction{.time = 60, .curTime = engine::wallClock().now()};
    _panel->updateBossState();
    EXPECT_TRUE(shownThere("_bossTime")) << "the count shows whatever the fog";
    EXPECT_EQ(textThere("_bossStateText"), "魔王降临");

    // The map is hidden under a battle view when the boss comes: the word waits for the map.
    writeMapData()._predictData.reset();
    _screen->setVisible(false);
    _panel->updateBossState();
    EXPECT_FALSE(told());
    _screen->setVisible(true);
    _panel->updateBossState();
    EXPECT_FALSE(shownThere("_boosHpBg")) << "the fog still hides the boss's health";
    EXPECT_TRUE(told()) << "the count that ended is followed by a word of the boss's coming";
    settleTips();
    _panel->updateBossState();
    EXPECT_FALSE(told()) << "once";

    _map.fog.openCitys = {MapBossPanel::BossCity};
    _panel->updateBossState();
    EXPECT_TRUE(shownThere("_bossHpBar")) << "the fog cleared, the boss shows";
    EXPECT_EQ(textThere("_bossHpText"), "100.00%");
}

} // namespace
} // namespace velmora
