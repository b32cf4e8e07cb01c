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

/// The error-log server reads a request's head up to 8 KiB, and a text grows by some half as Base64 with its escapes:
/// a longer text goes as its first lines, each cut to a width, and a last line that tells how many were left out. A
/// crash's stack, deep in the templates of the standard library, runs to twice that; its file keeps it whole.
constexpr size_t UploadBytes = 4096;
constexpr size_t UploadLineBytes = 200;

std::string forUpload(std::string_view text) {
    if (text.size() <= UploadBytes) return std::string(text);
    // Room for the line that tells what was left out.
    constexpr size_t Room = UploadBytes - 48;
    std::string kept;
    size_t lines = 0, keptLines = 0;
    for (size_t at = 0; at < text.size(); ++lines) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string line(text.substr(at, end - at));
        at = end + 1;
        if (line.size() > UploadLineBytes) {
            size_t width = UploadLineBytes;
            // Not in the middle of a letter.
            while (width > 0 && (uint8_t(line[width]) & 0xC0) == 0x80)
                --width;
            line.resize(width);
            line += "...";
        }
        if (keptLines < lines || kept.size() + line.size() + 1 > Room) continue;
        kept += line + '\n';
        ++keptLines;
    }
    if (keptLines < lines) kept += fmt::format("{} more lines left out\n", lines - keptLines);
    return kept;
}

void upload(const std::string& text) {
    post_error(forUpload(text));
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
