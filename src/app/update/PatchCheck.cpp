/*
 * Tries out an unpacked patch by running the game's own readers over it, so that bad content shows
 * as an exception.
 */
#include "app/update/PatchCheck.h"

#include "app/config/BuildSettings.h"
#include "app/config/Configuration.h"
#include "app/config/LaunchState.h"
#include "app/config/SettingsFile.h"
#include "engine/base/FileIo.h"
#include "main/Config/TableDataManager.h"

namespace velmora {

void checkPatch(const std::filesystem::path& content) {
    for (const auto searched : {".", "src", "res"})
        if (const auto file = content / searched / ConfigurationFile; std::filesystem::exists(file))
            readConfiguration(SettingsFile(ConfigurationFile, engine::readFile(file)));

    // A patch without this folder skips the trial of the tables.
    if (!std::filesystem::exists(content / "src/main")) return;
    const SearchRoots roots{content, launchState().updateFolder(), engine::installRoot()};
    // A throwaway manager takes the tables, which keeps the trial apart from the game's own.
    TableDataManager trial;
    trial.load(roots);
    if (isTwEdition()) trial.loadTw(roots);
}

} // namespace velmora
