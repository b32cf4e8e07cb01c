#include "app/ErrorReport.h"

#include "app/config/BuildSettings.h"
#include "app/config/Configuration.h"
#include "app/config/LaunchState.h"
#include "engine/base/CrashReport.h"
#include "engine/base/FileIo.h"
#include "engine/base/Log.h"
#include "engine/services/Encoding.h"
#include "engine/services/Http.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "platform/Analytics.h"
#include "platform/Host.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr auto Heading = "GAME ERROR";
/// What a report's file is renamed to end with once it has been sent.
constexpr std::string_view Sent = ".sent";

std::string lordName() {
    if (!launchState().mainFlowLoaded) return "unknow";
    return GetPlayer()._UserName.empty() ? "0" : GetPlayer()._UserName;
}

void upload(const std::string& text) {
    post_error(text);
    platform::host().analytics->reportError("game error", text);
}

fs::path logFolder() {
    return launchState().writableRoot / "logs";
}

} // namespace

void handleFailure(const std::string& message) {
    const std::string rule(40, '-');
    engine::logError("{}", rule);
    engine::logError("{}: {}", Heading, message);
    engine::logError("{}", rule);
    if (config().UPLOAD_ERROR) upload(message);
}

void post_error(const std::string& text) {
    const auto query = fmt::format("?userid={}&name={}&message={}", session().gUid, engine::percentEncode(lordName()),
                                   engine::percentEncode(engine::base64(text)));
    engine::http().get(config().endpoints.errorLog + query, engine::Lifetime::forever(), {});
}

void reportCrashes() {
    engine::reportCrashes(
        {.folder = logFolder(),
         .heading = Heading,
         .version = fmt::format("velmora {} (build {})", config().VERSION_NAME, buildSettings().SETUP_VERSION)});
    engine::setCrashContext("screens on display: none");
}

void uploadCrashReports() {
    if (!config().UPLOAD_ERROR || !fs::is_directory(logFolder())) return;
    std::vector<fs::path> reports;
    for (const auto& file : fs::directory_iterator(logFolder()))
        if (file.path().filename().string().starts_with(engine::CrashReportPrefix) && file.path().extension() == ".txt")
            reports.push_back(file.path());
    std::ranges::sort(reports);
    for (const auto& report : reports) {
        const std::string text = engine::readFile(report);
        // Renamed first, so that a report that fails to go is not sent again at every start.
        fs::rename(report, fs::path(report).concat(Sent));
        upload(text);
    }
}

} // namespace velmora
