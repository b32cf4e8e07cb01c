/*
 * Sets values on the lord, lets the open recharge tab redraw, and compares the cards it then
 * shows. cardsWith does the whole round: it writes the fields, sends the change event, gathers the
 * visible cards from the node tree and sorts them into reading order. The tests differ only in the
 * values they pass and in the cards they expect at the front of the grid.
 */
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Navigation/HubArguments.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

/// The grid of the VIP screen's recharge tab, drawn from values set on the lord.
struct RechargeGridTest : test::ScreenRun {
    RechargeGridTest() {
        logIn();
        open(UIType_VipUI, {.giftClaimable = false, .tab = 2});
    }

    struct Values {
        int vip = 0;
        int offersBought = 0;
        int monthCardDays = 31; ///< since the month card was bought
        int canBuyRedBag = 0;
        int redBagDay = 0;
    };

    /// The title and description of each card, in grid order.
    std::vector<std::pair<std::string, std::string>> cardsWith(const Values& values) {
        PlayerSelfData& lord = GetPlayer();
        lord._VIPLevel = values.vip;
        // Every level gets the same count, so offersBought applies whichever VIP level the test
        // chose.
        for (int level = 1; level <= 12; ++level)
            lord._vipRechargeTimes[level] = values.offersBought;
        // The current day is fixed and the purchase is counted back from it. The default of 31
        // days gives day 19969, when the card is on sale again; 30 days gives 19970, when it still
        // runs.
        lord._curDayTime = 20000;
        lord._buyMonthTime = lord._curDayTime - values.monthCardDays;
        lord._canBuyRedBag = values.canBuyRedBag;
        lord._redBagDay = values.redBagDay;
        // The fields are written directly, so this event is what prompts the open tab to redraw.
        // The short run lets that happen before the nodes are read.
        DispatchEvent(GameEvent_MyselfInfoChange);
        run(0.1);
        std::vector<Card> cards;
        collect(node("_rechargeNode"), cards);
        // Rows from the top, and left before right.
        std::ranges::sort(cards, [](const Card& one, const Card& other) {
            return std::pair(-one.place.y, one.place.x) < std::pair(-other.place.y, other.place.x);
        });
        std::vector<std::pair<std::string, std::string>> shown;
        for (const Card& card : cards)
            shown.emplace_back(card.title, card.description);
        return shown;
    }

    struct Card {
        engine::Vec2 place;
        std::string title;
        std::string description;
    };

    // Walks the visible nodes and joins each description to its title by the origin of their
    // common parent. A title has to be met before its description, since a description that finds
    // no card at its place is dropped. Hidden nodes are skipped with all their children.
    static void collect(engine::Node& node, std::vector<Card>& cards) {
        if (!node.visible()) return;
        if (const auto* text = dynamic_cast<const engine::Text*>(&node)) {
            const engine::Vec2 place = node.parent()->worldBounds().origin;
            if (node.name() == "_titleText") cards.push_back({place, text->string(), ""});
            if (node.name() == "_desText")
                for (Card& card : cards)
                    if (card.place == place) card.description = text->string();
            return;
        }
        for (const auto& child : node.childrenInDrawOrder())
            collect(*child, cards);
    }

    static std::vector<std::string> titles(const std::vector<std::pair<std::string, std::string>>& cards) {
        std::vector<std::string> names;
        for (const auto& [title, description] : cards)
            names.push_back(title);
        return names;
    }
};

TEST_F(RechargeGridTest, TheSpecialCardsComeAheadOfTheGoldByTheLordsValues) {
    // The first three cards, which the grid shows without scrolling.
    const auto first = [&](const Values& values) {
        auto names = titles(cardsWith(values));
        // Should the grid show fewer than three cards, this pads the names with empty strings, so
        // the comparison fails and nothing is read out of range.
        names.resize(3);
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(first({.vip = 0}), (Names{"月卡", "6480元宝", "3280元宝"})) << "no offer below VIP 1";
    EXPECT_EQ(first({.vip = 3}), (Names{"VIP3特惠", "月卡", "6480元宝"}));
    EXPECT_EQ(first({.vip = 3, .offersBought = 3}), (Names{"月卡", "6480元宝", "3280元宝"})) << "sold out";
    EXPECT_EQ(first({.vip = 12}), (Names{"月卡", "6480元宝", "3280元宝"})) << "no offer from VIP 12";
    EXPECT_EQ(first({.monthCardDays = 30}), (Names{"6480元宝", "3280元宝", "1980元宝"})) << "the card runs still";
    EXPECT_EQ(first({.monthCardDays = 30, .canBuyRedBag = 1}), (Names{"每日红包", "6480元宝", "3280元宝"}));
}

TEST_F(RechargeGridTest, TheRedPacketIsTheNextDaysAndTheThirdOnceTheRowIsLong) {
    // The text counts the day after redBagDay and stops at three: 0 gives 1, 1 gives 2, 2 gives 3,
    // and 5 still gives 3. A month card bought on the current day keeps that card out of the grid.
    for (const auto& [day, description] : std::initializer_list<std::pair<int, const char*>>{
             {0, "连续第1天"}, {1, "连续第2天"}, {2, "连续第3天"}, {5, "连续第3天"}}) {
        const auto cards = cardsWith({.monthCardDays = 0, .canBuyRedBag = 1, .redBagDay = day});
        ASSERT_FALSE(cards.empty());
        EXPECT_EQ(cards.front().first, "每日红包") << day;
        EXPECT_TRUE(cards.front().second.starts_with(description)) << day << ": " << cards.front().second;
    }
}

TEST_F(RechargeGridTest, TheTopVipOfferNamesItsItemForTheLordsCountry) {
    // VIP 11 is the highest level with an offer, as 12 has none.
    const auto cards = cardsWith({.vip = 11});
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(cards.front().first, "VIP11特惠");
    EXPECT_THAT(cards.front().second, testing::EndsWith(" x10"));
    EXPECT_NE(cards.front().second, "附赠本国名将真魂");
}

} // namespace
} // namespace velmora
