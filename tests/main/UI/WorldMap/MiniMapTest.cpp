/*
 * Checks the mini map twice over: as a bare widget on a probe screen, and inside the panel that
 * UIType_MiniMap opens. The fixture stands in for the world map: it supplies a map context, a
 * fixed camera offset and a list that records every position the widget asks the camera to centre
 * on. Tests write the map data first and then build the widget or open the panel; later changes
 * are followed by a refresh or an event before the result is read.
 */
#include "main/UI/WorldMap/MiniMap.h"
#include "engine/base/Clock.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Sprite.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/MapEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/UISystem.h"
#include "tests/main/UI/Framework/ProbeScreens.h"

namespace velmora {
namespace {

using engine::Vec2;

/// A city of Wei that no other city of the test is.
constexpr int32_t WeiCity = 1090132, ShuCity = 500185, ShuHome = 500009;

class MiniMaps : public test::ProbeScreens {
protected:
    MiniMaps() {
        show(Plain);
        // Set before any mini map is built, so ShuHome starts with the active team's dot.
        writeMapData().gcity = ShuHome;
    }

    MiniMap::Callbacks camera() {
        return {.innerMapPos = [this] { return _offset; },
                .moveToPos = [this](Vec2 world) { centred.push_back(world); }};
    }

    MiniMap& make() {
        auto& mini = probe(Plain).addChild(engine::make<MiniMap>(*_map, camera()));
        run(0.1);
        return mini;
    }

    static std::string pictureOf(const MiniMap& mini, int32_t city) { return mini.citySprite(city)->frame()->name; }

    engine::ScrollView _touchPanel;
    engine::Scope _mapOpen;
    // Built from the touch panel and the lifetime above, so it has to be declared after both.
    std::optional<MapContext> _map{MapContext{.touchPanel = _touchPanel, .open = _mapOpen.lifetime()}};
    Vec2 _offset{-1200, -900};
    std::vector<Vec2> centred;
};

TEST_F(MiniMaps, WorldAndMiniPointsScaleByTheirFactors) {
    EXPECT_EQ(MiniMap::wPos2mPos({4200, 2520}), Vec2(630, 380));
    // 2730 * 380 / 2520 = 411.67: a point above 2520 scales on past the mini map's 380 and is not
    // clamped.
    EXPECT_NEAR(MiniMap::wPos2mPos({0, 2730}).y, 411.67, 0.01);
    EXPECT_EQ(MiniMap::mPos2wPos({630, 380}), Vec2(4200, 2520));
    EXPECT_EQ(MiniMap::sidePicture(2), "UI_gzdt_dian_lan.png");
    EXPECT_EQ(MiniMap::sidePicture(6), std::nullopt);
}

TEST_F(MiniMaps, DotsFollowHoldersBattlesAndTheActiveTeam) {
    auto& states = writeMapData()._BuidId;
    states[ShuCity] = {ShuCity, 1, 1};
    // Built after the battle state is written, because the first checks run without a refresh.
    MiniMap& mini = make();
    EXPECT_EQ(pictureOf(mini, ShuCity), "UI_gzdt_dian_hong.png");
    EXPECT_TRUE(mini.citySprite(ShuCity)->hasActions());
    // This city has no entry in the state table, yet it still shows a holder's dot.
    EXPECT_EQ(pictureOf(mini, WeiCity), "UI_gzdt_dian_lan.png");
    EXPECT_EQ(pictureOf(mini, ShuHome), "UI_gzdt_dian_bai.png");
    shot("mini-map");

    // Peace in the city, and the team moves there: the home shows its holder again, the city the team's dot.
    states[ShuCity] = {ShuCity, 1, 0};
    mini.refreshCitySprites();
    EXPECT_EQ(pictureOf(mini, ShuCity), "UI_gzdt_dian_lan.png");
    EXPECT_FALSE(mini.citySprite(ShuCity)->hasActions());
    writeMapData().gcity = ShuCity;
    states[ShuCity].state = 1;
    mini.refreshCitySprites();
    EXPECT_EQ(pictureOf(mini, ShuCity), "UI_gzdt_dian_bai.png") << "the team's dot wins over the battle's";
    EXPECT_EQ(pictureOf(mini, ShuHome), "UI_gzdt_dian_cheng.png");
    EXPECT_FALSE(mini.citySprite(ShuHome)->hasActions());
}

TEST_F(MiniMaps, TheFrameShowsWhatTheMapShowsAndMovesTheCamera) {
    MiniMap& mini = make();
    // The frame sits at the negated inner map offset: (-1200, -900) becomes world (1200, 900),
    // about (180, 135.7) here.
    EXPECT_EQ(mini.frame().position(), MiniMap::wPos2mPos({1200, 900}));

    // A tap by the upper right corner puts the frame as far as it may go; the camera centres on the frame.
    engine::input().tap(mini.toWorld({628, 378}));
    // Centring the 144 by 81 frame on the tap would put its left edge at 628 - 72 = 556; the limit
    // is 630 - 144 = 486.
    EXPECT_EQ(mini.frame().position(), Vec2(630 - 144, 380 - 81));
    ASSERT_EQ(centred.size(), 1u);
    EXPECT_EQ(centred.back(), MiniMap::mPos2wPos({630 - 72, 380 - 40.5f}));

    // Dragging the frame takes it along by where it was held.
    const Vec2 held = mini.toWorld(mini.frame().position() + Vec2{10, 10});
    engine::input().touchDown(held);
    engine::input().touchMove(held - Vec2{100, 50});
    engine::input().touchUp(held - Vec2{100, 50});
    // Held 10 points inside its corner, the frame goes from (486, 299) to (386, 249); centring on
    // the finger would give x = 324.
    EXPECT_EQ(mini.frame().position(), Vec2(630 - 244, 380 - 131));

    mini.disableTouch();
    engine::input().tap(mini.toWorld({20, 20}));
    EXPECT_EQ(mini.frame().position(), Vec2(630 - 244, 380 - 131));
}

TEST_F(MiniMaps, AMiniMapOutlivingItsWorldMapIgnoresTouches) {
    MiniMap& mini = make();
    // The lifetime ends before the context is destroyed, the state in which the widget must leave
    // the context alone.
    _mapOpen = {};
    _map.reset();
    engine::input().tap(mini.toWorld({300, 200}));
    mini.refreshFramePos();
    EXPECT_TRUE(centred.empty());
}

TEST_F(MiniMaps, ThePanelSumsUpTheCountryAndCountsThePhaseDownToZero) {
    for (int32_t city = 1; city <= 14; ++city)
        _map->cities[city] = {.id = city, .side = city <= 12 ? 0 : 2};
    GetPlayer()._Country = 0;
    GetPlayer()._Level = 30;
    auto& now = writeMapData();
    now.gMapState = 1;
    now.gMapTime = 10;
    now.gSystemMapTime = engine::wallClock().now();

    OpenUI(UIType_MiniMap, {.map = &*_map, .camera = camera()});
    run(Settled);
    EXPECT_EQ(textOf("_cityCountText"), "城池：12");
    // The 12 cities of side 0 count and the two of side 2 do not; 1920 is 160 for each at level
    // 30.
    EXPECT_EQ(textOf("_moneyText1"), "1920");
    EXPECT_EQ(textOf("_reciveTimesText"), "0");
    EXPECT_FALSE(node<engine::Button>("_reciveBtn").enabled());
    shot("mini-world-map");

    writeMapData()._MapAwardList.push_back({3, 12, 0, 0});
    DispatchEvent(GameEvent_UIMapAwardUpdate_Succeed);
    EXPECT_TRUE(node<engine::Button>("_reciveBtn").enabled());
    // Runs past the 10 set in gMapTime, so the text must stop at zero and not go negative.
    run(12);
    EXPECT_EQ(textOf("_stateTimeText"), "00:00:00");

    tap("_reciveBtn");
    run(Settled);
    EXPECT_TRUE(isUIOpen(UIType_UIMapAward));
    EXPECT_FALSE(isUIOpen(UIType_MiniMap));
}

TEST_F(MiniMaps, ThePanelWithoutAWorldMapCountsNothing) {
    OpenUI(UIType_MiniMap);
    run(Settled);
    EXPECT_EQ(textOf("_cityCountText"), "城池：0");
    EXPECT_EQ(textOf("_moneyText1"), "0");
}

} // namespace
} // namespace velmora
