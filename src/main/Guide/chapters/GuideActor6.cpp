#include "main/Guide/Chapters.h"

namespace velmora::guide {

std::unique_ptr<Chapter> makeGuideActor6() {
    return nullptr;
}

} // namespace velmora::guide
