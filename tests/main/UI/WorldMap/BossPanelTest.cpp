#include "engine/base/Clock.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/ScrollView.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/WorldMap/MapBossPanel.h"
#include "tests/main/UI/Framework/ProbeScreens.h"

namespace velmora {
namespace {

class BossPanel : public test::ProbeScreens {
protected:
    BossPanel() {
        _screen = &show(Plain).addChild(engine::make<View>("UIWorldMap1.csb"));
        _map.fog.openCitys = {MapBossPanel::BossCity};
        openPanel();
    }

    /// The panel of an opening of the map; what the screen keeps between openings stays.
    void openPanel() {
        _panel.emplace(_map, *_screen, _promised, MapBossPanel::Callbacks{.refuseFog = [this](const CityView& city) {
                           _refused.push_back(city.id);
                       }});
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
    bool _promised = false;
    std::vector<int> _refused; ///< the cities whose fog a tap was told of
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
    // The event board counts down the time left to take the fallen boss's rewards; his plate keeps the count.
    _screen->setShown("_bossTime", true);
    _panel->updateBossState();
    EXPECT_TRUE(shownThere("_bossTimeDown")) << "the count to the end of the rewards shows";
}

/// The boss's plate is as tall as what it holds at each turn: his name over the count to his coming or over his health,
/// and the count alone once he has fallen, with no dark band where his name and health stood. Across it keeps its
/// width, the room of the calls to arms beside it, and it holds the same at a later opening of the map.
TEST_F(BossPanel, ThePlateIsAsTallAsWhatItHolds) {
    struct Case {
        const char* what;
        int row, hp;
        bool coming;
    };
    const auto onPlate = [this] {
        engine::Rect shown;
        for (const char* name : {"_bossStateText", "_bossHpBar", "_bossHpText", "_bossTimeDown"}) {
            const engine::Node& part = _screen->bind(name);
            const auto* text = dynamic_cast<const engine::Text*>(&part);
            if (part.shown() && (!text || !text->string().empty())) shown = joined(shown, part.worldBounds());
        }
        return shown;
    };
    std::optional<float> width;
    for (int opening = 0; opening < 2; ++opening) {
        for (const Case& c : std::initializer_list<Case>{{"the count to his coming", 14, 1000, true},
                                                         {"his health", 14, 600, false},
                                                         {"the count after his fall", 20, 0, false},
                                                         {"his health again", 14, 600, false}}) {
            SCOPED_TRACE(fmt::format("{}, opening {}", c.what, opening + 1));
            boss(c.row, c.hp, 1000);
            writeMapData()._predictData.reset();
            if (c.coming)
                writeMapData()._predictData = BossPrediction{.time = 90, .curTime = engine::wallClock().now()};
            _panel->updateBossState();
            // The event board writes the fallen boss's count under his plate.
            if (c.row == 20) _screen->setShown("_bossTime", true);
            _panel->updateBossState();
            ASSERT_TRUE(_panel->plate() && _panel->plate()->shown());
            const engine::Rect plate = _panel->plate()->worldBounds(), held = onPlate();
            ASSERT_FALSE(held.empty());
            EXPECT_NEAR(plate.top(), held.top() + 2, 0.5f) << "no empty band above what it holds";
            EXPECT_NEAR(plate.bottom(), held.bottom() - 2, 0.5f) << "no empty band below";
            EXPECT_LE(plate.left(), held.left());
            EXPECT_GE(plate.right(), held.right());
            if (width) {
                EXPECT_FLOAT_EQ(plate.size.width, *width) << "across it keeps its width";
            }
            width = plate.size.width;
            if (c.row == 20) {
                EXPECT_EQ(textThere("_bossStateText"), "");
            }
        }
        openPanel();
    }
}

TEST_F(BossPanel, TheFlamesOverTheButtonAreWeighedAsFarAsTheyReachInAnyFrame) {
    // What of the map makes way for them makes way for all of them, as they rise and fall, and only while they show.
    _panel->updateBossState();
    EXPECT_TRUE(_panel->flamesArea().empty()) << "no boss, no flames";
    boss(14, 500, 1000);
    _panel->updateBossState();
    const engine::Rect area = _panel->flamesArea();
    ASSERT_FALSE(area.empty());
    const engine::Node& flames = _screen->bind("_boosHpBg").get(BossFlamesName);
    const engine::Rect button = paintedBounds(_screen->bind("_boosButton"));
    EXPECT_GT(area.top(), button.top()) << "they rise over the button";
    for (int frame = 0; frame < 30; ++frame) {
        run(0.05f);
        const engine::Rect painted = paintedBounds(flames);
        EXPECT_EQ(area.grown(0.5f, 0.5f).intersection(painted), painted) << "at step " << frame;
        EXPECT_EQ(_panel->flamesArea(), area);
    }
    _screen->setShown("_boosHpBg", false);
    EXPECT_TRUE(_panel->flamesArea().empty()) << "hidden with the panel";
}

/// The lord who has not cleared the fog round the boss's city sees the count to its coming, and when the boss comes
/// under his fog he is told so once, and its plate stands on with that word in place of the count while the fog hides
/// its health; he sees its health once the fog round it clears.
TEST_F(BossPanel, TheBossThatComesUnderTheFogIsAnnouncedOnceWhenItsCountEnds) {
    const auto told = [] { return shows("魔王已降临，其所在城池尚在迷雾之中"); };
    const auto settleTips = [this] { run(2); };
    const auto plateStands = [this] {
        return shownThere("_boosHpBg") && _panel->plate() && _panel->plate()->visible() &&
               textThere("_bossStateText") == "魔王降临" && shownThere("_bossTime") &&
               textThere("_bossTimeDown") == "尚在迷雾之中" && !shownThere("_bossHpBar");
    };
    _map.fog.openCitys.clear();
    writeMapData()._predictData = BossPrediction{.time = 60, .curTime = engine::wallClock().now()};
    _panel->updateBossState();
    EXPECT_TRUE(shownThere("_bossTime")) << "the count shows whatever the fog";
    EXPECT_EQ(textThere("_bossTimeDown"), "01:00");
    EXPECT_EQ(textThere("_bossStateText"), "魔王降临");

    // The map is hidden under a battle view when the boss comes: the word waits for the map.
    run(3);
    boss(14, 1000, 1000);
    writeMapData()._predictData.reset();
    _screen->setVisible(false);
    _panel->updateBossState();
    EXPECT_FALSE(told());
    _screen->setVisible(true);
    _panel->updateBossState();
    EXPECT_TRUE(told()) << "the count that ended is followed by a word of the boss's coming";
    EXPECT_TRUE(plateStands()) << "the plate says where the boss is, the fog still hiding its health";
    settleTips();
    EXPECT_FALSE(told()) << "the tip has gone";
    EXPECT_TRUE(plateStands()) << "the count does not come back over the word: " << textThere("_bossTimeDown");
    _panel->updateBossState();
    EXPECT_FALSE(told()) << "once";
    EXPECT_TRUE(plateStands()) << "the plate stands while the boss lives under the fog";

    _map.fog.openCitys = {MapBossPanel::BossCity};
    _panel->updateBossState();
    EXPECT_TRUE(shownThere("_bossHpBar")) << "the fog cleared, the boss shows";
    EXPECT_FALSE(shownThere("_bossTime"));
    EXPECT_EQ(textThere("_bossHpText"), "100.00%");
}

/// The lord who enters the map while the boss lives under his fog, who has not seen its count, finds its plate with
/// the word that it has come there, and no tip that nothing promised; the plate goes with
/// the boss, and a boss that lives where the fog is clear shows its health as ever.
TEST_F(BossPanel, TheBossUnderTheFogKeepsItsPlateWhileItLives) {
    struct Case {
        const char* what;
        int row, hp;
        bool fogged, plate, health;
    };
    for (const Case& c : std::initializer_list<Case>{{"a living boss under the fog", 14, 600, true, true, false},
                                                     {"a boss killed under the fog", 14, 0, true, false, false},
                                                     {"a boss's reward under the fog", 20, 0, true, false, false},
                                                     {"a living boss clear of the fog", 14, 600, false, true, true}}) {
        SCOPED_TRACE(c.what);
        writeMapData()._eventList.clear();
        _map.fog.openCitys.clear();
        if (!c.fogged) _map.fog.openCitys = {MapBossPanel::BossCity};
        boss(c.row, c.hp, 1000);
        openPanel();
        _panel->updateBossState();
        EXPECT_EQ(shownThere("_boosHpBg"), c.plate);
        if (c.plate) {
            EXPECT_TRUE(_panel->plate() && _panel->plate()->visible());
        }
        EXPECT_EQ(shownThere("_bossHpBar"), c.health);
        if (c.plate && !c.health) {
            EXPECT_EQ(textThere("_bossStateText"), "魔王降临");
            EXPECT_EQ(textThere("_bossTimeDown"), "尚在迷雾之中");
        }
        if (c.health) {
            EXPECT_FALSE(shownThere("_bossTime"));
        }
        EXPECT_FALSE(shows("魔王已降临")) << "nothing promised the boss in this opening";
    }
}

/// The lord who saw the count and left the map before it ended is told of the boss's coming under his fog when he comes
/// back, once, as the lord who stayed is; and the count seen at one opening that ends with the boss in sight promises
/// nothing to a later one.
TEST_F(BossPanel, TheCountSeenBeforeLeavingTheMapIsFollowedByTheWordOfTheComingOnReturn) {
    const auto told = [] { return shows("魔王已降临，其所在城池尚在迷雾之中"); };
    struct Case {
        const char* what;
        bool fogged, told;
    };
    for (const Case& c : std::initializer_list<Case>{{"the boss comes under the fog", true, true},
                                                     {"the boss comes in sight", false, false}}) {
        SCOPED_TRACE(c.what);
        writeMapData()._eventList.clear();
        _map.fog.openCitys.clear();
        writeMapData()._predictData = BossPrediction{.time = 60, .curTime = engine::wallClock().now()};
        openPanel();
        _panel->updateBossState();
        ASSERT_EQ(textThere("_bossTimeDown"), "01:00");
        // The map is left while the count runs, and the boss comes meanwhile.
        _panel.reset();
        run(3);
        boss(14, 1000, 1000);
        writeMapData()._predictData.reset();
        if (!c.fogged) _map.fog.openCitys = {MapBossPanel::BossCity};
        openPanel();
        _panel->updateBossState();
        EXPECT_EQ(told(), c.told);
        EXPECT_EQ(textThere("_bossTimeDown") == "尚在迷雾之中", c.fogged);
        run(3);
        // And at the opening after, nothing is promised any more.
        _map.fog.openCitys.clear();
        openPanel();
        _panel->updateBossState();
        EXPECT_FALSE(told()) << "once";
        EXPECT_EQ(textThere("_bossTimeDown"), "尚在迷雾之中");
        run(3);
    }
}

/// The boss's button while the boss lives under the fog opens nothing of the boss's, neither his ranks nor a flight to
/// him: it tells which fogs lie before its city, as a tap on the city does. In sight, it opens the boss's screen.
TEST_F(BossPanel, TheBossButtonUnderTheFogTellsOfTheFogInsteadOfOpeningTheBoss) {
    _map.fog.openCitys.clear();
    _map.cities[MapBossPanel::BossCity].id = MapBossPanel::BossCity;
    boss(14, 1000, 1000);
    _panel->updateBossState();
    ASSERT_TRUE(shownThere("_boosButton"));
    // The strip of calls to arms, which the map keeps aside, is no part of this.
    _screen->setShown("_conveneList", false);
    run(Settled);
    tap("_boosButton");
    settle();
    EXPECT_EQ(_refused, std::vector<int>{MapBossPanel::BossCity});
    EXPECT_FALSE(isUIOpen(UIType_UIBossEventLayer));
    EXPECT_FALSE(shows("魔王即将降临"));
}

} // namespace
} // namespace velmora
