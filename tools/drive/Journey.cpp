/*
 * Plays the steps in order through one player on one rig, and turns the first exception a step
 * throws into the returned report, leaving the later steps unplayed.
 */
#include "tools/drive/Journey.h"

#include "engine/Director.h"
#include "tools/drive/Player.h"
#include "tools/drive/Rig.h"

namespace velmora::drive {
namespace {

/// The last lines of both logs that a failure shows.
constexpr size_t LogLinesReported = 15;

} // namespace

std::optional<std::string> playJourney(std::vector<Step> steps, ClientOptions options,
                                       std::filesystem::path shotFolder) {
    if (!steps.empty() && steps[0].words[0] == "options") {
        options = parseCommandLine({steps[0].words.begin() + 1, steps[0].words.end()}, options).options;
        // The player is not to get this step; with no other step left, the loop below and its
        // closing check do not run.
        steps.erase(steps.begin());
    }
    shotFolder = std::filesystem::absolute(shotFolder);

    // Outside the try: what the rig's construction throws reaches the caller as an exception, not
    // as a report.
    Rig rig(options);
    Player player(rig, shotFolder);
    for (const Step& step : steps) {
        try {
            player.play(step);
            // What the last step has sent to the guard must not go unseen.
            if (&step == &steps.back()) {
                rig.tick();
                // Still within the try, so a failure here is reported under the last step's place.
                player.finish();
            }
        } catch (const std::exception& error) {
            const auto picture = shotFolder / "failure.png";
            const auto& log = rig.recentLog();
            // The min keeps the start inside the log: of 40 lines the last 15 are shown, of 4 all
            // 4.
            const auto first = log.end() - ptrdiff_t(std::min(log.size(), LogLinesReported));
            const auto report = fmt::format("{}\n{}: {}: {}\nsee {}", fmt::join(first, log.end(), "\n"), step.place,
                                            step.rest(0), error.what(), picture.string());
            // The report is already composed, so nothing logged from here on gets into it.
            engine::guarded([&] { engine::director().saveScreenshot(picture); });
            return report;
        }
    }
    return std::nullopt;
}

} // namespace velmora::drive
