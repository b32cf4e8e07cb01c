/*
 * Keeps chosen sheets loaded by pinning their frame lists, and frees pictures on request; the set
 * of names and the holder counts live in one shared service.
 */
#include "main/UI/Framework/Caches.h"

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
    // Only the first holder pins and preloads; later ones just raise the count.
    if (service<Pins>().holders[frameList]++ > 0) return;
    images().pin(frameList);
    images().preload(frameList, Lifetime::forever(), [] {});
}

} // namespace

void clearTexture() {
    images().purge();
}

void createGFrames(std::string_view sheet) {
    if (service<Pins>().G_FrameImage.insert(frameListOf(sheet)).second) pin(frameListOf(sheet));
}

} // namespace velmora
