/*
 * Loads the installed tables with a few modules replaced by small ones in an update folder, and
 * checks what the typed tables then hold or which module an error names. A test writes its patches
 * first and then loads, either into a manager of its own or into the shared tables behind
 * tables(), which take a load once until the services are reset. The last test goes the other way:
 * edits are saved as modules and must come back from the next load.
 */
#include "engine/base/FileIo.h"
#include "engine/base/Install.h"
#include "main/Config/EditorTables.h"
#include "main/Config/TableDataManager.h"
#include "main/Config/modules/ModuleFiles.h"
#include "tests/main/Config/ErrorOf.h"
#include "tests/support/FreshRun.h"
#include "tests/support/TempFolder.h"

namespace velmora {
namespace {

using test::errorOf;
using testing::ElementsAre;
using testing::HasSubstr;

class TableLoading : public test::FreshRun {
protected:
    /// Puts a module into the update folder. Each of `lines` follows the table's name.
    void patch(std::string_view module, std::string_view field, std::vector<std::string> lines) {
        std::string text;
        // A line that starts with " = {}" creates the table and one that starts with a key fills
        // it. Without the first, a module can only add to a table that another has made.
        for (const auto& line : lines)
            text += fmt::format("TableDataManager.{}{}\r\n", field, line);
        engine::writeFileAtomically(update.path() / moduleFile(module), text);
    }

    TableDataManager loaded() const {
        TableDataManager fresh;
        fresh.load(roots);
        return fresh;
    }

    test::TempFolder update;
    // The update folder comes first, so its copy of a module is used in place of the installed
    // one. Its path is needed here, so update has to be declared before this.
    const SearchRoots roots{update.path(), engine::installRoot()};
};

TEST_F(TableLoading, RowsAreTypedAndAnAbsentCellIsNotZero) {
    // Cells are turned into the type of their field: the text "9" into a number and the number 648
    // into a text. The cell named unknown has no field and is passed over.
    patch("RechargeDataManager", "_RechargeDataManager",
          {" = {}", "[9] = {}", R"([9]["id"] = "9")", R"([9]["name"] = 648)", R"([9]["times"] = 0)",
           R"([9]["belong1"] = "")", R"([9]["belong2"] = "3")", R"([9]["USD"] = 0.99)", R"([9]["unknown"] = 1)",
           "[1] = {}", R"([""] = {})"});
    const auto products = loaded()._RechargeDataManager;

    EXPECT_THAT(products.keys(), ElementsAre(1, 9));
    const auto& offer = products.at(9);
    EXPECT_EQ(offer.id, 9);
    EXPECT_EQ(offer.name, "648");
    EXPECT_EQ(offer.USD, 0.99);
    EXPECT_THAT(offer.belong, ElementsAre(std::nullopt, 3, std::nullopt));
    EXPECT_EQ(offer.times, 0);
    EXPECT_EQ(products.at(1).times, std::nullopt);
    EXPECT_EQ(products.find(2), nullptr);
    EXPECT_EQ(errorOf([&] { products.at(2); }), "_RechargeDataManager has no row 2");
}

TEST_F(TableLoading, AStepIsOneRowUnderBothItsKeys) {
    const auto& steps = tables()._ChangeDataManager;
    EXPECT_EQ(&steps.at(10002), &steps.at(2));
    EXPECT_EQ(steps.size(), 414);
}

TEST_F(TableLoading, ABrokenModuleIsNamedAndThoseBeforeItStayLoaded) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{" = {}", "[1] = run()"}, "DialogDataManager:2: "},
        {{" = {}", "[1] = 5"}, "DialogDataManager:1: an entry must be a row"},
        {{" = {}", "[1.5] = {}"}, "DialogDataManager:2: the key must be a whole number"},
        {{" = {}", "[1] = {}", "[1][2] = {}"}, "DialogDataManager:2: a list has a gap"},
        {{" = {}", "[1] = {}", "[1][1] = {}", R"([1][1]["heroid"] = 1e12)"},
         "DialogDataManager:3: heroid is too large"},
        {{"Other = {}"}, "DialogDataManager: the module does not define _dialogDataManager"},
    };
    for (const auto& [lines, message] : cases) {
        patch("DialogDataManager", "_dialogDataManager", lines);
        // Made outside the call that throws, so that what was loaded before the error can still be
        // looked at. The characters come before the dialogs in the load order and the levels after
        // them.
        TableDataManager partial;
        EXPECT_THAT(errorOf([&] { partial.load(roots); }), HasSubstr(message));
        EXPECT_FALSE(partial._CharacterDataManager.empty());
        EXPECT_TRUE(partial._LevelDataManager.empty());
    }
}

TEST_F(TableLoading, AMissingModuleIsNamed) {
    engine::writeFileAtomically(update.path() / loadListFile(ModuleSet::Default),
                                "load \"main.Config.FundConfig\"\r\n");
    EXPECT_THAT(errorOf([&] { loadTables({update.path()}, false); }), HasSubstr("FundConfig"));
}

TEST_F(TableLoading, ARunTakesUpdatedModulesOnceAndTheNextRunStartsAfresh) {
    patch("TipDataManager", "_TipDataManager", {" = {}", R"(["UI_sc_01"] = "新")"});
    loadTables(roots, false);
    EXPECT_EQ(tables().GetTipDataManager("UI_sc_01"), "新");
    // A patched module replaces the installed one as a whole, so this text is gone, and an unknown
    // key gives an empty text.
    EXPECT_EQ(tables().GetTipDataManager("UI_BUTTON_NAME_4"), "");

    // Has no effect on the tables, because this run has loaded them already.
    loadTables({engine::installRoot()}, false);
    EXPECT_EQ(tables().GetTipDataManager("UI_sc_01"), "新");

    engine::resetServices();
    EXPECT_EQ(tables().GetTipDataManager("UI_BUTTON_NAME_4"), "装备");
}

TEST_F(TableLoading, TheTwEditionRefillsTheTextMapAndSwitchesTheMarketTables) {
    TableDataManager edition = installedTables();
    patch("tw/TWDataManager", "_TWDataManager", {" = {}", R"(["旧"] = "舊")"});
    edition.loadTextMap(roots);
    EXPECT_EQ(edition._TWDataManager.at("旧"), "舊");
    EXPECT_EQ(&edition.editionRecharge(), &edition._RechargeDataManager);

    patch("tw/TWDataManager", "_TWDataManager", {" = {}", R"(["国"] = "囯")", R"([0.06] = "六分")"});
    // This part has no creating line, so it adds to the map of the main module, and its later
    // entry for the same key wins.
    patch("tw/TWDataManagerarmy1", "_TWDataManager", {R"(["国"] = "國")"});
    patch("tw/TWParameterDataManager", "_TWParameterDataManager",
          {" = {}", R"(["talkcost"] = {})", R"(["talkcost"]["value"] = 9)"});
    edition.loadTw(roots);
    EXPECT_FALSE(edition._TWDataManager.contains("旧"));
    EXPECT_EQ(edition._TWDataManager.at("国"), "國");
    // Keys that are numbers go to a map of their own and are not also kept as text.
    EXPECT_EQ(edition._TWNumbers.at(0.06), "六分");
    EXPECT_FALSE(edition._TWDataManager.contains("0.06"));
    EXPECT_EQ(edition.parameter("talkcost"), 9);
    EXPECT_EQ(edition._ParameterDataManager.at("talkcost").value, 1);
}

TEST_F(TableLoading, WhatAnEditorSavesIsLoadedNextTimeAndLeavesTheInstalledTablesAlone) {
    // Counted before the edits, so that the check below can tell whether they reached the
    // installed tables.
    const auto shipped = installedTables()._PVPLevelConfigDataManager.at(10).size();
    editableTables()._PVPLevelConfigDataManager.set(10, std::vector(9, PVPPlacement{5642, 10001, 3, 17, 40}));
    editableTables()._PVPLevelConfigDataManager.set(5, {PVPPlacement{._Level = 2}});
    editableTables()._SkillAttackEffectDataManager.set(7, {._HurtHitTime = 0.35, ._EndAnimCSBName = "dust"});
    EXPECT_EQ(tables()._PVPLevelConfigDataManager.at(10).size(), 9u);
    EXPECT_EQ(installedTables()._PVPLevelConfigDataManager.at(10).size(), shipped);

    savePlacementTable(tables(), update.path());
    saveProjectileTable(tables(), update.path());
    const auto next = loaded();
    EXPECT_EQ(next._PVPLevelConfigDataManager.keys(), tables()._PVPLevelConfigDataManager.keys());
    EXPECT_EQ(next._PVPLevelConfigDataManager.at(10).at(8)._ZhenXingStartCol, 17);
    EXPECT_EQ(next._SkillAttackEffectDataManager.at(7)._HurtHitTime, 0.35);
    EXPECT_EQ(next._SkillAttackEffectDataManager.at(7)._EndAnimCSBName, "dust");
}

} // namespace
} // namespace velmora
