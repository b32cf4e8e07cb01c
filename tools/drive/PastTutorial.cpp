// `past-tutorial`: the journeys whose subject comes after the tutorial start from a lord whom the server's console
// makes as one who has followed it whole, and who comes back after a restart of both; `expect-followed` holds a lord
// who has just followed it against that one.
#include "engine/base/FileIo.h"
#include "engine/base/Install.h"
#include "engine/base/Numbers.h"
#include "protocol/PlayerValueType.h"
#include "tools/drive/Player.h"
#include "tools/drive/Rig.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <set>

namespace velmora::drive {
namespace {

namespace fs = std::filesystem;
using engine::Error;

/// The steps that make the lord: from the launch to the main city, registered as the console makes him.
constexpr std::string_view Making = "common/register-followed.journey";
/// The lord whom they make.
constexpr std::string_view Made = "newlord";

/// What the server shows of a lord, one line a fact.
std::vector<std::string> shown(Rig& rig, std::string_view lord) {
    const std::string text = rig.serverCommand(fmt::format("show {}", lord));
    std::vector<std::string> lines;
    for (const std::string_view line : engine::splitAt(text, '\n'))
        lines.emplace_back(line);
    return lines;
}

/// The lines that only one of two answers has, and those that only the other has.
std::string differences(const std::vector<std::string>& one, const std::vector<std::string>& other) {
    const auto onlyIn = [](const std::vector<std::string>& lines, const std::vector<std::string>& others) {
        std::vector<std::string> only;
        std::ranges::copy_if(lines, std::back_inserter(only),
                             [&](const std::string& line) { return std::ranges::count(others, line) == 0; });
        return only;
    };
    const auto first = onlyIn(one, other), second = onlyIn(other, one);
    if (first.empty() && second.empty()) {
        // The first place where they part.
        const auto [at, otherAt] = std::ranges::mismatch(one, other);
        return fmt::format("the same lines in another order or number, \"{}\" against \"{}\"",
                           at == one.end() ? "" : *at, otherAt == other.end() ? "" : *otherAt);
    }
    return fmt::format("\"{}\" against \"{}\"", fmt::join(first, "; "), fmt::join(second, "; "));
}

/// The army ids of the units that a `show` lists.
std::set<std::string> unitsOf(const std::vector<std::string>& lines) {
    std::set<std::string> units;
    for (const std::string& line : lines)
        if (line.starts_with("unit ")) units.insert(line.substr(5, line.find(' ', 5) - 5));
    return units;
}

/// Each line of `played` that starts with one of the kinds, as `made` has it, where it has one.
void takeAsMade(std::vector<std::string>& played, const std::vector<std::string>& made,
                const std::vector<std::string>& kinds) {
    for (std::string& line : played) {
        const auto kind = std::ranges::find_if(kinds, [&](const std::string& each) { return line.starts_with(each); });
        if (kind == kinds.end()) continue;
        const auto console =
            std::ranges::find_if(made, [&](const std::string& other) { return other.starts_with(*kind); });
        if (console != made.end()) line = *console;
    }
}

/// `line` with each whole word `word` (one that no letter, digit or underscore touches) read as `by`.
std::string wordsReplaced(const std::string& line, const std::string& word, const std::string& by) {
    const auto inWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::string out;
    size_t from = 0;
    for (size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at > 0 && inWord(line[at - 1])) || (end < line.size() && inWord(line[end]))) continue;
        out.append(line, from, at - from).append(by);
        from = end;
        at = end - 1;
    }
    return out.append(line, from);
}

/// The kind of a line that lists one of several units or places, the same for each of them: "unit ", or
/// "formation 2: " for the places of the second team; empty for a line of any other kind.
std::string_view listedKind(std::string_view line) {
    if (line.starts_with("unit ")) return line.substr(0, 5);
    if (!line.starts_with("formation ")) return {};
    const size_t colon = line.find(": ");
    return colon == std::string_view::npos ? std::string_view{} : line.substr(0, colon + 2);
}

/// Each run of lines of one listed kind in the order of the army id that follows the kind.
void sortRunsById(std::vector<std::string>& lines) {
    const auto idOf = [](std::string_view line) {
        return std::atoi(std::string(line.substr(listedKind(line).size())).c_str());
    };
    for (auto run = lines.begin(); run != lines.end();) {
        const std::string kind(listedKind(*run));
        const auto end =
            std::find_if(run, lines.end(), [&](const std::string& line) { return listedKind(line) != kind; });
        if (!kind.empty())
            std::stable_sort(run, end, [&](const std::string& a, const std::string& b) { return idOf(a) < idOf(b); });
        run = end;
    }
}

/// What a lord who played the tutorial shows, as the console's would: the tavern's offers after its turn, which the
/// server draws, taken as the console's; his recruit, whom the tutorial draws among the rare heroes, named as the
/// console's, and his power, which follows from that hero, as a line and as the value that keeps it, taken as the
/// console's when the draw differs.
std::vector<std::string> asConsoleWould(std::vector<std::string> played, const std::vector<std::string>& made) {
    std::vector<std::string> offers;
    for (int offer = G_VALUE_RECRUIT_INDEX1; offer <= G_VALUE_RECRUIT_INDEX5; ++offer)
        offers.push_back(fmt::format("value {} ", offer));
    takeAsMade(played, made, offers);
    std::set<std::string> drawn, given;
    std::ranges::set_difference(unitsOf(played), unitsOf(made), std::inserter(drawn, drawn.end()));
    std::ranges::set_difference(unitsOf(made), unitsOf(played), std::inserter(given, given.end()));
    if (drawn.size() > 1 || drawn.size() != given.size())
        throw Error("the lord who played has units {} where the console's has {}", fmt::join(drawn, ", "),
                    fmt::join(given, ", "));
    if (drawn.empty()) return played;
    takeAsMade(played, made, {"power ", fmt::format("value {} ", int(G_VALUE_SCORE))});
    for (std::string& line : played)
        line = wordsReplaced(line, *drawn.begin(), *given.begin());
    // The units and a team's places stand in the order of their heroes' ids: named anew, the recruit stands where the
    // console's does.
    sortRunsById(played);
    return played;
}

} // namespace

void Player::makeFollowedLord() {
    const fs::path file = engine::authoredRoot() / "tests/journeys" / Making;
    for (const Step& each : parseJourney(file, engine::readFile(file)))
        play(each);
}

void Player::pastTutorial(const Step&) {
    // Whatever the journey did before, he is made on a fresh server.
    _rig.startAfresh();
    makeFollowedLord();
    const auto made = shown(_rig, Made);
    // He quits the game and comes back: what a restart of both keeps, and nothing of the server's memory.
    const fs::path folder = fs::temp_directory_path() / fmt::format("velmora-lord-{}", getpid());
    _rig.keep(folder);
    _rig.resume(folder);
    fs::remove_all(folder);
    if (const auto resumed = shown(_rig, Made); resumed != made)
        throw Error("the lord who came back is not the one who left: {}", differences(made, resumed));
}

void Player::expectFollowed(const Step& step) {
    const std::string lord = step.rest(1);
    const auto played = shown(_rig, lord);
    const fs::path folder = fs::temp_directory_path() / fmt::format("velmora-played-{}", getpid());
    _rig.keep(folder);
    _rig.startAfresh();
    makeFollowedLord();
    const auto made = shown(_rig, Made);
    _rig.resume(folder);
    fs::remove_all(folder);
    if (const auto compared = asConsoleWould(played, made); compared != made)
        throw Error("{}, who has followed the tutorial, differs from the lord whom the console makes past it: {}", lord,
                    differences(compared, made));
}

} // namespace velmora::drive
