// The shipped content as a whole: whatever a row names exists, chains end, and nothing gets worse as levels rise.

#include "main/Config/TableDataManager.h"
#include "main/Config/rows/TextCells.h"
#include "protocol/PlayerValueType.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace velmora {
namespace {

// Cross-checks the installed configuration tables by following the ids in their rows into the
// tables those ids point to. The Content fixture holds references to the shared table manager and
// to its unit, item and stage tables, and the tests only read them. Free helpers check key ranges
// and rising columns, while the fixture's helpers turn a row or a reward bundle into item amounts
// and check those. Most checks are EXPECT, so one run reports many bad rows; ASSERT stands mainly
// where later lines depend on the value. An at() on an absent id also serves as a check, because
// it ends the test there.
constexpr int TopLevel = 120;
// The stage table has one row more than this, 601 in all, and the walk through the campaign stops
// at 600.
constexpr int CampaignStages = 600;
// The item id whose amounts in stage rewards count as experience in the walk through the campaign.
constexpr int Experience = 3;

// Members are initialised in the order of their declaration, so `_tables` has to stay first: the
// three references below it are bound through it.
class Content : public testing::Test {
protected:
    const TableDataManager& _tables = installedTables();
    const Table<CharacterRow>& _army = _tables._CharacterDataManager;
    const Table<PropRow>& _items = _tables._PropDataManager;
    const Table<LevelRow>& _levels = _tables._LevelDataManager;

    // contains() runs before at(), so an unknown id gives false and the calling check can report
    // it with its own message.
    bool isHero(int id) const { return _army.contains(id) && _army.at(id).isHero(); }
    bool isSoldier(int id) const { return _army.contains(id) && _army.at(id).isSoldier(); }

    // An empty list is a failure too, since the loop would otherwise pass without looking at
    // anything. `owner` only feeds the messages.
    void expectItems(const std::vector<ItemAmount>& amounts, const std::string& owner) const {
        EXPECT_FALSE(amounts.empty()) << owner << " gives nothing";
        for (const auto& [id, count] : amounts) {
            EXPECT_TRUE(_items.contains(id)) << owner << " names item " << id;
            EXPECT_GT(count, 0) << owner << ", item " << id;
        }
    }

    /// `amounts` gives the items that one row of the table hands out.
    void expectItemsOf(const auto& table, auto amounts) const {
        // Without this line an empty table would pass, because the loop below would have nothing
        // to visit.
        EXPECT_FALSE(table.empty()) << table.name();
        // Goes by key and not by row so that the message can name the key. std::invoke lets
        // `amounts` be a member pointer such as &RechargeTierRow::items as well as a lambda.
        for (const int key : table.keys())
            expectItems(std::invoke(amounts, table.at(key)), table.name() + " " + std::to_string(key));
    }

    // `column` is a pointer to the data member that holds a bundle id. The id is resolved by
    // rewardItems first, so a bundle that yields no items fails in expectItems.
    void expectBundlesOf(const auto& table, auto column) const {
        expectItemsOf(table, [&](const auto& row) { return _tables.rewardItems(row.*column); });
    }
};

// For distinct whole keys in ascending order, the count and the two ends together rule out gaps:
// 414 keys from 1 to 414 leave no room for a missing one.
void expectKeys(const auto& table, int first, int last) {
    // ASSERT leaves only this helper, and the calling test goes on. It also keeps an empty table
    // away from front() and back() when at least one key is expected.
    ASSERT_EQ(table.size(), last - first + 1) << table.name();
    EXPECT_EQ(table.keys().front(), first) << table.name();
    EXPECT_EQ(table.keys().back(), last) << table.name();
}

// Compares each row with the one before it in table order; equal values pass. A column may be a
// member pointer or a callable.
void expectNeverFalls(const auto& table, auto... columns) {
    // Starts at the second row, so a table with one row or none passes. Where that matters, the
    // caller checks the keys as well.
    for (int row = 1; row < table.size(); ++row) {
        const auto before = table.begin() + (row - 1), after = before + 1;
        // The fold joins the columns with &&, so one falling column fails the pair. The message
        // gives the key of the later row but not the column.
        EXPECT_TRUE(((std::invoke(columns, *before) <= std::invoke(columns, *after)) && ...))
            << table.name() << " falls at " << table.keys()[size_t(row)];
    }
}

// Pins ids and counts as literals, so a table edit that removes or renumbers one of them shows up
// here.
TEST_F(Content, HoldsTheUnitsAndItemsThatCodeNamesByNumber) {
    EXPECT_EQ(_tables._WarriorData.size(), 771);
    // 225 matches the nine families of 25 forms, 10001 to 10225, that the rebirth test walks.
    EXPECT_EQ(_tables._SoliderData.size(), 225);
    for (int id = 5591; id <= 5765; ++id)
        EXPECT_TRUE(isHero(id)) << id;
    for (const int id : {5167, 5168, 5504, 5569, 5779, 8142, 8143, 8169, 8266, 8271, 9001, 9999})
        EXPECT_TRUE(isHero(id)) << id;
    EXPECT_TRUE(isSoldier(30166));

    // Both ends are included, so a single id is written twice, as in {20023, 20023}.
    const std::pair<int, int> ranges[] = {
        {1, 6},         {15001, 15155}, {20016, 20017}, {20020, 20021}, {20023, 20023}, {20025, 20027},
        {20041, 20045}, {20068, 20069}, {20071, 20071}, {20094, 20094}, {25001, 25049}, {30001, 30009},
        {30016, 30016}, {30019, 30021}, {30023, 30027}, {30040, 30042}, {35001, 35120}};
    for (const auto& [first, last] : ranges)
        for (int id = first; id <= last; ++id)
            EXPECT_TRUE(_items.contains(id)) << id;
    EXPECT_EQ(_items.at(15201).linkedId(), 5624);
    EXPECT_TRUE(_items.at(20016).isOpenable());
    EXPECT_EQ(_items.at(25004).subtype, ItemSubtype::Weapon);
    EXPECT_GE(_items.at(25004).quality, 4);
    // value_or(0) makes an item without a price fail in the same way as one priced at zero.
    for (const int offered :
         {30001, 30002, 30003, 30004, 30005, 30006, 30007, 30008, 30009, 30020, 30021, 30023, 30024, 30027})
        EXPECT_GT(_tables.GetItemPrice(offered).value_or(0), 0) << offered;
}

TEST_F(Content, EveryUnitCanFightAndBeDrawn) {
    const std::set<std::string> soldierProjectiles = {"10001dd", "10026dd", "10051dd"};
    const std::set<int> classes = {10, 12, 14, 20, 22, 24, 30, 32, 34};
    for (const CharacterRow& unit : _army) {
        SCOPED_TRACE(unit.id);
        // The id alone separates the two kinds: heroes lie below 10000, soldiers from 10000 up.
        EXPECT_EQ(unit.isHero(), unit.id < 10000);
        for (const int value :
             {unit.hp, unit.hpup, unit.attack, unit.attackup, unit.attackSpeed, unit.moveSpeed, unit.lv, unit.people})
            EXPECT_GT(value, 0);
        // The comparison is strict, so a unit whose two distances are equal fails.
        EXPECT_GT(unit.lookZoneX, unit.maxAttackDistance);
        EXPECT_TRUE(_tables._SoldierRelationDataManager.contains(unit.soldierType));
        EXPECT_TRUE(_army.contains(unit.resName) && _army.contains(unit.bodyImage))
            << "pictures are numbered after a unit";
        // ASSERT, because the lines below read this skill's row through at().
        ASSERT_TRUE(_tables._SkillDataManager.contains(unit.skill1));

        const bool ranged = unit.soldierType == SoldierType_Gong;
        const std::string& projectile = _tables._SkillDataManager.at(unit.skill1).effectFile;
        // "0" in effectFile means no projectile. The comparison works both ways: a ranged unit
        // must have one, and a unit of another soldier type must not.
        EXPECT_EQ(projectile != "0", ranged);
        // Units that are not ranged stop at the left side, so they need no row in the attack
        // effect table.
        EXPECT_TRUE(!ranged || _tables._SkillAttackEffectDataManager.at(unit.skill1)._MoveSpeed > 0);
        if (unit.isHero()) {
            // Heroes must have a second skill, as at() accepts no 0 here. The third and fourth may
            // be 0, which means none.
            EXPECT_TRUE(_tables._SkillDataManager.at(unit.skill2).description());
            for (const int later : {unit.skill3, unit.skill4})
                EXPECT_TRUE(later == 0 || _tables._SkillDataManager.contains(later));
            EXPECT_TRUE(unit.skillcd > 0 && unit.skill2damage > 0 && unit.skillodds > 0);
        } else {
            EXPECT_TRUE(classes.contains(unit.type1));
            // The product must meet the constant exactly, so a `people` value that does not divide
            // SquadPopulation fails even if the squad size is rounded.
            EXPECT_EQ(unit.squadSize() * unit.people, CharacterRow::SquadPopulation);
            // Reads as an implication: only class 20 is held to one person per soldier, and the
            // other classes pass at once.
            EXPECT_TRUE(unit.type1 != 20 || unit.people == 1) << "the default soldier";
            EXPECT_TRUE(!ranged || soldierProjectiles.contains(projectile));
        }
    }
}

TEST_F(Content, SkillsCarryOnlyBuffsThatTheBattleCanApply) {
    for (const SkillRow& skill : _tables._SkillDataManager) {
        SCOPED_TRACE(skill.id);
        EXPECT_TRUE(_tables._SkillPosDataManager.contains(skill.zoneType));
        // A skill has a fixed set of buff slots, and 0 marks an unused one. Any other id must have
        // a row, or at() ends the test.
        for (const int id : skill.buff) {
            if (id == 0) continue;
            const SkillBuffRow& buff = _tables._SkillBuffDataManager.at(id);
            EXPECT_NE(buff.property, BuffProperty::MaxHp) << "it would empty the allies' HP";
            // A buff for the own side is accepted only on skills whose zoneType is 4 or higher;
            // buffs with another target may go with any zone.
            EXPECT_TRUE(buff.target != BuffTarget::OwnSide || skill.zoneType >= 4);
        }
    }
}

TEST_F(Content, AdvancementStaysInTheFamilyGrowsStrongerAndEnds) {
    // The keys run from 1 to 414, while `id` and `newid` in the rows are unit ids and are looked
    // up in the unit table below.
    expectKeys(_tables._ChangeDataManager, 1, 414);
    for (const ChangeRow& step : _tables._ChangeDataManager) {
        SCOPED_TRACE(step.id);
        const CharacterRow& from = _army.at(step.id);
        // A newid of 0 ends the chain. Such a row is checked only for naming a real unit as its
        // start.
        if (step.newid == 0) continue;
        const CharacterRow& to = _army.at(step.newid);
        EXPECT_EQ(to.type1, from.type1);
        EXPECT_GE(to.quality, from.quality);
        EXPECT_GT(to.hp, from.hp) << "which also rules out a chain that runs in a circle";
        // Attack is compared at level 120, so a form with a higher start but weaker growth cannot
        // pass on its first levels alone. Unlike HP, it may stay equal.
        EXPECT_GE(to.attackAt(TopLevel), from.attackAt(TopLevel));
        // The price depends on the kind: a hero's step costs money, a soldier's step costs a
        // positive number of an existing item.
        EXPECT_TRUE(from.isHero() ? step.moneycost > 0 : _items.contains(step.costtype) && step.itemnumber > 0);
    }
}

TEST_F(Content, SoldierRebirthLeadsToTheBaseFormAndReturnsWhatWasSpent) {
    // Each family has 25 consecutive ids, so the bases are 10001, 10026 and so on up to 10201.
    for (int base = 10001; base <= 10225; base += 25) {
        int id = base, spent = 0;
        // Follows the chain while adding up its cost. The bound on `id` stops a chain that would
        // run on into the next family, and a null step is the normal end.
        for (const ChangeRow* step = _tables.nextStep(id); step && id < base + 25; step = _tables.nextStep(id)) {
            spent += step->itemnumber;
            // Each step must lead to the next id. `id` is raised here, so the rebirth row read
            // below belongs to the form just reached: after the first step from 10001 it is the
            // row of 10002.
            ASSERT_EQ(step->newid, ++id);
            const SoldierRebornRow& rebirth = _tables._soldierRebornConfig.at(id);
            EXPECT_EQ(rebirth.newid, base);
            // The refund equals the sum of all steps so far. If the first two steps cost 5 and 8,
            // the third form returns 13.
            EXPECT_EQ(rebirth.itemnum1, spent) << id;
            EXPECT_LE(rebirth.itemnum2, spent) << id;
        }
        // Holds only after 24 steps, so a chain that breaks off early fails here although each of
        // its steps was right.
        EXPECT_EQ(id, base + 24);
    }
}

TEST_F(Content, StagesNameRealUnitsDialogsAndBoxes) {
    // One row more than CampaignStages, so the last campaign stage still has a row after it.
    expectKeys(_levels, 1, CampaignStages + 1);
    for (const LevelRow& level : _levels) {
        SCOPED_TRACE(level.index);
        EXPECT_EQ(level.id, StageIdBase + level.index);
        // Subtracting 1 before the whole-number division keeps a chapter's last stage in its
        // chapter: index LevelsPerChapter gives 1, and the index after it gives 2.
        EXPECT_EQ(level.levelStage, (level.index - 1) / LevelsPerChapter + 1);
        EXPECT_FALSE(level.caption().place.empty());
        // A chapter's last stage is a formation battle and no other stage is. The next line
        // demands a line-up for exactly those stages.
        EXPECT_EQ(level.pvp != 0, level.index % LevelsPerChapter == 0);
        EXPECT_EQ(_tables._PVPDataManager.contains(level.index), level.pvp != 0);
        // Boxes belong to stages whose number ends in 4 or 8, such as 14 and 18. The comparison
        // also fails if any other stage has one.
        EXPECT_EQ(_tables.stageBox(level.id) != nullptr, level.index % 10 == 4 || level.index % 10 == 8);
        EXPECT_TRUE(level.unlockSoldier == 0 || _army.at(level.unlockSoldier).open == 1);
        // "0" means that nothing new is shown. Otherwise the text is a comma-separated list whose
        // second field must be a soldier id.
        EXPECT_TRUE(level.newList == "0" || isSoldier(std::stoi(Split(level.newList, ',').at(1))));
        for (const int dialog : level.dialogid)
            EXPECT_TRUE(dialog == 0 || _tables._dialogDataManager.contains(dialog));

        const std::vector<WaveEntry> waves = level.waves();
        // Since the last group never enters, two groups are the least that still put one on the
        // field.
        ASSERT_GE(waves.size(), 2u);
        EXPECT_TRUE(isSoldier(waves.back().armyId)) << "the last group never enters";
        std::set<int> heroes;
        for (const WaveEntry& wave : waves) {
            EXPECT_TRUE(wave.level > 0 && wave.count > 0);
            // insert() reports false for an id already in the set, so a hero may appear once per
            // stage, while the same soldier may come in several groups.
            EXPECT_TRUE(isSoldier(wave.armyId) || (isHero(wave.armyId) && heroes.insert(wave.armyId).second))
                << wave.armyId;
        }
    }
    for (const auto& lines : _tables._dialogDataManager)
        for (const DialogLine& line : lines)
            EXPECT_TRUE(_army.contains(line.heroid) && !line.name.empty() && !line.des.empty()) << line.des;
}

TEST_F(Content, TheTutorialBossEntersJustBeforeTheDialogThatTransformsHim) {
    // Waves count from zero, so index 5 below is the sixth group. Adding or removing a group
    // before it in stage 3 moves the boss away from his dialog and fails this test.
    const LevelRow& level = _levels.at(3);
    EXPECT_TRUE(level.dialogAt(4));
    // Round 4 begins at 30 s, and the sixth group enters at 25 s.
    EXPECT_EQ(level.waves().at(5).armyId, 9001);
}

// Plays the campaign once from level 1 with stage rewards as the only source of experience, and
// demands that the level required by each stage is reached before that stage.
TEST_F(Content, ClearingEachStageOnceOpensTheNext) {
    int level = 1, experience = 0;
    for (int stage = 1; stage <= CampaignStages; ++stage) {
        // ASSERT, because once the level falls short the following stages would mostly repeat the
        // same failure.
        ASSERT_GE(level, _levels.at(stage).lvlock) << "stage " << stage;
        for (const auto& [id, count] : _tables.rewardItems(_levels.at(stage).rewardid))
            experience += id == Experience ? count : 0;
        // selfExp is the cost of leaving a level, and what remains carries over. With 250 points
        // and costs of 100 and 120, the level rises twice and 30 points stay. At level 120 the
        // loop stops spending.
        for (; level < TopLevel && experience >= _tables._SoldierExpDataManager.at(level).selfExp; ++level)
            experience -= _tables._SoldierExpDataManager.at(level).selfExp;
    }
}

TEST_F(Content, FormationBattlesPlaceListedUnitsApartOnTheGrid) {
    // Equal keys on both sides let the loop below fetch the placements of each line-up by its id,
    // and leave no placements without a line-up.
    EXPECT_EQ(_tables._PVPDataManager.keys(), _tables._PVPLevelConfigDataManager.keys());
    for (int novice = 20001; novice <= 20004; ++novice)
        EXPECT_TRUE(_tables._PVPDataManager.contains(novice));
    for (const PVPRow& lineUp : _tables._PVPDataManager) {
        SCOPED_TRACE(lineUp.id);
        // Collects the cells taken by the teams of one line-up, and starts empty for the next.
        std::set<std::pair<int, int>> covered;
        for (const PVPPlacement& team : _tables._PVPLevelConfigDataManager.at(lineUp.id)) {
            EXPECT_TRUE(isHero(team._WuJiangTableID) && isSoldier(team._SoldierTableID));
            EXPECT_GT(lineUp.levelOf(team._WuJiangTableID), 0);
            EXPECT_GT(lineUp.levelOf(team._SoldierTableID), 0);
            // A team fills 5 rows by 8 columns from its start cell on a grid of 25 by 40. The last
            // start that fits is row 21, column 33, which reaches row 25 and column 40. emplace()
            // reports false for a cell that another team already holds.
            for (int row = team._ZhenXingStartRow; row < team._ZhenXingStartRow + 5; ++row)
                for (int col = team._ZhenXingStartCol; col < team._ZhenXingStartCol + 8; ++col)
                    ASSERT_TRUE(row >= 1 && row <= 25 && col >= 1 && col <= 40 && covered.emplace(row, col).second);
        }
    }
}

TEST_F(Content, ItemsLinkToWhatTheirKindPromises) {
    for (const PropRow& item : _items) {
        SCOPED_TRACE(item.id);
        EXPECT_FALSE(item.name.empty() || item.desc.empty() || item.icon.empty());
        // What the linked id refers to depends on the kind of item: a hero, an equipment piece, a
        // reward bundle or the next rune. The first matching branch below decides.
        const int linked = item.linkedId();
        if (item.isHeroSoul()) {
            EXPECT_TRUE(isHero(linked) && _army.at(linked).quality == item.quality);
        } else if (item.isFragment()) {
            EXPECT_TRUE(_items.at(linked).isEquipment());
        } else if (item.isOpenable()) {
            expectItems(_tables.rewardItems(linked), item.name);
        } else if (item.isRune()) {
            // id2 is the rune's level, and both the cost table and the zhanqi table must know it.
            EXPECT_EQ(_tables._runeCostConfig.at(item.id).lv, item.id2);
            EXPECT_TRUE(_tables._zhanqiConfig.contains(item.id2));
            // A rune without a link is the last of its line, so there is no next one to compare.
            if (linked == 0) continue;
            const PropRow& next = _items.at(linked);
            // The link climbs by exactly one level within the subtype: a level 3 rune must lead to
            // a level 4 rune with a larger val2.
            EXPECT_TRUE(next.subtype == item.subtype && next.id2 == item.id2 + 1 && next.val2 > item.val2);
        } else if (item.isEquipment()) {
            // Each piece has its own table with one row per level, while the costs below are kept
            // per subtype and shared by its pieces.
            expectKeys(_tables._EquipDataManager.at(item.id), 1, TopLevel);
            expectNeverFalls(_tables._EquipDataManager.at(item.id), &EquipRow::hp, &EquipRow::ap, &EquipRow::as);
            expectKeys(_tables._EquipCostDataManager.at(item.subtype), 1, TopLevel);
        }
    }
    for (const RecastRow& recast : _tables._RecastDataManager) {
        SCOPED_TRACE(recast.itemid);
        const PropRow &piece = _items.at(recast.itemid), &target = _items.at(recast.recasttarget);
        EXPECT_GE(piece.quality, 4);
        // The target's id must be larger than the piece's, which also keeps repeated recasting
        // from running in a circle.
        EXPECT_TRUE(target.subtype == piece.subtype && target.id > piece.id && target.quality >= piece.quality);
        EXPECT_EQ(_items.at(recast.recastcost).quality, piece.quality) << "no other material is accepted";
    }
}

TEST_F(Content, EveryRewardHoldsRealItems) {
    // Goes through the bundle table itself, so bundles that no row refers to are checked as well.
    // The calls below start from the rows that hand bundles out.
    for (const int id : _tables._CustomRewardDataManager.keys())
        expectItems(_tables.rewardItems(id), "bundle " + std::to_string(id));
    expectBundlesOf(_levels, &LevelRow::rewardid);
    expectBundlesOf(_tables._dailyRewardDataManager, &DailyRewardRow::rewardID);
    expectBundlesOf(_tables._dailyTaskDataManager, &DailyTaskRow::rewardid);
    expectBundlesOf(_tables._TaskDataManager, &TaskRow::rewardid);
    expectBundlesOf(_tables._onlineGift, &OnlineGiftRow::giftid);
    expectBundlesOf(_tables._holidayOnlineConfig, &OnlineGiftRow::giftid);
    expectBundlesOf(_tables._levelGiftConfig, &LevelGiftRow::rewardid);
    expectBundlesOf(_tables._sevenDayConfig, &SevenDayRow::rewardid);
    expectBundlesOf(_tables._VipDataManager, &VipRow::vippack1);
    expectBundlesOf(_tables._convoyDataManager, &ConvoyRow::giftid);
    expectBundlesOf(_tables._exploitrankConfig, &ExploitRankRow::rewardid);
    // A band holds five awards in an array. An array element has no member pointer, so a lambda
    // picks it by index in place of expectBundlesOf.
    for (size_t chest = 0; chest < 5; ++chest)
        expectItemsOf(_tables._FeatConfig,
                      [&](const FeatBand& band) { return _tables.rewardItems(band.awards[chest]); });

    // These four tables share one row type. Taking their addresses avoids copying the tables.
    for (const auto* tiers : {&_tables._cumulativechargeConfig, &_tables._cumulativechargeNewConfig,
                              &_tables._holidayTopUpConfig, &_tables._sevenDayRechargeConfig})
        expectItemsOf(*tiers, &RechargeTierRow::items);
    expectItemsOf(_tables._clearanceRewardConfig, &ClearanceRewardRow::items);
    expectItemsOf(_tables._EventawardDataManager, &EventAwardRow::items);
    expectItemsOf(_tables._palaceDataConfig, &PalaceRow::items);

    // Wraps a row's one item in a list, for any row type that has itemid and num. The turntable
    // calls its amount `number` and so needs its own lambda.
    const auto single = [](const auto& row) { return std::vector<ItemAmount>{{row.itemid, row.num}}; };
    expectItemsOf(_tables._firstChargeConfig, single);
    expectItemsOf(_tables._invitationConfig, single);
    expectItemsOf(_tables._signConfig, single);
    expectItemsOf(_tables._signRewardConfig, single);
    expectItemsOf(_tables._mysteryShopConfig, single);
    expectItemsOf(_tables._turnTableConfig, [](const TurnTableRow& row) {
        return std::vector<ItemAmount>{{row.itemid, row.number}};
    });
    for (const auto& day : _tables._sevenTargetConfig)
        for (const SevenTargetRow& row : day)
            expectItems(row.days ? row.boxItems() : single(row), "seven-day target " + std::to_string(row.id));
    // Products below FixedOffer carry no offer and are skipped by the loop condition. For the
    // others a country without an offer is not skipped: it reaches expectItems as a default entry.
    for (const RechargeRow& product : _tables._RechargeDataManager)
        for (int country = 0; country < 3 && product.type >= RechargeType::FixedOffer; ++country)
            expectItems({product.offerItem(country).value_or(ItemAmount{})}, product.name);
}

TEST_F(Content, GoodsExistAndHaveAPriceInTheirShopsCurrency) {
    expectKeys(_tables._ShopDataManager, 1, _tables._ShopDataManager.size());
    for (const ShopRow& good : _tables._ShopDataManager) {
        SCOPED_TRACE(good.id);
        // The hero shop sells items too. Only its goods of type 1 are heroes, and for those id2 is
        // a unit id and not an item id.
        const bool hero = good.type1 == ShopKind::Hero && good.type == 1;
        ASSERT_TRUE(hero ? isHero(good.id2) : _items.contains(good.id2));
        // The position in this array is the number of the shop kind, so the order has to follow
        // ShopKind. The fifth entry uses price5 if the good names an item to pay with, otherwise
        // price1.
        const std::array byShop = {good.price4, good.price1, good.price2, good.price3,
                                   good.itemid ? good.price5 : good.price1};
        EXPECT_GT(byShop.at(size_t(good.type1)), 0);
        // GetItemPrice goes by item id, so two rows that give one item different price1 values
        // cannot both match its answer.
        EXPECT_TRUE(good.price1 == 0 || _tables.GetItemPrice(good.id2) == good.price1)
            << "an earlier row hides this price";
        EXPECT_TRUE(good.type1 != ShopKind::Forge || good.price4 > _items.at(good.id2).sell)
            << "it resells at a profit";
    }
}

TEST_F(Content, SmallerTablesNameRealRows) {
    // A task's predecessor must have a smaller id and a lower target value, so chains climb and
    // cannot close into a circle. 0 means no predecessor.
    for (const TaskRow& task : _tables._TaskDataManager)
        EXPECT_TRUE(task.perid == 0 ||
                    (task.perid < task.id && _tables._TaskDataManager.at(task.perid).taskvalue < task.taskvalue))
            << task.id;
    // `icon` is text that holds an item id, hence the conversion before the lookup.
    for (const EventRow& event : _tables._eventDataManager)
        EXPECT_TRUE(_tables._EventawardDataManager.contains(event.awardid) && _items.contains(std::stoi(event.icon)))
            << event.id;
    for (const PalaceRow& post : _tables._palaceDataConfig)
        EXPECT_TRUE(isHero(post.icon)) << post.id;
    for (const auto& group : _tables._GuideFightDataManager)
        for (const GuideFightRow& row : group)
            EXPECT_TRUE((row.heroid == 0 || isHero(row.heroid)) && (row.soldierid == 0 || isSoldier(row.soldierid)))
                << row.heroid;
    // The three counts serve as keys into the price tables, so each VIP level's number must have a
    // price row of its own.
    for (const VipRow& vip : _tables._VipDataManager) {
        SCOPED_TRACE(vip.viplv);
        EXPECT_TRUE(_tables._BuyEnergyDataManager.contains(vip.energytimes));
        EXPECT_TRUE(_tables._RecruitWealthCostDataManager.contains(vip.goldtimes));
        EXPECT_TRUE(_tables._mshoprefreshConfig.contains(vip.mysteryshop));
        EXPECT_LE(vip.privileges().size(), 9u);
    }
    // The name columns differ in length: prefixes fill 159 rows, first names 224 and last names
    // 664. Row 200, for example, may lack a prefix but needs the other two.
    for (int row = 1; row <= 664; ++row) {
        const RandomNameRow& name = _tables._RandomNameDataManager.at(row);
        EXPECT_FALSE((row <= 159 && name.prefix.empty()) || (row <= 224 && name.firstname.empty()) ||
                     name.lastname.empty())
            << row;
        // The parts are joined before the check, so a word that arises only where two parts meet
        // counts as well.
        EXPECT_FALSE(_tables.hasSensitiveWord(name.prefix + name.firstname + name.lastname)) << row;
    }
}

TEST_F(Content, CitiesAndFogsNameEachOther) {
    const auto& cities = _tables._WorldMapDataManager;
    // ElementsAre also fixes the order of the neighbours, not just which cities they are.
    EXPECT_THAT(cities.at(500185).neighbours(), testing::ElementsAre(370178, 440191, 580187, 510173));
    for (const WorldMapRow& city : cities) {
        // The id encodes the position: 500185 is row 50, column 185.
        EXPECT_EQ(city.id, city.row * 10000 + city.col);
        // Roads work both ways: a city must be listed by each neighbour that it lists.
        for (const int neighbour : city.neighbours())
            EXPECT_TRUE(cities.at(neighbour).isNeighbour(city.id)) << city.id << " to " << neighbour;
    }
    for (const ConvoyRow& route : _tables._convoyDataManager)
        EXPECT_TRUE(cities.contains(route.cityid1) && cities.contains(route.cityid2)) << route.id;

    for (int side = 0; side < 3; ++side) {
        std::set<int> ofAreas, reached;
        for (const FogMapRow& area : _tables._fogMapDataManager)
            ofAreas.insert(area.fogIds[size_t(side)]);
        // Walks from the country's first fog, 5000, 5015 or 5030, and uses the vector as a stack
        // of fogs still to visit.
        for (std::vector open{5000 + 15 * side}; !open.empty();) {
            const FogRow& fog = _tables._fogDataManager.at(open.back()).front();
            open.pop_back();
            // A fog can be opened from several sides. Skipping those already reached also ends the
            // walk if the links form a circle.
            if (!reached.insert(fog.fogid).second) continue;
            EXPECT_EQ(fog.countryid, side + 1) << fog.fogid;
            expectItems(_tables.rewardItems(fog.rewardid), "fog " + std::to_string(fog.fogid));
            std::ranges::copy(fog.opensFogs(), std::back_inserter(open));
        }
        // Comparing whole sets catches both an area whose fog is never opened and an opened fog
        // that belongs to no area.
        EXPECT_EQ(reached, ofAreas) << "every area opens, starting from the country's first";
    }
}

TEST_F(Content, LaddersAreCompleteAndNeverFall) {
    expectKeys(_tables._SoldierExpDataManager, 1, TopLevel);
    expectKeys(_tables._RecruitGoldDataManager, 1, TopLevel);
    expectKeys(_tables._convoyGoldDataManager, 1, TopLevel);
    // VIP levels start at 0, so 15 rows are expected here, unlike the ladders above that start at
    // 1.
    expectKeys(_tables._VipDataManager, 0, 14);
    expectNeverFalls(_tables._SoldierExpDataManager, &ExpRow::selfExp, &ExpRow::soldierExp, &ExpRow::lowCost,
                     &ExpRow::middleCost);
    expectNeverFalls(_tables._RecruitGoldDataManager, &RecruitGoldRow::goldnum);
    // A member pointer cannot name one element of an array, so a lambda picks it.
    expectNeverFalls(_tables._convoyGoldDataManager, [](const ConvoyGoldRow& row) { return row.typenum[0]; });
    expectNeverFalls(_tables._VipDataManager, &VipRow::vipexp, &VipRow::heromax, &VipRow::tilimax, &VipRow::energytimes,
                     &VipRow::goldtimes, &VipRow::trainnum);
    expectNeverFalls(_tables._zhanqiConfig, &ZhanqiRow::val1, &ZhanqiRow::val2);
    for (const auto* prices :
         {&_tables._BuyEnergyDataManager, &_tables._mshoprefreshConfig, &_tables._RecruitWealthCostDataManager})
        expectNeverFalls(*prices, &PriceStepRow::price);
    for (const auto& costs : _tables._EquipCostDataManager)
        expectNeverFalls(costs, &EquipCostRow::cost, &EquipCostRow::price);
}

TEST_F(Content, TechnologiesClimbLevelByLevelInCellsOfTheirOwn) {
    // Regroups the flat table into one table per valtype with the level as key, so that the ladder
    // helpers can work on each technology.
    std::map<int, Table<TechnologyRow>> technologies;
    for (const TechnologyRow& row : _tables._TechnologyDataManager)
        technologies[row.valtype].set(row.lv, row);
    EXPECT_EQ(technologies.size(), 30u);

    std::set<std::pair<int, std::string>> cells;
    for (const auto& [valtype, levels] : technologies) {
        SCOPED_TRACE(valtype);
        // The expected end is the table's own size: a technology may have any number of levels,
        // but they must start at 1 without a gap.
        expectKeys(levels, 1, levels.size());
        expectNeverFalls(levels, &TechnologyRow::id, &TechnologyRow::val, &TechnologyRow::silver, &TechnologyRow::time,
                         &TechnologyRow::unval1);
        const TechnologyRow& last = levels.at(levels.size());
        // "0" in desc1 marks the last level, which must also be unlocked for a player at level
        // 120, so that each technology can be completed.
        EXPECT_EQ(last.desc1, "0");
        EXPECT_FALSE(last.lockedAt(TopLevel));
        // Two technologies of one tab must not share a cell. The tab belongs to the key because
        // cell texts repeat from tab to tab.
        EXPECT_TRUE(cells.emplace(last.type, last.list).second);
        EXPECT_GT(levels.at(1).time, 0);
    }

    // Six lines come from research, each from one level of tab 4, whose first cell is the earliest of them.
    std::set<int32_t> lines;
    for (int valtype = TechValType::FirstSoldierLine; valtype <= TechValType::LastSoldierLine; ++valtype) {
        const TechnologyRow& line = technologies.at(valtype).at(1);
        EXPECT_TRUE(line.grantsLine()) << valtype;
        EXPECT_EQ(technologies.at(valtype).size(), 1u) << valtype;
        EXPECT_EQ(line.type, 4) << valtype;
        EXPECT_EQ(_army.at(line.soldiertype).open, 1) << valtype;
        // insert() fails on a repeated class, so two technologies cannot grant the same soldier
        // class.
        EXPECT_TRUE(lines.insert(_army.at(line.soldiertype).type1).second) << "one technology a line";
    }
    EXPECT_EQ(technologies.at(TechValType::FirstSoldierLine).at(1).list, "1;1");
}

TEST_F(Content, WelfareRowsFitTheirPages) {
    int score = 0;
    for (const DailyTaskRow& task : _tables._dailyTaskDataManager) {
        EXPECT_GT(task.score, 0) << "daily task " << task.id;
        score += task.score;
    }
    // The scores of all daily tasks together must reach 100; a higher sum is fine.
    EXPECT_GE(score, 100) << "the activity bar fills";
    // The chain pop-ups and the login award show four rewards.
    for (const auto* chain : {&_tables._onlineGift, &_tables._holidayOnlineConfig})
        for (const OnlineGiftRow& gift : *chain)
            EXPECT_LE(_tables.rewardItems(gift.giftid).size(), 4u) << chain->name() << " " << gift.id;
    for (const SevenDayRow& day : _tables._sevenDayConfig)
        EXPECT_LE(_tables.rewardItems(day.rewardid).size(), 4u) << "login day " << day.days;

    for (const int festivalItem : {30040, 30041, 30042, 20069, 20045})
        EXPECT_TRUE(_items.contains(festivalItem)) << festivalItem;
    const auto goods = _tables.GetStoreListByType(ShopKind::Festival);
    // The festival shop needs goods of both sorts: some paid with an item at price5, and some
    // without an item at price1.
    EXPECT_TRUE(std::ranges::any_of(goods, [](const ShopRow* row) { return row->itemid != 0 && row->price5 > 0; }));
    EXPECT_TRUE(std::ranges::any_of(goods, [](const ShopRow* row) { return row->itemid == 0 && row->price1 > 0; }));
}

} // namespace
} // namespace velmora
