// `past-tutorial`: the journeys whose subject comes after the tutorial start from a lord whom the server's console
// makes as one who has followed it whole, and who comes back after a restart of both; `expect-followed` holds a lord
// who has just followed it against that one.
#include "engine/base/FileIo.h"
#include "engine/base/Install.h"
#include "engine/base/Numbers.h"
#include "tools/drive/Player.h"
#include "tools/drive/Rig.h"

#include <algorithm>
#include <iterator>
#include <regex>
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

/// The first line in which two answers differ.
std::string firstDifference(const std::vector<std::string>& one, const std::vector<std::string>& other) {
    for (size_t line = 0; line < std::max(one.size(), other.size()); ++line) {
        const std::string_view a = line < one.size() ? std::string_view(one[line]) : "";
        const std::string_view b = line < other.size() ? std::string_view(other[line]) : "";
        if (a != b) return fmt::format("\"{}\" against \"{}\"", a, b);
    }
    return "nothing";
}

/// The army ids of the units that a `show` lists.
std::set<std::string> unitsOf(const std::vector<std::string>& lines) {
    std::set<std::string> units;
    for (const std::string& line : lines)
        if (line.starts_with("unit ")) units.insert(line.substr(5, line.find(' ', 5) - 5));
    return units;
}

/// What a lord who played the tutorial shows, as the console's would: his recruit, whom the tutorial draws among the
/// rare heroes, named as the console's, and his power, which follows from that hero, taken as the console's when
/// the draw differs.
std::vector<std::string> asConsoleWould(std::vector<std::string> played, const std::vector<std::string>& made) {
    std::set<std::string> drawn, given;
    std::ranges::set_difference(unitsOf(played), unitsOf(made), std::inserter(drawn, drawn.end()));
    std::ranges::set_difference(unitsOf(made), unitsOf(played), std::inserter(given, given.end()));
    if (drawn.size() > 1 || drawn.size() != given.size())
        throw Error("the lord who played has units {} where the console's has {}", fmt::join(drawn, ", "),
                    fmt::join(given, ", "));
    if (drawn.empty()) return played;
    const auto isPower = [](const std::string& line) { return line.starts_with("power "); };
    const auto power = std::ranges::find_if(made, isPower);
    const std::regex recruit(fmt::format("\\b{}\\b", *drawn.begin()));
    for (std::string& line : played)
        line = isPower(line) && power != made.end() ? *power : std::regex_replace(line, recruit, *given.begin());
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
        throw Error("the lord who came back is not the one who left: {}", firstDifference(made, resumed));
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
                    firstDifference(compared, made));
}

} // namespace velmora::drive
