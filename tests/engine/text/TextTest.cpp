#include "engine/base/Utf8.h"
#include "tests/engine/EngineTest.h"

namespace velmora::test {
namespace {

using TextTest = EngineTest;

/// The text with "|" where a new line starts.
std::string linesOf(const Text& text) {
    std::u32string result;
    const auto& letters = text.letters();
    for (size_t i = 0; i < letters.size(); ++i) {
        if (i > 0 && letters[i].pen.y != letters[i - 1].pen.y) result += U'|';
        result += letters[i].code;
    }
    return utf8::encode(result);
}

TEST_F(TextTest, WrapsChineseAnywhereButKeepsWordsAndPunctuationTogether) {
    struct Case {
        const char* text;
        const char* lines;
        Align align = Align::Start;
    };
    // The box holds four Chinese characters; centred, a sentence of two lines breaks after the comma of its second
    // half where its clause fits below.
    const Case cases[] = {{"天下大势分久必合", "天下大势|分久必合"},
                          {"天下大势，分久", "天下大|势，分久"},
                          {"天下大（势）", "天下大|（势）"},
                          {"获得金12345", "获得金|12345"},
                          {"one two six", "one two |six"},
                          {"000000000", "000000|000"},
                          {"天\n下", "天\n|下"},
                          {"天下大势分", "天下大|势分"},
                          {"天下大势分。", "天下大|势分。"},
                          {"天下大势，分", "天下大|势，分"},
                          {"天下，分久必合", "天下，分|久必合"},
                          {"天下，分久必合", "天下，|分久必合", Align::Center},
                          {"天下，分久必合合", "天下，分|久必合合", Align::Center},
                          {"天下大势，分久", "天下大|势，分久", Align::Center},
                          {"天下大，势分久", "天下大，|势分久", Align::Center},
                          {"天下大势分，", "天下大|势分，", Align::Center},
                          {"天下大势，分", "天下大|势，分", Align::Center},
                          // Words set apart by spaces, such as items and their counts, break at a space, and a
                          // count stays with its word.
                          {"金x 5 飞令x 5", "金x 5 |飞令x 5"},
                          {"金x 5 飞令x 5", "金x 5 |飞令x 5", Align::Center},
                          {"天下大 x 12", "天下大 |x 12"},
                          {"天 下大势分久", "天 下大|势分久"}};
    for (const auto& [text, lines, align] : cases) {
        Text label(text, 20);
        label.setBox({80, 0});
        label.setAlign(align);
        EXPECT_EQ(linesOf(label), lines);
        EXPECT_EQ(label.size(), Size(80, 50)) << text;
    }
    // Each paragraph ends on two characters at least, unless a line break leaves one alone.
    Text paragraphs("天下大势\n分久必合分\n久", 20);
    paragraphs.setBox({80, 0});
    EXPECT_EQ(linesOf(paragraphs), "天下大势\n|分久必|合分\n|久");
}

TEST_F(TextTest, ALetterColourHoldsForThatCharacterUntilTheTextChanges) {
    Text label("天下大势", 20);
    label.setLetterColor(1, color::Red);
    label.setLetterColor(9, color::Red); // beyond the text: ignored
    ASSERT_EQ(label.letters().size(), 4u);
    EXPECT_EQ(label.letters()[0].color, std::nullopt);
    EXPECT_EQ(label.letters()[1].color, color::Red);
    label.setString("分久");
    EXPECT_EQ(label.letters()[1].color, std::nullopt);
}

TEST_F(TextTest, ShrinksToFitItsBox) {
    Text label("天下大势分久", 20);
    label.setBox({100, 24});
    EXPECT_TRUE(label.overflows());
    label.setShrinkToFit(true);
    EXPECT_FALSE(label.overflows());
    EXPECT_EQ(linesOf(label), "天下大势分久");
}

TEST_F(TextTest, RichTextMakesRoomForItsPictures) {
    writeImage("art/coin.png", {30, 40, color::White});
    RichText text;
    text.setFontSize(20);
    text.addText("花费").addImage("art/coin.png").addText("金", color::Red, 10);
    EXPECT_EQ(text.size(), Size(80, 40));
}

TEST_F(TextTest, TakesMissingLettersFromTheFallbackAndListsTheRest) {
    fonts().addFallback("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    Text label("汉\u1100\U0010fffd");
    EXPECT_THAT(fonts().missingLetters(), testing::ElementsAre(U'\U0010fffd'));
}

} // namespace
} // namespace velmora::test
