/*
 * Opens the features whose gates have both their tutorial step and their stage reached; either
 * alone is not enough.
 */
#include "main/ServerData/Session.h"

namespace velmora {

std::set<GuideFeature> guideFeaturesAt(int step, int maxLevel) {
    std::set<GuideFeature> open;
    for (const guide::FeatureGate& gate : guide::FeatureGates)
        if (step >= gate.firstStep && maxLevel >= gate.firstMaxLevel) open.insert(gate.feature);
    return open;
}

} // namespace velmora
