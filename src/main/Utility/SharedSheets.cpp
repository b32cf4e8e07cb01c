/*
 * Loads groups of sprite sheets in the background and reports once when a whole group is done.
 * loadAll sends each name through loadPlist, which pins the sheet, and counts the completions
 * down. On the Google Play build of the Tw edition, globalLanguage also unpacks the expansion
 * archive and adds its folder to the search paths.
 */
#include "main/Utility/SharedSheets.h"

#include "app/config/AndroidLib.h"
#include "app/config/Bridges.h"
#include "app/config/BuildSettings.h"
#include "engine/Files.h"
#include "engine/base/Scheduler.h"
#include "engine/render/Images.h"
#include "platform/Host.h"

#include <fmt/format.h>
#include <span>

namespace velmora {
namespace {

constexpr double LeastLogoSeconds = 1;

constexpr std::string_view SharedSheets[] = {"UI_GuozhanActivity", "UI_Newactivity", "UI_Newadd", "UI_Update",
                                             "UI_Gonggong"};
constexpr std::string_view TwSheets[] = {"UI_NewAddFanTi", "UI_ChongZhiFanTi", "UI_GuoZhanFanTi",
                                         "UI_UiFanTi",     "UI_zd_wenzi",      "UI_JiNengFanTi"};

// "UI_Update" in "ui" gives "meishu/ui/UI_Update.plist". Loading and releasing both build the path
// here, so that they name the same sheet.
std::string frameList(std::string_view name, std::string_view folder) {
    return fmt::format("meishu/{}/{}.plist", folder, name);
}

void loadAll(std::span<const std::string_view> names, std::string_view folder, engine::Lifetime owner,
             engine::Callback completion) {
    // The loads share one counter, set to the full number before the first starts, so none of them
    // can finish the group early. An empty list would never call the completion, and the
    // completion is called without a test, so it must not be empty.
    const auto waiting = std::make_shared<size_t>(names.size());
    for (const auto name : names)
        loadPlist(name, folder, owner, [waiting, completion] {
            if (--*waiting == 0) completion();
        });
}

/// The store delivers the bulk of the game's files as one archive beside the app.
void mountExpansionFile() {
    std::error_code ignored;
    if (const auto archive = checkObb("getObbFullPath"); archive && std::filesystem::exists(*archive, ignored)) {
        // An archive that could not be unpacked stays, for the next launch to try again.
        if (checkObb("decompressObb")) std::filesystem::remove(*archive, ignored);
    }
    // This does not depend on an archive being found above, so files unpacked by an earlier launch
    // are reached as well.
    if (const auto root = checkObb("getObbRootPath")) {
        auto paths = engine::files().searchPaths();
        paths.push_back(*root);
        engine::files().setSearchPaths(std::move(paths));
    }
}

} // namespace

void loadPlist(std::string_view name, std::string_view folder, engine::Lifetime owner, engine::Callback completion) {
    const auto file = frameList(name, folder);
    // An empty completion becomes one that does nothing, so the paths below can pass it on without
    // a test.
    if (!completion) completion = [] {};
    // The bake makes no sheet for which nothing is drawn. A frame that is missing is reported where it is asked for.
    if (!engine::files().exists(file)) {
        // A missing sheet still completes, and in a later frame like a loaded one; otherwise the
        // count in loadAll would never reach zero.
        engine::scheduler().nextFrame(std::move(owner), std::move(completion));
        return;
    }
    engine::images().pin(file);
    engine::images().preload(file, std::move(owner), std::move(completion));
}

void globalLanguage(engine::Lifetime owner, engine::Callback completion) {
    if (!isTwEdition()) {
        engine::scheduler().after(LeastLogoSeconds, std::move(owner), std::move(completion));
        return;
    }
    loadAll(TwSheets, "tw", std::move(owner), std::move(completion));
    if (platform::isAndroid() && AndroidLib::getPayType() == paytype::GooglePlay) mountExpansionFile();
}

void loadSharedSheets(engine::Lifetime owner, engine::Callback completion) {
    loadAll(SharedSheets, "ui", std::move(owner), std::move(completion));
}

// Covers only the sheets of loadSharedSheets; those that globalLanguage loaded are not in this
// list.
void globalClear() {
    for (const auto name : SharedSheets)
        engine::images().release(frameList(name, "ui"));
}

} // namespace velmora
