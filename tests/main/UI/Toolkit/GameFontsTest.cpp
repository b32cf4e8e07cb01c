/*
 * Loads the game's font files and checks that the table of drawn letters promises nothing the
 * fonts lack, includes the ranges the game's text needs and leaves out characters that must not
 * count as drawn.
 */
#include "engine/backend/FontFace.h"
#include "protocol/Letters.h"

namespace velmora {
namespace {

// The table of drawn letters is read from the fonts' own maps when the game is built; the fonts' renderer must agree.
TEST(GameFonts, DrawEveryLetterOfTheTableAndTheTableHoldsWhatChineseTextNeeds) {
    std::deque<engine::FontFace> faces;
    for (const std::string_view file : protocol::GameFontFiles)
        faces.emplace_back(std::filesystem::path(file));
    size_t drawn = 0;
    for (const protocol::LetterRun& run : protocol::DrawnLetters)
        for (char32_t letter = run.first; letter <= run.last; ++letter, ++drawn)
            ASSERT_TRUE(std::ranges::any_of(faces, [&](const auto& face) { return face.has(letter); }))
                << fmt::format("U+{:04X}", uint32_t(letter));
    // With an empty or cut table the loop above would pass having checked little or nothing; the
    // count rules that out.
    EXPECT_GT(drawn, 30'000u);

    const std::pair<char32_t, char32_t> needed[] = {{U' ', U'~'},           {U'\u4e00', U'\u9fa5'},
                                                    {U'\u3001', U'\u3011'}, {U'\uff01', U'\uff5e'},
                                                    {U'\u2018', U'\u201d'}, {U'\u2026', U'\u2026'}};
    for (const auto& [first, last] : needed)
        for (char32_t letter = first; letter <= last; ++letter)
            EXPECT_TRUE(protocol::isDrawn(letter)) << fmt::format("U+{:04X}", uint32_t(letter));
    for (const char32_t never : {U'\u0000', U'\n', U'\u00ad', U'\u200b', U'\u202e', U'\u3164', U'\ufe0f', U'\ufeff',
                                 U'\ufdd0', U'\uffff', U'\U0001F600', U'\U0010FFFF'})
        EXPECT_FALSE(protocol::isDrawn(never)) << fmt::format("U+{:04X}", uint32_t(never));
    EXPECT_TRUE(protocol::isBlank(U'\u3000'));
    // U+3164 is neither drawn nor blank, while the ideographic space U+3000 does count as blank.
    EXPECT_FALSE(protocol::isBlank(U'\u3164'));
}

} // namespace
} // namespace velmora
