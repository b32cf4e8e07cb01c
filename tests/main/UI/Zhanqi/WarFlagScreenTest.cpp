/*
 * Drives the war flag screen by taps and drags and reads back the texts it shows. Runes reach it
 * in two ways: through server commands, or by writing straight into the client's item table and
 * inlay list, of which the server learns nothing. That state has to be in place before the screen
 * opens, so the cases set it first and reopen the screen each time. Tips are looked for after a
 * short run, other results once the screen has settled.
 */
#include "main/Config/TableDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Toolkit/LevelUp.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

// Rune ids run in tens by kind, the level being the last digit: spear hit points, attack, resistance, damage reduction,
// then the shield's kinds.
constexpr int32_t SpearHp = 35000, SpearAttack = 35010, SpearResistance = 35020, SpearReduction = 35030,
                  ShieldHp = 35040, ShieldAttack = 35050;

class WarFlagScreen : public test::ScreenRun {
protected:
    // Raising the level brings up the level-up display, which has to be waited for and tapped away
    // before a test can work the screen beneath.
    WarFlagScreen() {
        logIn();
        server().command("set demo level 30");
        runUntil([] { return levelUpState().gLevelUpShow; });
        run(1.5);
        engine::input().tap({100, 100});
        settle();
    }

    /// Replaces the lord's runes on the client alone.
    static void ownOnly(std::initializer_list<std::pair<int32_t, int>> runes) {
        auto& items = GetItemDataManager()._AllItemTable;
        // The null check comes first, so entries without a table row are passed over and stay.
        std::erase_if(items,
                      [](const auto& entry) { return entry.second._PropData && entry.second._PropData->isRune(); });
        // Each call numbers its runes from 900001 again, which works because the runes of the call
        // before have just been erased.
        uint32_t serverId = 900'000;
        for (const auto& [id, count] : runes) {
            ItemData& item = GetItemDataManager().CreateItem(++serverId);
            item._ItemTableID = id;
            item._CurrentItemCount = uint32_t(count);
            item.setData();
        }
    }
    static void inlay(const std::vector<int32_t>& runes) {
        // Slots past the end of the list are written too, with rune 0 for empty, so nothing of an
        // earlier case stays inlaid.
        for (int slot = 0; slot < RuneSlotCount; ++slot)
            GetPlayer()._inlayRuneList[slot] = {slot, slot < std::ssize(runes) ? runes[size_t(slot)] : 0};
    }
    void reopen() {
        if (uiSystem().isOpen(UIType_UIZhanQi)) CloseUI(UIType_UIZhanQi, Closing::AtOnce);
        settle();
        open(UIType_UIZhanQi);
    }
    /// Drags the selected rune, the head of the list, onto a node.
    void dragFirstRuneTo(std::string_view target) {
        engine::Node& firstLine = *node<engine::ScrollView>("_runeListView").content().children().front();
        const engine::Vec2 from = firstLine.find("_runeItemImage1")->worldBounds().center();
        const engine::Vec2 to = node(target).worldBounds().center();
        engine::input().touchDown(from);
        // The halfway point gives the screen a movement between the touch and the drop, as a real
        // drag would.
        engine::input().touchMove(from + (to - from) * 0.5f);
        engine::input().touchMove(to);
        engine::input().touchUp(to);
        // A short run rather than a settle: the caller looks for the tip while it is still up, and
        // settles afterwards.
        run(0.3);
    }
};

TEST_F(WarFlagScreen, TheSlotsRefuseWhatTheyCannotTake) {
    struct Case {
        std::vector<int32_t> inlaid;
        int32_t rune;
        std::string_view slot, tip;
    };
    // The inlaid lists begin with 0, so the rune 35001 sits in slot 1 and slot 0 is empty. In
    // turn: a slot already filled, a hit point rune on slot 0, a damage reduction rune on slot 2,
    // and 35004 refused beside 35001 because the kind counts and not the level.
    const std::vector<Case> cases{
        {{0, SpearHp + 1}, ShieldHp + 1, "_runeImage1", "请卸下已镶嵌的符文"},
        {{}, SpearHp + 1, "_runeImage0", "只能镶嵌天罚属性符文"},
        {{}, SpearReduction + 1, "_runeImage2", "不能镶嵌天罚属性符文"},
        {{0, SpearHp + 1}, SpearHp + 4, "_runeImage2", "已镶嵌同种属性符文"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.tip);
        ownOnly({{each.rune, 1}});
        inlay(each.inlaid);
        reopen();
        dragFirstRuneTo(each.slot);
        EXPECT_TRUE(shows(each.tip));
        settle();
    }
}

TEST_F(WarFlagScreen, TheFlagStandsAtItsLowestRuneAndAtNoneWhileASlotIsEmpty) {
    struct Case {
        std::vector<int32_t> levels; ///< slot 0 first
        std::string_view level, next;
    };
    // With levels 3, 5, 5, 6, 7, 9 the lowest gives flag 3 and next 4. One empty slot brings the
    // same set down to 0. At level 10 the next level stays at 10.
    const std::vector<Case> cases{
        {{3, 5, 5, 6, 7, 9}, "3级战旗", "下一级:4级战旗"},
        {{3, 5, 5, 6, 7, 0}, "0级战旗", "下一级:1级战旗"},
        {{10, 10, 10, 10, 10, 10}, "10级战旗", "下一级:10级战旗"},
    };
    // Slot 0 gets the damage reduction kind, the one it accepts, and the other five get different
    // kinds, since a kind may be inlaid only once.
    constexpr std::array<int32_t, RuneSlotCount> Kinds{SpearReduction,  SpearHp,  SpearAttack,
                                                       SpearResistance, ShieldHp, ShieldAttack};
    for (const Case& each : cases) {
        for (int slot = 0; slot < RuneSlotCount; ++slot) {
            const int32_t level = each.levels[size_t(slot)];
            // A level 10 rune takes the id that ends the ten: 35030 + 10 = 35040, which is also
            // the constant ShieldHp. Level 0 must therefore become rune 0, as the bare constant
            // would name the level 10 rune of the kind before.
            GetPlayer()._inlayRuneList[slot] = {slot, level ? Kinds[size_t(slot)] + level : 0};
        }
        reopen();
        EXPECT_EQ(textOf("_zhanqiLevel"), each.level);
        EXPECT_EQ(textOf("_nextZhanqiLevel"), each.next);
    }
    // The top level shows its own attack and hit points.
    const ZhanqiRow& top = tables()._zhanqiConfig.at(10);
    // Read from the screen as the loop left it, so the level 10 case has to stay last. Note that
    // val1 is hit points and val2 attack.
    EXPECT_EQ(textOf("_zhanqiAtk"), fmt::format("攻击+{}%", top.val2));
    EXPECT_EQ(textOf("_zhanqiHp"), fmt::format("血量+{}%", top.val1));
    EXPECT_EQ(textOf("_zhanqiDef"), fmt::format("抵抗+{}%", top.val3));
}

TEST_F(WarFlagScreen, MergingAllTakesTheWholeStackForEveryThree) {
    server().command("item demo 35001 6"); // seven with the seeded one
    settle();
    open(UIType_UIZhanQi);
    tap("_buttonTab2");
    settle();
    ASSERT_EQ(textOf("_synRuneName1"), tables()._PropDataManager.at(SpearHp + 1).name);
    EXPECT_EQ(textOf("_synRuneNum1"), "7");
    // What the stack yields: 7 / 3 = 2 merges, with one rune left over.
    EXPECT_EQ(textOf("_synRuneNum2"), "2");
    const int cost = tables()._runeCostConfig.at(SpearHp + 1).moneycost;
    EXPECT_EQ(textOf("_synCost"), std::to_string(cost));

    // Taken before the tap, because the price is checked as a difference: two merges at the cost
    // shown for one.
    const int64_t copper = GetPlayer()._Silver;
    tap("_synButton2");
    settle();
    EXPECT_EQ(GetPlayer()._Silver, copper - 2 * cost);
    EXPECT_EQ(GetItemDataManager().GetItemCount(SpearHp + 1), 1);
    EXPECT_EQ(GetItemDataManager().GetItemCount(SpearHp + 2), 2);
    // One level 1 rune is still owned, yet the level 2 rune now stands first.
    EXPECT_EQ(textOf("_synRuneName1"), tables()._PropDataManager.at(SpearHp + 2).name) << "the list's head again";
}

TEST_F(WarFlagScreen, WithoutRunesTheListKeepsThreeEmptyLinesAndTheMergeDoesNothing) {
    ownOnly({});
    inlay({});
    reopen();
    EXPECT_EQ(node<engine::ScrollView>("_runeListView").content().children().size(), 3u);
    tap("_buttonTab2");
    settle();
    EXPECT_EQ(textOf("_synCost"), "0");
    EXPECT_EQ(textOf("_synRuneName1"), "未镶嵌");
    tap("_synButton1");
    run(0.3);
    // A tip would still be up after 0.3 seconds, as the drag test relies on, so none was raised.
    EXPECT_FALSE(shows("合成符文的数量不足"));
    EXPECT_FALSE(node("_buttonTab1").find("_tabDot"));
    EXPECT_FALSE(node("_buttonTab2").find("_tabDot"));
}

} // namespace
} // namespace velmora
