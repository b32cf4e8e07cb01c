#include "main/libs/TovrelSdk.h"

#include "platform/Host.h"
#include "platform/NativeBridge.h"

#include <nlohmann/json.hpp>

namespace velmora::TovrelSdk {
namespace {

/// What stands for the answer where the SDK gives none.
constexpr auto EmptyJsonText = R"("")";

/// Empty when the answer names nobody, as "onError" and "onCancel" do not.
std::string userIdIn(const std::string& answer, LoginKind kind) {
    const auto record = nlohmann::json::parse(answer, nullptr, false);
    const auto id = record.find(kind == LoginKind::Account ? "uid" : "fb_id");
    if (id == record.end()) return {};
    if (id->is_number_integer()) return id->dump();
    return id->is_string() ? id->get<std::string>() : "";
}

} // namespace

void login(LoginKind kind, engine::Lifetime owner, std::function<void(const ChannelLoginResult&)> listener) {
    const auto report = [=](const std::string& userId, const std::string& org) {
        if (owner.alive() && !userId.empty())
            listener({kind == LoginKind::Account ? "Tovrel" : "TovrelFB", userId, org});
    };
    auto& native = *platform::host().native;
    if (platform::isIos())
        native.publisherLogin(int(kind), [=](const std::string& userId) { report(userId, EmptyJsonText); });
    else if (platform::isAndroid())
        native.call("loginTvl", {std::to_string(int(kind))},
                    [=](const std::string& answer) { report(userIdIn(answer, kind), answer); });
}

} // namespace velmora::TovrelSdk
