#include "engine/base/Guard.h"

#include "engine/base/Log.h"
#include "engine/base/Service.h"

namespace velmora::engine {
namespace {

struct Reporting {
    FailureHandler handler;
    bool handling = false;
};

FailureHandler& failureObserver() {
    static FailureHandler observer;
    return observer;
}

} // namespace

void setFailureHandler(FailureHandler handler) {
    service<Reporting>().handler = std::move(handler);
}

void setFailureObserver(FailureHandler observer) {
    failureObserver() = std::move(observer);
}

void reportFailure(const std::string& message) {
    if (failureObserver()) failureObserver()(message);

    auto& reporting = service<Reporting>();
    if (!reporting.handler || reporting.handling) {
        logError("{}", message);
        return;
    }
    // A failure of the handler itself goes to the log rather than back into the handler.
    reporting.handling = true;
    guarded(reporting.handler, message);
    reporting.handling = false;
}

} // namespace velmora::engine
