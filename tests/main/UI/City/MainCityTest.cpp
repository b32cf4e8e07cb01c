/*
 * Checks the main city screen and its HUD bar after a login: the layout in windows of many shapes,
 * the buttons and countdowns, the ticker, the war announcement and the red dots. Many tests write
 * straight into the client's data and then open the city, which reads it on the way in; where the
 * city is already open, an event or a refresh call makes it read again. Loops close the screen at
 * once before the next round, so that it opens anew. RedDots is the same fixture under a second
 * suite name.
 */
#include "engine/render/SpriteFrame.h"
#include "engine/widgets/Button.h"
#include "main/Config/TableDataManager.h"
#include "main/Game/RedPoints.h"
#include "main/Game/States.h"
#include "main/GameEvent/ScreenEvents.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/ServerData/Technology.h"
#include "main/UI/City/Assistant.h"
#include "main/UI/City/Destinations.h"
#include "main/UI/City/UIMaincity.h"
#include "main/UI/City/WarNotice.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Toolkit/LevelUp.h"
#include "main/UI/Toolkit/TalkTip.h"
#include "server/core/World.h"
#include "server/features/map/Map.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

class MainCity : public test::ScreenRun {
protected:
    MainCity() { logIn(); }

    /// Waits until the HUD bar is in and the city takes touches.
    void enter() {
        open(UIType_MaincityUI);
        run(1);
    }
    // In seconds, on the engine's clock, against which the cooldown fields are set.
    static int64_t now() { return engine::wallClock().now(); }
};

TEST_F(MainCity, RestsWhereTheTutorialPoints) {
    enter();
    // World bounds take in the place of the parents, so a shifted panel shows here as well as a
    // moved button.
    EXPECT_FLOAT_EQ(node("_enterBattleButton").worldBounds().origin.x, 874.5f);
    EXPECT_NEAR(node("_warriorButton").worldBounds().origin.y, 0, 0.001);
    EXPECT_NEAR(node("_soliderButton").worldBounds().origin.y, 0, 0.001);
}

TEST_F(MainCity, TheWarButtonFliesTheFlagOfTheLordsCountry) {
    for (const auto& [country, image] :
         {std::pair{0, "city_war_shu.png"}, {1, "city_war_wei.png"}, {2, "city_war_wu.png"}}) {
        // Set before the city opens, and the city is closed after the check, so that the next
        // country meets a new screen.
        GetPlayer()._Country = country;
        enter();
        const engine::SpriteFrame* shown = node<engine::Button>("_customMapButton").normalImage();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->name, image) << country;
        CloseUI(UIType_MaincityUI, Closing::AtOnce);
        settle();
    }
}

TEST_F(MainCity, EdgeGroupsAndLockTagsKeepTheirPlaceAtEveryHeight) {
    GetPlayer()._MaxLevel = 1; // the country war is locked
    // The first height sets the measure and the later ones have to match it, so no fixed distance
    // is written down.
    std::optional<float> underCard;
    for (const float height : {540.f, 720.f, 810.f}) {
        engine::director().setFrameSize({960, int(height)});
        enter();
        const float top = engine::director().visibleSize().height;
        // The task group stays under the lord's card at the top.
        const float gap = top - node("_taskButton").worldBounds().top();
        if (!underCard) underCard = gap;
        EXPECT_NEAR(gap, *underCard, 0.01) << height;

        // Y grows upwards, so the tag has to start below the war button and end above the battle
        // button, with two units left at the right edge of the 960 wide field.
        const engine::Rect tag = node("_warLockText").worldBounds();
        EXPECT_LE(tag.right(), 960 - 2) << height;
        EXPECT_LT(tag.top(), node("_customMapButton").worldBounds().bottom()) << height;
        EXPECT_GT(tag.bottom(), node("_enterBattleButton").worldBounds().top()) << height;
        CloseUI(UIType_MaincityUI, Closing::AtOnce);
        settle();
    }
}

TEST_F(MainCity, ItsGroundGoesOnBesideItsBuildingsIntoTheBarsOfAWideWindow) {
    struct Shape {
        engine::PixelSize window;
        bool filled;    ///< the ground reaches every edge of the window
        float scrolled; ///< how far the city scrolls from one end to the other
    };
    // 16:9 and 4:3 scroll over the buildings' 1280 as before; from about 2.37:1 all of them show, and the scenery
    // beside them fills the bars up to 32:9. Past that, or above and below a window taller than 4:3, the ground leaves
    // bars, and the controls keep to the field.
    for (const auto& [window, filled, scrolled] :
         {Shape{{1280, 720}, true, 320}, Shape{{1024, 768}, true, 320}, Shape{{1920, 720}, true, 0},
          Shape{{2560, 720}, true, 0}, Shape{{2880, 720}, false, 0}, Shape{{1280, 1024}, false, 320}}) {
        // The cases lie on both sides of the limits: 1920x720 is 2.67:1, where the buildings
        // already fit; 2560x720 is 32:9 itself and still fills; 2880x720 is 4:1 and does not. The
        // 320 is the buildings' 1280 less the 960 in view.
        engine::director().setFrameSize(window);
        enter();
        const std::string shape = fmt::format("{}x{}", window.width, window.height);
        const engine::Rect whole = wholeWindow(), ground = node("_ground").worldBounds();
        // The field stands on whole pixels, which may leave a third of one beside it.
        constexpr float Sliver = 0.5f;
        // Measured from the bounds, so that the screen's own answer, checked after it, is held
        // against an independent one.
        const bool covers = ground.left() <= whole.left() + Sliver && ground.right() >= whole.right() - Sliver &&
                            ground.bottom() <= whole.bottom() + Sliver && ground.top() >= whole.top() - Sliver;
        EXPECT_EQ(covers, filled) << shape;
        EXPECT_EQ(GetUIInstance(UIType_MaincityUI)->groundFillsWindow(), filled) << shape;

        const auto& view = node<engine::ScrollView>("_scrollView");
        EXPECT_FLOAT_EQ(view.greatestOffset().x - view.leastOffset().x, scrolled) << shape;
        // The city rests in the middle of its scroll range; with no range the percentage is 0.
        EXPECT_NEAR(view.percent().x, scrolled > 0 ? 50 : 0, 0.01) << shape;

        // The corner buttons and the HUD bar's stand at the window's edges where the ground fills it, else at the
        // field's.
        const engine::Insets bars = windowBars();
        // The field is the window less its bars, in the same coordinates as the ground.
        const engine::Rect field{{whole.left() + bars.left, whole.bottom() + bars.bottom},
                                 engine::director().visibleSize()};
        const engine::Rect edges = filled ? whole : field;
        EXPECT_NEAR(node("Panel_RightTop").worldPosition().x, edges.right(), Sliver) << shape;
        EXPECT_NEAR(node("Panel_RightTop").worldPosition().y, edges.top(), Sliver) << shape;
        // A button may stand up to 12 units inside its edge, but beyond it by no more than the
        // sliver.
        EXPECT_LE(node("_fomationButton").worldBounds().right(), edges.right() + Sliver) << shape;
        EXPECT_GE(node("_fomationButton").worldBounds().right(), edges.right() - 12) << shape;
        EXPECT_GE(node("_talkButton").worldBounds().left(), edges.left() - Sliver) << shape;
        EXPECT_LE(node("_talkButton").worldBounds().left(), edges.left() + 12) << shape;
        CloseUI(UIType_MaincityUI, Closing::AtOnce);
        settle();
    }
}

TEST_F(MainCity, TheFeatureRowIgnoresATapWhileItFolds) {
    enter();
    const Node& row = node("_moveNode");
    const float place = row.x();
    tap("_spreadButton");
    // A tenth of a second leaves the row on its way. Had the second tap counted, the row would not
    // end 430 further on.
    run(0.1);
    tap("_spreadButton");
    settle();
    EXPECT_NEAR(row.x(), place + 430, 0.01);
    tap("_spreadButton");
    settle();
    EXPECT_NEAR(row.x(), place, 0.01);
}

TEST_F(MainCity, TheOnlineGiftCountsDownAndLeavesNoGap) {
    GetPlayer()._onlineId = 1;
    // 26 hours and 10 minutes, less the time that opening takes, begins with 26:09, so the hours
    // run past 24 instead of turning into days.
    GetPlayer()._onlineCd = now() + 26 * 3600 + 600;
    enter();
    EXPECT_THAT(textOf("_onlineGiftTimeText"), testing::StartsWith("26:09:"));
    GetPlayer()._onlineCd = now();
    // Gives the countdown time for its next step, which finds nothing left to wait for.
    run(1.1);
    EXPECT_EQ(textOf("_onlineGiftTimeText"), "可领取");

    // Copied before the refresh, because the recharge button has to move into the very place that
    // the hidden gift leaves.
    const Vec2 cell = node("_onlineGiftBtn").position();
    GetPlayer()._onlineId = 0;
    GetUIInstance(UIType_MaincityUI)->RefreshLeftTopInfo();
    EXPECT_FALSE(shown("_onlineGiftBtn"));
    EXPECT_EQ(node("_firstRechargeButton").position(), cell);
}

TEST_F(MainCity, TheTickerKeepsTheTwoNewestLinesAndDropsThoseOfABlockedLord) {
    enter();
    // Stores the line as well as announcing it, since the ticker later goes back to an older line
    // that it had dropped.
    const auto say = [](int32_t uid, std::string text) {
        TalkData line = TalkDataManager::CreateTalk(uid);
        line.text = std::move(text);
        GetTalkDataManager().insertTalkData(line);
        DispatchEvent(GameEvent_TalkChange, line);
        return line;
    };
    // The other lord gets an account on the server, so the uid that is blocked later belongs to
    // someone there.
    const int32_t other = server().world().accounts.add({.name = "b.s1", .lordName = "祢衡"}, "").uid;
    say(session().gUid, "座上客常满");
    say(session().gUid, "樽中酒不空");
    const TalkData rude = say(other, "酒囊饭袋");
    settle();
    EXPECT_FALSE(shows("座上客常满"));
    EXPECT_TRUE(shows("樽中酒不空") && shows(rude.text));

    showTalkTip(node("_talkMiniListView"), rude);
    tap("_pingbiButton");
    // Once the rude line is gone the oldest one returns: the ticker shows the two newest of the
    // lines still kept, not what remains of its last two rows.
    runUntil([&] { return !shows(rude.text); });
    EXPECT_TRUE(shows("座上客常满") && shows("樽中酒不空"));
}

TEST_F(MainCity, TheVipOfferShowsWhileItCanBeBought) {
    enter();
    // The event makes the open city look at the VIP level again.
    const auto offered = [](int vip) {
        GetPlayer()._VIPLevel = vip;
        DispatchEvent(GameEvent_MyselfInfoChange);
        return shown("_viptehuiButtoon") != nullptr;
    };
    // The offer runs from VIP 3 to VIP 11, both included.
    for (int vip = 0; vip <= 14; ++vip)
        EXPECT_EQ(offered(vip), vip >= 3 && vip <= 11) << vip;
    // The count for VIP 3 is set to the table's limit, so the offer goes although the level still
    // qualifies.
    GetPlayer()._vipRechargeTimes[3] = tables().editionRecharge().at(11).times.value();
    EXPECT_FALSE(offered(3));
}

TEST_F(MainCity, StaysWhenTheCountryWarCannotBeEntered) {
    enter();
    // Locks the country war on the client. The tap must then end in a tip, with neither the city
    // nor its bar closed.
    session().gGuideOpen.erase(GuideFeature::CityAttack);
    tap("_customMapButton");
    EXPECT_TRUE(shows("第12关后开启"));
    settle();
    EXPECT_TRUE(isUIOpen(UIType_MaincityUI) && isUIOpen(UIType_BottomList));
}

TEST_F(MainCity, ALordWithoutAFaceTakesThatOfHisBestHero) {
    auto& army = GetCharacterServerDataManager();
    const auto best = army.GetLeaderId();
    const int32_t worst = army._LeaderIDList.back();
    // The face is set through the server and awaited, so that it is in place before its hero goes.
    // The city then finds a face without a hero and takes the leader's.
    server().command(fmt::format("set demo head {}", worst));
    runUntil([worst] { return GetPlayer()._HeadId == worst; });
    army.RemoveLeader(worst);
    enter();
    EXPECT_EQ(GetPlayer()._HeadId, best);
}

TEST_F(MainCity, AnnouncesTheWarOnlyAfterTheTutorialAndHangsUp) {
    // The look at the map brings the map's events.
    server::World& world = server().world();
    // The event runs for an hour, so it is still on at both visits. Nothing is announced at step
    // 22 and something is at step 23, which leaves the step alone to decide.
    world.transact([&] { server::map::mapOf(world).events[1] = {{.guid = 1, .typeId = 14}, world.now() + 3600}; });
    session().gGuideStep = 22;
    enter();
    EXPECT_FALSE(shows("海量铜币"));

    CloseUI(UIType_MaincityUI, Closing::AtOnce);
    session().gGuideStep = 23;
    enter();
    // The notice depends on an answer from the map, so the test waits for it; by the time it
    // shows, the connection must be closed again.
    runUntil([] { return shows("海量铜币"); });
    shot("war-notice");
    EXPECT_FALSE(GetNetSystem().isConnected(Connection::Map));
}

TEST_F(MainCity, ClosingDuringTheLookAtTheMapHangsUp) {
    // Holds back the answer to the map login, which keeps the look unfinished while the screen
    // closes.
    server().command(fmt::format("stall {}", int(PacketDefine_MapLogin_Send)));
    OpenUI(UIType_MaincityUI);
    runUntil([] { return GetNetSystem().isConnected(Connection::Map); });
    CloseUI(UIType_MaincityUI, Closing::AtOnce);
    // No time runs between the two lines: closing itself has to hang up, not a later reply.
    EXPECT_FALSE(GetNetSystem().isConnected(Connection::Map));
}

TEST(WarNotices, TheFirstMatchingRuleDecides) {
    EXPECT_EQ(warNoticeFor({.type = 3, .typeId = 14}), WarNoticeKind::Treasure);
    // Type 8 wins over typeId 20, which gives the world boss when the type is 1. A pair that fits
    // no rule gives no notice.
    EXPECT_EQ(warNoticeFor({.type = 8, .typeId = 20}), WarNoticeKind::CountryWar);
    EXPECT_EQ(warNoticeFor({.type = 1, .typeId = 20}), WarNoticeKind::WorldBoss);
    EXPECT_EQ(warNoticeFor({.type = 1, .typeId = 1}), std::nullopt);
}

using RedDots = MainCity;

/// Something else's class under the type, as when the screen's own arrives.
void supplyScreen(UIType type) {
    // The settings class will do, because the dots ask whether a type has a class and not which
    // one.
    uiSystem().supply(type, screenCatalog().at(UIType_Setting));
}

// A dot that points at a screen without a class would lead to "暂未开放": it lights when the screen arrives.
TEST_F(RedDots, TheAssistantsDotLightsOnlyForAChoreWhoseScreenOpens) {
    uiSystem().withdraw(UIType_UIActivity);
    // A convoy starts on its own screen, beside the map's.
    uiSystem().withdraw(UIType_RunDart);
    PlayerSelfData& lord = GetPlayer();
    lord._signToday = 1;
    lord._signBox = 0;
    lord._CanTianZhanCount = 0;
    // The tavern, the drill ground, the forge and the mystery shop have their screens: the free turns are cooling down,
    // and every slot is taken.
    GetGlobalData()._DiscountTime = engine::wallClock().now() + 3600;
    for (const int grade : {5, 6})
        GetGlobalData()._RecruitTime[grade] = engine::wallClock().now() + 3600;
    for (auto& [id, hero] : GetCharacterServerDataManager()._OwnLeaderList)
        hero._TrainType = 1;
    for (auto& [id, soldier] : GetCharacterServerDataManager()._OwnSolderList)
        soldier._TrainType = 1;
    for (int kind = 1; kind <= 3; ++kind)
        GetGlobalData()._SmeltTime[kind] = engine::wallClock().now() + 3600;
    // The palace has its screen too, and the day's free challenges are used.
    lord._officalTimes = 5;
    // Chores must be waiting at this point, or the dark dot below would prove an idle day and not
    // the effect of the withdrawn screens.
    ASSERT_TRUE(States::checkStateByAssiatantAll()) << "today is not signed, and convoys are left";
    enter();
    EXPECT_FALSE(assistantWaits());
    EXPECT_FALSE(shown("_assistRed"));

    supplyScreen(UIType_UIActivity);
    // The city is already open, and this event makes it weigh the dot again.
    DispatchEvent(GameEvent_UIRedPoint, true);
    EXPECT_TRUE(shown("_assistRed"));

    // Convoys left light the dot once their screen is there, and none left leave it dark.
    uiSystem().withdraw(UIType_UIActivity);
    supplyScreen(UIType_RunDart);
    DispatchEvent(GameEvent_UIRedPoint, true);
    EXPECT_TRUE(shown("_assistRed"));
    // Three convoys use up the day, and the sign-in screen is withdrawn again, so nothing is left
    // to light the dot.
    lord._runWagonTimes = 3;
    DispatchEvent(GameEvent_UIRedPoint, true);
    EXPECT_FALSE(shown("_assistRed"));

    // The arena has its screen, but its attempts wait only behind its gate.
    lord._signBox = 1;
    lord._CanTianZhanCount = 5;
    // Either answer can be right. With sign-in and convoys out of the way the arena alone decides,
    // and its five attempts count if the lord has cleared its stage.
    EXPECT_EQ(assistantWaits(), lord.hasCleared(ArenaStage));
}

// Whatever dot the city and its HUD bar show, its button leads somewhere.
TEST_F(RedDots, NoDotOnDisplayLeadsToAScreenThatIsNotThere) {
    GetPlayer()._signToday = 1;
    GetPlayer()._signBox = 0;
    enter();
    const auto dots = [] {
        std::vector<std::string> names;
        // An invisible node ends the walk below it, so a dot under a hidden parent is not on
        // display. The std::function lets the lambda call itself.
        const std::function<void(engine::Node&)> visit = [&](engine::Node& node) {
            if (!node.visible()) return;
            const std::string_view name = node.name();
            if (name.starts_with("_dot") || name.ends_with("Red") || name.ends_with("Red1") ||
                name.ends_with("TipSprite"))
                names.emplace_back(name);
            for (const auto& child : node.childrenInDrawOrder())
                visit(*child);
        };
        visit(engine::director().scene());
        return names;
    };
    // Names are collected before the first tap because the loop closes and reopens the screen, and
    // node references would not outlive that.
    const std::vector<std::string> shownDots = dots();
    // Keeps the loop from passing on an empty list.
    EXPECT_THAT(shownDots, testing::Contains("_assistRed"));
    for (const std::string& dot : shownDots) {
        // The dot sits on its button, so the tap goes to the parent.
        tap(*node(dot).parent());
        run(0.2);
        EXPECT_FALSE(shows("暂未开放")) << dot;
        settle();
        // Whatever the tap opened goes, popups included, so that the next dot starts from a fresh
        // city.
        uiSystem().CloseAllUI(Closing::AtOnce);
        engine::director().scene().forEach([](engine::Node& node) {
            if (dynamic_cast<Popup*>(&node)) node.remove();
        });
        enter();
    }
}

TEST_F(RedDots, TheAssistantsWayToAScreenWithoutAClassIsDim) {
    uiSystem().withdraw(UIType_UIActivity);
    GetPlayer()._signToday = 1;
    GetPlayer()._signBox = 0;
    enter();
    const auto signInButton = [] {
        engine::Node* node = nullptr;
        // Finds the row by its caption; the loop below then climbs to the nearest View, through
        // which the button can be bound.
        engine::director().scene().forEach([&node](engine::Node& part) {
            if (const auto* text = dynamic_cast<engine::Text*>(&part); text && text->string() == "每日签到")
                node = &part;
        });
        while (node && !dynamic_cast<View*>(node))
            node = node->parent();
        if (!node) throw engine::Error("no sign-in row");
        return static_cast<View*>(node)->bind<engine::Button>("_jumpButton").enabled();
    };
    tap("_assistButton");
    settle();
    EXPECT_FALSE(signInButton());
    tap("_closeButton");
    settle();
    // The class arrives while the assistant is closed, so opening it again has to give the button
    // its new state.
    supplyScreen(UIType_UIActivity);
    tap("_assistButton");
    settle();
    EXPECT_TRUE(signInButton());
}

TEST_F(RedDots, TheLevelUpNamesTheResearchThatItOpens) {
    const Technology& research = GetServerTechnologyDataManager();
    std::optional<int> level;
    std::string name;
    // Takes level and name from the same group, one still in the NORMAL state. The loop does not
    // stop at a match, so the last one counts.
    for (const auto& [valtype, group] : research.getAllTechs())
        if (research.getState(valtype) == Technology::NORMAL && !group.data.empty()) {
            level = group.data.front()->unval1;
            name = group.techname;
        }
    ASSERT_TRUE(level);
    enter();
    // The rise is by a single level, onto the one that opens the research.
    showMaxLevel({*level - 1, *level});
    run(3);
    ASSERT_TRUE(shown("_researchCaption"));
    EXPECT_THAT(textOf("_str1"), testing::HasSubstr(name));
}

TEST_F(RedDots, HighGradeRefreshesCountFromTheirVipLevels) {
    GlobalData& timers = GetGlobalData();
    // The lower grades cool down and the highest are due, so the VIP level decides: the forge
    // counts from 2 and the tavern from 3.
    timers._SmeltTime[2] = timers._RecruitTime[5] = now() + 60;
    timers._SmeltTime[3] = timers._RecruitTime[6] = now();
    for (const auto& [vip, forge, tavern] : {std::tuple(1, false, false), {2, true, false}, {3, true, true}}) {
        GetPlayer()._VIPLevel = vip;
        EXPECT_EQ(hasFreeForgeRefresh(), forge) << vip;
        EXPECT_EQ(checkRedPointTip(RedPointType::FreeRecruit), tavern) << vip;
    }
}

TEST_F(RedDots, SoulsAddUpOverStacksWithinTheirRange) {
    GetItemDataManager().init();
    const auto addStack = [](uint32_t serverId, int32_t itemId, uint32_t count) {
        ItemData& stack = GetItemDataManager().CreateItem(serverId);
        stack._ItemTableID = itemId;
        stack._CurrentItemCount = count;
    };
    // Fifty of 15156 do not help, as that item is outside the counted range. The two stacks of
    // 15155 are added together: 5 are too few, 5 and 5 are enough.
    addStack(1, 15156, 50);
    addStack(2, 15155, 5);
    EXPECT_FALSE(checkRedPointTip(RedPointType::SoulsToMerge));
    addStack(3, 15155, 5);
    EXPECT_TRUE(checkRedPointTip(RedPointType::SoulsToMerge));
}

TEST_F(RedDots, AClaimedDailyBoxDoesNotCount) {
    // With the first box claimed, 29 leaves nothing to fetch, while 30 reaches a box that is still
    // there.
    GetPlayer()._DailyTaskReardStates[1] = 1;
    EXPECT_FALSE(checkRedPointTip(RedPointType::DailyBox, 29));
    EXPECT_TRUE(checkRedPointTip(RedPointType::DailyBox, 30));
    EXPECT_FALSE(checkRedPointTip(RedPointType::DailyBox));
}

} // namespace
} // namespace velmora
