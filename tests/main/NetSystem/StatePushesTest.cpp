/*
 * Feeds server notify messages to the client through deliver and checks what they leave behind in
 * the player, army, mail, task and map models, the session and the events raised. Numbers are
 * chosen so that a wrong field, unit or rounding shows in the result. Several tests depend on the
 * order of entries within one message or of messages after each other, because a later entry may
 * update, cancel or be judged by an earlier one.
 */
#include "main/NetSystem/MailRequests.h"
#include "main/ServerData/MDiscountShop.h"
#include "main/ServerData/MailServerDataManager.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/ModelResets.h"
#include "main/ServerData/TalkDataManager.h"
#include "main/ServerData/TaskServerDataManager.h"
#include "main/ServerData/Technology.h"
#include "platform/desktop/Script.h"
#include "protocol/messages/Army.h"
#include "protocol/messages/Items.h"
#include "protocol/messages/Player.h"
#include "protocol/messages/Social.h"
#include "tests/support/ModelFixture.h"
#include "tests/support/OnlineRun.h"

namespace velmora {
namespace {

using test::deliver;
using testing::ElementsAre;
using testing::IsEmpty;

class StatePushes : public test::ModelFixture {
protected:
    // Taking a plain int lets tests push codes that have no named constant.
    static void push(int code, int32_t value) { deliver(msg::ValueNotify{{{PlayerValueType(code), value}}}); }

    template <class Payload>
    void record(Event<Payload> event, std::vector<Payload>& heard) {
        AddEvent(event, _scope, [&heard](const Payload& payload) { heard.push_back(payload); });
    }

    engine::Scope _scope;
};

TEST_F(StatePushes, EachValueCodeReachesItsOwnField) {
    msg::ValueNotify all;
    // Each code carries a value of its own, 5000 plus the code, so two swapped fields cannot pass
    // unnoticed. Codes whose values are converted are left out of the table and have their own
    // test.
    for (int code = 0; code < 256; ++code)
        all.entries.push_back({PlayerValueType(code), 5000 + code});
    deliver(all);

    using P = PlayerSelfData;
    for (const auto& [code, field] : std::initializer_list<std::pair<int, int32_t P::*>>{{0, &P::_Gold},
                                                                                         {1, &P::_Silver},
                                                                                         {2, &P::_RongYuZhi},
                                                                                         {3, &P::_ZhaoMuValue},
                                                                                         {4, &P::_VIPExp},
                                                                                         {14, &P::_Energy},
                                                                                         {16, &P::_formationPvpID},
                                                                                         {17, &P::_formationID},
                                                                                         {18, &P::_NeedHuFuTimes},
                                                                                         {21, &P::_CanTianZhanCount},
                                                                                         {22, &P::_HeadId},
                                                                                         {30, &P::_conventNum},
                                                                                         {66, &P::_signBox},
                                                                                         {67, &P::_signAcc},
                                                                                         {69, &P::_signFree},
                                                                                         {70, &P::_sevenTargetBox},
                                                                                         {88, &P::_sevenRechargeBox},
                                                                                         {128, &P::_BattleValue}})
        EXPECT_EQ(player().*field, 5000 + code);
    // The nine daily counters take codes 31 to 39, so task 1 must read 5031.
    for (int task = 1; task <= 9; ++task)
        EXPECT_EQ(player().dailyTaskCounter(task), 5030 + task);
    // Code 22 feeds two places: the player's _HeadId and the first team's head. The other two
    // teams have codes 93 and 94.
    EXPECT_THAT(writeMapData().g_teamHeadId, ElementsAre(5022, 5093, 5094));
    EXPECT_THAT(GetGlobalData()._RecruitList, ElementsAre(5008, 5009, 5010, 5011, 5012));
    EXPECT_EQ(player()._vipRechargeTimes[12], 5058);
}

TEST_F(StatePushes, SomeValuesAreConverted) {
    // The next stage is the pushed one minus 1000 plus 1, and at least 1: 1025 gives 26, while 0
    // and 999 give 1. INT32_MIN is there because subtracting from it first would overflow.
    for (const auto& [stage, next] : {std::pair{0, 1}, {999, 1}, {1000, 1}, {1001, 2}, {1025, 26}, {INT32_MIN, 1}}) {
        push(13, stage);
        EXPECT_EQ(player()._MaxLevel, next) << stage;
    }
    // The step is held within 0 to 23, so 24 and INT32_MAX both end at 23.
    for (const auto& [pushed, step] : {std::pair{-3, 0}, {INT32_MIN, 0}, {12, 12}, {24, 23}, {INT32_MAX, 23}}) {
        push(G_VALUE_GUIDE, pushed);
        EXPECT_EQ(session().gGuideStep, step) << pushed;
    }
    push(24, 250);
    // Hundredths are rounded down rather than toward zero: 250 gives 2, but -50 gives -1, where
    // plain integer division would give 0.
    push(25, -50);
    push(129, 0);
    // Three bits are set but only two tasks count as rewarded, so one of the low bits stands for
    // no task.
    push(40, 0b111);
    EXPECT_EQ(player()._mexpKill, 2);
    EXPECT_EQ(player()._mexpDefe, -1);
    EXPECT_EQ(player()._signToday, 1);
    EXPECT_THAT(player()._DailyTaskReardStates, ElementsAre(1, 1, 0, 0, 0, 0, 0, 0, 0));
}

TEST_F(StatePushes, TheTutorialStepUnlocksByTheStageThatCameBeforeIt) {
    using enum GuideFeature;
    // The entries take effect one after the other. Step 13 is judged by stage 1005, the one in
    // force when it arrives; stage 1030 comes too late to add anything to the list.
    deliver(msg::ValueNotify{{{G_VALUE_STAGE, 1005}, {G_VALUE_GUIDE, 13}, {G_VALUE_STAGE, 1030}}});
    EXPECT_THAT(session().gGuideOpen, ElementsAre(Heroes, Soldiers, Recruiting, Bag, Technology, Smelting));
}

TEST_F(StatePushes, OnlyALaterRiseIsALevelUp) {
    std::vector<LevelRise> rises;
    record(GameEvent_LordLevelUp, rises);
    // The first 12 has no earlier level to compare with, the second is no change and 13 is a fall.
    // That leaves 12 to 14 as the single rise.
    for (const int level : {12, 12, 14, 13})
        push(5, level);
    EXPECT_THAT(rises, ElementsAre(LevelRise{12, 14}));
}

TEST_F(StatePushes, GoldAndLevelAreReportedToAnalytics) {
    // The coin entry sits between the other two to show that it causes no analytics call, although
    // the balance call has "Coin" in its name.
    deliver(msg::ValueNotify{{{G_VALUE_MONEY, 70}, {G_VALUE_COIN, 80}, {G_VALUE_LEVEL, 9}}});
    EXPECT_THAT(platform::script().takeCalls(),
                ElementsAre("analytics.setCoinBalance(1, 70)", "analytics.setAccountLevel(9)"));
}

TEST_F(StatePushes, EvenAnEmptyValuePushRaisesItsEventsInOrder) {
    std::string order;
    char letter = 'a';
    // Each listener takes its letter when it is registered, so the listeners must be added in the
    // order in which the events are expected. A missing, repeated or misplaced event changes the
    // string.
    for (const Event<>& event :
         {GameEvent_MyselfInfoChange, GameEvent_UIWarriorStore_Update, GameEvent_SweepEnergy_Succeed})
        AddEvent(event, _scope, [&order, own = letter++] { order += own; });
    AddEvent(GameEvent_GuoZhan_UpdateMap, _scope, [&order, own = letter++](const MapSoldierUpdate& update) {
        // The letter is added only for a default update, so an event carrying other data would
        // leave a gap.
        if (update == MapSoldierUpdate{}) order += own;
    });
    for (const Event<>& event : {GameEvent_UIRecruitWealth_Succeed, GameEvent_UISevenTarget_Open})
        AddEvent(event, _scope, [&order, own = letter++] { order += own; });
    deliver(msg::ValueNotify{});
    EXPECT_EQ(order, "abcdef");
}

TEST_F(StatePushes, WaitsBecomeDeadlines) {
    // These waits are in milliseconds and the deadlines in whole seconds, rounded down: 1999
    // becomes one second from now. A wait of 0 gives the present time, unlike the untouched slots,
    // which stay 0. The id -1 matches no slot and must change none.
    deliver(msg::CooldownNotify{{{G_CD_FORGE_HIGH, 1999},
                                 {G_CD_RECRUIT_LOW, 0},
                                 {G_CD_MORDERS, 5000},
                                 {G_CD_DISCOUNT_SHOP, 7000},
                                 {CooldownId(-1), 1}}});
    deliver(msg::HolidayGiftNotify{{3, 2500}});
    // This message counts in seconds already, so 600 is added unscaled. Its kind 0 is technology 1
    // in the model.
    deliver(msg::TechNotify{{{.kind = 0, .secondsLeft = 600}}});

    EXPECT_THAT(GetGlobalData()._SmeltTime, ElementsAre(0, 0, _now + 1));
    EXPECT_THAT(GetGlobalData()._RecruitTime, ElementsAre(_now, 0, 0));
    EXPECT_EQ(GetGlobalData()._DiscountTime, _now + 7);
    EXPECT_EQ(player()._onlineCdH, _now + 2);
    EXPECT_EQ(GetServerTechnologyDataManager().getTechData(1).time, _now + 600);
}

TEST_F(StatePushes, ListsMergeEachInItsOwnWay) {
    // A repeated task id replaces the state in place, a removal erases the entry, and removing the
    // unknown task 9 adds nothing. Task 1 alone is left.
    deliver(msg::TaskNotify{{{1, G_TASK_STATE_ACCEPTED},
                             {2, G_TASK_STATE_ACCEPTED},
                             {1, G_TASK_STATE_FINISHED},
                             {2, G_TASK_STATE_REMOVED},
                             {9, G_TASK_STATE_REMOVED}}});
    EXPECT_THAT(GetTaskServerDataManager().taskData(), ElementsAre(TaskEntry{1, G_TASK_STATE_FINISHED}));

    // A claim is final: the later 0 for stage 1004 does not take it back.
    deliver(msg::StageBoxNotify{{{1004, 1}, {1008, 0}, {1004, 0}}});
    EXPECT_TRUE(player().isStageBoxClaimed(1004));
    EXPECT_FALSE(player().isStageBoxClaimed(1008));

    deliver(msg::BadBuyNotify{{5}});
    // This list is replaced as a whole, so an empty push clears it.
    deliver(msg::BadBuyNotify{});
    EXPECT_THAT(GetGlobalData()._badBuyOrders, IsEmpty());

    // The entry {0, 0, 0} cancels {0, 5, 0}, and the one numbered 8 is not accepted, which leaves
    // pack 6.
    deliver(msg::DiscountNotify{{{0, 5, 0}, {1, 6, 0}, {0, 0, 0}, {8, 7, 0}}});
    EXPECT_THAT(discountShop().getItems(), ElementsAre(testing::Field(&DiscountItem::packid, 6)));

    // The list has a limit: the ninth award pushes out the first, and 2 moves to the front.
    for (int row = 1; row <= 9; ++row)
        deliver(msg::DialAwardNotify{{{"a", row}}});
    EXPECT_EQ(player()._dialAwardList.front().id, 2);

    // Mails end up with the latest time in front, while the chat history below puts the earliest
    // stamp first, whatever order the server used.
    deliver(msg::AddMailNotify{{{.mailId = 1, .time = 10}, {.mailId = 2, .time = 20}}});
    EXPECT_EQ(GetMailServerDataManager().allMails().front().id, 2);

    deliver(msg::ChatHistoryNotify{{{.uid = 2, .stamp = 20}, {.uid = 1, .stamp = 10}}});
    EXPECT_EQ(GetTalkDataManager()._WorldList.front().uid, 1);
}

TEST_F(StatePushes, TheMailboxAndTheTasksLastAsLongAsTheSession) {
    const auto told = [] {
        deliver(msg::TaskNotify{{{1, G_TASK_STATE_ACCEPTED}}});
        deliver(msg::AddMailNotify{{{.mailId = 1, .time = 10}}});
    };
    const auto kept = [] {
        return std::pair(int(GetTaskServerDataManager().taskData().size()),
                         int(GetMailServerDataManager().allMails().size()));
    };
    adoptLord(1, 1);
    told();
    adoptLord(1, 1);
    EXPECT_EQ(kept(), std::pair(1, 1)) << "the same lord";
    adoptLord(2, 1);
    EXPECT_EQ(kept(), std::pair(0, 0)) << "another lord";
    // The change of lord has just emptied both lists, so they are filled again to give
    // dropSessionModels something to clear.
    told();
    dropSessionModels();
    EXPECT_EQ(kept(), std::pair(0, 0)) << "the login screen";
}

TEST_F(StatePushes, ANewMailWaitsToBeSeenInTheMailboxEvenAcrossTheLoginScreen) {
    const auto waiting = [] { return GetMailServerDataManager().hasNewMail(); };
    adoptLord(1, 1);
    deliver(msg::NewMailNotify{});
    ASSERT_TRUE(waiting());
    // The login screen discards the mails themselves but must keep this mark, because the same
    // lord may come back without having looked.
    dropSessionModels();
    adoptLord(1, 1);
    EXPECT_TRUE(waiting()) << "the same lord after the login screen";
    markMailboxSeen();
    EXPECT_FALSE(waiting()) << "the mailbox opened";
    // Opening the mailbox cleared the mark, so it has to be raised again before the change of lord
    // can be seen to clear it.
    deliver(msg::NewMailNotify{});
    adoptLord(2, 1);
    EXPECT_FALSE(waiting()) << "another lord";
}

TEST_F(StatePushes, TheFirstValuesCreateAUnitOfTheRightKind) {
    std::vector<int32_t> announced;
    record(GameEvent_UIBag_Succeed, announced);
    defineUnit(10000);
    defineUnit(10001);
    deliver(msg::SoldierValueNotify{10000, {{G_SOLIDER_EXP, 7}, {SoldierValueType(11), 1}}});
    // Neither unit is owned yet, so the first values create it. While relinking, this happens
    // without an announcement: the lord gets back what he had, and 10001 must be missing from
    // announced.
    session().gRelinkStart = true;
    deliver(msg::SoldierValueNotify{10001, {{G_SOLIDER_LEVEL, 5}, {G_SOLIDER_EQUIP1, 3}}});

    EXPECT_EQ(army().GetLeader(10000)->baseStats(), UnitStats{});
    EXPECT_EQ(army().GetSoldier(10001)->baseStats(), (UnitStats{140, 28, 80}));
    EXPECT_THAT(announced, ElementsAre(10000));

    // No time left means the training is over, so the pushed type 2 ends as 0. The 3000
    // milliseconds become a deadline three seconds ahead, and unit 77, which nobody owns, is
    // passed over.
    deliver(msg::TrainNotify{{{10000, 0, 2}, {10001, 3000, 2}, {77, 1, 1}}});
    EXPECT_EQ(army().GetLeader(10000)->_TrainType, 0);
    EXPECT_EQ(army().GetSoldier(10001)->_TimeEnd, _now + 3);

    // A notice about a soldier leaves no current unit selected and does not count as a hero, so
    // 10000 remains the one leader.
    deliver(msg::SoldierNotify{{10001}});
    EXPECT_EQ(GetGlobalData()._CurWarror(), nullptr);
    EXPECT_EQ(army().GetLeaderCount(), 1);
}

TEST_F(StatePushes, FormationsMergeAndDropHeroesThatAreNotOwned) {
    for (const int hero : {1, 2}) {
        defineUnit(hero);
        army().CreateLeader(hero);
    }
    deliver(msg::FormationNotify{{{0, {{1, 10001, 1, 1}}}}});
    // Messages number formations from 0 and the model from 1. Hero 2 joins hero 1 in the first
    // formation instead of replacing him. Hero 9 is not owned, so the third formation stays empty,
    // yet his id still becomes that team's head.
    deliver(msg::FormationNotify{{{2, {{9, 10001, 1, 1}}}, {0, {{2, 10001, 6, 1}}}}});

    EXPECT_EQ(army().GetCurrentZhenXingWuJiangCount(1), 2);
    EXPECT_EQ(army().GetCurrentZhenXingWuJiangCount(3), 0);
    EXPECT_THAT(writeMapData().g_teamHeadId, ElementsAre(0, 0, 9));
}

} // namespace
} // namespace velmora
