#include "app/Launch.h"

#include "app/ErrorReport.h"
#include "app/config/AndroidLib.h"
#include "app/config/Configuration.h"
#include "app/config/Edition.h"
#include "app/config/LaunchState.h"
#include "app/update/UIUpdateLayer.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/render/Images.h"
#include "engine/services/Http.h"
#include "engine/services/KeyValueStore.h"
#include "main/Game.h"
#include "main/GameEvent/AppEvents.h"
#include "main/UI/Toolkit/GameFonts.h"
#include "platform/desktop/Script.h"

#include <malloc.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using engine::director;
using engine::files;
using engine::guarded;
using engine::Lifetime;

constexpr auto InstalledBuildKey = "setupVersion";
constexpr double MemoryReportSeconds = 10;
/// What the Android store knows the desktop as.

/// Downloaded files come before installed ones, which is all there is to a patch.
void setUpFiles(const fs::path& home) {
    launchState().writableRoot = home;
    const auto update = launchState().updateFolder();
    const auto& installed = engine::installRoot();

    std::vector<fs::path> paths{home,
                                update,
                                update / "src",
                                update / "res",
                                update / "res/csb/wujiang",
                                update / "res/csb/xiaobing",
                                installed / "src",
                                installed / "res",
                                installed / "obb",
                                installed / "tw"};
    for (const auto& path : files().searchPaths())
        if (std::ranges::find(paths, path) == paths.end()) paths.push_back(path);
    paths.push_back(installed / "res/csb/wujiang");
    paths.push_back(installed / "res/csb/xiaobing");
    files().setSearchPaths(std::move(paths));

    guarded([&] { fs::create_directories(update); });
}

void applyOptions(const ClientOptions& options) {
    auto& build = buildSettings();
    build.SETUP_LANGUAGE = options.edition.value_or(build.SETUP_LANGUAGE);
    build.SETUP_PAY_TYPE = options.payType.value_or(build.SETUP_PAY_TYPE);
    build.channel = options.channel;
    build.endpoint = options.endpoint;
    if (options.system) platform::host().system = *options.system;
    if (options.size) director().setFrameSize({int(options.size->width), int(options.size->height)});

    // A desktop that stands in for Android answers as a build of this edition would.
    auto& answers = platform::script().activityAnswers;
    answers.emplace("getChannel", isDolmEdition() ? channel::Aggregator : channel::Own);
    answers.emplace("getPayType", build.SETUP_PAY_TYPE);
    // Its stores are those that the development server plays.
    platform::script().askStore = [](const std::string& path, std::function<void(const std::string&)> answered) {
        engine::http().get(
            config().endpoints.versionServer + path, Lifetime::forever(),
            [answered](const engine::HttpResponse& response) { answered(response.ok() ? response.body : ""); });
    };
}

/// The patches of an older build must not cover the files of a newer one.
void reconcileInstalledBuild() {
    const auto number = [](const std::string& text) { return std::strtod(text.c_str(), nullptr); };
    const auto& installed = buildSettings().SETUP_VERSION;
    const auto previous = engine::store().getString(InstalledBuildKey);
    if (!previous.empty()) {
        if (number(installed) <= number(previous)) return;
        engine::store().setInt(KEY_OF_VERSION, 0);
        engine::store().setInt(KEY_OF_RESOURCE_PART, 1);
        fs::remove_all(launchState().updateFolder());
    }
    engine::store().setString(InstalledBuildKey, installed);
}

void reportMemory() {
    const auto heap = mallinfo2();
    engine::logInfo("memory in use: {:.2f} KB", double(heap.uordblks + heap.hblkhd) / 1024);
    engine::logInfo("{}", engine::images().summary());
    engine::logInfo("{}", std::string(38, '-'));
}

void connectEngine() {
    engine::rng().seed(uint64_t(engine::wallClock().now()));
    engine::setTextFilter([](std::string_view text) { return _T(text); });
    useEditionTwins();
    defineGameFonts();
    director().enteredBackground.connect(Lifetime::forever(), [] { DispatchEvent(EVENT_COME_TO_BACKGROUND); });
    director().enteredForeground.connect(Lifetime::forever(), [] { DispatchEvent(EVENT_COME_TO_FOREGROUND); });
    if (config().DEBUG_MEM) engine::scheduler().every(MemoryReportSeconds, Lifetime::forever(), reportMemory);
}

void skipUpdates() {
    launchState().g_serverUrl = config().endpoints.developmentServerList;
    loadMainFlow();
}

/// Ends in `loadMainFlow`, with the address of the server list known.
void checkForUpdates() {
    engine::service<UIUpdateLayer>().Open(loadMainFlow);
}

} // namespace

void launch(const ClientOptions& options) {
    engine::setFailureHandler(handleFailure);
    setUpFiles(fs::absolute(options.home.value_or(defaultHome())));
    engine::store().open(launchState().writableRoot / "settings.xml");

    // The game can start on its defaults, so one of these failing does not stop the others.
    guarded(loadBuildSettings);
    applyOptions(options);
    guarded(reconcileInstalledBuild);
    guarded(loadConfiguration);
    // The store's product ids begin with the package name that the desktop answers for.
    platform::script().activityAnswers.emplace("getPackageName_", config().DESKTOP_PACKAGE_NAME);

    guarded([] {
        connectEngine();
        director().replaceScene(); // an empty scene is black
        engine::scheduler().nextFrame(Lifetime::forever(), buildSettings().IN_CONNECT ? skipUpdates : checkForUpdates);
    });
}

} // namespace velmora
