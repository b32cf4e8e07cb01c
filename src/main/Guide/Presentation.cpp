#include "main/Guide/Presentation.h"

namespace velmora::guide {

bool createGuideStep(const GuideStepRecord&, engine::Callback, int) {
    return true;
}

void takeDownGuideStep() {}

} // namespace velmora::guide
