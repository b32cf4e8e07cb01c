#include "app/ErrorReport.h"

#include "app/config/Configuration.h"
#include "app/config/LaunchState.h"
#include "engine/base/Log.h"
#include "engine/services/Encoding.h"
#include "engine/services/Http.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "platform/Analytics.h"
#include "platform/Host.h"

namespace velmora {
namespace {

std::string lordName() {
    if (!launchState().mainFlowLoaded) return "unknow";
    return GetPlayer()._UserName.empty() ? "0" : GetPlayer()._UserName;
}

} // namespace

void handleFailure(const std::string& message) {
    const std::string rule(40, '-');
    engine::logError("{}", rule);
    engine::logError("GAME ERROR: {}", message);
    engine::logError("{}", rule);

    if (!config().UPLOAD_ERROR) return;
    post_error(message);
    platform::host().analytics->reportError("game error", message);
}

void post_error(const std::string& text) {
    const auto query = fmt::format("?userid={}&name={}&message={}", session().gUid, engine::percentEncode(lordName()),
                                   engine::percentEncode(engine::base64(text)));
    engine::http().get(config().endpoints.errorLog + query, engine::Lifetime::forever(), {});
}

} // namespace velmora
