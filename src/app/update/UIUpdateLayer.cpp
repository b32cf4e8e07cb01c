/*
 * Drives the hot update as a chain of HTTP answers: the newest build, then the version table, then
 * one package after another until the plan is complete. Each handler starts the next step or ends
 * the chain with a tip, a dialog or the `_upToDate` callback. `_plan` is set by the version table
 * and must exist before anything from `nextVersion` onwards runs. Packages are unpacked one at a
 * time, and the plan moves on only after a package has been installed.
 */
#include "app/update/UIUpdateLayer.h"

#include "app/config/BuildSettings.h"
#include "app/config/Configuration.h"
#include "app/config/Edition.h"
#include "app/update/PatchCheck.h"
#include "engine/base/Log.h"
#include "engine/services/Http.h"
#include "engine/services/Zip.h"
#include "main/Config/TableDataManager.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Login/LoadingBackdrop.h"

namespace velmora {
namespace {

using engine::HttpResponse;

/// Outside the update folder, so that a package which is refused leaves nothing there.
std::filesystem::path downloadFile() {
    return launchState().writableRoot / "package.zip";
}

/// Gives the reason when it fails.
std::optional<std::string> installDownload() {
    // A package that `checkPatch` rejects ends up here as a reason, just like one that cannot be
    // unpacked.
    std::optional<std::string> failure;
    try {
        engine::unpackZip(downloadFile(), launchState().updateFolder(), {}, checkPatch);
    } catch (const engine::Error& error) {
        failure = error.what();
    }
    // The download goes whether or not it could be installed, and a failure to delete it neither
    // throws nor replaces the reason.
    std::error_code ignored;
    std::filesystem::remove(downloadFile(), ignored);
    return failure;
}

} // namespace

void UIUpdateLayer::Open(Callback upToDate) {
    _upToDate = std::move(upToDate);
    if (isTwEdition()) editableTables().loadTextMap(launchState().tableRoots());
    createHttp("/version.txt", &UIUpdateLayer::onNewestBuild);
}

// Asking

void UIUpdateLayer::createHttp(const std::string& path, Answered handler) {
    // The handler is bound to a bare `this`, so the request also carries `_scope`, a member of
    // this same object.
    engine::http().get(config().endpoints.versionServer + path, _scope, std::bind_front(handler, this));
}

void UIUpdateLayer::onNewestBuild(const HttpResponse& response) {
    const std::string& installed = buildSettings().SETUP_VERSION;
    // No answer and an unreadable one are treated alike: the tip is shown and nothing more is
    // requested. An installed version that does not parse is an empty optional, which compares
    // below any number, so it counts as outdated.
    const auto newest = response.ok() ? parseBuildNumber(response.body) : std::nullopt;
    if (!newest)
        screen().setShown("_connectionTip", true);
    else if (newest > parseBuildNumber(installed))
        showDialog("有新的版本请重新下载", [] { engine::director().quit(); });
    else
        createHttp("/" + installed + "/version/version1.txt", &UIUpdateLayer::onVersionTable);
}

void UIUpdateLayer::onVersionTable(const HttpResponse& response) {
    // Asked for before the table is judged, so the notices are requested even when the table turns
    // out to be unusable.
    createHttp("/notice.txt", &UIUpdateLayer::onNotices);
    const auto table = response.ok() ? parseVersionTable(response.body) : std::nullopt;
    if (!table) return screen().setShown("_connectionTip", true);

    // Set before the plan is looked at, because `_upToDate` may run at once when there is nothing
    // to install.
    launchState().g_serverUrl = table->serverListUrl;
    _plan.emplace(*table);
    if (_plan->complete()) return _upToDate();
    showDialog(formatText("检测到更新数据(%sM)\n\n需要立即更新。", fmt::format("{:.2f}", _plan->totalMegabytes())),
               [this] { nextVersion(); });
}

void UIUpdateLayer::onNotices(const HttpResponse& response) {
    if (!response.ok()) return;
    if (auto notices = parseNotices(response.body)) launchState().g_broadList = std::move(*notices);
}

// Installing

void UIUpdateLayer::nextVersion() {
    // Retries come through here too. The plan has not moved after a failure, so the same package
    // is fetched again.
    screen().setShown("_panelBottom", true);
    onProgress(0);
    // A frame later, which lets the bar be drawn and keeps a server that fails at once from being hammered.
    engine::scheduler().nextFrame(_scope, [this] {
        engine::http().download(_plan->packageUrl(), downloadFile(), _scope,
                                std::bind_front(&UIUpdateLayer::onProgress, this),
                                std::bind_front(&UIUpdateLayer::onDownloaded, this));
    });
}

// The megabytes shown are the share of packages done, applied to the total size, not a count of
// bytes. With two packages of 30 MB together and the second half loaded, the bar stands at (100 +
// 50) / 2 = 75 percent and the text reads 22.50MB / 30.00MB.
void UIUpdateLayer::onProgress(int percent) {
    const double done = _plan->percentDone(percent);
    const double total = _plan->totalMegabytes();
    screen().bind<ProgressBar>("_progressbar").setPercent(float(done));
    screen().setText("Text_1", fmt::format("{:.2f}MB / {:.2f}MB", done / 100 * total, total));
}

void UIUpdateLayer::onDownloaded(const HttpResponse& response) {
    // The file error is tested first: trouble with writing the file waits for the player to
    // confirm a dialog, whereas a failed transfer is retried without asking.
    if (response.fileError) return onError(response.error);
    if (!response.ok()) return nextVersion();
    if (const auto failure = installDownload()) return onError(*failure);
    onSuccess();
}

void UIUpdateLayer::onError(std::string_view reason) {
    engine::logError("cannot install {}: {}", _plan->packageUrl(), reason);
    showDialog("更新包无法安装\n\n请检查存储空间后重试。", [this] { nextVersion(); });
}

void UIUpdateLayer::onSuccess() {
    // Recorded before `complete` is asked, which would otherwise still answer for the state before
    // this package.
    _plan->packageInstalled();
    if (!_plan->complete()) return nextVersion();
    Close();
    // Pictures and layouts loaded so far may have been replaced by the packages, and so may the
    // configuration. All are dropped or read again before `_upToDate` lets the game go on.
    engine::images().forget();
    engine::layouts().forget();
    engine::guarded(loadConfiguration);
    _upToDate();
}

// Showing

void UIUpdateLayer::Close() {
    _screen.remove();
}

Popup& UIUpdateLayer::screen() {
    if (!_screen) {
        _screen = openPopup<Popup>("UILoading.csb");
        _screen->setImage("_bgImage", _TJ("loading", "login"));
        // Hidden until the first download, so that a tip or a question can appear without an empty
        // progress bar.
        _screen->setShown("_panelBottom", false);
    }
    return *_screen;
}

void UIUpdateLayer::showDialog(std::string_view message, Callback confirmed) {
    // The backdrop gets its content with the first dialog; later dialogs find it filled and add no
    // second copy.
    if (Node& backdrop = screen().bind("_loadingBg"); backdrop.children().empty())
        backdrop.addChild(createCounterLesson());
    auto& dialog = screen().showPopup<Popup>("UITip1.csb");
    dialog.setText("_content", message);
    // The button only closes the dialog, and `confirmed` runs from the closing.
    dialog.onTap("_confirmButton", [&dialog] { dialog.close(); });
    dialog.onClosed(std::move(confirmed));
}

} // namespace velmora
