#include "engine/base/Utf8.h"
#include "protocol/messages/Activities.h"
#include "server/features/welfare/Welfare.h"
#include "server/lord/Lord.h"

// Gift codes, as the settings list them: each redeemed once by a lord for each kind, as often as its uses allow on the
// whole server and until it expires, for its reward bundle.

namespace velmora::server::welfare {
namespace {

/// The codes that have been redeemed, by code, with how often.
struct RedeemedCodes {
    static constexpr std::string_view key = "gift codes";

    std::map<std::string, int32_t> uses;

    void fields(auto& io) { io(keyed(uses)); }
};

void redeemCode(Call& call, const msg::TakeCDK::Request& request) {
    require(!request.code.empty() && engine::utf8::length(request.code) <= msg::TakeCDK::MostLetters &&
                request.code.size() <= 4 * msg::TakeCDK::MostLetters,
            GX_EPARAM, "a malformed code");
    const SettingsSection* code = nullptr;
    const auto sections = call.world.settings.sections("code");
    for (const SettingsSection& section : sections)
        if (section.name == request.code) code = &section;
    require(code != nullptr, GX_EPARAM, "no code {}", request.code);

    Welfare& welfare = call.record<Welfare>();
    const int32_t kind = code->integer("kind");
    require(!welfare.codeKinds.contains(kind), GX_EDUP, "a code of kind {} is redeemed", kind);
    int32_t& uses = call.world.record<RedeemedCodes>().uses[request.code];
    require(uses < code->integerOr("uses", INT32_MAX), GX_EMORE, "{} is spent", request.code);
    require(!code->has("expires") || call.world.now() < code->integer("expires"), GX_EMORE, "{} has expired",
            request.code);
    ++uses;
    welfare.codeKinds.insert(kind);
    Lord(call).grantReward(code->integer("bundle"));
}

} // namespace

void installGiftCodes(World& world) {
    world.handle<msg::TakeCDK>(redeemCode);
}

} // namespace velmora::server::welfare
