/*
 * Keeps a bounded log of calls as text and builds the publisher's login answer from the script's
 * user id.
 */
#include "platform/desktop/Script.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace velmora::platform {
namespace {

constexpr size_t CallsKept = 256;

} // namespace

void Script::record(std::string_view name, const std::vector<std::string>& arguments) {
    // Room is made before adding, so at most 256 calls are held and the 257th pushes out the
    // oldest.
    if (_calls.size() == CallsKept) _calls.pop_front();
    _calls.push_back(fmt::format("{}({})", name, fmt::join(arguments, ", ")));
}

std::string Script::publisherLogin() const {
    return nlohmann::json{
        {"uid", sdkUserId}, {"fb_id", sdkUserId}, {"password", ""}, {"session_id", "token-" + sdkUserId}}
        .dump();
}

std::vector<std::string> Script::takeCalls() {
    std::vector calls(_calls.begin(), _calls.end());
    _calls.clear();
    return calls;
}

} // namespace velmora::platform
