#include "engine/base/Service.h"

#include <vector>

namespace velmora::engine {
namespace {

std::vector<void (*)()>& destroyers() {
    static std::vector<void (*)()> list;
    return list;
}

} // namespace

void detail::atServicesReset(void (*destroy)()) {
    destroyers().push_back(destroy);
}

void resetServices() {
    // A destructor may bring an already destroyed service back; it joins the list and goes in its turn.
    while (!destroyers().empty()) {
        auto destroy = destroyers().back();
        destroyers().pop_back();
        destroy();
    }
}

} // namespace velmora::engine
