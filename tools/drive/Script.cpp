/*
 * Turns a journey's text into one flat list of steps. parseJourney starts the list at depth 0, and
 * addSteps cuts each line into words and appends them as a step. At an include it calls itself on
 * that file with the same list, so the included steps land where the include stood.
 */
#include "tools/drive/Script.h"

#include "engine/base/FileIo.h"
#include "engine/base/Install.h"
#include "engine/base/Numbers.h"

namespace velmora::drive {
namespace {

namespace fs = std::filesystem;
using engine::Error;

// The journey itself is depth 0, so a file at depth 8 can include nothing, and one that includes
// itself ends in an error.
constexpr int DeepestInclude = 8;

std::vector<std::string> splitLine(std::string_view line) {
    std::vector<std::string> words;
    bool inWord = false, quoted = false;
    for (const char c : line) {
        if (!quoted && std::isspace(uint8_t(c))) {
            inWord = false;
            continue;
        }
        // Only a # that begins a word outside quotes starts a comment: a#b stays one word.
        if (!inWord && c == '#') break;
        if (!std::exchange(inWord, true)) words.emplace_back();
        words.back() += c;
        quoted ^= c == '"';
    }
    return words;
}

void addSteps(const fs::path& file, std::string_view text, int depth, std::vector<Step>& steps) {
    int number = 0;
    for (const auto line : engine::splitAt(text, '\n')) {
        // Numbered before blank lines are skipped, so that places match the file.
        Step step{fmt::format("{}:{}", file.string(), ++number), splitLine(line)};
        if (step.words.empty()) continue;
        if (step.words[0] != "include") {
            steps.push_back(std::move(step));
            continue;
        }
        fs::path included = file.parent_path() / step.rest(1);
        if (!fs::is_regular_file(included)) included = engine::authoredRoot() / "tests/journeys" / step.rest(1);
        if (!fs::is_regular_file(included) || depth >= DeepestInclude)
            throw Error("{}: cannot include {}", step.place, step.rest(1));
        addSteps(included, engine::readFile(included), depth + 1, steps);
    }
}

} // namespace

std::string Step::rest(size_t first) const {
    // Clamped, since a subspan from past the end is undefined.
    return fmt::format("{}", fmt::join(std::span(words).subspan(std::min(first, words.size())), " "));
}

std::vector<Step> parseJourney(const fs::path& file, std::string_view text) {
    std::vector<Step> steps;
    addSteps(file, text, 0, steps);
    return steps;
}

} // namespace velmora::drive
