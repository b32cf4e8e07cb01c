/*
 * Loads the layouts found under the search paths and plays their clips, so a missing picture or an
 * empty clip shows up here and not on a screen. The names of clips and shared pictures are read
 * from the files' text by regular expression, then handed to the engine.
 */
#include "engine/Engine.h"
#include "engine/files/Files.h"
#include "main/UI/Toolkit/GameFonts.h"
#include "tests/support/FreshRun.h"

#include <regex>

namespace velmora {
namespace {

using namespace engine;

/// The first group of each match of `pattern` in a file.
std::vector<std::string> namesIn(std::string_view file, const std::regex& pattern) {
    // The iterators point into this string, so it needs a name; the matches are copied into the
    // vector before it goes.
    const std::string text = files().read(file);
    return {std::sregex_token_iterator(text.begin(), text.end(), pattern, 1), std::sregex_token_iterator()};
}

/// Hand-written and baked.
std::set<std::string> allLayouts() {
    // Names are relative to their search path, as the loader expects them; a layout present in two
    // folders is tested once.
    std::set<std::string> names;
    for (const auto& folder : files().searchPaths())
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.path().extension() == ".csb") names.insert(entry.path().lexically_relative(folder));
    return names;
}

class ShippedLayouts : public test::FreshRun {
protected:
    ShippedLayouts() { defineGameFonts(); }
};

TEST_F(ShippedLayouts, EachLoadsWithAllItsPicturesAndEachClipHasALength) {
    const std::regex clipName("<Clip name=\"([^\"]+)\" from");
    const auto names = allLayouts();
    // Without this check, a search path that yields no layouts would let the loop below pass with
    // nothing tested.
    ASSERT_THAT(names, testing::IsSupersetOf({"csb/ui/parts/Window.csb", "csb/texiao/ui/T_u_dengdaiquan.csb"}));
    for (const auto& name : names) {
        // The try is inside the loop, so one broken layout is reported and the others are still
        // tested.
        try {
            const auto layout = layouts().load(name);
            for (const auto& clip : namesIn(name, clipName)) {
                EXPECT_GT(layout->clip(clip).seconds(), 0) << name << ": " << clip;
                layout->play(clip);
            }
        } catch (const Error& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST_F(ShippedLayouts, EveryPictureOfTheSharedStylesIsBaked) {
    const auto frames = namesIn("csb/styles.xml", std::regex("\"(#\\w+\\.png)\""));
    ASSERT_FALSE(frames.empty());
    for (const auto& frame : frames)
        EXPECT_NO_THROW(make<Sprite>(frame)) << frame;
}

TEST_F(ShippedLayouts, AResultShowsOnlyItsOwnClipAndLeavesThePanelsToTheScreen) {
    auto& result = director().scene().addChild(layouts().load("csb/texiao/ui/T_zjm_shengji-shengli-shibai.csb"));
    result.play("3");
    director().advance(1);
    EXPECT_TRUE(result.get<Node>("retreat").visible());

    // Hidden by hand, as a screen would do it. Clip "2" must hide what clip "3" showed, yet must
    // not show this panel again.
    result.get<Node>("Node_5").setVisible(false);
    result.play("2");
    director().advance(1);
    EXPECT_TRUE(result.get<Node>("spoils").visible());
    EXPECT_FALSE(result.get<Node>("retreat").visible());
    EXPECT_FALSE(result.get<Node>("levelBadge").visible());
    EXPECT_FALSE(result.get<Node>("Node_5").visible());
}

} // namespace
} // namespace velmora
