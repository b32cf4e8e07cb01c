#include "main/Guide/Chapters.h"

namespace velmora::guide {

std::unique_ptr<Chapter> makeGuideActor0() {
    return nullptr;
}

} // namespace velmora::guide
