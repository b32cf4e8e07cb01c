#include "main/Guide/GuideHints.h"

namespace velmora::guide {

void checkMainUI(bool) {}

void clearCheckMainUI() {}

void takeDownMainUIHint() {}

void clearBattleHints() {}

} // namespace velmora::guide
