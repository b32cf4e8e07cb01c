#include "engine/base/Clock.h"
#include "engine/base/FileIo.h"
#include "engine/files/Files.h"
#include "engine/widgets/ScrollView.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/Session.h"
#include "main/UI/WorldMap/MapConveneStrip.h"
#include "protocol/messages/Login.h"
#include "protocol/messages/Map.h"
#include "tests/main/UI/Framework/ProbeScreens.h"

namespace velmora {
namespace {

constexpr int GuanYu = 5444;
constexpr int32_t Chengdu = 530017, Fogged = 600099;

class ConveneStrip : public test::ProbeScreens {
protected:
    ConveneStrip() {
        std::filesystem::create_directories(_layouts.path() / "csb/ui");
        engine::writeFileAtomically(_layouts.path() / "csb/ui/ConveneProbe.csb", R"(<Layout size="960,540">
              <ListView name="_conveneList" direction="horizontal" pos="300,400" size="300,104" gap="6"/>
              <Button name="_convente" style="primary" size="60,100" visible="false">
                <Text name="_conventeTime" pos="50%,8"/>
              </Button>
            </Layout>)");
        engine::files().prependSearchPath(_layouts.path());
        _screen = &show(Plain).addChild(engine::make<View>("ConveneProbe.csb"));
        _map.fog.openCitys = {Chengdu};
        _map.cities[Chengdu] = {.id = Chengdu, .name = "成都"};
        GetCharacterServerDataManager().GetZhenXingData(2)[GuanYu] = {GuanYu, 10156, 1, 1};
    }

    static void call(int32_t id, int32_t city, int64_t age) {
        writeMapData()._conveneList.push_back(
            {.id = id, .cityId = city, .start = engine::wallClock().now() - age, .name = "张飞"});
    }
    static std::vector<int32_t> calls() {
        std::vector<int32_t> ids;
        for (const auto& entry : writeMapData()._conveneList)
            ids.push_back(entry.id);
        return ids;
    }
    template <class M>
    static void answer(const typename M::Reply& reply) {
        GetNetSystem().onReceiveCommand(Connection::Game,
                                        protocol::PacketFrame{M::id, protocol::encode(reply)}.bytes());
    }

    test::TempFolder _layouts;
    View* _screen = nullptr;
    engine::ScrollView _touchPanel;
    engine::Scope _open;
    MapContext _map{.touchPanel = _touchPanel, .open = _open.lifetime()};
    /// The team whose jump the strip last said it awaits.
    std::optional<int> pending;
    std::optional<MapConveneStrip> _strip;

    MapConveneStrip& strip() {
        return _strip.emplace(
            _map, *_screen,
            MapConveneStrip::Callbacks{.jumpPending = [this](std::optional<int> team) { pending = team; }});
    }
};

TEST_F(ConveneStrip, FoggedCallsGoAndEachTokenEndsWithItsOwnCall) {
    call(1, Fogged, 0);
    call(2, Chengdu, 290); // ten seconds left
    call(3, Chengdu, 0);
    MapConveneStrip& tokens = strip();
    tokens.initConvene();
    EXPECT_THAT(calls(), testing::ElementsAre(2, 3));
    EXPECT_EQ(tokens.tokens(), 2u);
    run(11);
    EXPECT_THAT(calls(), testing::ElementsAre(3)) << "the call that ran out, not the one at its old place";
    EXPECT_EQ(tokens.tokens(), 1u);
}

// The strip of one opening of the map takes its tokens with it. One left behind bore the name of the hidden token
// that each clones, so the next opening took it for that one, cleared it with the others and cloned it once freed.
TEST_F(ConveneStrip, TheTokensGoWithTheStripAndTheNextOneClonesTheHiddenToken) {
    call(2, Chengdu, 0);
    strip().initConvene();
    const auto& list = _screen->bind<engine::ListView>("_conveneList");
    ASSERT_EQ(list.itemCount(), 1u);
    _strip.reset();
    EXPECT_EQ(list.itemCount(), 0u) << "a token of a closed map";
    MapConveneStrip& again = strip();
    again.initConvene();
    run(1);
    call(4, Chengdu, 0);
    again.onConveneChangeListener();
    ASSERT_EQ(again.tokens(), 2u);
    EXPECT_EQ(list.item(1).get<engine::Text>("_conventeTime").string(), "05:00");
}

// The boss's button and health come beside the strip while he is on: the strip keeps its place while they leave it
// clear, draws its tokens closer in the room between them, and stands below what stands in its middle. It is as wide
// as its tokens, from the left of its room, on a plate that the map passes under, and draws none while it holds none.
TEST_F(ConveneStrip, TheStripMakesWayForTheControlsAtItsHeight) {
    call(2, Chengdu, 0);
    MapConveneStrip& tokens = strip();
    tokens.initConvene();
    const auto& list = _screen->bind<engine::ListView>("_conveneList");
    const engine::Rect window{{}, {960, 540}};
    constexpr float token = 60;
    EXPECT_TRUE(list.drawsBackground());
    EXPECT_EQ(list.position(), tokens.room().origin);
    EXPECT_EQ(list.size(), (engine::Size{token, 104}));

    const std::vector<engine::Rect> aside{{{700, 420}, {60, 60}}, {{300, 200}, {400, 40}}};
    tokens.keepClearOf(aside, window);
    EXPECT_EQ(tokens.room(), (engine::Rect{{300, 400}, {300, 104}}))
        << "at home while nothing at its height is in its way";
    EXPECT_EQ(list.gap(), 6);

    const std::vector<engine::Rect> beside{{{220, 420}, {50, 50}}, {{590, 420}, {62, 62}}};
    tokens.keepClearOf(beside, window);
    EXPECT_EQ(tokens.room(), (engine::Rect{{274, 400}, {312, 104}})) << "five tokens closer, in the room between them";
    EXPECT_EQ(list.gap(), 3);
    EXPECT_EQ(list.position(), tokens.room().origin);

    const std::vector<engine::Rect> across{{{420, 430}, {60, 60}}};
    tokens.keepClearOf(across, window);
    EXPECT_EQ(tokens.room(), (engine::Rect{{300, 322}, {300, 104}})) << "below what stands in its middle";
    EXPECT_EQ(list.gap(), 6);
    EXPECT_EQ(list.position(), tokens.room().origin);

    tokens.keepClearOf({}, window);
    EXPECT_EQ(tokens.room(), (engine::Rect{{300, 400}, {300, 104}})) << "home again once they are gone";
    run(301);
    EXPECT_EQ(tokens.tokens(), 0u);
    EXPECT_FALSE(list.drawsBackground()) << "an empty plate";
}

// Where the world's edge holds the view, the strip goes the rest of the way along its row: as far as its room for five
// tokens stays clear of the controls at its height and inside the window, and no further, also once a control comes
// closer than it stands.
TEST_F(ConveneStrip, TheStripStandsAsideOnlyAsFarAsItsRowLeavesIt) {
    call(2, Chengdu, 0);
    MapConveneStrip& tokens = strip();
    tokens.initConvene();
    const auto& list = _screen->bind<engine::ListView>("_conveneList");
    const engine::Rect window{{}, {960, 540}};
    EXPECT_FALSE(tokens.mayStandAside(-1)) << "before it knows what stands beside it";

    const std::vector<engine::Rect> far{{{150, 420}, {50, 50}}, {{700, 420}, {60, 60}}, {{0, 200}, {960, 40}}};
    tokens.keepClearOf(far, window);
    for (const auto& [by, may] :
         std::vector<std::pair<float, bool>>{{-96, true}, {-97, false}, {96, true}, {97, false}})
        EXPECT_EQ(tokens.mayStandAside(by), may) << by;
    tokens.standAside(-40);
    EXPECT_EQ(list.position(), (tokens.room().origin + engine::Vec2{-40, 0}));
    EXPECT_EQ(tokens.room(), (engine::Rect{{300, 400}, {300, 104}})) << "its room stays where it was";

    const std::vector<engine::Rect> closer{{{220, 420}, {56, 50}}, {{700, 420}, {60, 60}}};
    tokens.keepClearOf(closer, window);
    EXPECT_EQ(list.position(), (tokens.room().origin + engine::Vec2{-20, 0})) << "no further than the control leaves";
    tokens.standAside(0);
    EXPECT_EQ(list.position(), tokens.room().origin);
    tokens.keepClearOf({}, {{}, {700, 540}});
    EXPECT_TRUE(tokens.mayStandAside(100));
    EXPECT_FALSE(tokens.mayStandAside(101)) << "past the window's edge";
}

// Where the world's edge holds the view, the strip goes the rest of its way beside the view as the view glides, in the
// same time, never in one jump; weighed from its room meanwhile, it sets out again from where it drew, and a call that
// comes on the way leaves it on its way.
TEST_F(ConveneStrip, TheStripGlidesAsideWithTheView) {
    call(2, Chengdu, 0);
    MapConveneStrip& tokens = strip();
    tokens.initConvene();
    const auto& list = _screen->bind<engine::ListView>("_conveneList");
    tokens.keepClearOf(std::vector<engine::Rect>{{{150, 420}, {50, 50}}, {{700, 420}, {60, 60}}}, {{}, {960, 540}});
    const float room = tokens.room().origin.x;
    tokens.standAside(-60, 0.3f);
    EXPECT_EQ(list.position().x, room) << "it sets out from where it stood";
    EXPECT_TRUE(tokens.moving());
    run(0.15);
    EXPECT_NEAR(list.position().x, room - 30, 4) << "halfway with the view";
    call(3, Chengdu, 0);
    tokens.onConveneChangeListener();
    ASSERT_EQ(tokens.tokens(), 2u);
    EXPECT_NEAR(list.position().x, room - 30, 4) << "a call that comes takes it on no jump";
    run(0.2);
    EXPECT_FALSE(tokens.moving());
    EXPECT_EQ(list.position().x, room - 60);

    tokens.backToRoom();
    EXPECT_EQ(list.position().x, room) << "weighed from its room";
    tokens.standAside(-20, 0.3f);
    EXPECT_EQ(list.position().x, room - 60) << "it goes on from where it drew";
    run(0.4);
    EXPECT_EQ(list.position().x, room - 20);
    tokens.backToRoom();
    tokens.standAside(-40);
    EXPECT_EQ(list.position().x, room - 40) << "at once, as the view jumps";
    EXPECT_FALSE(tokens.moving());
}

// The team picker of a call to arms answers into the strip: a push that closes the map while it is open takes it too.
TEST_F(ConveneStrip, TheTeamPickerGoesWithTheMap) {
    call(7, Chengdu, 0);
    strip().initConvene();
    run(Settled);
    tap("_convente");
    settle();
    tap("_confirmButton");
    settle();
    ASSERT_NE(shown("_formationButton2"), nullptr);
    _screen->remove();
    _strip.reset();
    settle();
    EXPECT_EQ(shown("_formationButton2"), nullptr) << "a picker that answers into a strip that has gone";
}

TEST_F(ConveneStrip, ARefusedAnswerLeavesNoJumpPendingAndTheCallStays) {
    call(7, Chengdu, 0);
    MapConveneStrip& tokens = strip();
    tokens.initConvene();
    run(Settled);
    tap("_convente");
    settle();
    EXPECT_TRUE(shows("在成都发起了召集令"));
    tap("_confirmButton");
    settle();
    tap("_formationButton2");
    EXPECT_EQ(pending, 1) << "the second team's";
    answer<msg::MapTeam>({});
    answer<msg::MapResponseConvent>({.result = 1});
    EXPECT_EQ(pending, std::nullopt);
    EXPECT_THAT(calls(), testing::ElementsAre(7));

    settle();
    tap("_convente");
    settle();
    tap("_confirmButton");
    settle();
    tap("_formationButton2");
    answer<msg::MapTeam>({});
    answer<msg::MapResponseConvent>({.result = 0, .soldiers = 80});
    EXPECT_EQ(pending, 1) << "the second team's";
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(tokens.tokens(), 0u);
}

} // namespace
} // namespace velmora
