#include "protocol/messages/Player.h"
#include "server/features/Broadcasts.h"
#include "tests/server/ArmyRun.h"

namespace velmora::server {
namespace {

using namespace PacketState;

class TavernTest : public test::ArmyRun {
protected:
    std::vector<int32_t> offer() {
        std::vector<int32_t> heroes;
        for (int slot = G_VALUE_RECRUIT_INDEX1; slot <= G_VALUE_RECRUIT_INDEX5; ++slot)
            heroes.push_back(value(PlayerValueType(slot)));
        return heroes;
    }
    void setOffer(const std::vector<int32_t>& heroes) {
        change([&](Lord& lord) {
            for (size_t slot = 0; slot < 5; ++slot)
                lord.set(PlayerValueType(G_VALUE_RECRUIT_INDEX1 + slot), slot < heroes.size() ? heroes[slot] : 0);
        });
    }
    int32_t recruit(uint8_t grade) { return demo.ask<msg::Recruit>({grade}).result; }
    static int quality(int32_t heroId) { return installedTables()._CharacterDataManager.at(heroId).quality; }
};

TEST_F(TavernTest, ARecruitOffersFiveDistinctHeroesThatTheLordLacksAndUsesTheFreeTurnFirst) {
    const int64_t orders = count(30001);
    ASSERT_EQ(recruit(1), Success);
    const auto heroes = offer();
    EXPECT_EQ(std::set(heroes.begin(), heroes.end()).size(), 5u);
    for (const int32_t hero : heroes) {
        EXPECT_FALSE(DemoHeroes.contains(hero)) << hero;
        EXPECT_TRUE(installedTables()._CharacterDataManager.at(hero).isHero()) << hero;
    }
    EXPECT_EQ(count(30001), orders) << "the free turn";
    const auto cooldowns = demo.pushes<msg::CooldownNotify>();
    ASSERT_EQ(cooldowns.size(), 1u);
    EXPECT_EQ(cooldowns[0].entries.at(0).cooldown, G_CD_RECRUIT_LOW);
    EXPECT_EQ(cooldowns[0].entries.at(0).millisecondsLeft, 14400 * 1000);
    EXPECT_EQ(value(G_VALUE_RECRUIT), 2);

    setOffer({});
    ASSERT_EQ(recruit(1), Success);
    EXPECT_EQ(count(30001), orders - 1) << "an order, while the turn cools down";
    EXPECT_TRUE(demo.pushes<msg::CooldownNotify>().empty());

    command("clock 4h");
    setOffer({});
    ASSERT_EQ(recruit(1), Success);
    EXPECT_EQ(count(30001), orders - 1) << "free again";
    EXPECT_EQ(value(G_VALUE_RECRUIT), 6);
}

TEST_F(TavernTest, RefusesWhileARareHeroWaitsAtFullPrestigeAndWithoutOrderOrTurn) {
    const auto common = spareHeroes(2);
    const auto rare = spareHeroes(3);
    setOffer({common[0], rare[0]});
    EXPECT_EQ(recruit(2), GX_EFAIL) << "a rare hero waits";
    setOffer({common[0]});
    command("set demo recruit 100");
    EXPECT_EQ(recruit(2), GX_EFAIL) << "full prestige";
    command("set demo recruit 99");
    ASSERT_EQ(recruit(3), Success);
    EXPECT_EQ(value(G_VALUE_RECRUIT), 100) << "prestige stops at 100";

    command("set demo recruit 0");
    setOffer({});
    command("item demo 30003 -2");
    EXPECT_EQ(recruit(3), GX_EFAIL) << "no order, and the turn cools down";
    EXPECT_EQ(offer(), std::vector<int32_t>(5, 0)) << "a refusal changes nothing";
    for (const uint8_t grade : {4, 255})
        EXPECT_EQ(recruit(grade), GX_EPARAM) << grade;
    EXPECT_EQ(recruit(msg::Recruit::Tutorial), GX_EFAIL) << "the tutorial is over";
}

TEST_F(TavernTest, TheTutorialsRecruitIsTheLowFreeOneAndOffersAHireableRareHero) {
    const int64_t orders = count(30001);
    command("set demo guide 2");
    setOffer({spareHeroes(3)[0]});
    ASSERT_EQ(recruit(msg::Recruit::Tutorial), Success);
    const int32_t first = offer().front();
    EXPECT_GE(quality(first), 4);
    EXPECT_FALSE(DemoHeroes.contains(first));
    // Shown as the low grade's free turn, it takes that turn and adds that grade's prestige.
    EXPECT_EQ(count(30001), orders);
    EXPECT_EQ(value(G_VALUE_RECRUIT), 2);
    const auto cooldowns = demo.pushes<msg::CooldownNotify>();
    ASSERT_EQ(cooldowns.size(), 1u);
    EXPECT_EQ(cooldowns[0].entries.at(0).cooldown, G_CD_RECRUIT_LOW);
    EXPECT_EQ(cooldowns[0].entries.at(0).millisecondsLeft, 14400 * 1000);
}

TEST_F(TavernTest, AHireEmptiesItsSlotAndBringsTheHeroAtLevelOneIdle) {
    const auto heroes = spareHeroes(2);
    setOffer({heroes[0], heroes[1]});
    EXPECT_EQ(demo.ask<msg::HeroEmploy>({heroes[2], true}).result, GX_ENOTEXIST) << "not on offer";
    EXPECT_EQ(demo.ask<msg::HeroEmploy>({0, true}).result, GX_ENOTEXIST);
    ASSERT_EQ(demo.ask<msg::HeroEmploy>({heroes[1], true}).result, Success);
    const auto pushes = demo.pushes<msg::SoldierValueNotify>();
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].armyId, heroes[1]);
    EXPECT_EQ(unit(heroes[1]), (Unit{.level = 1, .inBattleLine = 0}));
    EXPECT_EQ(offer(), (std::vector<int32_t>{heroes[0], 0, 0, 0, 0}));

    change([&](Lord& lord) {
        for (const int32_t hero : spareHeroes(3))
            if (lord.heroCount() < lord.vip().heromax) lord.addUnit(hero);
    });
    EXPECT_EQ(demo.ask<msg::HeroEmploy>({heroes[0], true}).result, GX_EMORE) << "at the hero cap";
    command("set demo recruit 100");
    EXPECT_EQ(demo.ask<msg::RecruitCertain>().result, GX_EMORE);
}

TEST_F(TavernTest, AHeroOfQualityFourOrMoreWhoJoinsIsBroadcast) {
    const int32_t lesser = spareHeroes(3).at(0), notable = spareHeroes(4).at(0);
    setOffer({lesser, notable});
    ASSERT_EQ(demo.ask<msg::HeroEmploy>({lesser, true}).result, Success);
    EXPECT_TRUE(demo.pushes<msg::SystemMessageNotify>().empty());
    ASSERT_EQ(demo.ask<msg::HeroEmploy>({notable, true}).result, Success);
    const auto hired = demo.pushes<msg::SystemMessageNotify>();
    command("set demo recruit 120");
    const auto certain = demo.ask<msg::RecruitCertain>();
    ASSERT_EQ(certain.result, Success);
    const auto bought = demo.pushes<msg::SystemMessageNotify>();
    for (const auto& [told, hero] : {std::pair{hired, notable}, std::pair{bought, certain.heroId}}) {
        ASSERT_EQ(told.size(), 1u) << hero;
        EXPECT_EQ(told[0].templateId, HeroRecruited);
        EXPECT_EQ(told[0].uid, demo.uid());
        EXPECT_EQ(told[0].values, std::vector{hero});
    }
}

TEST_F(TavernTest, TheGuaranteedRecruitSpendsAFullBarOnAHeroHeLacks) {
    command("set demo recruit 99");
    EXPECT_EQ(demo.ask<msg::RecruitCertain>().result, GX_EFAIL);
    command("set demo recruit 120");
    const auto reply = demo.ask<msg::RecruitCertain>();
    ASSERT_EQ(reply.result, Success);
    EXPECT_FALSE(DemoHeroes.contains(reply.heroId));
    EXPECT_GE(quality(reply.heroId), 4);
    EXPECT_TRUE(unit(reply.heroId));
    EXPECT_EQ(value(G_VALUE_RECRUIT), 20);
    ASSERT_EQ(demo.pushes<msg::SoldierValueNotify>().size(), 1u);
}

TEST_F(TavernTest, TheOfferTheTimesAndThePrestigeComeBackAtALogin) {
    ASSERT_EQ(recruit(2), Success);
    const auto heroes = offer();
    command("clock 1h");
    auto again = logIn();
    const auto cooldowns = again.pushes<msg::CooldownNotify>();
    ASSERT_EQ(cooldowns.size(), 1u);
    std::map<int, int32_t> left;
    for (const auto& [cooldown, milliseconds] : cooldowns[0].entries)
        left[cooldown] = milliseconds;
    EXPECT_EQ(left.size(), 7u) << "the forge's, the tavern's and the mystery shop's";
    EXPECT_EQ(left[G_CD_RECRUIT_MIDDLE], (86400 - 3600) * 1000);
    EXPECT_EQ(left[G_CD_RECRUIT_LOW], 0);
    std::map<int, int32_t> values;
    for (const auto& push : again.pushes<msg::ValueNotify>())
        for (const auto& [type, number] : push.entries)
            values[type] = number;
    for (size_t slot = 0; slot < heroes.size(); ++slot)
        EXPECT_EQ(values[G_VALUE_RECRUIT_INDEX1 + int(slot)], heroes[slot]);
    EXPECT_EQ(values[G_VALUE_RECRUIT], 5);
}

TEST_F(TavernTest, OnlyALesserHeroWithoutANextFormIsDismissedAndHeLeavesEverything) {
    const int32_t hero = spareHeroes(3, false).front();
    uint32_t piece = 0;
    change([&](Lord& lord) {
        lord.addUnit(hero);
        lord.grant({20016, 1});
        for (auto& [serverId, item] : lord.state().items)
            if (item.tableId == 20016 && !item.used) piece = serverId;
        lord.state().items.at(piece).used = 1;
        lord.unit(hero).equipment[0] = piece;
        lord.state().formations[1].slots.push_back({hero, 10201, 1, 17});
        lord.set(G_VALUE_HEAD1, hero);
    });
    EXPECT_EQ(demo.ask<msg::HeroEmploy>({5515, false}).result, GX_EFAIL) << "quality 4";
    EXPECT_EQ(demo.ask<msg::HeroEmploy>({5563, false}).result, GX_EFAIL) << "he has a next form";
    EXPECT_EQ(demo.ask<msg::HeroEmploy>({spareHeroes(3, false)[1], false}).result, GX_ENOTEXIST);
    EXPECT_EQ(demo.ask<msg::HeroEmploy>({10201, false}).result, GX_EPARAM);

    ASSERT_EQ(demo.ask<msg::HeroEmploy>({hero, false}).result, Success);
    EXPECT_EQ(demo.pushes<msg::SoldierNotify>().at(0).armyIds, std::vector{hero});
    EXPECT_FALSE(unit(hero));
    EXPECT_EQ(read<int>([&](Lord& lord) { return lord.state().items.at(piece).used; }), 0);
    EXPECT_EQ(read<size_t>([&](Lord& lord) { return lord.state().formations[1].slots.size(); }), 2u);
    EXPECT_EQ(value(G_VALUE_HEAD1), 0);
}

} // namespace
} // namespace velmora::server
