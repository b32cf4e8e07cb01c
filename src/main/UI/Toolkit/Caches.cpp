/*
 * Counts the holders of each frame list, so that a sheet is pinned with its first holder and
 * released with its last. A `PinnedSheet` is one holder for its own lifetime; each sheet in
 * `G_FrameImage` has one more until `clearGFrames`.
 */
#include "main/UI/Toolkit/Caches.h"

#include "engine/render/Images.h"

#include <map>
#include <set>
#include <utility>

#include <fmt/format.h>

namespace velmora {

using namespace engine;

namespace {

struct Pins {
    /// How many hold each frame list.
    std::map<std::string, int> holders;
    std::set<std::string> G_FrameImage;
};

std::string frameListOf(std::string_view sheet) {
    return fmt::format("{}.plist", sheet);
}

void pin(const std::string& frameList) {
    if (service<Pins>().holders[frameList]++ > 0) return;
    images().pin(frameList);
    images().preload(frameList, Lifetime::forever(), [] {});
}

void unpin(const std::string& frameList) {
    auto& holders = service<Pins>().holders;
    const auto held = holders.find(frameList);
    // While holders remain, only the count drops; a list that nobody holds is ignored.
    if (held == holders.end() || --held->second > 0) return;
    holders.erase(held);
    images().pin(frameList, false);
    images().release(frameList);
}

} // namespace

void clearTexture() {
    images().purge();
}

PinnedSheet::PinnedSheet(std::string_view sheet) : _frameList(frameListOf(sheet)) {
    pin(_frameList);
}

PinnedSheet::~PinnedSheet() {
    unpin(_frameList);
}

void createGFrames(std::string_view sheet) {
    // Only the first call for a sheet takes a hold, since `clearGFrames` gives back just one for
    // each.
    if (service<Pins>().G_FrameImage.insert(frameListOf(sheet)).second) pin(frameListOf(sheet));
}

void clearGFrames() {
    for (const auto& frameList : std::exchange(service<Pins>().G_FrameImage, {}))
        unpin(frameList);
}

void clearWarior(std::string_view sheet) {
    // An entry means that the sheet is held, as `unpin` erases it at zero.
    if (!service<Pins>().holders.contains(frameListOf(sheet))) images().release(frameListOf(sheet));
}

} // namespace velmora
