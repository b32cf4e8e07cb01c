// `past-tutorial`: the journeys whose subject comes after the tutorial start from a lord who has played it whole once,
// kept as a restart of server and client keeps him, in place of each playing it again.
#include "engine/base/FileIo.h"
#include "engine/base/Install.h"
#include "engine/base/Numbers.h"
#include "tools/drive/Player.h"
#include "tools/drive/Rig.h"

#include <cstdlib>

namespace velmora::drive {
namespace {

namespace fs = std::filesystem;
using engine::Error;

/// The steps that make the lord: from the launch to the main city through the whole tutorial.
constexpr std::string_view Making = "common/register.journey";
/// The folder of the kept lords, one for each edition; the journeys' tests set it.
constexpr const char* KeptVariable = "VELMORA_KEPT_LORDS";

std::string_view editionName(std::optional<Edition> edition) {
    switch (edition.value_or(Edition::Default)) {
    case Edition::Tw: return "tw";
    case Edition::Dolm: return "dolm";
    case Edition::Default: break;
    }
    return "cn";
}

/// What the server shows of the lord, for holding the one who played against the one who came back.
std::string shown(Rig& rig) {
    return rig.serverCommand("show newlord");
}

/// The first line in which two answers differ.
std::string firstDifference(const std::string& played, const std::string& resumed) {
    const auto one = engine::splitAt(played, '\n'), other = engine::splitAt(resumed, '\n');
    for (size_t line = 0; line < std::max(one.size(), other.size()); ++line) {
        const std::string_view a = line < one.size() ? one[line] : "", b = line < other.size() ? other[line] : "";
        if (a != b) return fmt::format("\"{}\" came back as \"{}\"", a, b);
    }
    return "nothing";
}

/// A kept lord made before the driver or the steps that make him changed is stale.
void checkFresh(const fs::path& folder, const std::vector<Step>& making) {
    const fs::path clock = folder / "clock";
    if (!fs::is_regular_file(clock))
        throw Error("no lord is kept in {}: the journey kept-lord makes him (ctest runs it first)", folder.string());
    const auto kept = fs::last_write_time(clock);
    std::vector<fs::path> sources{fs::read_symlink("/proc/self/exe")};
    for (const Step& step : making)
        sources.emplace_back(step.place.substr(0, step.place.rfind(':')));
    for (const fs::path& source : sources)
        if (fs::last_write_time(source) > kept)
            throw Error("the lord kept in {} is older than {}: run the journey kept-lord again", folder.string(),
                        source.string());
}

} // namespace

void Player::pastTutorial(const Step& step) {
    const bool anew = step.words.size() > 1;
    if (anew && step.words[1] != "anew") throw Error("past-tutorial takes nothing or anew");
    const fs::path file = engine::authoredRoot() / "tests/journeys" / Making;
    const std::vector<Step> making = parseJourney(file, engine::readFile(file));
    const char* keptRoot = std::getenv(KeptVariable);
    if (anew && !keptRoot) throw Error("past-tutorial anew keeps the lord in the folder that {} names", KeptVariable);
    const fs::path folder = keptRoot ? fs::path(keptRoot) / editionName(_rig.options().edition)
                                     : fs::temp_directory_path() / fmt::format("velmora-lord-{}", getpid());
    if (keptRoot && !anew) {
        checkFresh(folder, making);
        _rig.resume(folder);
        return;
    }
    // Alone, a journey makes the lord itself, and comes back as it would from a kept one.
    for (const Step& each : making)
        play(each);
    const std::string played = shown(_rig);
    _rig.keep(folder);
    _rig.resume(folder);
    if (!keptRoot) fs::remove_all(folder);
    if (const std::string resumed = shown(_rig); resumed != played)
        throw Error("the lord who came back is not the one who played: {}", firstDifference(played, resumed));
}

} // namespace velmora::drive
