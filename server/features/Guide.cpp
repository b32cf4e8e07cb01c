#include "main/Config/DataConstDefine.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Player.h"
#include "server/lord/Lord.h"

// The tutorial's progress: the chapter a lord runs next, which only goes forward, up to the end.

namespace velmora::server {
namespace {

using namespace PacketState;

/// Opens into the fragments of the hero that the tutorial leads the lord to advance.
constexpr int32_t GiftItem = TutorialGiftItem;

/// Whether the gift of the tutorial has been granted, which happens once, whatever the console does to the step.
struct GuideGift {
    static constexpr std::string_view key = "guide gift";

    uint8_t granted = 0;

    void fields(auto& io) { io(granted); }
};

/// Every answer, a refusal too, comes after a push of the stored step: the client rebuilds its unlocks from it.
msg::Guide::Reply reportProgress(Call& call, const msg::Guide::Request& request) {
    Lord lord(call);
    const int32_t stored = lord.value(G_VALUE_GUIDE);
    if (request.step > guide::FinishedStep || request.step < stored) {
        // Not thrown, since a refusal would take back the push; nothing else has changed.
        call.push(msg::ValueNotify{{{G_VALUE_GUIDE, stored}}});
        call.world.logRepeated(fmt::format("refusals of {}", call.uid),
                               "refused tutorial step {} of {}: the stored is {}", request.step, call.uid, stored);
        return {GX_EPARAM};
    }

    if (request.step == stored)
        call.push(msg::ValueNotify{{{G_VALUE_GUIDE, stored}}});
    else
        lord.set(G_VALUE_GUIDE, request.step);

    if (request.step == guide::BagChapter && !std::exchange(call.record<GuideGift>().granted, 1))
        lord.grant({GiftItem, 1});
    return {};
}

/// Puts a lord at the start of a chapter, backwards too. His client hears the step even when it stays, and rebuilds
/// its unlocks from it.
void setStep(World& world, Arguments& arguments) {
    const Call call = world.lordOf(arguments);
    const int32_t step = arguments.integer();
    if (step < 0 || step > guide::FinishedStep)
        throw engine::Error("the tutorial's steps run from 0 to {}", guide::FinishedStep);
    Lord lord(call);
    if (lord.value(G_VALUE_GUIDE) == step) call.push(msg::ValueNotify{{{G_VALUE_GUIDE, step}}});
    lord.set(G_VALUE_GUIDE, step);
}

} // namespace

void installGuide(World& world) {
    world.handle<msg::Guide>(reportProgress);
    world.command(
        "guide",
        fmt::format("LORD STEP - puts a lord at a step of the tutorial, {} being its end", guide::FinishedStep),
        [&world](Arguments& arguments) { setStep(world, arguments); });
}

} // namespace velmora::server
